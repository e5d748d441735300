#pragma once
// A record of fixed length held as its bytes, with typed access by offset.
// Fields that nobody changes keep their bytes, so a record read and written
// back is identical to the byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/bytes.h"

namespace vt::wellfile {

template <std::size_t N> class FixedRecord {
public:
    static constexpr std::size_t kSize = N;

    FixedRecord() : raw(N, 0) {}

    // The record as stored; always exactly N bytes.
    std::vector<std::uint8_t> raw;

    // Cleaned text (what every reader shows).
    std::string text(TextSpan f) const { return getText(raw, f); }
    void setText(TextSpan f, std::string_view v) { putText(raw, f, v); }
    std::int16_t int16(std::size_t off) const { return getInt16(raw, off); }
    void setInt16(std::size_t off, std::int16_t v) { putInt16(raw, off, v); }
    std::int32_t int32(std::size_t off) const { return getInt32(raw, off); }
    void setInt32(std::size_t off, std::int32_t v) { putInt32(raw, off, v); }
    float single(std::size_t off) const { return getSingle(raw, off); }
    void setSingle(std::size_t off, float v) { putSingle(raw, off, v); }

    // Every field empty: the state of a record that was never written.
    void clear() { raw.assign(N, 0); }
    // Takes stored bytes; a short read is padded with zeros, extra bytes ignored.
    void assign(const std::vector<std::uint8_t>& bytes) {
        raw.assign(N, 0);
        for (std::size_t i = 0; i < N && i < bytes.size(); ++i)
            raw[i] = bytes[i];
    }

    bool operator==(const FixedRecord&) const = default;
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
