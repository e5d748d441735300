// The depth units and index names of imported files: which units are depths,
// which are times, the factors between feet and metres, and the units a
// column file's header names.

#include <gtest/gtest.h>

#include "import/depth_units.h"

using namespace vt;

// depthUnitOf ignores case, surrounding blanks and enclosing brackets. An empty or blank unit is
// None, and ".1IN" has a kind of its own. A unit that is neither a depth nor a time, such as MM or
// a rate like FT/HR, is Other rather than None.
TEST(DepthUnits, UnitsAsFilesWriteThem) {
    struct Case {
        const char* unit;
        FileDepthUnit kind;
    };
    const Case cases[] = {
        {"M", FileDepthUnit::Meter},        {"m", FileDepthUnit::Meter},
        {"METRES", FileDepthUnit::Meter},   {" meter ", FileDepthUnit::Meter},
        {"[M]", FileDepthUnit::Meter},      {"F", FileDepthUnit::Feet},
        {"ft", FileDepthUnit::Feet},        {"FEET", FileDepthUnit::Feet},
        {"(foot)", FileDepthUnit::Feet},    {"S", FileDepthUnit::Time},
        {"HHMMSS", FileDepthUnit::Time},    {"ms", FileDepthUnit::Time},
        {"", FileDepthUnit::None},          {"  ", FileDepthUnit::None},
        {".1IN", FileDepthUnit::TenthInch}, {"MM", FileDepthUnit::Other},
        {"FT/HR", FileDepthUnit::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(depthUnitOf(c.unit), c.kind) << '"' << c.unit << '"';
}

TEST(DepthUnits, ConversionBetweenFeetAndMetres) {
    // Log depth = file depth x factor; only known, differing units convert.
    struct Case {
        FileDepthUnit file;
        DepthUnits log;
        bool differs;
        double factor;
    };
    // Only Feet and Meter against a differing log unit convert. Feet to metres multiplies by
    // 0.3048, and metres to feet by 1/0.3048, about 3.2808. The same unit, or a file unit of None,
    // gives differs() false and a factor of exactly 1.
    const Case cases[] = {
        {FileDepthUnit::Feet, DepthUnits::Meter, true, 0.3048},
        {FileDepthUnit::Meter, DepthUnits::Feet, true, 1 / 0.3048},
        {FileDepthUnit::Meter, DepthUnits::Meter, false, 1},
        {FileDepthUnit::Feet, DepthUnits::Feet, false, 1},
        {FileDepthUnit::None, DepthUnits::Feet, false, 1},
    };
    for (const auto& c : cases) {
        // The file side is a unit with the text the file wrote. That text, here "X", matters only
        // to the messages, never to the factor.
        const DepthConversion conv{{c.file, "X"}, c.log};
        EXPECT_EQ(conv.differs(), c.differs);
        EXPECT_DOUBLE_EQ(conv.factor(), c.factor);
    }
    const DepthConversion feet{{FileDepthUnit::Feet, "FT"}, DepthUnits::Meter};
    // The mismatch quotes the unit as the file spelled it, "FT", in brackets after the unit's own
    // name.
    EXPECT_EQ(feet.mismatch(), "The depths of this file are in feet (FT), the depths of the log in meter.");
    // question() is the mismatch, a newline, then the prompt naming the target unit and 0.3048,
    // with the sign before the factor and the note that No cancels.
    EXPECT_EQ(feet.question(),
              feet.mismatch() +
                  "\nConvert the depths to meter (\xC3\x97 0.3048) and import? No cancels the import.");
    const DepthConversion metres{{FileDepthUnit::Meter, "m"}, DepthUnits::Feet};
    // Metres to feet names 0.3048 again, with the other sign before it, rather than printing the
    // inverse factor.
    EXPECT_NE(metres.question().find("to feet (\xC3\xB7 0.3048)"), std::string::npos) << metres.question();
}

TEST(DepthUnits, DepthAndTimeIndexNames) {
    struct Case {
        const char* mnemonic;
        const char* unit;
        bool first;
        bool depth, time;
    };
    // DEPT, depth, MD and TDEP are depths wherever they stand. INDEX is a depth only with a depth
    // unit. D counts only as the first column with M. TIME, ETIM and T are times whatever their
    // unit, so ETIM.M is a time and not a depth.
    const Case cases[] = {
        {"DEPT", "M", false, true, false},  {"depth", "", false, true, false},
        {"MD", "ft", false, true, false},   {"TDEP", "F", false, true, false},
        {"INDEX", "M", false, true, false}, {"INDEX", "", true, false, false},
        {"INDEX", "S", true, false, true},  {"D", "M", true, true, false},
        {"D", "M", false, false, false},    {"TIME", "", true, false, true},
        {"ETIM", "M", true, false, true},   {"ETIM", "S", true, false, true},
        {"T", "HHMMSS", true, false, true}, {"GR", "GAPI", true, false, false},
    };
    for (const auto& c : cases) {
        // isTimeIndex takes no column position, so the first flag changes only the depth answer.
        EXPECT_EQ(isDepthIndex(c.mnemonic, c.unit, c.first), c.depth) << c.mnemonic << "." << c.unit;
        EXPECT_EQ(isTimeIndex(c.mnemonic, c.unit), c.time) << c.mnemonic << "." << c.unit;
    }
}

TEST(DepthUnits, UnitNamedInAColumnFileHeader) {
    // A depth name with a unit right after it; else only spelt-out unit
    // names, and only when they agree. A lone M or F elsewhere, or a rate in
    // ft/hr, names no depth unit.
    struct Case {
        const char* header;
        FileDepthUnit unit;
        const char* written;
    };
    // A unit joined to a depth name wins even when another unit follows, as DEPTH_M beside TVD_FT
    // gives M. Spelt-out names that disagree, metres and feet, give None. written keeps the
    // header's own spelling and case.
    const Case cases[] = {
        {"DEPTH (ft)  ROP (m/hr)  GAS\n", FileDepthUnit::Feet, "ft"},
        {"Well A-12\nMD[M] GR\n", FileDepthUnit::Meter, "M"},
        {"DEPT.FT GR.API\n", FileDepthUnit::Feet, "FT"},
        {"Depth m, Gamma\n", FileDepthUnit::Meter, "m"},
        {"DEPTH_M TVD_FT\n", FileDepthUnit::Meter, "M"},
        {"Depths in feet below rotary table\n", FileDepthUnit::Feet, "feet"},
        {"Metres drilled, feet of core\n", FileDepthUnit::None, ""},
        {"DEPTH TVD GR\n", FileDepthUnit::None, ""},
        {"ROP ft/hr  WOB  M  F\n", FileDepthUnit::None, ""},
        {"", FileDepthUnit::None, ""},
    };
    for (const auto& c : cases) {
        const FileDepth d = depthUnitNamedIn(c.header);
        EXPECT_EQ(d.unit, c.unit) << c.header;
        EXPECT_EQ(d.written, c.written) << c.header;
    }
}
