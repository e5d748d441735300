#pragma once
// The header record of a log (record 1 of the header file, 11867 bytes) and its
// two supplements, .hdrV2 (13100 bytes) and .hdrV3 (10780 bytes).
//
// Fields are named by their spans; arrays of fields use TextSpan::at(n).
// Numbers typed into the header editor are stored as text; only the depth
// range and the scale are binary.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "wellfile/fixed_record.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

namespace hdr {
// offset, width                                        field
constexpr TextSpan Company{0, 60};
constexpr TextSpan WellName{60, 40};
constexpr TextSpan RegionCode{100, 10};
constexpr TextSpan Reserved110{110, 10};
constexpr TextSpan SurveyLocation1{120, 4}; // x7, element 0 reserved; a/b-c-d-eWf
constexpr TextSpan SurveyLocation2{148, 5}; // x7, element 0 reserved; a-b-c/d-e-f
constexpr TextSpan LatLong{183, 5};         // x7, element 0 reserved; 1..3 latitude d m s, 4..6 longitude
constexpr TextSpan Location{218, 80};
constexpr TextSpan WellType{298, 80};
constexpr TextSpan FieldName{378, 40};
constexpr TextSpan Province{418, 40};
constexpr TextSpan Uwi{458, 30};
constexpr TextSpan Licence{488, 20};
constexpr TextSpan Country{508, 40};
constexpr TextSpan KbElevation{548, 10};
constexpr TextSpan KbToCasing{558, 10};
constexpr TextSpan GroundElevation{568, 10};
constexpr TextSpan RotaryTable{578, 10};
constexpr TextSpan TopOfData{588, 10};    // x2: measured, true vertical
constexpr TextSpan TopOfSamples{608, 10}; // x2
constexpr TextSpan ConsultingFirm{628, 56};
constexpr std::size_t PersonnelOffset = 684; // 5 x 38, element 0 reserved
constexpr std::size_t PersonnelSize = 38;
constexpr std::size_t AllFlagOffset = 874; // int16, -1 ticked
constexpr TextSpan PersonnelRemarks{876, 40};
constexpr TextSpan SpudDate{916, 25};
constexpr TextSpan TdDate{941, 25};
constexpr TextSpan SurfaceCoordinates{966, 56};
constexpr TextSpan BottomHoleCoordinates{1022, 56};
constexpr TextSpan ServiceDates{1078, 15};        // x4: p1 from, p2 from, p1 to, p2 to
constexpr TextSpan SampleIntervals{1138, 6};      // x9
constexpr TextSpan Mud{1192, 20};                 // 3 rows x (type, from, to)
constexpr TextSpan GasIntervals{1372, 6};         // x6
constexpr TextSpan SampleQuality1{1408, 20};      // x3: from, to, quality
constexpr TextSpan TdSamples{1468, 6};            // x2
constexpr TextSpan TdLogs{1480, 6};               // x2
constexpr TextSpan BottomFormation{1492, 30};     // x2: name, age
constexpr TextSpan ProducingFormations{1552, 30}; // x6: names 1..3, ages 1..3
constexpr TextSpan WellStatus{1732, 20};
constexpr TextSpan HoleSizes{1752, 6};         // 5 rows x (size, from, to)
constexpr TextSpan Casing{1842, 6};            // 5 rows x (size, from, to)
constexpr std::size_t StartDepthOffset = 1932; // single
constexpr std::size_t StopDepthOffset = 1936;  // single
constexpr std::size_t ScaleOffset = 1940;      // int16
constexpr TextSpan DepthUnits{1942, 5};
constexpr std::size_t CoresOffset = 1947; // 20 x 70
constexpr std::size_t CoreSize = 70;
constexpr std::size_t SidewallOffset = 3347; // 20 x 27
constexpr std::size_t SidewallSize = 27;
constexpr std::size_t DstOffset = 3887; // 20 x 217
constexpr std::size_t DstSize = 217;
constexpr std::size_t LoggingRunOffset = 8227; // 20 x 182
constexpr std::size_t LoggingRunSize = 182;

// Entries, n counted from 1.
struct Personnel {
    TextSpan name, from, to;
    std::size_t flagOffset;
};
constexpr Personnel personnel(int n) {
    std::size_t b = PersonnelOffset + std::size_t(n) * PersonnelSize;
    return {{b, 20}, {b + 20, 8}, {b + 28, 8}, b + 36};
}
struct Core {
    TextSpan type, formation, from, to, cut, recovered;
};
constexpr Core core(int n) {
    std::size_t b = CoresOffset + std::size_t(n - 1) * CoreSize;
    return {{b, 20}, {b + 20, 20}, {b + 40, 10}, {b + 50, 10}, {b + 60, 5}, {b + 65, 5}};
}
struct Sidewall {
    TextSpan formation, depth;
};
constexpr Sidewall sidewallAt(std::size_t base, int n) {
    std::size_t b = base + std::size_t(n - 1) * SidewallSize;
    return {{b, 20}, {b + 20, 7}};
}
constexpr Sidewall sidewall(int n) {
    return sidewallAt(SidewallOffset, n);
}
struct Dst {
    TextSpan company, formation, flow, recovery, type, from, to;
};
constexpr Dst dst(int n) {
    std::size_t b = DstOffset + std::size_t(n - 1) * DstSize;
    return {{b, 40}, {b + 40, 20}, {b + 60, 56}, {b + 116, 56}, {b + 172, 25}, {b + 197, 10}, {b + 207, 10}};
}
struct LoggingRun {
    TextSpan company, run, from, to, suite, remarks;
};
constexpr LoggingRun loggingRun(int n) {
    std::size_t b = LoggingRunOffset + std::size_t(n - 1) * LoggingRunSize;
    return {{b, 40}, {b + 40, 10}, {b + 50, 10}, {b + 60, 10}, {b + 70, 56}, {b + 126, 56}};
}
// Rows r (1..) of three columns c (0..2) of width w.
constexpr TextSpan grid(TextSpan first, int r, int c) {
    return first.at(std::size_t((r - 1) * 3 + c));
}
} // namespace hdr

namespace hdrv2 {
constexpr TextSpan AfeNumber{0, 24};
constexpr TextSpan MudCompany{24, 128};
constexpr TextSpan SampleQualityRows{152, 20}; // x11: rows 2 and 3 (from, to, quality) in 0..5
constexpr std::size_t DstTextOffset = 372;     // 20 x 560: 5 flow lines, then 5 recovery lines of 56
constexpr std::size_t DstTextSize = 560;
constexpr TextSpan Comments{11572, 56};               // x3
constexpr TextSpan SurfaceCoordinates2{11740, 56};    // x3, element 0 used
constexpr TextSpan BottomHoleCoordinates2{11908, 56}; // x3, element 0 used
constexpr TextSpan Casing6to8{12076, 6};              // x15, 0..8 used
constexpr TextSpan HoleSizes6to8{12166, 6};           // x15, 0..8 used
constexpr TextSpan MoreComments{12256, 56};           // x5
constexpr std::size_t SidewallOffset = 12536;         // cores 21..40
constexpr TextSpan Reserved{13076, 24};
// DST text block n (1..20), line l (0..9): lines 0..4 flow, 5..9 recovery.
constexpr TextSpan dstLine(int n, int l) {
    return {DstTextOffset + std::size_t(n - 1) * DstTextSize + std::size_t(l) * 56, 56};
}
} // namespace hdrv2

namespace hdrv3 {
constexpr std::size_t SidewallOffset = 0;   // cores 41..60
constexpr std::size_t PressureOffset = 540; // 60 x 40
constexpr std::size_t PressureSize = 40;
constexpr TextSpan PressureComments{2940, 56}; // x10
constexpr TextSpan SampleIntervals2{3500, 6};  // x9
constexpr TextSpan Reserved{3554, 7226};
struct PressurePoint {
    TextSpan formation, depth, pressure;
};
constexpr PressurePoint pressurePoint(int n) {
    std::size_t b = PressureOffset + std::size_t(n - 1) * PressureSize;
    return {{b, 20}, {b + 20, 10}, {b + 30, 10}};
}
} // namespace hdrv3

class HeaderRecord : public FixedRecord<11867> {
public:
    float startDepth() const { return single(hdr::StartDepthOffset); }
    float stopDepth() const { return single(hdr::StopDepthOffset); }
    void setStartDepth(float v) { setSingle(hdr::StartDepthOffset, v); }
    void setStopDepth(float v) { setSingle(hdr::StopDepthOffset, v); }
    std::int16_t scale() const { return int16(hdr::ScaleOffset); }
    void setScale(std::int16_t v) { setInt16(hdr::ScaleOffset, v); }
    // Trimmed text of the units field ("meter" or "feet" when valid).
    std::string depthUnits() const { return text(hdr::DepthUnits); }
    void setDepthUnits(std::string_view v) { setText(hdr::DepthUnits, v); }
};
class HeaderV2Record : public FixedRecord<13100> {};
class HeaderV3Record : public FixedRecord<10780> {};

// Sidewall core depth texts of all 60 slots, in search order.
std::array<std::string, 60> sidewallDepths(const HeaderRecord& h, const HeaderV2Record& v2,
                                           const HeaderV3Record& v3);
std::array<std::string, 60> pressurePointDepths(const HeaderV3Record& v3);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
