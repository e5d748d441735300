// The XML export against a document written out by hand, and a hostile
// header that a strict XML reader must still accept.

#include <cstdlib>

#include "export/xml_export.h"
#include "export_fixture.h"

namespace vt::test {
namespace {

// Builds an exporter over the model and chosen curves, points it at the well's depth record file
// and the output file, has createXML write that file, and returns the file read back whole; low
// passes the low-porosity scale flag through to the exporter.
std::string xmlOf(const WellModel& m, const ExportCurveList& curves, const fs::path& file, bool low = false) {
    XmlExport x(m, curves, low);
    x.Well = m.paths.depthRecord;
    x.OutFile = file;
    x.createXML();
    return fileText(file);
}

// One lookup block as the document lays it out.
std::string lookup(const std::string& x, const std::string& d, const std::string& v, const std::string& id,
                   const std::vector<std::pair<int, std::string>>& rows) {
    // Each row becomes a d_DATA element with its number between single blanks inside the id
    // element and its text inside the v element, all lines tab-indented and ending in CR LF. For
    // example, row {2, "QUEST"} in the OS block gives "<OS_ID> 2 </OS_ID>" followed by
    // "<OS>QUEST</OS>".
    std::string s = "\t<LOOKUP_" + x + ">\r\n";
    for (const auto& [n, text] : rows)
        s += "\t\t<" + d + "_DATA>\r\n\t\t\t<" + id + "> " + std::to_string(n) + " </" + id + ">\r\n\t\t\t<" +
             v + ">" + text + "</" + v + ">\r\n\t\t</" + d + "_DATA>\r\n";
    return s + "\t</LOOKUP_" + x + ">\r\n";
}

// Numbers the texts consecutively from first, so numbered(51, {"Anhy str", "Dol str"}) gives 51
// and 52. An empty list gives no rows.
std::vector<std::pair<int, std::string>> numbered(int first, const std::vector<std::string>& texts) {
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& t : texts)
        rows.emplace_back(first++, t);
    return rows;
}

// The elements of one depth step, in order.
std::string step(const char* depth, const std::vector<std::string>& codes, const std::string& xtxt = "",
                 const std::string& litho = "", const std::string& eng = "") {
    // Element names in the order the export writes them. codes[i] goes into names[i], so codes may
    // hold at most these 17 entries, and a shorter list leaves the later elements out.
    const char* names[] = {"Up_Ac1",     "Up_Ac2",   "Up_Ac3",       "Lo_Ac1",       "Lo_Ac2",
                           "Lo_Ac3",     "Sn_Index", "Up_Grn_Sz",    "Lo_Grn_Sz",    "Up_lith_ID",
                           "Lo_lith_ID", "OS_ID",    "Up_Prcnt_Por", "Lo_Prcnt_Por", "Por_Type_ID",
                           "RND_ID",     "SRT_ID"};
    std::string s = "\t\t<WELL_DATA>\r\n\t\t\t<Depth>" + std::string(depth) + "</Depth>\r\n";
    for (std::size_t i = 0; i < codes.size(); ++i)
        s += "\t\t\t<" + std::string(names[i]) + ">" + codes[i] + "</" + names[i] + ">\r\n";
    // The three text elements come after the codes in every step, even when they are empty.
    s += "\t\t\t<Xtxt>" + xtxt + "</Xtxt>\r\n\t\t\t<Litho_txt>" + litho + "</Litho_txt>\r\n\t\t\t<Eng_txt>" +
         eng + "</Eng_txt>\r\n\t\t</WELL_DATA>\r\n";
    return s;
}

// Every curve block has a fixed step of 1.00, and value k sits at depth 1000 + k. For example, the
// third value is at "1002.00".
std::string curve(const std::string& n, const std::string& label, const std::string& units,
                  const std::vector<std::string>& values) {
    std::string s = "\t<" + n + ">\r\n\t\t<" + n + "_LABEL>" + label + "</" + n + "_LABEL>\r\n\t\t<" + n +
                    "_UNITS>" + units + "</" + n + "_UNITS>\r\n\t\t<" + n + "_STEP>1.00</" + n + "_STEP>\r\n";
    for (std::size_t k = 0; k < values.size(); ++k)
        s += "\t\t<" + n + "_DATA>\r\n\t\t\t<" + n + "_DEPTH>" + std::to_string(1000 + k) + ".00</" + n +
             "_DEPTH>\r\n\t\t\t<" + n + "_VALUE>" + values[k] + "</" + n + "_VALUE>\r\n\t\t</" + n +
             "_DATA>\r\n";
    return s + "\t</" + n + ">\r\n";
}

} // namespace

// Comments from the header (a field never written reads as nothing), the seven
// lookup blocks, one element per step with the codes as numbers between
// blanks (the damaged step through the load check), texts on one line without
// their alignment marker, and the chosen curves with the largest sample of
// each step; .GAS is not chosen.
TEST_F(ExportFixture, XmlMatchesTheDocumentWrittenByHand) {
    // The root tag and the comment lines, with their odd spacing, follow the fixture's header
    // fields exactly, because the whole document is compared as one string.
    std::string expected = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n"
                           "<VT_100_06-12-048-08W5_00>\r\n"
                           "<!--Well Name KESTREL 6-12-->\r\n"
                           "<!--Location Lsd 6 Sec 12-->\r\n"
                           "<!--License  0512345-->\r\n"
                           "<!--Spud Date 14/01/2024               -->\r\n"
                           "<!--Drilling Completed -->\r\n"
                           "<!--Surface Coordinates -->\r\n"
                           "<!--Ground Elevation -->\r\n"
                           "<!--K.B. Elevation -->\r\n"
                           "<!--Total Depth   -->\r\n"
                           "<!--Units  METER-->\r\n"
                           "<!--Depth Range 1000.00  1010.00-->\r\n"
                           "<!--Depth Scale  240 -->\r\n"
                           "<!--Null   -999.25  -->\r\n";
    // Lithology names numbered 0 to 42. The codes used below resolve here: 3 is SS, 5 is SH G, and
    // 34 is NS.
    expected += lookup(
        "LITHO", "LITHO", "LITHO", "LITHO_ID",
        numbered(0, {"NS",      "BREC",     "CG",       "SS",       "SLT",   "SH G",  "SH BL",  "SH LT",
                     "SH DK",   "SH C",     "CLST GRY", "CLST COL", "BENT",  "CH LT", "CH DK",  "MRL CAL",
                     "MRL DOL", "LS M",     "LS G",     "DOL P",    "DOL S", "SID",   "ANHY P", "ANHY S",
                     "GYP",     "SALT",     "COAL",     "COAL I",   "IGN B", "IGN A", "TUFF",   "W TUFF",
                     "META",    "KARST",    "NS",       "NS",       "NS",    "NS",    "UN",     "SH COL",
                     "SH BRN",  "CLST COL", "CLST BRN"}));
    // Accessory numbers have gaps: 0 to 34 here, then 51 to 59, 61 to 64 and 101 to 127 are
    // appended below. The first step's codes 34, 51 and 101 fall into three of these ranges.
    auto acc = numbered(0, {" ",       "AnTic",    "Argillite", "Argillaceous", "Bent", "Cem Bit Subst.",
                            "Brec",    "Calca",    "Carbo",     "Ch D",         "Ch L", "Ch T",
                            "Dol",     "Feld",     "Ferr Pell", "Ferr",         "Glau", "Gyps",
                            "Hvy Min", "Kao",      "Min",       "Nod",          "Phos", "Pyr",
                            "Salt",    "Sdy Grns", "Sdy",       "Lam Sh",       "Sil",  "Silty",
                            "Tuff",    "Pebb",     "Coal",      "Sid",          "Mica"});
    for (auto& r : numbered(51, {"Anhy str", "Dol str", "Gyp str", "Lime str", "Marl Cal str", "Marl Dol str",
                                 "Silt str", "Sand str", "Sid str"}))
        acc.push_back(r);
    for (auto& r : numbered(61, {"Earthy", "Chalky", "Lithographic", "Cryptocrystalline"}))
        acc.push_back(r);
    for (auto& r : numbered(101, {"Amph", "Belem",    "Bio",   "Brach",   "Bryozoa", "Coral",  "Crin",
                                  "Echi", "Fish Rem", "Foram", "Fossil",  "Gastro",  "Intra",  "Ool",
                                  "Oot",  "Ostr",     "Pele",  "Pellet",  "Piso",    "Pl Rem", "Scaph",
                                  "Skel", "Strom",    "Ceph",  "Non Des", "Lam",     "Pl Sp"}))
        acc.push_back(r);
    expected += lookup("ACCESSORY", "ACC", "ACC", "ACC_ID", acc);
    expected += lookup("OS", "OS", "OS", "OS_ID", numbered(0, {"", "DEAD", "QUEST", "SPOTTY", "LIVE"}));
    expected += lookup("POR_TYPE", "POR_T", "POR_TYPE", "POR_TYPE_ID",
                       numbered(0, {"", "INTRX", "INTROOL", "VUGGY", "PINPNT", "MOLDIC", "ORG", "FRAC",
                                    "EARTHY", "FENEST"}));
    expected += lookup("ROUNDING", "RND", "RND", "RND_ID", numbered(0, {"", "ANG", "SBANG", "RND", "SBRND"}));
    expected += lookup("SORTING", "SRT", "SRT", "SRT_ID", numbered(0, {"", "WELL", "MODERATE", "POOR"}));
    expected += lookup("GRN_SZ", "GRNSZ", "GRNSZ", "GRNSZ_ID",
                       numbered(0, {"", "Silty", "Very fine", "Fine", "Medium", "Coarse", "Very Coarse"}));
    expected += "\t<WELL>\r\n";
    // A step with no data: every code is " 0 " except Sn_Index (the seventh entry), which is a
    // single blank.
    const std::vector<std::string> zero = {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " ",   " 0 ", " 0 ",
                                           " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};
    // The first step's text has lost the line break between "clean" and "SH" without a blank
    // taking its place, and the degree sign appears as its UTF-8 bytes C2 B0.
    expected += step("1000.00",
                     {" 34 ", " 51 ", " 0 ", " 101 ", " 0 ", " 0 ", "IIA", " 3 ", " 6 ", " 3 ", " 5 ", " 2 ",
                      " 12 ", " 30 ", " 3 ", " 3 ", " 2 "},
                     "cored 10\xC2\xB0", "[1000 - 1002] SS: \"clean\"SH below", "Bit 2 in MW 1120 ");
    expected += step("1001.00", zero);
    // Entry 9 is Up_lith_ID. The damaged step at 1002 reads lithology 34 (NS), and its other codes
    // stay zero.
    auto damaged = zero;
    damaged[9] = " 34 ";
    expected += step("1002.00", damaged);
    // Steps run from 1000 to 1010, eleven in all, which matches the eleven values of each curve
    // block below.
    for (const char* d :
         {"1003.00", "1004.00", "1005.00", "1006.00", "1007.00", "1008.00", "1009.00", "1010.00"})
        expected += step(d, zero);
    expected += "\t</WELL>\r\n";
    expected += curve(
        "ROP", "ROP", "min/m",
        {"10.90", "11.90", "12.90", "13.90", "14.90", "15.90", "16.90", "17.90", "18.90", "19.90", "20.90"});
    // GAMMA has an empty label and empty units, and its first step is the null value -999.25. SP
    // is null at every step.
    expected += curve("GAMMA", "", "",
                      {"-999.25", "57.13", "59.13", "61.13", "63.13", "65.13", "67.13", "69.13", "71.13",
                       "73.13", "75.13"});
    expected += curve("SP", "SP mv", "mV", std::vector<std::string>(11, "-999.25"));
    expected += "</VT_100_06-12-048-08W5_00>\r\n";
    EXPECT_EQ(xmlOf(model, curves, tmp / "out" / "Well.XML"), expected);
}

// The low-porosity scale halves the percent porosity of every step.
TEST_F(ExportFixture, XmlHalvesPorosityOnTheLowScale) {
    // With the scale on, the fixture's porosities of 12 and 30 come out as 6 and 15.
    const std::string xml = xmlOf(model, curves, tmp / "out" / "Well.XML", true);
    EXPECT_NE(xml.find("<Up_Prcnt_Por> 6 </Up_Prcnt_Por>\r\n\t\t\t<Lo_Prcnt_Por> 15 </Lo_Prcnt_Por>"),
              std::string::npos);
}

// Markup characters, "--" and zero bytes in header fields, non-ASCII text and
// a well identifier that is no XML name: a strict reader accepts the document.
TEST_F(ExportFixture, HostileHeaderStillMakesWellFormedXml) {
    auto& h = model.header;
    h.setText(hdr::WellName, "Sh & Slt <5%> -- \"x\"-");
    h.setText(hdr::Uwi, "(100)#06 12/48\\8");
    h.setText(hdr::Licence, "L--1 & <2>");
    h.setText(hdr::Location, "10° N -- ");
    // A zero byte in the middle of the spud date field and a control byte at the start of the KB
    // elevation are written straight into the raw header, bypassing setText.
    h.raw[hdr::SpudDate.offset + 3] = 0;
    h.raw[hdr::KbElevation.offset] = 1; // a control byte
    // "--" is stored inside the raw field so that it reaches a comment, where XML does not allow
    // it.
    std::string td = "12--";
    for (std::size_t i = 0; i < td.size(); ++i)
        h.raw[hdr::TdSamples.offset + i] = std::uint8_t(td[i]);
    setLabel(".ROP", "<R&P>", "m/h°");
    TextRecord litho(TextKind::Lithology);
    litho.storeText("Sh & Slt <5%>\x01 ]]> °");
    writeTextRecord(model.file(".ltxt"), 1, litho);

    const fs::path file = tmp / "out" / "Well.XML";
    const std::string xml = xmlOf(model, curves, file);
    // Each of '(', ')', '#', ' ', '/' and '\' in the identifier becomes '_'. With the "VT_" prefix
    // this gives "VT__100__06_12_48_8". The first 86 characters end at the start of the well name
    // comment.
    EXPECT_EQ(xml.substr(0, 86),
              "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n<VT__100__06_12_48_8>\r\n<!--W");
    EXPECT_NE(xml.find("<Litho_txt>Sh &amp; Slt &lt;5%&gt; ]]&gt; \xC2\xB0</Litho_txt>"), std::string::npos);
    EXPECT_NE(xml.find("<ROP_LABEL>&lt;R&amp;P&gt;</ROP_LABEL>"), std::string::npos);
    // Inside a comment, markup stays unescaped, "--" is split into "- -", and a trailing hyphen
    // gets a blank after it so the comment does not end in "--->".
    EXPECT_NE(xml.find("<!--Well Name Sh & Slt <5%> - - \"x\"- -->"), std::string::npos);
    // xmllint without a schema checks only well-formedness. std::system returns 0 only when the
    // command exits successfully.
    const std::string cmd = "xmllint --noout '" + file.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "xmllint refused the document (Debian package libxml2-utils)";
}

TEST(XmlText, CleaningRules) {
    EXPECT_EQ(xmltext::tagName("100/06 12\\x"), "100_06_12_x");
    // The degree sign is dropped rather than replaced, while '(', ')' and '#' each become '_'.
    EXPECT_EQ(xmltext::tagName("a(b)#c°"), "a_b__c");
    // The leading ".R" marker and the CR LF are both removed, and the CR LF is not turned into a
    // blank.
    EXPECT_EQ(xmltext::elementText(".RRight \r\nside"), "Right side");
    EXPECT_EQ(xmltext::elementText("A<B"), "A&lt;B");
    // A blank is put after every hyphen that is followed by another hyphen or that ends the text.
    EXPECT_EQ(xmltext::comment("a---b-"), "a- - -b- ");
    // The string is built with an explicit length so that the zero byte reaches comment(), which
    // drops it.
    EXPECT_EQ(xmltext::comment(std::string("x\0y", 3)), "xy");
}

} // namespace vt::test
