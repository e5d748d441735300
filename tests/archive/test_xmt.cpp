// XMT transmission: the members a send writes (checked byte by byte), the
// round trip into a copy of the well, and receives that must refuse before
// anything in the wellfile changes.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/xmt.h"
#include "archive_fixture.h"
#include "wellfile/after_change.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_limits.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_records.h"

#if defined(__SANITIZE_ADDRESS__)
// Set true when GCC defines __SANITIZE_ADDRESS__ or when clang reports the address_sanitizer
// feature; the bloated-member test reads it to skip its peak-memory bound.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
namespace vt {
namespace {

using test::TempDir;
using Bytes = std::vector<std::uint8_t>;
// The same password seals every archive sendXmt makes here and opens it again on receive; the
// wrong-password case swaps in a different 16-character string.
const std::string kPassword = "0123456789ABCDEF";

// Appends one text at the end of the file named by the kind's extension and returns its 1-based
// record number, computed as the current count plus one. Into an empty file it lands at record 1.
// The caller stores that number in a depth record.
std::int64_t addText(const WellModel& m, TextKind kind, const std::string& text) {
    const auto& k = textKindInfo(kind);
    const fs::path f = m.file(k.extension);
    const std::int64_t r = recordCount(f, k.recordLength) + 1;
    TextRecord t(kind);
    t.storeText(text);
    writeTextRecord(f, r, t);
    return r;
}

// Changes one depth record by reading it, editing it and writing it back. The fields the callback
// leaves alone keep their values. The index comes from the depth, the well's start and its step.
void edit(const WellModel& m, double depth, const std::function<void(DepthRecord&)>& change) {
    const std::int64_t k = recordIndexOf(depth, m.start(), m.step);
    DepthRecord rec = readDepthRecords(m.paths.depthRecord, k, 1)[0];
    change(rec);
    writeDepthRecord(m.paths.depthRecord, k, rec);
}

// Picture records are 82 bytes each, appended like texts. The depth record keeps the picture
// number in one byte, through the uint8_t cast below.
void addPicture(const WellModel& m, double depth, const std::string& name) {
    const fs::path f = m.file(".CBitmap");
    const std::int64_t r = recordCount(f, 82) + 1;
    CameraPictureRecord p;
    p.setInUse(true);
    p.setFileName(name);
    writeCameraRecord(f, r, p);
    edit(m, depth, [&](DepthRecord& d) { d.setCameraPicture(std::uint8_t(r)); });
}

// What a depth shows, by content rather than record numbers.
std::string shown(const WellModel& m, double depth) {
    // Exactly one depth record is read, at the index that edit() would use for the same depth.
    const DepthRecord d =
        readDepthRecords(m.paths.depthRecord, recordIndexOf(depth, m.start(), m.step), 1)[0];
    // The string has the form upper lithology|litho text|four engineering slots|extra text|picture
    // name. This lets two wells be compared even when their record numbers differ.
    std::string s = std::to_string(d.lithology(Half::Upper)) + "|";
    auto text = [&](TextKind kind, std::int64_t r) {
        // A record number of zero or below means the slot holds no text and shows as "-".
        if (r <= 0) return std::string("-");
        const TextRecord t = readTextRecord(m.file(textKindInfo(kind).extension), kind, r);
        // An inUseFlag of -1 marks a live record. Any other value is shown with a FREE: prefix, so
        // a depth that still points at a freed record cannot pass for a live one.
        return (t.inUseFlag() == -1 ? "" : "FREE:") + t.storedText();
    };
    s += text(TextKind::Lithology, d.lithoText()) + "|";
    for (int slot = 1; slot <= 4; ++slot)
        s += text(TextKind::Engineering, d.engText(slot)) + "|";
    s += text(TextKind::Extra, d.extraText()) + "|";
    if (d.cameraPicture()) s += readCameraRecord(m.file(".CBitmap"), d.cameraPicture()).fileName();
    return s;
}

// The rig's well A-12: texts, a picture and curves in 1000-1010, a text just below.
struct Rig {
    // Members are initialised in declaration order. tmp must exist before home points the
    // program's home folder inside it, and home must be set before ensureProgramFolder() runs.
    TempDir tmp;
    test::ScopedHome home{tmp / "program"};
    fs::path program = ensureProgramFolder();
    // The well spans 1000 to 1100. Every test sends part of it, and Office builds a second well in
    // the same span.
    WellModel m = test::makeWell(tmp / "rig" / "A-12", "1000", "1100");

    // The lithology texts land as records 1 "Sh gy", 2 "Ss wh" and 3 "below the interval". A send
    // of 1000-1010 must therefore carry two lithology records and leave out the third, which sits
    // at 1011.
    Rig() {
        const auto sh = addText(m, TextKind::Lithology, "Sh gy");
        const auto note = addText(m, TextKind::Engineering, ".LBit 2 in");
        edit(m, 1000, [&](DepthRecord& d) {
            d.setLithology(Half::Upper, 7);
            d.setLithoText(std::int16_t(sh));
            d.setEngText(1, std::int16_t(note));
            d.setEngText(2, std::int16_t(note)); // the same text in two slots: two copies
        });
        const auto extra = addText(m, TextKind::Extra, ".RGas peak");
        edit(m, 1005, [&](DepthRecord& d) { d.setExtraText(std::int16_t(extra)); });
        addPicture(m, 1005, "core1.bmp");
        test::writeText(m.paths.depthRecord.parent_path() / "Bitmaps" / "core1.bmp", "BMpicture");
        const auto ss = addText(m, TextKind::Lithology, "Ss wh");
        edit(m, 1010, [&](DepthRecord& d) { d.setLithoText(std::int16_t(ss)); });
        const auto below = addText(m, TextKind::Lithology, "below the interval");
        edit(m, 1011, [&](DepthRecord& d) { d.setLithoText(std::int16_t(below)); });
        // Each ROP sample holds its own index as its value, so a sample's value in a member shows
        // which well sample it came from.
        std::vector<float> rop(1010);
        for (std::size_t i = 0; i < rop.size(); ++i)
            rop[i] = float(i);
        writeSamples(m.file(".ROP"), 0, rop);
        // The printable .SPL1 text comes back to the receiver in XmtReceived::printable.
        test::writeText(m.file(".SPL1"), "1000 - 1010\tShale, grey\r\n");
    }
    // EXPECT is used rather than ASSERT, so a failed send is reported and the path is still
    // returned; later checks then fail on the missing archive.
    fs::path send(double from, double to, const char* name = "a.xmt") {
        const fs::path archive = tmp / name;
        const XmtResult r = sendXmt(m, program, {from, to}, archive, kPassword);
        EXPECT_TRUE(r.ok) << r.message;
        return archive;
    }
};

// Copies n bytes starting at off. The caller must keep off + n within b.size().
Bytes slice(const Bytes& b, std::size_t off, std::size_t n) {
    return Bytes(b.begin() + std::ptrdiff_t(off), b.begin() + std::ptrdiff_t(off + n));
}

// The cases cover these rules: from must not be below the start (990 is refused), to must be above
// from, and to may pass the stop by less than 0.005 (1100.004 passes, 1100.005 does not).
TEST(XmtSend, IntervalBoxes) {
    WellModel m;
    m.header.setStartDepth(1000);
    m.header.setStopDepth(1100);
    struct Case {
        const char* from;
        const char* to;
        bool ok;
    } cases[] = {{"1000", "1010", true},      {"1000", "1000", false}, {"1050", "1010", false},
                 {"990", "1010", false},      {"1000", "1100", true},  {"1000", "1100.004", true},
                 {"1000", "1100.005", false}, {"1100", "1100", false}};
    for (const auto& c : cases)
        EXPECT_EQ(xmtSendInterval(m, c.from, c.to).has_value(), c.ok) << c.from << " " << c.to;
    // The surrounding spaces of " 3" and "07 " are dropped before the parts are joined with '-'.
    EXPECT_EQ(hubReportName(" 3", "07 ", "2024", false), "3-07-2024.hub.AM.xls");
}

// 1000 to 1010 at D = 1: 11 records, texts numbered from 1 in order, 110
// samples of each displayed curve, the header member holding both depths.
TEST(XmtSend, WritesTheMembersOfTheInterval) {
    Rig rig;
    const fs::path archive = rig.send(1000, 1010);
    // Extracting with the send password checks the whole archive, not only the member list.
    fs::create_directories(rig.tmp / "x");
    ExtractOptions o;
    o.passwords = {kPassword};
    ASSERT_TRUE(extractArchive(archive, rig.tmp / "x", o).ok());
    auto member = [&](const std::string& n) { return test::fileBytes(rig.tmp / "x" / n); };
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(rig.tmp / "x"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // ROP and GAS travel but GAMMA does not. The picture's own file goes with its record, as
    // core1.bmp.xmt.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "A-12.well.CBitmap.xmt", "A-12.well.GAS.xmt", "A-12.well.ROP.xmt",
                         "A-12.well.SPL1.xmt", "A-12.well.etxt.xmt", "A-12.well.extxt.xmt",
                         "A-12.well.hdr.xmt", "A-12.well.ltxt.xmt", "A-12.well.xmt", "core1.bmp.xmt"}));
    EXPECT_EQ(member("A-12.well.hdr.xmt"), (Bytes{0x00, 0x00, 0x7A, 0x44, 0x00, 0x80, 0x7C, 0x44}));
    const Bytes recs = member("A-12.well.xmt");
    // The member holds 11 depth records, 1000 through 1010 at a step of 1, each 58 bytes.
    ASSERT_EQ(recs.size(), 11u * 58);
    // Record 1000 has upper lithology 7 in byte 0 and the 16-bit little-endian text numbers at
    // bytes 8, 10 and 12. Slots 1 and 2 read 1 and 2 because the shared engineering note went out
    // as two copies.
    EXPECT_EQ(slice(recs, 0, 14), (Bytes{7, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(slice(recs, 5 * 58 + 48, 3), (Bytes{0x01, 0x00, 0x01})); // extra text 1, picture 1
    // Depth 1010 sends "Ss wh" as text 2. In the well it is also record 2, and the text at 1011 is
    // not counted.
    EXPECT_EQ(slice(recs, 10 * 58 + 8, 2), (Bytes{0x02, 0x00}));       // the second lithology text
    // There are two lithology records of 528 bytes, two engineering copies of 92 bytes, and one
    // extra-text record of 268 bytes.
    EXPECT_EQ(member("A-12.well.ltxt.xmt").size(), 2u * 528);
    EXPECT_EQ(member("A-12.well.etxt.xmt").size(), 2u * 92);
    EXPECT_EQ(member("A-12.well.extxt.xmt").size(), 268u);
    const Bytes pic = member("A-12.well.CBitmap.xmt");
    ASSERT_EQ(pic.size(), 82u);
    // The two 0xFF bytes are the in-use flag. The file name starts at byte 2, which the
    // picture-name tamper relies on.
    EXPECT_EQ(slice(pic, 0, 11), (Bytes{0xFF, 0xFF, 'c', 'o', 'r', 'e', '1', '.', 'b', 'm', 'p'}));
    EXPECT_EQ(test::fileText(rig.tmp / "x" / "core1.bmp.xmt"), "BMpicture");
    const Bytes rop = member("A-12.well.ROP.xmt");
    // The member holds 110 four-byte samples. Byte 436 is the last sample, index 109.
    ASSERT_EQ(rop.size(), 440u);
    EXPECT_EQ(slice(rop, 4, 4), (Bytes{0x00, 0x00, 0x80, 0x3F}));   // sample 1 = 1.0
    EXPECT_EQ(slice(rop, 436, 4), (Bytes{0x00, 0x00, 0xDA, 0x42})); // sample 109
    EXPECT_EQ(member("A-12.well.GAS.xmt").size(), 440u);
    // Opens with the usual zip program too.
    if (test::have("unzip")) {
        // unzip -t checks every member's data with the password without writing anything out.
        EXPECT_EQ(test::run("unzip -t -P " + kPassword + " " + test::quote(archive)), 0);
    }
}

// A well whose name the receiving end would read as a folder, or decode
// differently, is refused when sending, with the reason; no archive is made.
TEST(XmtSend, RefusesWellNamesThatCannotTravel) {
    Rig rig;
    // The non-UTF-8 name is written as two adjacent literals so the hex escape stops after E9
    // instead of reading on into "12".
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {
        {"A\\12", "holds '\\', '/', ':' or a control character"},
        {"A\xE9"
         "12",
         "is not UTF-8 text"},
        {"C:12", "holds '\\', '/', ':' or a control character"},
    };
    for (const auto& c : cases) {
        // On POSIX, '\\' and ':' are plain file name characters, so such a well can be made here.
        // Only sendXmt refuses it.
        WellModel w = test::makeWell(rig.tmp / "odd" / c.name, "1000", "1100");
        const fs::path out = rig.tmp / "odd.xmt";
        const XmtResult r = sendXmt(w, rig.program, {1000, 1010}, out, kPassword);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("Please Save As under a plain name"), std::string::npos) << r.message;
        EXPECT_FALSE(fs::exists(out));
    }
}

// A single picture record is referenced by the 301 depths 1000-1300, and the send must still be
// refused. The check is therefore on the number of picture references in the interval, matching
// how the shared engineering text went out as two copies.
TEST(XmtSend, RefusesMoreThan255Pictures) {
    Rig rig;
    WellModel big = test::makeWell(rig.tmp / "big" / "B-1", "1000", "1400");
    addPicture(big, 1000, "p.bmp");
    for (int d = 1001; d <= 1300; ++d)
        edit(big, d, [](DepthRecord& r) { r.setCameraPicture(1); });
    const XmtResult r = sendXmt(big, rig.program, {1000, 1300}, rig.tmp / "b.xmt", kPassword);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("more than 255 camera pictures"), std::string::npos);
    EXPECT_FALSE(fs::exists(rig.tmp / "b.xmt"));
}

struct Office {
    WellModel m;
    // The scale is passed to makeWell. The "other step" refusal case sets 600 instead of the
    // default 240.
    explicit Office(Rig& rig, const char* from = "1000", const char* to = "1100", int scale = 240,
                    const char* name = "A-12") {
        m = test::makeWell(rig.tmp / "office" / name, from, to, scale);
        // What the office had: a text inside the interval and one outside it.
        const auto old = addText(m, TextKind::Lithology, "office text in the interval");
        edit(m, 1002, [&](DepthRecord& d) { d.setLithoText(std::int16_t(old)); });
        // Only wells that reach 1050 get the outside text, so the "ends above" office at 900-1005
        // has just one.
        if (m.stop() >= 1050) {
            const auto keep = addText(m, TextKind::Lithology, "office text outside");
            edit(m, 1050, [&](DepthRecord& d) { d.setLithoText(std::int16_t(keep)); });
        }
    }
};

// Into a copy of the well at the office: the interval shows what the rig
// sent, the old interval's texts are freed, everything outside is untouched,
// and a second receive of the same archive changes nothing more.
TEST(XmtReceive, RoundTripReplacesOnlyTheInterval) {
    Rig rig;
    const fs::path archive = rig.send(1000, 1010);
    Office office(rig);
    const Bytes recsBefore = test::fileBytes(office.m.paths.depthRecord);
    const Bytes gammaBefore = test::fileBytes(office.m.file(".GAMMA"));
    const Bytes ropBefore = test::fileBytes(office.m.file(".ROP"));

    XmtReceived got;
    const XmtResult r = receiveXmt(office.m, rig.program, archive, kPassword, &got);
    ASSERT_TRUE(r.ok) << r.message;
    // The depths are compared by content because the office renumbers the texts it receives.
    for (int d = 1000; d <= 1010; ++d)
        EXPECT_EQ(shown(office.m, d), shown(rig.m, d)) << d;
    EXPECT_EQ(shown(office.m, 1005), "0|-|-|-|-|-|.RGas peak|core1.bmp");
    EXPECT_EQ(test::fileText(office.m.paths.depthRecord.parent_path() / "Bitmaps" / "core1.bmp"),
              "BMpicture");
    // The old interval's text was freed and its record taken for a received one.
    EXPECT_EQ(readTextRecord(office.m.file(".ltxt"), TextKind::Lithology, 1).storedText(), "Sh gy");
    const Bytes recsAfter = test::fileBytes(office.m.paths.depthRecord);
    EXPECT_EQ(slice(recsAfter, 0, 0), slice(recsBefore, 0, 0));
    // Everything after the first 11 records (depth 1011 onward) must be byte-identical to the file
    // before the receive.
    EXPECT_EQ(slice(recsAfter, 11 * 58, recsAfter.size() - 11 * 58),
              slice(recsBefore, 11 * 58, recsBefore.size() - 11 * 58));
    EXPECT_EQ(shown(office.m, 1050), "0|office text outside|-|-|-|-|-|");
    const Bytes rop = test::fileBytes(office.m.file(".ROP"));
    // The first 440 bytes (110 samples) of ROP come from the rig, and the remainder of the office
    // curve is untouched.
    EXPECT_EQ(slice(rop, 0, 440), slice(test::fileBytes(rig.m.file(".ROP")), 0, 440));
    EXPECT_EQ(slice(rop, 440, rop.size() - 440), slice(ropBefore, 440, ropBefore.size() - 440));
    EXPECT_EQ(test::fileBytes(office.m.file(".GAMMA")), gammaBefore); // not displayed: not sent
    ASSERT_EQ(got.printable.size(), 1u);
    EXPECT_EQ(got.printable[0].text, "1000 - 1010\tShale, grey\r\n");

    // A second receive of the same archive must leave the whole office tree byte-identical.
    // Receiving is therefore idempotent.
    const auto once = test::snapshot(rig.tmp / "office");
    ASSERT_TRUE(receiveXmt(office.m, rig.program, archive, kPassword).ok);
    EXPECT_EQ(test::difference(once, test::snapshot(rig.tmp / "office")), "");
    // Nothing received is left lying in the receive folder.
    EXPECT_TRUE(fs::is_empty(rig.program / "recv"));
}

// Receives that must be refused, each before the wellfile changes.
TEST(XmtReceive, RefusalsLeaveTheWellfileByteIdentical) {
    Rig rig;
    const fs::path archive = rig.send(1000, 1010);
    // A tampered copy: the members as sent, one changed.
    fs::create_directories(rig.tmp / "members");
    ExtractOptions o;
    o.passwords = {kPassword};
    ASSERT_TRUE(extractArchive(archive, rig.tmp / "members", o).ok());
    // Each call reads the members afresh from the extracted copy, so every tampered archive
    // differs from the sent one in a single change.
    auto tampered = [&](const char* name, const std::function<void(std::vector<test::Member>&)>& change) {
        auto members = test::membersOf(rig.tmp / "members");
        change(members);
        const fs::path out = rig.tmp / (std::string(name) + ".xmt");
        test::buildZip(out, members, kPassword.c_str());
        return out;
    };
    // Returns a reference so callers edit the member in place. A missing name throws, which keeps
    // a tamper from silently doing nothing.
    auto member = [](std::vector<test::Member>& ms, const std::string& n) -> std::string& {
        for (auto& m : ms)
            if (m.name == n) return m.data;
        throw std::runtime_error(n);
    };
    // Byte 8 is the lithology text number of depth 1000. Setting it to 9 points past the two
    // lithology records that were sent.
    const fs::path badNumber = tampered("number", [&](auto& ms) { member(ms, "A-12.well.xmt")[8] = 9; });
    const fs::path badPicture = tampered("picture", [&](auto& ms) {
        std::string& p = member(ms, "A-12.well.CBitmap.xmt");
        // The 13 characters after the in-use flag are overwritten with a name that climbs out of
        // the Bitmaps folder.
        p.replace(2, 13, "../../evil.sh");
    });
    const fs::path noEtxt = tampered("noetxt", [&](auto& ms) {
        std::erase_if(ms, [](const test::Member& m) { return m.name == "A-12.well.etxt.xmt"; });
    });
    const fs::path shortCurve =
        tampered("curve", [&](auto& ms) { member(ms, "A-12.well.ROP.xmt").resize(400); });
    const fs::path nested = tampered("nested", [&](auto& ms) { ms.push_back({"sub/x.xmt", "x"}); });
    test::writeText(rig.tmp / "garbage.xmt", "not an archive");

    struct Case {
        const char* what;
        fs::path archive;
        const char* says;
        // A null factory means the default Office, and the password defaults to the one used to
        // send.
        std::function<Office()> office = nullptr;
        std::string password = kPassword;
    };
    const std::vector<Case> cases = {
        {"record number", badNumber, "refers to a text or picture"},
        {"picture name", badPicture, "not a plain file name"},
        {"missing member", noEtxt, "A-12.well.etxt.xmt File not found."},
        {"short curve", shortCurve, "does not hold the 110 samples"},
        {"member in a folder", nested, "problem extracting"},
        {"not an archive", rig.tmp / "garbage.xmt", "problem extracting"},
        {"no archive", rig.tmp / "none.xmt", "File does not exist."},
        {"wrong password", archive, "problem extracting", nullptr, "FFFFFFFFFFFFFFFF"},
        {"other well", archive, "B-7.well.hdr.xmt file not found.",
         [&] { return Office(rig, "1000", "1100", 240, "B-7"); }},
        {"ends above", archive,
         "Please extend database down to  1010 or \r\ncreate a well from  1000 to  1010",
         [&] { return Office(rig, "900", "1005", 240, "A-12"); }},
        {"other step", archive, "at this log's depth step of 2",
         [&] { return Office(rig, "1000", "1100", 600, "A-12"); }},
    };
    for (const auto& c : cases) {
        // Removing the office each time gives every case a fresh well. The snapshot then shows
        // only what this receive did.
        fs::remove_all(rig.tmp / "office");
        Office office = c.office ? c.office() : Office(rig);
        const auto before = test::snapshot(rig.tmp / "office");
        const XmtResult r = receiveXmt(office.m, rig.program, c.archive, c.password);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(test::difference(before, test::snapshot(rig.tmp / "office")), "") << c.what;
        // Even a refused receive must clear whatever it unpacked into the program's recv folder.
        EXPECT_TRUE(fs::is_empty(rig.program / "recv")) << c.what;
    }
}

// The office well has all 255 picture records in use: a picture past 255 is refused.
TEST(XmtReceive, RefusesAPictureNumberPast255) {
    Rig rig;
    const fs::path archive = rig.send(1000, 1010);
    Office office(rig);
    CameraPictureRecord p;
    p.setInUse(true);
    p.setFileName("x.bmp");
    // Every one of the 255 picture records is marked in use. With no free record left for
    // core1.bmp, the receive must be refused.
    for (int r = 1; r <= 255; ++r)
        writeCameraRecord(office.m.file(".CBitmap"), r, p);
    const auto before = test::snapshot(rig.tmp / "office");
    const XmtResult r = receiveXmt(office.m, rig.program, archive, kPassword);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("255"), std::string::npos) << r.message;
    EXPECT_EQ(test::difference(before, test::snapshot(rig.tmp / "office")), "");
}

// The disk fills while the interval is written: every byte goes back.
// Members that inflate far beyond what the interval can need: a text member
// past what 16-bit record numbers reach is refused before it is read, and one
// past the largest file of a well before it is even unpacked. The receive
// runs in a child whose peak memory is measured.
TEST(XmtReceive, BloatedMembersAreRefusedWithinBoundedMemory) {
    Rig rig;
    const fs::path archive = rig.send(1000, 1010);
    fs::create_directories(rig.tmp / "members");
    ExtractOptions o;
    o.passwords = {kPassword};
    ASSERT_TRUE(extractArchive(archive, rig.tmp / "members", o).ok());
    auto bloated = [&](const char* file, std::size_t bytes) {
        auto members = test::membersOf(rig.tmp / "members");
        for (auto& m : members)
            if (m.name == "A-12.well.ltxt.xmt") m.data.assign(bytes, '\0');
        const fs::path out = rig.tmp / file;
        test::buildZip(out, members, kPassword.c_str());
        return out;
    };
    struct Case {
        fs::path archive;
        const char* says;
    };
    // 528 × 40000 is 40000 records, past the 32767 that the int16 text numbers in depth records
    // reach. The second case goes 528 bytes past kMaxWellFileBytes.
    const std::vector<Case> cases = {
        {bloated("texts.xmt", 528 * 40000),
         "A-12.well.ltxt.xmt holds more records than a depth record can refer to"},
        {bloated("huge.xmt", kMaxWellFileBytes + 528), "larger than any file of a well"},
    };
    for (const auto& c : cases) {
        Office office(rig);
        const auto before = test::snapshot(rig.tmp / "office");
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        // The receive runs in a forked child, and the child's rusage gives the peak of that run.
        // The child writes "peak-kB message" down the pipe and exits 0 only if the receive was
        // refused.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const XmtResult r = receiveXmt(office.m, rig.program, c.archive, kPassword);
            waitForWorkAfterChanges(); // as the end of the program would
            rusage use{};
            ::getrusage(RUSAGE_SELF, &use);
            const std::string line = std::to_string(use.ru_maxrss) + " " + r.message;
            (void)!::write(report[1], line.data(), line.size());
            // std::_Exit ends the child without running destructors or atexit handlers, so the
            // fixture's temporary folders and gtest's state are left to the parent.
            std::_Exit(r.ok ? 1 : 0);
        }
        ::close(report[1]);
        std::string got;
        char buf[512];
        for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;)
            got.append(buf, std::size_t(n));
        ::close(report[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;
        // stol parses the leading number, ru_maxrss, which Linux reports in kilobytes.
        const long peakKb = std::stol(got);
        // Under AddressSanitizer freed memory is held back in quarantine, so
        // the bound is checked in the plain build only.
        if (!kAddressSanitizer) {
            // The bound is 100 MiB expressed in kilobytes.
            EXPECT_LT(peakKb, 100 * 1024) << got;
        }
        EXPECT_NE(got.find(c.says), std::string::npos) << got;
        EXPECT_EQ(test::difference(before, test::snapshot(rig.tmp / "office")), "");
        EXPECT_TRUE(fs::is_empty(rig.program / "recv"));
        // The office is removed so the next case builds a fresh one.
        fs::remove_all(rig.tmp / "office");
    }
}

TEST(XmtReceive, AWriteFailureTakesEveryByteBack) {
    Rig rig;
    // The lower lithology at 1085 gives the interval data that differs from the office well.
    edit(rig.m, 1085, [](DepthRecord& d) { d.setLithology(Half::Lower, 3); });
    const fs::path archive = rig.send(1080, 1090, "deep.xmt");
    Office office(rig);
    const auto before = test::snapshot(rig.tmp / "office");
    XmtResult r;
    {
        // Room for the members, not for the depth records at 80 x 58 bytes.
        test::FileSizeLimit limit(5000);
        r = receiveXmt(office.m, rig.program, archive, kPassword);
    }
    EXPECT_FALSE(r.ok);
    // Besides failing, the receive must report that it restored the wellfile, and the snapshot
    // confirms that no byte changed.
    EXPECT_NE(r.message.find("the wellfile is unchanged"), std::string::npos) << r.message;
    EXPECT_EQ(test::difference(before, test::snapshot(rig.tmp / "office")), "");
}

} // namespace
} // namespace vt
