// The synopsis text against one written out by hand, the feet variant, and
// the rich-text copy with its bold headings and escapes.

#include "export/rtf_writer.h"
#include "export/synopsis.h"
#include "export_fixture.h"

namespace vt::test {
namespace {

// Fills the three columns of one grid row; for hole sizes and casing these are size, from depth
// and to depth, as the expected text shows.
void setGrid(HeaderRecord& h, TextSpan first, int row, const char* a, const char* b, const char* c) {
    h.setText(hdr::grid(first, row, 0), a);
    h.setText(hdr::grid(first, row, 1), b);
    h.setText(hdr::grid(first, row, 2), c);
}

// Fills header fields the summary reads that the base fixture leaves empty.
class SynopsisFixture : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        auto& h = model.header;
        h.setText(hdr::RegionCode, "NWT");
        h.setText(hdr::SurfaceCoordinates, "612 m N of SW corner");
        // Printed on its own line under the first coordinates, indented to the 24-character value
        // column.
        model.v2.setText(hdrv2::SurfaceCoordinates2.at(0), "598 m E");
        model.v2.setText(hdrv2::AfeNumber, "AFE 24-0117");
        h.setText(hdr::KbElevation, "905.4");
        h.setText(hdr::RotaryTable, "905.9");
        h.setText(hdr::TdDate, "02/02/2024");
        setGrid(h, hdr::HoleSizes, 1, "311", "0", "252");
        setGrid(h, hdr::HoleSizes, 2, "222", "252", "1010");
        // The casing list stops at its first empty row, even with row 4 filled.
        setGrid(h, hdr::Casing, 1, "244.5", "0", "250");
        setGrid(h, hdr::Casing, 2, "177.8", "0", "1005");
        setGrid(h, hdr::Casing, 4, "114.3", "0", "1010");
        model.v2.setText(hdrv2::MudCompany, "Prairie Fluids");
        setGrid(h, hdr::Mud, 1, "Gel chem", "252", "1010");
        // A cut of 0.2 gives "Cut 0.2 m  Recovered 0.2 m" in the core record.
        const auto c = hdr::core(1);
        h.setText(c.cut, "0.2");
        const auto w = hdr::loggingRun(1);
        h.setText(w.company, "Borealis Wireline");
        h.setText(w.from, "250");
        h.setText(w.to, "1008");
        h.setText(w.suite, "DIL-GR-SP");
        // Personnel rows 1 and 3 are filled with row 2 empty, yet both geologists appear, unlike
        // the casing list.
        h.setText(hdr::personnel(1).name, "A. Geologist");
        h.setText(hdr::personnel(1).from, "250");
        h.setText(hdr::personnel(1).to, "1010");
        h.setText(hdr::personnel(3).name, "B. Second");
        h.setText(hdr::personnel(3).from, "900");
        h.setText(hdr::personnel(3).to, "1010");
    }
};

// True when any bold span, given as an offset and length into the text, covers exactly the word.
bool boldAt(const SynopsisText& doc, std::string_view word) {
    for (const auto& b : doc.bold)
        if (doc.text.substr(b.offset, b.length) == word) return true;
    return false;
}

} // namespace

// Headings of 24 characters, empty lines of two blanks, the territory of a
// NWT well, hole sizes while the size is a number, the second coordinates
// line, the core, no DST block, the wireline run and both geologists.
TEST_F(SynopsisFixture, TextMatchesTheSummaryWrittenByHand) {
    // Headings are padded to 24 characters; the core and wireline blocks each end in two blank
    // lines.
    const std::string expected = "                            SYNOPSIS\r\n"
                                 "  \r\n"
                                 "  \r\n"
                                 "OPERATOR                Kestrel Ridge Energy Ltd.\r\n"
                                 "  \r\n"
                                 "WELLNAME                KESTREL 6-12\r\n"
                                 "  \r\n"
                                 "UWI                     100/06-12-048-08W5/00\r\n"
                                 "  \r\n"
                                 "LOCATION                Lsd 6 Sec 12\r\n"
                                 "  \r\n"
                                 "SURF. CO-ORDINATES      612 m N of SW corner\r\n"
                                 "                        598 m E\r\n"
                                 "  \r\n"
                                 "FIELD                   Kestrel Lake\r\n"
                                 "  \r\n"
                                 "TERRITORY               Alberta\r\n"
                                 "  \r\n"
                                 "AFE NUMBER              AFE 24-0117\r\n"
                                 "  \r\n"
                                 "LICENSE NUMBER          0512345\r\n"
                                 "  \r\n"
                                 "ELEVATIONS              K.B. 905.4m  R.T. 905.9m  \r\n"
                                 "  \r\n"
                                 "SPUD DATE               14/01/2024\r\n"
                                 "  \r\n"
                                 "T.D. DATE               02/02/2024\r\n"
                                 "  \r\n"
                                 "CONTRACTOR              \r\n"
                                 "  \r\n"
                                 "HOLE SIZE               0m to 252m  311mm\r\n"
                                 "                        252m to 1010m  222mm\r\n"
                                 "  \r\n"
                                 "COLLARS                 \r\n"
                                 "  \r\n"
                                 "CASING                  0m to 250m  244.5mm\r\n"
                                 "                        0m to 1005m  177.8mm\r\n"
                                 "  \r\n"
                                 "MUD COMPANY             Prairie Fluids\r\n"
                                 "  \r\n"
                                 "MUD TYPE                252m to 1010m  type: Gel chem\r\n"
                                 "  \r\n"
                                 "CORE COMPANY              \r\n"
                                 "  \r\n"
                                 "CORE RECORD             Core type: Conventional\r\n"
                                 "                        1) Cardium  From  1002 m  to 1002.2 m\r\n"
                                 "                        Cut 0.2 m  Recovered 0.2 m\r\n"
                                 "  \r\n"
                                 "  \r\n"
                                 "WIRELINE RECORD         Company: Borealis Wireline  Run 1\r\n"
                                 "                        Interval:  From 250 m to 1008 m\r\n"
                                 "                        Log Suite: DIL-GR-SP\r\n"
                                 "  \r\n"
                                 "  \r\n"
                                 "DRILLING SUPERVISION    \r\n"
                                 "  \r\n"
                                 "GEOLOGICAL SUPERVISION  A. Geologist  250m to 1010m\r\n"
                                 "                        B. Second  900m to 1010m\r\n"
                                 "  \r\n"
                                 "TOTAL DEPTH             1010 m\r\n";
    const SynopsisText doc = synopsisOf(model);
    EXPECT_EQ(doc.text, expected);
    // Only headings that were written may be bold.
    for (const char* word : {"SYNOPSIS", "TERRITORY", "HOLE SIZE", "CASING", "CORE RECORD", "WIRELINE RECORD",
                             "GEOLOGICAL SUPERVISION", "TOTAL DEPTH"})
        EXPECT_TRUE(boldAt(doc, word)) << word;
    // Headings that were not written get no bold.
    for (const char* word : {"DST COMPANY", "DST RECORD", "PROVINCE"})
        EXPECT_FALSE(boldAt(doc, word)) << word;
}

// A feet wellfile: month-first dates, feet and inches, "STATE/COUNTY", and the
// "All" box ending the geologists after the first name.
TEST_F(SynopsisFixture, FeetWellShowsMonthFirstDates) {
    // Feet units switch depths to ft, sizes to inch and the region heading to STATE/COUNTY.
    model.header.setDepthUnits("feet");
    // Stored day first; the feet summary swaps to "12/25/2004" and keeps the time text.
    model.header.setText(hdr::SpudDate, "25/12/2004  06:30 hrs");
    // With this flag, only the first geologist is printed, and without an interval.
    model.header.setInt16(hdr::AllFlagOffset, -1);
    const std::string text = synopsisOf(model).text;
    EXPECT_NE(text.find("SPUD DATE               12/25/2004  06:30 hrs\r\n"), std::string::npos);
    EXPECT_NE(text.find("STATE/COUNTY            Alberta\r\n"), std::string::npos);
    EXPECT_NE(text.find("HOLE SIZE               0ft to 252ft  311inch\r\n"), std::string::npos);
    EXPECT_NE(text.find("GEOLOGICAL SUPERVISION  A. Geologist\r\n  \r\n"), std::string::npos);
    EXPECT_EQ(text.find("B. Second"), std::string::npos);
}

// The rich text is pure ASCII: '\', '{' and '}' escaped, other characters as
// Unicode escapes; bold switches on and off around the chosen ranges.
TEST(RtfWriter, EscapesAndBold) {
    // The bold range {0,2} covers "AB"; the text holds escapes, a CRLF and two-byte and three-byte
    // UTF-8 characters.
    const std::string doc = rtfDocument("AB {x}\\y\r\n10\xC2\xB0 \xE2\x82\xAC", {{0, 2}});
    EXPECT_EQ(doc.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_NE(doc.find("\\b AB\\b0  \\{x\\}\\\\y\\par\r\n10\\u176? \\u8364?\\par\r\n}"), std::string::npos);
    // Every byte must stay below 0x80.
    for (char c : doc)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// The text copy goes to the records folder and the rich-text file to the destination.
TEST_F(SynopsisFixture, FilesGoToTheRecordsFolderAndTheDestination) {
    const SynopsisFiles f = exportSynopsis(model, tmp / "out");
    EXPECT_EQ(f.text, tmp / "W" / "records" / "Synopsis.txt");
    EXPECT_EQ(fileText(f.rtf), fileText(tmp / "out" / "Synopsis.rtf"));
    // The first 38 bytes are the padded SYNOPSIS heading and its CRLF.
    EXPECT_EQ(fileText(f.text).substr(0, 38), "                            SYNOPSIS\r\n");
}

} // namespace vt::test
