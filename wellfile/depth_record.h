#pragma once
// The depth record: 58 bytes per depth step in the depth-record file.
//
// The record is kept as its raw bytes. The item fields of the depth column
// (formation top, left and right items) hold packed markers whose bytes include
// 0x00, 0x0A, 0x0C and 0x20, so they must never pass through a text clean-up
// on their way back to disk: a record read and written back is identical.
//
//   offset size type      field
//   0      1    byte      lithology code, upper half
//   1      1    byte      lithology code, lower half
//   2      3    byte x3   symbol slots 1..3, upper half
//   5      3    byte x3   symbol slots 1..3, lower half
//   8      2    int16     lithology text record (.ltxt)
//   10     8    int16 x4  engineering text records (.etxt), slots 1..4
//   18     1    byte      oil stain code
//   19     1    byte      percent porosity bits, upper half
//   20     1    byte      percent porosity bits, lower half
//   21     1    byte      porosity type code
//   22     1    byte      grain size bits, upper half
//   23     1    byte      grain size bits, lower half
//   24     1    byte      sorting code
//   25     1    byte      rounding code
//   26     1    byte      rock index code
//   27     5    text      reserved, carried along
//   32     6    text      formation top field
//   38     7    text      left item field (core, sidewall core, fault)
//   45     3    text      right item field (DST, casing, wireline, prifted, slide)
//   48     2    int16     extra text record (.extxt)
//   50     1    byte      camera picture record (.CBitmap)
//   51     7    text      reserved, carried along

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "wellfile/bytes.h"

namespace vt::wellfile {

enum class Half { Upper = 0, Lower = 1 };

class DepthRecord {
public:
    static constexpr std::size_t kSize = 58;
    static constexpr TextSpan kReserved1{27, 5};
    static constexpr TextSpan kFormationTop{32, 6};
    static constexpr TextSpan kLeftItem{38, 7};
    static constexpr TextSpan kRightItem{45, 3};
    static constexpr TextSpan kReserved2{51, 7};

    std::array<std::uint8_t, kSize> raw{};

    bool isAllZero() const {
        for (auto b : raw)
            if (b != 0) return false;
        return true;
    }

    std::uint8_t lithology(Half h) const { return raw[static_cast<int>(h)]; }
    void setLithology(Half h, std::uint8_t code) { raw[static_cast<int>(h)] = code; }
    // slot 1..3
    std::uint8_t symbol(Half h, int slot) const { return raw[2 + 3 * static_cast<int>(h) + slot - 1]; }
    void setSymbol(Half h, int slot, std::uint8_t code) {
        raw[2 + 3 * static_cast<int>(h) + slot - 1] = code;
    }

    std::int16_t lithoText() const { return getInt16(raw, 8); }
    void setLithoText(std::int16_t r) { putInt16(raw, 8, r); }
    // slot 1..4
    std::int16_t engText(int slot) const { return getInt16(raw, 10 + 2 * (slot - 1)); }
    void setEngText(int slot, std::int16_t r) { putInt16(raw, 10 + 2 * (slot - 1), r); }

    std::uint8_t oilStain() const { return raw[18]; }
    void setOilStain(std::uint8_t v) { raw[18] = v; }
    std::uint8_t porosity(Half h) const { return raw[19 + static_cast<int>(h)]; }
    void setPorosity(Half h, std::uint8_t v) { raw[19 + static_cast<int>(h)] = v; }
    std::uint8_t porosityType() const { return raw[21]; }
    void setPorosityType(std::uint8_t v) { raw[21] = v; }
    std::uint8_t grainSize(Half h) const { return raw[22 + static_cast<int>(h)]; }
    void setGrainSize(Half h, std::uint8_t v) { raw[22 + static_cast<int>(h)] = v; }
    std::uint8_t sorting() const { return raw[24]; }
    void setSorting(std::uint8_t v) { raw[24] = v; }
    std::uint8_t rounding() const { return raw[25]; }
    void setRounding(std::uint8_t v) { raw[25] = v; }
    std::uint8_t rockIndex() const { return raw[26]; }
    void setRockIndex(std::uint8_t v) { raw[26] = v; }

    // The item fields as their stored bytes (one char per byte, no decoding).
    std::string formationTopBytes() const { return field(kFormationTop); }
    std::string leftItemBytes() const { return field(kLeftItem); }
    std::string rightItemBytes() const { return field(kRightItem); }
    // Writes bytes as given; shorter values are padded with blanks.
    void setFormationTopBytes(std::string_view b) { setField(kFormationTop, b); }
    void setLeftItemBytes(std::string_view b) { setField(kLeftItem, b); }
    void setRightItemBytes(std::string_view b) { setField(kRightItem, b); }
    // The formation top as a display text (decoded and cleaned).
    std::string formationTopText() const { return getText(raw, kFormationTop); }

    std::int16_t extraText() const { return getInt16(raw, 48); }
    void setExtraText(std::int16_t r) { putInt16(raw, 48, r); }
    std::uint8_t cameraPicture() const { return raw[50]; }
    void setCameraPicture(std::uint8_t r) { raw[50] = r; }

    bool operator==(const DepthRecord&) const = default;

private:
    std::string field(TextSpan f) const {
        return std::string(reinterpret_cast<const char*>(raw.data() + f.offset), f.width);
    }
    void setField(TextSpan f, std::string_view b) {
        for (std::size_t i = 0; i < f.width; ++i)
            raw[f.offset + i] = i < b.size() ? std::uint8_t(b[i]) : ' ';
    }
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
