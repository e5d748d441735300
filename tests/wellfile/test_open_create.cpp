// Creating and opening logs, checked on the files themselves.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_files.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;
using vt::test::TempDir;

namespace {

// Sets the flag of each named extension's catalogue slot; every other slot stays false from the
// value-initialised array.
std::array<bool, 32> curves(std::initializer_list<const char*> exts) {
    std::array<bool, 32> c{};
    for (auto e : exts)
        c[std::size_t(catalogueIndex(e))] = true;
    return c;
}

// Scale defaults to 240 and the curves to .ROP, .GAS and .GAMMA; tests change kind, units or core
// on the returned copy before passing it on.
CreateRequest request(const fs::path& dir, const char* from, const char* to, int scale = 240) {
    CreateRequest r;
    r.directory = dir;
    r.scale = scale;
    r.fromText = from;
    r.toText = to;
    r.curves = curves({".ROP", ".GAS", ".GAMMA"});
    return r;
}

// Reads the whole file and copies n bytes from off, so off + n must lie within the file.
std::vector<std::uint8_t> bytesAt(const fs::path& p, std::size_t off, std::size_t n) {
    auto all = vt::test::fileBytes(p);
    return std::vector<std::uint8_t>(all.begin() + std::ptrdiff_t(off),
                                     all.begin() + std::ptrdiff_t(off + n));
}

} // namespace

// With "1002" to "1097" at scale 240 the log becomes 1000 to 1095 at one metre, 96 steps, and
// every size and byte checked below follows from that.
TEST(createWellfile, LaysDownTheCompleteFileSet) {
    TempDir tmp;
    fs::create_directories(tmp / "TEST");
    RecordingSink sink;
    WellModel m;
    ASSERT_EQ(createWellfile(m, request(tmp / "TEST", "1002", "1097"), sink), CreateOutcome::Created);
    EXPECT_TRUE(sink.messages.empty());
    const fs::path d = tmp / "TEST";

    // Range rounded to five depth steps: 1000..1095 at one metre.
    EXPECT_EQ(bytesAt(d / "TEST.hdr", 1932, 15),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x7A, 0x44, 0x00, 0xE0, 0x88, 0x44, 0xF0, 0x00, 'm', 'e',
                                         't', 'e', 'r'}));
    // The three header files have fixed sizes whatever the range or curve choice.
    EXPECT_EQ(fs::file_size(d / "TEST.hdr"), 11867u);
    EXPECT_EQ(fs::file_size(d / "TEST.hdrV2"), 13100u);
    EXPECT_EQ(fs::file_size(d / "TEST.hdrV3"), 10780u);

    const auto& cat = curveCatalogue();
    // Only the first kCreatedCurveCount catalogue entries get a curve file, whichever curves were
    // requested; later entries must not exist.
    for (int i = 0; i < kCatalogueSize; ++i) {
        const fs::path f = d / ("TEST.well" + cat[std::size_t(i)]);
        if (i >= kCreatedCurveCount) {
            EXPECT_FALSE(fs::exists(f)) << f;
            continue;
        }
        auto bytes = vt::test::fileBytes(f);
        // 96 steps at ten samples per step give 960 four-byte samples; each must hold the same
        // fill pattern.
        ASSERT_EQ(bytes.size(), 960u * 4) << f;
        for (std::size_t s = 0; s < bytes.size(); s += 4)
            ASSERT_EQ(std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(s),
                                                bytes.begin() + std::ptrdiff_t(s + 4)),
                      (std::vector<std::uint8_t>{0x00, 0xD0, 0x79, 0xC4}));
    }
    EXPECT_FALSE(fs::exists(d / "TEST.well.Stub"));
    // The properties file is written in blocks of 1512 bytes per catalogue slot, the same stride
    // used for the .GAS offset below; 228312 is 151 such blocks.
    EXPECT_EQ(fs::file_size(d / "TEST.well.DBProp"), 228312u);
    const auto recBytes = fs::file_size(d / "TEST.well");
    // The record file holds 58-byte records, at least one per step and padded to whole blocks of
    // 36, so 96 steps need at least 108 records, 6264 bytes, all zero.
    EXPECT_EQ(recBytes % 58, 0u);
    EXPECT_GE(recBytes / 58, 96u);
    EXPECT_EQ(recBytes / 58 % 36, 0u) << "whole blocks of cache-upper-bound + 1 records";
    for (auto b : vt::test::fileBytes(d / "TEST.well"))
        ASSERT_EQ(b, 0);
    // The curve list keeps the request's order and ends each line with CR LF.
    EXPECT_EQ(vt::test::fileText(d / "TEST.well.dbases"), ".ROP\r\n.GAS\r\n.GAMMA\r\n");
    EXPECT_TRUE(fs::is_directory(d / "records"));
    EXPECT_TRUE(fs::is_directory(d / "Bitmaps"));

    // Default properties and scales in the written .DBProp.
    const auto gas = std::size_t(catalogueIndex(".GAS")) * 1512;
    EXPECT_EQ(bytesAt(d / "TEST.well.DBProp", gas, 32),
              (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x00, 'T',  'G',  'A',  'S',  ' ',  ' ', ' ',
                                         ' ',  0xFF, 0xFF, 'U',  'n',  'i',  't',  's',  ' ',  ' ', ' ',
                                         0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00}));
    // The first scale interval of a requested curve takes the rounded depth range, while an
    // unrequested one such as .SONIC keeps its catalogue default range.
    EXPECT_EQ(m.curves.property(catalogueIndex(".GAS")).scaleFrom(1), "1000");
    EXPECT_EQ(m.curves.property(catalogueIndex(".GAS")).scaleTo(1), "1095");
    EXPECT_EQ(m.curves.property(catalogueIndex(".SONIC")).scaleRange(1), "300-100");
    EXPECT_EQ(bytesAt(d / "TEST.well.DBProp", gas + 484, 4),
              (std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0x00}));

    EXPECT_TRUE(m.isOpen());
    EXPECT_EQ(m.wellName, "TEST");
    // (1095 - 1000) / 1 + 1 = 96 steps.
    EXPECT_EQ(m.steps(), 96);
}

// Rounding to five depth steps at each scale and unit.
TEST(createWellfile, RangeRounding) {
    // Every case fits rounding each end to the nearest multiple of five steps: 1097 at step 1 goes
    // to 1095, at step 2 to 1100, and 3130 at step 10 to 3150.
    struct Case {
        int scale;
        DepthUnits units;
        const char* from;
        const char* to;
        float start, stop;
        double step;
    };
    const Case cases[] = {
        {240, DepthUnits::Meter, "1002", "1097", 1000, 1095, 1},
        {600, DepthUnits::Meter, "1002", "1097", 1000, 1100, 2},
        {1200, DepthUnits::Feet, "3010", "3130", 3000, 3150, 10},
        {240, DepthUnits::Feet, "3004", "3021", 3000, 3020, 2},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        fs::create_directories(tmp / "W");
        auto r = request(tmp / "W", c.from, c.to, c.scale);
        r.units = c.units;
        RecordingSink sink;
        WellModel m;
        ASSERT_EQ(createWellfile(m, r, sink), CreateOutcome::Created);
        EXPECT_EQ(m.header.startDepth(), c.start);
        EXPECT_EQ(m.header.stopDepth(), c.stop);
        EXPECT_EQ(m.step, c.step);
        EXPECT_EQ(m.header.scale(), c.scale);
    }
}

// One model takes every refused request in turn and must still be closed at the end, so no refusal
// opens anything.
TEST(createWellfile, RefusalsAndMessages) {
    TempDir tmp;
    fs::create_directories(tmp / "W");
    WellModel m;
    {
        RecordingSink sink;
        EXPECT_EQ(createWellfile(m, request(tmp / "W", "1100", "1000"), sink), CreateOutcome::Refused);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Please enter a valid depth range first."});
    }
    {
        RecordingSink sink;
        // A from-depth that is not a number is refused too; its message is not checked.
        EXPECT_EQ(createWellfile(m, request(tmp / "W", "abc", "1000"), sink), CreateOutcome::Refused);
    }
    {
        RecordingSink sink;
        EXPECT_EQ(createWellfile(m, request({}, "1", "2"), sink), CreateOutcome::Refused);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"Please select a directory."});
    }
    {
        // A folder holding Manual.PDF is refused before any file is written, as the missing W.hdr
        // shows.
        vt::test::writeText(tmp / "W" / "Manual.PDF", "x");
        RecordingSink sink;
        EXPECT_EQ(createWellfile(m, request(tmp / "W", "1000", "1100"), sink), CreateOutcome::Refused);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0],
                  "Cannot create a well in this directory.\nPlease use the 'Create a project "
                  "directory'\nbutton to create another subdirectory.");
        EXPECT_FALSE(fs::exists(tmp / "W" / "W.hdr"));
    }
    {
        fs::create_directories(tmp / "PROG");
        auto r = request(tmp / "PROG", "1000", "1100");
        // A directory equal to the program folder is refused even with a valid range.
        r.programFolder = tmp / "PROG";
        RecordingSink sink;
        EXPECT_EQ(createWellfile(m, r, sink), CreateOutcome::Refused) << "never in the program folder";
    }
    EXPECT_FALSE(m.isOpen());
}

// Core logs 1 and 10 share a folder, and "W.core1" is a prefix of "W.core10", so replacing core 1
// must not remove core 10's files.
TEST(createWellfile, ReplaceRemovesOnlyThatLog) {
    TempDir tmp;
    const fs::path d = tmp / "W";
    fs::create_directories(d);
    WellModel m;
    RecordingSink quiet;
    auto core1 = request(d, "1000", "1010");
    core1.kind = LogKind::Core;
    core1.core = 1;
    ASSERT_EQ(createWellfile(m, core1, quiet), CreateOutcome::Created);
    // Core logs step 0.2 whatever the scale.
    EXPECT_EQ(m.step, 0.2);
    auto core10 = core1;
    core10.core = 10;
    ASSERT_EQ(createWellfile(m, core10, quiet), CreateOutcome::Created);
    // "old text" is eight characters, so the padding makes exactly one lithology record.
    vt::test::writeText(d / "W.core1.ltxt",
                        "old text" + std::string(textKindInfo(TextKind::Lithology).recordLength - 8, ' '));
    vt::test::writeText(d / "W.core1.junk", "left by an older version");
    const auto core10Before = vt::test::fileBytes(d / "W.core10.ROP");

    // Answering No opens the existing log and changes nothing.
    RecordingSink no;
    // The sink answers its queued replies in order; false is a No to the replace question.
    no.answers = {false};
    auto before = vt::test::fileBytes(d / "W.hdrc1");
    EXPECT_EQ(createWellfile(m, core1, no), CreateOutcome::OpenedExisting);
    EXPECT_EQ(no.questions, std::vector<std::string>{"Do you want to replace the file that exists?"});
    EXPECT_TRUE(fs::exists(d / "W.core1.ltxt"));
    EXPECT_EQ(vt::test::fileBytes(d / "W.hdrc1"), before);
    EXPECT_EQ(m.paths.depthRecord.filename(), "W.core1");

    RecordingSink yes;
    yes.answers = {true};
    // Only the stop depth changes, so the 1020 read back below shows the log was rebuilt rather
    // than reopened.
    auto again = core1;
    again.toText = "1020";
    EXPECT_EQ(createWellfile(m, again, yes), CreateOutcome::Created);
    EXPECT_FALSE(fs::exists(d / "W.core1.ltxt"));
    // Replacing removes every file of the log, including ones with extensions it does not know.
    EXPECT_FALSE(fs::exists(d / "W.core1.junk"));
    EXPECT_EQ(vt::test::fileBytes(d / "W.core10.ROP"), core10Before) << "core 10 is another log";
    EXPECT_TRUE(fs::exists(d / "W.hdrc10"));
    EXPECT_EQ(m.header.stopDepth(), 1020.0f);
}

// A create that fails part-way reports it and leaves no half-built log behind.
TEST(createWellfile, FailureLeavesNothingOpen) {
    TempDir tmp;
    const fs::path d = tmp / "W";
    fs::create_directories(d);
    // A plain file named "records" blocks that folder from being made, forcing the create to fail
    // part-way.
    vt::test::writeText(d / "records", "a file where the folder should go");
    WellModel m;
    RecordingSink sink;
    EXPECT_EQ(createWellfile(m, request(d, "1000", "1100"), sink), CreateOutcome::Failed);
    EXPECT_FALSE(m.isOpen());
    ASSERT_EQ(sink.messages.size(), 1u);
    // rfind with position 0 checks the message's prefix only.
    EXPECT_EQ(sink.messages[0].rfind("The well file could not be created", 0), 0u);
    EXPECT_FALSE(fs::exists(d / "W.hdr"));
}

TEST(openWellfile, MessagesForMissingOrShortFiles) {
    TempDir tmp;
    const fs::path d = tmp / "W";
    fs::create_directories(d);
    WellModel m;
    RecordingSink sink;
    // A folder with no log files gives the create-first message.
    EXPECT_FALSE(openWellfile(m, {d, LogKind::Well, 1}, sink));
    EXPECT_EQ(sink.messages.back(), "Please, create a blank new file first.");
    // A folder renamed away from its well: the folder must carry the well's name.
    const fs::path renamed = tmp / "W copy";
    fs::create_directories(renamed);
    // The folder is "W copy" but its files are W-4.*, so the open is refused with a rename hint
    // instead of opening under the wrong name.
    vt::test::writeBytes(renamed / "W-4.hdr", std::vector<std::uint8_t>(50, 0));
    vt::test::writeBytes(renamed / "W-4.well", std::vector<std::uint8_t>(58, 0));
    EXPECT_FALSE(openWellfile(m, {renamed, LogKind::Well, 1}, sink));
    EXPECT_EQ(sink.messages.back(),
              "The folder \"W copy\" holds the well W-4, but a well's folder must carry the "
              "well's name: rename the folder to \"W-4\".");
    // A 50-byte header is too short to be a log and gets its own message.
    vt::test::writeBytes(d / "W.hdr", std::vector<std::uint8_t>(50, 0));
    vt::test::writeBytes(d / "W.well", std::vector<std::uint8_t>(58, 0));
    EXPECT_FALSE(openWellfile(m, {d, LogKind::Well, 1}, sink));
    EXPECT_EQ(sink.messages.back(), "You need to create a blank well file first.");
    EXPECT_FALSE(m.isOpen());
}

// A wellfile written by hand the way an older version left it: Windows
// capitalisation, the eight-curve files, no .DBProp, no supplements.
TEST(openWellfile, OlderStyleWellfile) {
    TempDir tmp;
    const fs::path d = tmp / "OLD";
    // Upper-case extensions and the 11867-byte header size of a created log; the depths and scale
    // poked at 1932 read back below as scale 600 in feet, which gives step 5.
    std::vector<std::uint8_t> header(11867, 0);
    vt::test::pokeText(header, 0, "Acme Oil");
    vt::test::pokeText(header, 458, "100/01-02-003-04W5/00");
    vt::test::poke(header, 1932, {0x00, 0x00, 0x7A, 0x44, 0x00, 0x80, 0x89, 0x44, 0x58, 0x02});
    vt::test::pokeText(header, 1942, "feet ");
    vt::test::writeBytes(d / "OLD.HDR", header);
    vt::test::writeBytes(d / "OLD.WELL", std::vector<std::uint8_t>(58 * 30, 0));
    vt::test::writeText(d / "OLD.WELL.LOGTYPES",
                        ".GAS\r\n.ROP\r\n.HFC\r\n.GAMMA\r\n.TVD\r\n.DIL\r\n.SONIC\r\n.sp\r\n");
    // .Curves: block n for log list position n; block 2 (.ROP) and 8 (.SP).
    std::vector<std::uint8_t> curvesFile(288, 0);
    // Block 2 sits at 2 * 32; its bytes read back as track 2, label ROPE, linear, displayed and
    // plot mode 1.
    vt::test::poke(curvesFile, 64, {0x02, 0x00, 0, 0});
    vt::test::pokeText(curvesFile, 68, "ROPE    ");
    vt::test::poke(curvesFile, 76, {0xFF, 0xFF});
    vt::test::poke(curvesFile, 92, {0xFF, 0xFF, 0x01, 0x00});
    // Block 8 is the eighth list entry, .sp, whose label reads back as SPX.
    vt::test::pokeText(curvesFile, 8 * 32 + 4, "SPX     ");
    vt::test::writeBytes(d / "OLD.Well.Curves", curvesFile);
    // .scales: field n = kind + 3*(interval-1) + 30*slot; slot 8 (.SP), interval 2.
    std::vector<std::uint8_t> scales(4050, ' ');
    vt::test::pokeText(scales, (0 + 3 + 240) * 15, "1000");
    vt::test::pokeText(scales, (1 + 3 + 240) * 15, "1100");
    vt::test::pokeText(scales, (2 + 3 + 240) * 15, "-100-100");
    // The lower-case name must still be found beside the upper-case files.
    vt::test::writeBytes(d / "old.well.scales", scales);
    std::vector<std::uint8_t> colours(32, 0);
    // Offset 12 is the fourth four-byte entry; its bytes 11 22 33 read as colour 0x332211 for
    // catalogue property 35.
    vt::test::poke(colours, 12, {0x11, 0x22, 0x33, 0x00});
    vt::test::writeBytes(d / "OLD.WELL.customcolors", colours);

    WellModel m;
    RecordingSink sink;
    ASSERT_TRUE(openWellfile(m, {d, LogKind::Well, 1}, sink))
        << (sink.messages.empty() ? "" : sink.messages[0]);
    EXPECT_EQ(m.wellName, "OLD");
    EXPECT_EQ(m.units, DepthUnits::Feet);
    EXPECT_EQ(m.header.scale(), 600);
    EXPECT_EQ(m.step, 5);
    EXPECT_TRUE(m.curves.olderFileSet);
    auto list = m.curves.logList.curves();
    ASSERT_EQ(list.size(), 8u);
    // The list keeps the lower-case ".sp" as written but maps it to the .SP catalogue entry.
    EXPECT_EQ(list[7].extension, ".sp");
    EXPECT_EQ(list[7].catalogueIndex, catalogueIndex(".SP"));
    const auto& rop = m.curves.property(catalogueIndex(".ROP"));
    EXPECT_EQ(rop.track(), 2);
    EXPECT_EQ(rop.label(), "ROPE");
    EXPECT_TRUE(rop.linear());
    EXPECT_TRUE(rop.displayed());
    EXPECT_EQ(rop.plotMode(), 1);
    const auto& sp = m.curves.property(catalogueIndex(".SP"));
    EXPECT_EQ(sp.label(), "SPX");
    EXPECT_EQ(sp.scaleFrom(2), "1000");
    EXPECT_EQ(sp.scaleRange(2), "-100-100");
    // "-100-100" parses as left -100 and right 100; the second minus separates the ends.
    auto range = parseScaleRange(sp.scaleRange(2));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->left, -100);
    EXPECT_EQ(range->right, 100);
    EXPECT_EQ(m.curves.property(35).colour(), 0x332211) << "custom curve 4 from slot 4";
    EXPECT_EQ(m.v2.raw, HeaderV2Record().raw) << "missing supplements read blank";

    // Saving writes the older files again and never invents a .DBProp.
    m.curves.property(catalogueIndex(".ROP")).setLabel("ROP2");
    // An older file set saves back into .Curves and .customcolors, and no .DBProp appears.
    saveCurveSet(m.paths, m.curves);
    EXPECT_FALSE(fs::exists(d / "OLD.WELL.DBProp"));
    EXPECT_EQ(bytesAt(d / "OLD.Well.Curves", 68, 8),
              (std::vector<std::uint8_t>{'R', 'O', 'P', '2', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(bytesAt(d / "OLD.WELL.customcolors", 12, 4),
              (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x00}));

    auto lines = wellListIn(tmp.path());
    ASSERT_EQ(lines.size(), 1u);
    // The name is padded to 20 columns, then a blank and the UWI padded to 30 columns.
    EXPECT_EQ(lines[0].text, "OLD" + std::string(17, ' ') + " 100/01-02-003-04W5/00" + std::string(9, ' '));
}

// Units and scale fields that are not recognised.
TEST(openWellfile, UnitsScaleAndWellName) {
    struct Case {
        const char* units;
        std::int16_t scale;
        DepthUnits want;
        double step;
    };
    // Only the exact text "feet " gives feet; "FEET" and an empty field read as metres. Feet at
    // 240 step 2, metres at 1200 step 5, and the unknown scale 999 steps 1 while being kept as
    // stored.
    const Case cases[] = {
        {"feet ", 240, DepthUnits::Feet, 2},
        {"FEET", 240, DepthUnits::Meter, 1},
        {"meter", 1200, DepthUnits::Meter, 5},
        {"", 999, DepthUnits::Meter, 1},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        // A folder named like a well file higher up the path must not confuse the well name.
        const fs::path d = tmp / "X.WELL" / "A-12";
        HeaderRecord h;
        h.setStartDepth(1000);
        h.setStopDepth(1100);
        h.setScale(c.scale);
        std::copy(c.units, c.units + std::strlen(c.units), h.raw.begin() + 1942);
        vt::test::writeBytes(d / "A-12.hdr", h.raw);
        // An empty record file is accepted, unlike the short header above.
        vt::test::writeBytes(d / "A-12.well", {});
        WellModel m;
        RecordingSink sink;
        ASSERT_TRUE(openWellfile(m, {d, LogKind::Well, 1}, sink));
        EXPECT_EQ(m.units, c.want) << c.units;
        EXPECT_EQ(m.step, c.step) << c.units;
        EXPECT_EQ(m.header.scale(), c.scale) << "the stored scale is not changed";
        EXPECT_EQ(m.wellName, "A-12");
    }
}

TEST(openWellfile, CoreLogHasNoWellNameAndTenthsOfTwoTenths) {
    TempDir tmp;
    const fs::path d = tmp / "W";
    fs::create_directories(d);
    WellModel m;
    RecordingSink sink;
    auto r = request(d, "1000", "1010");
    r.kind = LogKind::Core;
    r.core = 3;
    ASSERT_EQ(createWellfile(m, r, sink), CreateOutcome::Created);
    ASSERT_TRUE(openWellfile(m, {d, LogKind::Core, 3}, sink));
    EXPECT_EQ(m.wellName, "");
    EXPECT_EQ(m.step, 0.2);
    // The core log reads back scale 48, though the request asked for 240.
    EXPECT_EQ(m.header.scale(), 48);
    // 1000 to 1010 at 0.2 is 51 steps, ten samples each.
    EXPECT_EQ(sampleCount(m.file(".GAS")), 51 * 10);
}

// The view opens near the deepest data: ten steps above it.
TEST(openWellfile, PositionsNearTheDeepestData) {
    TempDir tmp;
    const fs::path d = tmp / "W";
    fs::create_directories(d);
    WellModel m;
    RecordingSink sink;
    ASSERT_EQ(createWellfile(m, request(d, "1000", "2500"), sink), CreateOutcome::Created);
    writeSamples(m.file(".GAS"), sampleIndexOf(2140, 1000, 1), {12.5f});
    // The .GAMMA sample is deeper but the curve is not displayed, so the deepest data stays at
    // 2140.
    writeSamples(m.file(".GAMMA"), sampleIndexOf(2300, 1000, 1), {80.f}); // not displayed: ignored
    ASSERT_TRUE(openWellfile(m, {d, LogKind::Well, 1}, sink));
    EXPECT_EQ(deepestData(m), 2140);
    // Scroll value is depth minus the start: 2140 less ten steps is 2130, and 2130 - 1000 = 1130.
    EXPECT_EQ(m.scrollValue, 1130) << "top row 2130";

    // A lithology text at 2200 reaches 11 steps below its row.
    TextRecord t(TextKind::Lithology);
    t.storeText("Shale");
    writeTextRecord(m.file(".ltxt"), 1, t);
    DepthRecord r;
    r.setLithoText(1);
    writeDepthRecord(m.paths.depthRecord, 1200, r);
    ASSERT_TRUE(openWellfile(m, {d, LogKind::Well, 1}, sink));
    EXPECT_EQ(deepestData(m), 2211);
    EXPECT_EQ(m.scrollValue, 1201);
}

// Only files named for the log get their write bit back; other files in the folder, files outside
// it and the targets of links named like the log keep theirs.
TEST(openWellfile, ClearsReadOnlyOfItsOwnFilesOnly) {
    TempDir tmp;
    const fs::path d = tmp / "W";
    fs::create_directories(d);
    WellModel m;
    RecordingSink sink;
    ASSERT_EQ(createWellfile(m, request(d, "1000", "1100"), sink), CreateOutcome::Created);
    vt::test::writeText(tmp / "elsewhere.txt", "x");
    vt::test::writeText(d / "notes.txt", "x");
    // The link carries the log's prefix but points to notes.txt, which must stay read-only.
    fs::create_symlink("notes.txt", d / "W.well.LINK");
    for (auto p : {d / "W.well.GAS", d / "notes.txt", tmp / "elsewhere.txt"})
        fs::permissions(p, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    ASSERT_TRUE(openWellfile(m, {d, LogKind::Well, 1}, sink));
    auto writable = [](const fs::path& p) {
        return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    EXPECT_TRUE(writable(d / "W.well.GAS"));
    EXPECT_FALSE(writable(d / "notes.txt"));
    EXPECT_FALSE(writable(d / "notes.txt")) << "a link is not followed";
    EXPECT_FALSE(writable(tmp / "elsewhere.txt"));
}

// A file of the log that leads out of the folder or is no plain file is
// named and the log is not opened: an import must not write through a link
// into someone else's file, and a named pipe must not hang the reader.
TEST(openWellfile, RefusesLinksOutsideAndSpecialFiles) {
    // .GAMMA is moved aside so each case can put a link, pipe or folder in its place; the kept
    // copy must come through every case unchanged.
    TempDir tmp;
    const fs::path d = tmp / "D";
    fs::create_directories(d);
    WellModel m;
    RecordingSink sink;
    ASSERT_EQ(createWellfile(m, request(d, "1000", "1100"), sink), CreateOutcome::Created);
    const fs::path gamma = d / "D.well.GAMMA";
    const auto gammaBytes = vt::test::fileBytes(gamma);
    vt::test::writeText(tmp / "outside.bin", "not the well's");
    fs::rename(gamma, d / "D.well.GAMMA.kept");

    struct Case {
        const char* what;
        std::function<void()> make;
        const char* message; // "" when the log opens
    };
    // A link is judged by where it leads: out of the folder, by an absolute path or by "..", it is
    // refused; inside it is opened unless its target is a pipe.
    const Case cases[] = {
        {"link out", [&] { fs::create_symlink(tmp / "outside.bin", gamma); },
         "D.well.GAMMA is a link to a file outside the well; it is not opened"},
        {"link out by ..", [&] { fs::create_symlink("../outside.bin", gamma); },
         "D.well.GAMMA is a link to a file outside the well; it is not opened"},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(gamma.c_str(), 0644), 0); },
         "D.well.GAMMA is a named pipe, not a file of the well; it is not opened"},
        {"folder", [&] { fs::create_directory(gamma); },
         "D.well.GAMMA is a folder, not a file of the well; it is not opened"},
        {"device", [&] { fs::create_symlink("/dev/zero", gamma); },
         "D.well.GAMMA is a link to a file outside the well; it is not opened"},
        {"link inside", [&] { fs::create_symlink("D.well.GAMMA.kept", gamma); }, ""},
        {"link inside to a pipe",
         [&] {
             ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
             fs::create_symlink("pipe", gamma);
         },
         "D.well.GAMMA is a named pipe, not a file of the well; it is not opened"},
    };
    for (const Case& c : cases) {
        // Each case starts with neither the .GAMMA entry nor the pipe present, so one case's
        // leftovers cannot decide the next.
        fs::remove(gamma);
        fs::remove(d / "pipe");
        c.make();
        sink.messages.clear();
        WellModel opened;
        const bool ok = openWellfile(opened, {d, LogKind::Well, 1}, sink);
        // An empty message marks a case that must open.
        if (*c.message) {
            EXPECT_FALSE(ok) << c.what;
            ASSERT_FALSE(sink.messages.empty()) << c.what;
            EXPECT_EQ(sink.messages.back(), c.message) << c.what;
        } else {
            EXPECT_TRUE(ok) << c.what;
        }
        // remove_all because the folder case leaves a directory that remove would not clear if it
        // held anything.
        fs::remove_all(gamma);
    }
    // No case may write through a link into the outside file.
    EXPECT_EQ(vt::test::fileText(tmp / "outside.bin"), "not the well's");
    EXPECT_EQ(vt::test::fileBytes(d / "D.well.GAMMA.kept"), gammaBytes);
    // A named pipe read by the file layer is refused at once, never waited on.
    ASSERT_EQ(::mkfifo(gamma.c_str(), 0644), 0);
    // Reading or writing a pipe throws IoError instead of blocking.
    EXPECT_THROW(readAt(gamma, 0, 40), IoError);
    EXPECT_THROW(writeAt(gamma, 0, {1, 2}), IoError);
}

// A file a killed writer was making, under the program's temporary name, is
// removed when the well is next opened; the user's own dot files stay.
TEST(openWellfile, RemovesTemporaryFilesAKilledWriterLeft) {
    TempDir tmp;
    const fs::path d = tmp / "D";
    fs::create_directories(d);
    WellModel m;
    RecordingSink sink;
    ASSERT_EQ(createWellfile(m, request(d, "1000", "1100"), sink), CreateOutcome::Created);
    // The name follows the temporary pattern of another process id and target, so it counts as
    // left behind and is removed on open.
    const fs::path stray = d / ".veltrum-tmp-999999-D.well.GAMMA-Ab12Cd";
    vt::test::writeText(stray, "half a curve");
    vt::test::writeText(d / ".D.well.notes", "mine");
    {
        // The AtomicFile's temporary name starts with this process's id and the target's file
        // name, the pattern the cleanup matches.
        AtomicFile f(d / "D.well.ROP");
        EXPECT_EQ(f.temporary().filename().string().rfind(
                      ".veltrum-tmp-" + std::to_string(::getpid()) + "-D.well.ROP-", 0),
                  0u)
            << f.temporary();
    }
    ASSERT_TRUE(openWellfile(m, {d, LogKind::Well, 1}, sink));
    EXPECT_FALSE(fs::exists(stray));
    // A dot file that does not follow the temporary pattern is kept.
    EXPECT_TRUE(fs::exists(d / ".D.well.notes"));
}

// One line per subfolder whose header can be read; a 100-byte header and a folder without one give
// no line, and lines come in name order.
TEST(wellListIn, LinesForEachSubfolder) {
    TempDir tmp;
    HeaderRecord h;
    vt::test::writeBytes(tmp / "B-7" / "B-7.hdr", h.raw);
    h.setText(hdr::Uwi, "UWI-1");
    vt::test::writeBytes(tmp / "A-LONG-WELL-NAME-OF-25" / "A-LONG-WELL-NAME-OF-25.HDR", h.raw);
    vt::test::writeBytes(tmp / "SHORT" / "SHORT.hdr", std::vector<std::uint8_t>(100, 0));
    fs::create_directories(tmp / "EMPTY");
    auto lines = wellListIn(tmp.path());
    ASSERT_EQ(lines.size(), 2u);
    // A 25-character name is cut to 20 columns.
    EXPECT_EQ(lines[0].text, "A-LONG-WELL-NAME-OF- UWI-1" + std::string(25, ' '));
    EXPECT_EQ(lines[0].directory, tmp / "A-LONG-WELL-NAME-OF-25");
    // A blank UWI shows as "unknown" with no padding after it.
    EXPECT_EQ(lines[1].text, "B-7" + std::string(17, ' ') + " unknown");
}
