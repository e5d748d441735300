// The tops, cores and tests of LAS 3.0 data sets, as this program writes them
// and as others do, read from hand-written files.

#include <gtest/gtest.h>

#include "import/las_items.h"
#include "import_fixture.h"

using namespace vt;
using namespace vt::test;
using depthitems::DepthItem;
using depthitems::ItemKind;

namespace {

// Renders items as one string so a case compares the whole list at once: kind name and shortest
// top, then "-base" for interval kinds, " rec N" for cores, then the name if there is one, each
// item ending in "; ". A core from 1030 to 1040 with 9.5 recovered gives "core 1030-1040 rec 9.5;
// ".
std::string describe(const std::vector<DepthItem>& items) {
    std::string out;
    for (const auto& i : items) {
        out += std::string(depthitems::kindName(i.kind)) + " " + shortestNumber(i.top);
        if (depthitems::isInterval(i.kind)) out += "-" + shortestNumber(i.base);
        if (i.kind == ItemKind::Core) out += " rec " + shortestNumber(i.recovered);
        if (!i.name.empty()) out += " " + i.name;
        out += "; ";
    }
    return out;
}

// Every case file starts as an unwrapped 3.0 file; each case adds its own DLM line and sections
// after this.
const std::string kHead = "~Version\nVERS. 3.0 :\nWRAP. NO :\n";

} // namespace

using LasItemsRead = ImportFixture;

// Each case pairs a written file with the expected rendering. A core without a recovery column
// reads as fully recovered, so 1045.50 to 1050.60 shows rec 5.1. A marker row with an unknown kind
// is dropped, and a zero-length casing marker shows as a single depth. Feet depths are converted,
// so 3300 to 3320 ft becomes 1005.84 to 1011.936 m.
TEST_F(LasItemsRead, DataSetsAsProgramsWriteThem) {
    struct Case {
        const char* name;
        std::string text;
        std::string items;
    };
    const Case cases[] = {
        {"this program's own, tab-delimited and quoted",
         kHead +
             "DLM. TAB :\n~Well\nSTRT.M 1000 :\n~Curve\nDEPT.M :\n"
             "~Tops_Parameter\nSRC .   Wellfile depth column : Source {S}\n"
             "~Tops_Definition\nTOPT .M : Top Depth {F}\nTOPN . : Top Name {S}\n"
             "~Tops_Data | Tops_Definition\n1010.00\t\"CARD\"\n1020.00\t\"Basal \"\"Q\"\"\"\n"
             "~Core_Definition\nCORET .M :\nCOREB .M :\nCORER .M :\n~Core_Data | "
             "Core_Definition\n1030\t1040\t9.5\n"
             "~Test_Definition\nDST . :\nDTOP .M :\nDBOT .M :\n~Test_Data | Test_Definition\n1\t1050\t1055\n"
             "~Markers_Definition\nMRKT .M :\nMRKB .M :\nMRKK . :\n~Markers_Data | Markers_Definition\n"
             "1060\t1060\t\"casing\"\n1061\t1062.5\t\"slide\"\n1063\t1063\t\"no such kind\"\n"
             "~ASCII\n1000\n",
         "top 1010 CARD; top 1020 Basal Q; core 1030-1040 rec 9.5; dst 1050-1055; casing 1060; slide "
         "1061-1062.5; "},
        {"comma-delimited, data sections named without _Data, cores without recovery",
         kHead + "DLM. COMMA :\n~Core_Definition\n CORET.M : Core Top Depth {F}\n COREB.M : Core Bottom {F}\n"
                 " CDES . : Core Description {S}\n~Core[1] | Core_Definition\n 1045.50,1050.60,Long hunk, of "
                 "rock\n"
                 "~Core[2] | Core_Definition\n 1055.5,1060\n"
                 "~TOPS_Definition\n TOPT.M :\n TOPB.M :\n TOPN. :\n~TOPS | TOPS_Definition\n "
                 "1045.50,1060.00,Viking\n"
                 "~Log_Definition\nDEPT.M :\n~Log_Data | Log_Definition\n1000\n",
         "core 1045.5-1050.6 rec 5.1; core 1055.5-1060 rec 4.5; top 1045.5 Viking; "},
        {"tests known by their parameters, depths in feet converted",
         kHead + "DLM. COMMA :\n~Test_Parameter[1]\n ID . DST 1 : DST ID {S}\n STRT .FT 3300.0 : From {F}\n"
                 " STOP .FT 3320.0 : To {F}\n~Test_Definition[1]\n _T_TIME .MIN : Time {F}\n"
                 "~Test_Data[1] | Test_Definition[1]\n1,2\n",
         "dst 1005.84-1011.936; "},
        {"a core log's data set and other data sets are passed over",
         kHead + "DLM. SPACE :\n~Core_Definition[1]\nDEPT .M :\nROP .MIN/M :\n~Core_Data[1] | "
                 "Core_Definition[1]\n1002 5\n"
                 "~Drilling_Definition\nDEPT .M :\n~Drilling_Data | Drilling_Definition\n1003\n",
         ""},
        {"rows without a depth are counted, not entered",
         kHead + "DLM. COMMA :\n~Well\nNULL. -999.25 :\n~Tops_Definition\nTOPT.M :\nTOPN. :\n~Tops_Data | "
                 "Tops_Definition\n"
                 "-999.25,Lost\n,Blank\n1001,Kept\n",
         "top 1001 Kept; "},
    };
    for (const auto& c : cases) {
        const fs::path file = write("items.las", c.text);
        // Passing true asks for depths in another unit to be converted, so no case should leave a
        // conversion question.
        const LasItems r = readLasItems(file, DepthUnits::Meter, true);
        EXPECT_EQ(describe(r.items), c.items) << c.name;
        EXPECT_TRUE(r.depthQuestion.empty()) << c.name;
    }
    // In the fifth case, the rows at the null depth -999.25 and with an empty depth are not
    // entered but are counted here, giving 2.
    const LasItems r = readLasItems(write("items.las", cases[4].text), DepthUnits::Meter, true);
    EXPECT_EQ(r.unreadable, 2);
}

TEST_F(LasItemsRead, DepthsInTheOtherUnitAreConvertedOnlyWhenAsked) {
    const std::string text =
        kHead + "DLM. COMMA :\n~Tops_Definition\nTOPT.F :\nTOPN. :\n~Tops_Data | Tops_Definition\n"
                "3300,Viking\n";
    const fs::path file = write("feet.las", text);
    // Without leave to convert, a feet data set yields no items, only the question to put to the
    // user.
    LasItems r = readLasItems(file, DepthUnits::Meter, false);
    EXPECT_TRUE(r.items.empty());
    EXPECT_NE(r.depthQuestion, "");
    // With leave to convert, 3300 ft times 0.3048 gives the top at 1005.84 m.
    r = readLasItems(file, DepthUnits::Meter, true);
    EXPECT_EQ(describe(r.items), "top 1005.84 Viking; ");
    // A unit that is no depth passes the data set over with a note.
    r = readLasItems(write("sec.las", kHead + "DLM. COMMA :\n~Tops_Definition\nTOPT.S :\nTOPN. :\n"
                                              "~Tops_Data | Tops_Definition\n3,X\n"),
                     DepthUnits::Meter, true);
    // A seconds unit on the top depth is not a depth at all, so no question is asked; the set is
    // skipped and a single note says so.
    EXPECT_TRUE(r.items.empty());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("Tops data set was passed over"), std::string::npos);
}
