// The curve choice list, the attribute store with its displayed-curve limit,
// the files it writes (or refuses to write), and the scale intervals: the
// rounding and messages of "Add", "Delete", the free slots and the files.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "curves/curve_attributes.h"
#include "curves/scale_change.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

using namespace vt;
using namespace vt::test;

namespace {

// Nine catalogue extensions. With a displayed count of 8, the tests expect .C1, the ninth, to be
// the one left off, so that switching it on meets the eight-curve limit.
const std::vector<std::string> kNine = {".ROP",   ".GAS", ".GAS2", ".GAMMA", ".TVD",
                                        ".SONIC", ".SP",  ".CAL",  ".C1"};

} // namespace

TEST(CurveChoices, DisplayedFirstThenTheOthers) {
    TestLog log;
    setCurves(log, {".GAS", ".CUSTOM1", ".ROP", ".GAMMA"}, 0, false);
    log.m.curves.property(catalogueIndex(".ROP")).setDisplayed(true);
    log.m.curves.property(catalogueIndex(".CUSTOM1")).setLabel("MY\nCRV ");
    log.m.curves.property(catalogueIndex(".GAMMA")).setInt16(28, 5); // neither: not offered
    // Displayed curves come first, marked "* ", and the rest follow marked with two blanks.
    // Position is the curve's 1-based place in the list given to setCurves, so .ROP, third after
    // .GAS and .CUSTOM1, reports 3.
    const CurveChoiceList list = buildCurveChoices(log.m.curves);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].text, "* .ROP");
    EXPECT_EQ(list.items[0].position, 3);
    EXPECT_EQ(list.items[1].text, "  .GAS");
    // The stored label "MY\nCRV " is appended with its line break dropped and its trailing blank
    // trimmed, giving "MYCRV".
    EXPECT_EQ(list.items[2].text, "  .CUSTOM1 MYCRV");
    EXPECT_FALSE(list.eightDisplayed);
    // The flag turns true once eight curves are displayed. The attribute form uses it to keep a
    // ninth from being switched on.
    setCurves(log, kNine, 8, false);
    EXPECT_TRUE(buildCurveChoices(log.m.curves).eightDisplayed);
}

TEST(CurveAttributes, ShowAndStoreRoundTrip) {
    CurvePropertyRecord r;
    r.setTrack(2);
    r.setLabel("GAMMA");
    r.setLinear(false);
    r.setUnits("API");
    r.setPointToPoint(true);
    r.setLineStyle(3);
    r.setSamplesPerLine(4);
    r.setPlotMode(2);
    r.setWrap(true);
    r.setFillStyle(5);
    // The second argument says eight curves are displayed. The stored track 2 shows as 1, so the
    // form counts tracks one lower than the record. plot is off because the record is not
    // displayed, and plotEnabled is off because of the limit.
    const AttributeForm f = showCurveAttributes(r, true);
    EXPECT_EQ(f.track, 1);
    EXPECT_FALSE(f.linear);
    EXPECT_EQ(f.graphType, 0);
    EXPECT_EQ(f.lineStyle, 3);
    EXPECT_EQ(f.samplesPerLine, 4);
    EXPECT_FALSE(f.plot);
    EXPECT_FALSE(f.plotEnabled) << "eight displayed: a ninth cannot be switched on here";
    EXPECT_EQ(f.plotMode, 2);
    EXPECT_EQ(f.fillStyle, 5);
    // Raw bytes are compared, so any field that showing and storing do not round-trip exactly
    // fails here.
    EXPECT_EQ(storedCurveAttributes(r, f).raw, r.raw) << "showing and storing changes nothing";

    AttributeForm g = f;
    // The label is trimmed and cut to eight characters: "  A LONG LABEL " becomes "A LONG L".
    g.label = "  A LONG LABEL ";
    g.lineStyle = -1; // a picker without a selection keeps the stored style
    const CurvePropertyRecord s = storedCurveAttributes(r, g);
    EXPECT_EQ(s.label(), "A LONG L");
    EXPECT_EQ(s.lineStyle(), 3);
}

// Eight curves displayed: switching a ninth on is refused when the record is
// stored, and neither memory nor .DBProp changes.
TEST(CurveAttributes, EightDisplayedLimitAtStore) {
    TestLog log;
    setCurves(log, kNine, 8);
    const ByteList props = log.all(".DBProp");
    AttributeForm f = showCurveAttributes(log.m.curves.property(catalogueIndex(".C1")), false);
    f.plot = true;
    f.units = "ppm";
    // 9 is .C1's 1-based place in kNine. The last argument says the properties file was read
    // whole; when it is false, the store refuses to write (see WhatTheStoreWrites).
    const AttributeStore st = storeCurveAttributes(log.m, 9, f, true);
    EXPECT_FALSE(st.stored);
    EXPECT_EQ(st.message, "Sorry, you cannot display more than 8 curves simultaneously.");
    EXPECT_EQ(log.all(".DBProp"), props);
    EXPECT_FALSE(log.m.curves.property(catalogueIndex(".C1")).displayed());
    EXPECT_EQ(log.m.curves.property(catalogueIndex(".C1")).units(), "");

    // Switching one off makes room.
    AttributeForm off = showCurveAttributes(log.m.curves.property(catalogueIndex(".ROP")), true);
    off.plot = false;
    // Position 1 is .ROP. Storing it off brings the count to seven, so the same form for .C1 is
    // accepted next.
    ASSERT_TRUE(storeCurveAttributes(log.m, 1, off, true).stored);
    ASSERT_TRUE(storeCurveAttributes(log.m, 9, f, true).stored);
    // The values are read back from disk, which shows the accepted store reached .DBProp and not
    // only memory.
    CurveSet reread;
    loadCurveSet(log.m.paths, reread);
    EXPECT_TRUE(reread.property(catalogueIndex(".C1")).displayed());
    EXPECT_EQ(reread.property(catalogueIndex(".C1")).units(), "ppm");
}

// The grid follows the new scale type of a displayed curve at once, but a
// curve switched on counts only from the next store.
TEST(CurveAttributes, TrackGridsOfAStore) {
    TestLog log;
    setCurves(log, {".ROP", ".C1"}, 1);
    log.m.curves.property(catalogueIndex(".ROP")).setTrack(1);
    AttributeForm rop = showCurveAttributes(log.m.curves.property(catalogueIndex(".ROP")), false);
    rop.linear = false;
    // .ROP, on track 1 and displayed, becomes logarithmic, so only the left grid turns
    // logarithmic.
    AttributeStore st = storeCurveAttributes(log.m, 1, rop, true);
    EXPECT_TRUE(st.leftLogarithmic);
    EXPECT_FALSE(st.rightLogarithmic);

    log.m.curves.property(catalogueIndex(".C1")).setTrack(2);
    AttributeForm c1 = showCurveAttributes(log.m.curves.property(catalogueIndex(".C1")), false);
    c1.linear = false;
    c1.plot = true;
    // On the first store .C1 is not yet displayed, so the right grid stays linear. The second
    // store of the same form sees it displayed and turns the right grid logarithmic.
    st = storeCurveAttributes(log.m, 2, c1, true);
    EXPECT_FALSE(st.rightLogarithmic);
    st = storeCurveAttributes(log.m, 2, c1, true);
    EXPECT_TRUE(st.rightLogarithmic);
}

// A .DBProp that is short is never saved over; a log with only the older
// .Curves gets .Curves written and no .DBProp.
TEST(CurveAttributes, WhatTheStoreWrites) {
    TestLog log;
    setCurves(log, {".ROP", ".GAS"}, 2);
    ByteList shortProps = log.all(".DBProp");
    // Cut to 100 records of 1512 bytes. The reload still finds properties but reports that it did
    // not read the whole file.
    shortProps.resize(1512 * 100);
    writeBytes(log.file(".DBProp"), shortProps);
    const PropertyReload reload = reloadCurveProperties(log.m.paths, log.m.curves);
    EXPECT_TRUE(reload.hasProperties);
    EXPECT_FALSE(reload.readWhole);
    AttributeForm f = showCurveAttributes(log.m.curves.property(0), false);
    f.label = "NEW";
    // Passing readWhole from the reload makes the store refuse with kPropertiesNotSaved, leaving
    // the short file byte for byte as it was.
    const AttributeStore st = storeCurveAttributes(log.m, 1, f, reload.readWhole);
    EXPECT_FALSE(st.stored);
    EXPECT_EQ(st.message, kPropertiesNotSaved);
    EXPECT_EQ(log.all(".DBProp"), shortProps);

    TestLog older;
    setCurves(older, {".ROP", ".GAS"}, 2, false);
    // The older file is nine blocks of 32 bytes. Its reload counts as whole, so the store may
    // write it.
    writeBytes(older.file(".Curves"), ByteList(9 * 32, 0));
    ASSERT_TRUE(reloadCurveProperties(older.m.paths, older.m.curves).readWhole);
    AttributeForm g = showCurveAttributes(older.m.curves.property(1), false);
    g.label = "TGAS";
    g.track = 1;
    // Position 2 is .GAS. The form's track 1 is written as 2, the same one-lower convention as the
    // round trip above.
    ASSERT_TRUE(storeCurveAttributes(older.m, 2, g, true).written);
    EXPECT_FALSE(fs::exists(older.file(".DBProp")));
    const ByteList curves = older.all(".Curves");
    ASSERT_EQ(curves.size(), 9u * 32);
    // Block 2 (log list position 2): track 2, then the label at offset 4.
    EXPECT_EQ(ByteList(curves.begin() + 64, curves.begin() + 66), (ByteList{2, 0}));
    // The label is padded with blanks to eight bytes.
    EXPECT_EQ(ByteList(curves.begin() + 68, curves.begin() + 76),
              (ByteList{'T', 'G', 'A', 'S', ' ', ' ', ' ', ' '}));
}

// ---- Scale intervals --------------------------------------------------------

namespace {

// A log from 1000 to 2000 at depth step 2 with only .GAS displayed. add passes the four texts
// exactly as typed into the boxes.
struct ScaleLog : TestLog {
    ScaleLog(double start = 1000, double stop = 2000, double step = 2) : TestLog(start, stop, step) {
        setCurves(*this, {".GAS"}, 1);
    }
    CurvePropertyRecord& gas() { return m.curves.property(catalogueIndex(".GAS")); }
    ScaleAdd add(const char* from, const char* to, const char* low, const char* high) {
        return addScaleInterval(&gas(), ".GAS", ScaleBoxes{from, to, low, high}, m);
    }
};

} // namespace

TEST(ScaleChange, AddRoundsAndChecks) {
    // Depths to five depth steps (D = 2: ten), scale values to hundredths.
    struct Case {
        const char* from;
        const char* to;
        const char* low;
        const char* high;
        const char* boxFrom;
        const char* boxTo;
        const char* boxLow;
        const char* boxHigh;
        const char* range;   // nullptr: refused
        const char* message; // when refused
    };
    // Depths round to multiples of ten, five steps of 2. 1003 goes down to 1000; 1005 is 100.5
    // tens, which rounds up to 1010. Positive numbers get a leading blank for the sign, and scale
    // values round to hundredths with halves away from zero: .125 becomes .13 and -0.125 becomes
    // -.13. A reversed range such as 300-100 is accepted. The depth refusals are 900 (before the
    // start), from equal to to, and 2010 (past the stop); when a depth is refused, the scale boxes
    // keep their text unformatted. In the last case 5 and 5.004 both round to 5 and are refused.
    const Case cases[] = {
        {"1003", "1005", "0", "100", " 1000", " 1010", " 0", " 100", "0-100", ""},
        {"1000", "1500", ".125", "50", " 1000", " 1500", " .13", " 50", ".13-50", ""},
        {"1000", "1500", "-0.125", "50", " 1000", " 1500", "-.13", " 50", "-.13-50", ""},
        {"1000", "1500", "-1", "20", " 1000", " 1500", "-1", " 20", "-1-20", ""},
        {"1000", "1500", "300", "100", " 1000", " 1500", " 300", " 100", "300-100", ""},
        {"900", "1000", "0", "100", " 900", " 1000", "0", "100", nullptr,
         "Please enter proper depth interval."},
        {"1500", "1500", "0", "100", " 1500", " 1500", "0", "100", nullptr,
         "Please enter proper depth interval."},
        {"1500", "2010", "0", "100", " 1500", " 2010", "0", "100", nullptr,
         "Please enter proper depth interval."},
        {"1000", "1500", "5", "5.004", " 1000", " 1500", " 5", " 5", nullptr, "Please enter valid scales."},
    };
    for (const auto& c : cases) {
        ScaleLog log;
        const ScaleAdd a = log.add(c.from, c.to, c.low, c.high);
        EXPECT_EQ(a.boxes.from, c.boxFrom) << c.from;
        EXPECT_EQ(a.boxes.to, c.boxTo) << c.to;
        EXPECT_EQ(a.boxes.low, c.boxLow) << c.low;
        EXPECT_EQ(a.boxes.high, c.boxHigh) << c.high;
        EXPECT_EQ(a.added, c.range != nullptr);
        if (c.range) {
            // The range is stored as "low-high" built from the rounded boxes without their blanks,
            // and the from text is stored trimmed.
            EXPECT_EQ(log.gas().scaleRange(1), c.range);
            EXPECT_EQ(log.gas().scaleFrom(1), trimBlanks(c.boxFrom));
        } else {
            EXPECT_EQ(a.message, c.message) << c.from << " " << c.low;
            // A refusal uses no slot.
            EXPECT_EQ(usedScaleSlots(log.gas()), 0);
        }
    }
    // No variable chosen: the depths are rounded, nothing else.
    ScaleLog log;
    // With no record the call still rounds the depth boxes but leaves the scale boxes as typed.
    const ScaleAdd none = addScaleInterval(nullptr, "", ScaleBoxes{"1003", "1005", "1", "2"}, log.m);
    EXPECT_EQ(none.boxes.from, " 1000");
    EXPECT_EQ(none.boxes.low, "1");
}

TEST(ScaleChange, SlotsFillDeleteAndFull) {
    ScaleLog log;
    // Ten intervals fill the ten slots. The eleventh is refused with the message below.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(
            log.add(std::to_string(1000 + 10 * i).c_str(), "2000", "0", std::to_string(i + 1).c_str()).added);
    const ScaleAdd full = log.add("1000", "2000", "0", "100");
    EXPECT_FALSE(full.added);
    EXPECT_EQ(full.message, "Scales for .GAS are full\r\n please delete a scale interval.");

    ScaleLog three;
    three.add("1000", "1200", "0", "1");
    three.add("1200", "1400", "0", "2");
    three.add("1400", "1600", "0", "3");
    auto rows = scaleRows(three.gas());
    ASSERT_EQ(rows.size(), 3u);
    // Each row holds from, to and range, each padded to 15 characters, with ten blanks between
    // them.
    EXPECT_EQ(rows[0], " 1000          " + std::string(10, ' ') + " 1200          " + std::string(10, ' ') +
                           "0-1            ");
    // Deleting slot 1 moves slots 2 and 3 up one place. The freed last slot, 10, then reads "0" in
    // all three fields, and deleting slot 3 fails because only two slots are used.
    ASSERT_TRUE(deleteScaleInterval(three.gas(), 1));
    rows = scaleRows(three.gas());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(three.gas().scaleRange(1), "0-2");
    EXPECT_EQ(three.gas().scaleRange(2), "0-3");
    EXPECT_EQ(three.gas().scaleFrom(10), "0");
    EXPECT_EQ(three.gas().scaleTo(10), "0");
    EXPECT_EQ(three.gas().scaleRange(10), "0");
    EXPECT_FALSE(deleteScaleInterval(three.gas(), 3));
}

// A well starting at depth 0: an interval from 0 is a used slot, not a free one.
TEST(ScaleChange, IntervalFromZeroIsKept) {
    // The well starts at 0 with step 1, so a from of "0" must still count as a used slot.
    ScaleLog log(0, 1000, 1);
    ASSERT_TRUE(log.add("0", "500", "0", "100").added);
    ASSERT_TRUE(log.add("500", "1000", "0", "200").added);
    EXPECT_EQ(usedScaleSlots(log.gas()), 2);
    EXPECT_EQ(log.gas().scaleFrom(1), "0");
    EXPECT_EQ(log.gas().scaleRange(2), "0-200");
}

TEST(ScaleChange, FileModes) {
    ScaleLog props;
    // A log with .DBProp saves its scale intervals into the property records.
    EXPECT_EQ(scaleFileMode(props.m.paths), ScaleFileMode::Properties);
    props.add("1000", "1500", "0", "50");
    saveScaleIntervals(ScaleFileMode::Properties, props.m);
    const ByteList p = props.all(".DBProp");
    // Each curve has a 1512-byte record at its catalogue index. Interval 1's from text sits at
    // offset 32 and its range at 332, each 15 bytes.
    const std::size_t rec = 1512 * std::size_t(catalogueIndex(".GAS"));
    EXPECT_EQ(std::string(p.begin() + std::ptrdiff_t(rec + 332), p.begin() + std::ptrdiff_t(rec + 347)),
              "0-50           ");
    EXPECT_EQ(std::string(p.begin() + std::ptrdiff_t(rec + 32), p.begin() + std::ptrdiff_t(rec + 47)),
              " 1000          ");

    TestLog older;
    setCurves(older, {".ROP", ".GAS"}, 2, false);
    // 270 texts of 15 bytes each. Given the comment below, each slot spans 30 texts (ten intervals
    // of from, to and range), so the file holds nine slots.
    writeBytes(older.file(".scales"), ByteList(270 * 15, ' '));
    EXPECT_EQ(scaleFileMode(older.m.paths), ScaleFileMode::OlderScales);
    // Set directly, the from text has no leading blank, so it is written as "1000" padded to 15.
    older.m.curves.property(catalogueIndex(".GAS")).setScaleInterval(1, "1000", "1100", "0-100");
    saveScaleIntervals(ScaleFileMode::OlderScales, older.m);
    const ByteList s = older.all(".scales");
    // Slot 2 (log list position 2), interval 1: texts 60, 61 and 62.
    EXPECT_EQ(std::string(s.begin() + 60 * 15, s.begin() + 61 * 15), "1000           ");
    EXPECT_EQ(std::string(s.begin() + 62 * 15, s.begin() + 63 * 15), "0-100          ");
    // In this mode only .scales is written, and no .DBProp is created.
    EXPECT_FALSE(fs::exists(older.file(".DBProp")));
}
