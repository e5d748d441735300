// Annotations: the line of the file written byte by byte, lines read back,
// unreadable lines kept in place, the file replaced or removed, the list text.
#include <gtest/gtest.h>

#include "editing/annotations.h"
#include "support/test_files.h"

using namespace vt::editing;
using vt::test::TempDir;

namespace {

Annotation annotation(float from, float to, float base, float top, std::uint8_t type, const char* curve) {
    Annotation a;
    a.StartDepth = from;
    a.StopDepth = to;
    a.Base = base;
    a.Rtop = top;
    a.AnnotationType = type;
    a.CurveType = curve;
    return a;
}

} // namespace

TEST(Annotations, LinesOfTheFile) {
    struct Case {
        Annotation a;
        const char* line;
        const char* list;
    };
    const Case cases[] = {
        {annotation(1000, 1050.5f, 20, 35, 1, ".GAMMA"), " 1000 , 1050.5 , 20 , 35 , 1 ,.GAMMA",
         "1000.00-1050.50;.GAMMA"},
        {annotation(1200, 1210, 0.5f, 99, 2, ".GAS"), " 1200 , 1210 , .5 ,-1 , 2 ,.GAS",
         "1200.00-1210.00;.GAS"},
        {annotation(-5.25f, 3, -0.25f, 1234567, 1, ".ROP"), "-5.25 , 3 ,-.25 , 1234567 , 1 ,.ROP",
         "-5.25-3.00;.ROP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.line(), c.line);
        EXPECT_EQ(c.a.toString(), c.list);
        auto back = parseAnnotationLine(c.line);
        ASSERT_TRUE(back) << c.line;
        Annotation want = c.a;
        if (want.AnnotationType == 2) want.Rtop = -1;
        EXPECT_EQ(*back, want) << c.line;
    }
}

TEST(Annotations, UnreadableLines) {
    // Too few or too many fields, words, a type that is no byte: not annotations.
    for (const char* line : {"", " 1000 , 1050 , 20 , 35 , 1", " 1000 , 1050 , 20 , 35 , 1 ,.GAS,x",
                             " 1000 , abc , 20 , 35 , 1 ,.GAS", " 1000 , 1050 , 20 , 35 , 300 ,.GAS",
                             " 1000 , 1050 , 20 , 35 , 1.5 ,.GAS", "1e999,1,1,1,1,.GAS"})
        EXPECT_FALSE(parseAnnotationLine(line)) << line;
    EXPECT_TRUE(parseAnnotationLine("1000,1050,20,35,1,.GAS"));
}

TEST(Annotations, FileReadAndWrittenWhole) {
    TempDir tmp;
    const auto well = tmp / "A-12";
    AnnotationList c;
    c.getAllData(well);
    EXPECT_EQ(c.count(), 0) << "no ann folder: an empty list";
    EXPECT_EQ(c.item(1), nullptr);

    // Written, read back, the middle line unreadable and kept where it was.
    vt::test::writeText(
        well / "ann" / "Annot.txt",
        " 1000 , 1050.5 , 20 , 35 , 1 ,.GAMMA\r\nnot an annotation\r\n 1200 , 1210 , 5 ,-1 , 2 ,.GAS\r\n");
    c.getAllData(well);
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.keptLines(), 1u);
    EXPECT_EQ(c.item(1)->Location, well);
    EXPECT_EQ(c.item(2)->CurveType, ".GAS");
    c.saveAllData(well);
    EXPECT_EQ(
        vt::test::fileText(well / "ann" / "Annot.txt"),
        " 1000 , 1050.5 , 20 , 35 , 1 ,.GAMMA\r\nnot an annotation\r\n 1200 , 1210 , 5 ,-1 , 2 ,.GAS\r\n");

    // The unreadable line stays after as many annotations as stood before it;
    // an added annotation goes at the end.
    c.remove(1);
    c.remove(7);
    c.add(annotation(900, 950, 1, 2, 1, ".ROP"));
    c.saveAllData(well);
    EXPECT_EQ(vt::test::fileText(well / "ann" / "Annot.txt"),
              " 1200 , 1210 , 5 ,-1 , 2 ,.GAS\r\nnot an annotation\r\n 900 , 950 , 1 , 2 , 1 ,.ROP\r\n");

    // Nothing left: the file goes and no new one is written.
    vt::test::writeText(well / "ann" / "Annot.txt", " 1 , 2 , 3 , 4 , 1 ,.GAS\r\n");
    c.getAllData(well);
    c.remove(1);
    c.saveAllData(well);
    EXPECT_FALSE(std::filesystem::exists(well / "ann" / "Annot.txt"));
}

TEST(Annotations, SaveAppendsAndMakesTheFolder) {
    TempDir tmp;
    Annotation a = annotation(1000, 1010, 5, 7, 2, ".GAS");
    a.Location = tmp.path();
    a.save();
    a.save();
    EXPECT_EQ(a.Rtop, -1);
    EXPECT_EQ(vt::test::fileText(tmp / "ann" / "Annot.txt"),
              " 1000 , 1010 , 5 ,-1 , 2 ,.GAS\r\n 1000 , 1010 , 5 ,-1 , 2 ,.GAS\r\n");
}
