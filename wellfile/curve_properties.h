#pragma once
// Curve property records (1512 bytes each; .DBProp holds 151 of them, record i
// for catalogue index i) and the log list (.dbases, one extension a line).
//
//   offset size type        field
//   0      2    int16       track: 1 left, 2 right (0 reads as 1)
//   2      2    -           reserved
//   4      8    text        print label
//   12     2    int16       scale type: -1 linear, 0 logarithmic
//   14     8    text        units
//   22     2    int16       graph type: -1 point to point, 0 block
//   24     2    int16       line style 0..4
//   26     2    int16       samples per line: index of "1","2","5","10","Auto"
//   28     2    int16       displayed: -1 drawn, 0 not
//   30     2    int16       plot mode: 1 maximum, 2 average, 3 each
//   32     150  10 x text15 scale intervals: from depth
//   182    150  10 x text15 scale intervals: to depth
//   332    150  10 x text15 scale intervals: range "low-high"
//   482    2    -           reserved
//   484    4    int32       colour (red in the low byte)
//   488    1    byte        wrap: 1 yes
//   489    1    byte        fill style 0..5
//   490    1    byte        plot annotation: 1 yes
//   491    1021 text        reserved
// The first 32 bytes are the curve definition block of the older .Curves file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wellfile/fixed_record.h"

namespace vt::wellfile {

class CurvePropertyRecord : public FixedRecord<1512> {
public:
    static constexpr std::size_t kDefinitionSize = 32;
    static constexpr TextSpan Label{4, 8};
    static constexpr TextSpan Units{14, 8};
    static constexpr TextSpan ScaleFrom{32, 15};   // x10
    static constexpr TextSpan ScaleTo{182, 15};    // x10
    static constexpr TextSpan ScaleRange{332, 15}; // x10

    std::int16_t storedTrack() const { return int16(0); }
    int track() const { return storedTrack() == 2 ? 2 : 1; }
    void setTrack(std::int16_t t) { setInt16(0, t); }
    std::string label() const { return text(Label); }
    void setLabel(std::string_view v) { setText(Label, v); }
    bool linear() const { return int16(12) != 0; }
    void setLinear(bool v) { setInt16(12, v ? -1 : 0); }
    std::string units() const { return text(Units); }
    void setUnits(std::string_view v) { setText(Units, v); }
    bool pointToPoint() const { return int16(22) != 0; }
    void setPointToPoint(bool v) { setInt16(22, v ? -1 : 0); }
    std::int16_t lineStyle() const { return int16(24); }
    void setLineStyle(std::int16_t v) { setInt16(24, v); }
    std::int16_t samplesPerLine() const { return int16(26); }
    void setSamplesPerLine(std::int16_t v) { setInt16(26, v); }
    bool displayed() const { return int16(28) == -1; }
    void setDisplayed(bool v) { setInt16(28, v ? -1 : 0); }
    std::int16_t plotMode() const { return int16(30); }
    void setPlotMode(std::int16_t v) { setInt16(30, v); }
    // interval j = 1..10
    std::string scaleFrom(int j) const { return text(ScaleFrom.at(std::size_t(j - 1))); }
    std::string scaleTo(int j) const { return text(ScaleTo.at(std::size_t(j - 1))); }
    std::string scaleRange(int j) const { return text(ScaleRange.at(std::size_t(j - 1))); }
    void setScaleInterval(int j, std::string_view from, std::string_view to, std::string_view range) {
        setText(ScaleFrom.at(std::size_t(j - 1)), from);
        setText(ScaleTo.at(std::size_t(j - 1)), to);
        setText(ScaleRange.at(std::size_t(j - 1)), range);
    }
    std::int32_t colour() const { return int32(484); }
    void setColour(std::int32_t v) { setInt32(484, v); }
    static std::int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
    bool wrap() const { return raw[488] == 1; }
    void setWrap(bool v) { raw[488] = v ? 1 : 0; }
    std::uint8_t fillStyle() const { return raw[489]; }
    void setFillStyle(std::uint8_t v) { raw[489] = v; }
    bool plotAnnotation() const { return raw[490] == 1; }
    void setPlotAnnotation(bool v) { raw[490] = v ? 1 : 0; }
};

constexpr int kPropertyRecordCount = 151;
using CurveProperties = std::vector<CurvePropertyRecord>; // always 151

// A scale range "low-high" split at the first '-' from its second character on,
// so "-100-100" spans -100 to 100. No dash after the first character: no scale.
struct ScaleRange {
    double left = 0;
    double right = 0;
};
std::optional<ScaleRange> parseScaleRange(std::string_view text);

// The log list: positions 1..34 (position 0 belongs to the LAS import's depth
// column); the well's list ends at the first blank entry.
constexpr int kLogListSize = 34;
struct LogListEntry {
    std::string extension;
    int catalogueIndex = 0;
};
struct LogList {
    std::array<LogListEntry, kLogListSize + 1> entries{};

    // Entries 1.. up to the first blank one.
    std::vector<LogListEntry> curves() const;
    void clear() { entries = {}; }
    // Gives every entry its catalogue index (no match keeps 0); stops at the
    // first blank entry.
    void resolveIndices();
    // The start-up list: .GAS .ROP .HFC .GAMMA .TVD .DIL .SONIC .SP.
    static LogList defaults();
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
