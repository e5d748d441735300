#pragma once
// SHA-256 of a byte string, for deriving the transfer password of a well.

#include <array>
#include <cstdint>
#include <string_view>

namespace vt::archive {

std::array<std::uint8_t, 32> sha256(std::string_view data);

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
