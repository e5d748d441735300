// The log type selection without its window: the boxes, the OK rules (checked
// only, or applied to the log's files) and the Cancel rules.
#include <gtest/gtest.h>

#include "curves/log_type_rules.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::TempDir;

namespace {

LogTypeChecks checks(std::initializer_list<int> indices) {
    LogTypeChecks c{};
    for (int i : indices)
        c[std::size_t(i)] = true;
    return c;
}

CurveSet freshSet() {
    CurveSet s;
    s.logList.clear();
    return s;
}

} // namespace

// Column layout: three columns of six on Wireline; two of six and one of two on
// Auxiliary. Catches a box in the wrong column or a caption out of order.
TEST(LogTypeBoxes, StandInTheirColumns) {
    auto wire = logTypeBoxes(LogTypeTab::Wireline);
    auto aux = logTypeBoxes(LogTypeTab::Auxiliary);
    ASSERT_EQ(wire.size(), 18u);
    ASSERT_EQ(aux.size(), 14u);
    const char* wireCaptions[] = {"ROP", "GAS1", "GAS2", "GR",   "TVD",  "TORQUE", "SONIC", "SP",  "CNT",
                                  "LDT", "MIL",  "SPeD", "DILS", "DILM", "DILD",   "DLL",   "IEL", "CAL"};
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(wire[i].catalogueIndex, int(i));
        EXPECT_EQ(wire[i].caption, wireCaptions[i]);
        EXPECT_EQ(wire[i].column, int(i / 6));
        EXPECT_EQ(wire[i].row, int(i % 6));
    }
    const char* auxCaptions[] = {"C1",
                                 "C2",
                                 "C3",
                                 "C4",
                                 "C5",
                                 "C6",
                                 "C7",
                                 "C8",
                                 "OI",
                                 "PR (Poisson's ratio)",
                                 "Hole Diameter",
                                 "Bulk Density",
                                 "Den. Corr.",
                                 "PE"};
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(aux[i].catalogueIndex, int(18 + i));
        EXPECT_EQ(aux[i].caption, auxCaptions[i]);
        EXPECT_EQ(aux[i].column, int(i / 6));
        EXPECT_EQ(aux[i].row, int(i % 6));
    }
    EXPECT_EQ(logTypeTabCaption(LogTypeTab::Wireline), "Wireline");
    EXPECT_EQ(logTypeTabCaption(LogTypeTab::Auxiliary), "Auxiliary");
}

TEST(LogTypeBoxes, StartFromTheLogList) {
    CurveSet s; // the start-up list: .GAS .ROP .HFC .GAMMA .TVD .DIL .SONIC .SP
    LogTypeChecks c = checksFromLogList(s.logList);
    int n = 0;
    for (bool b : c)
        n += b;
    EXPECT_EQ(n, 6) << ".HFC and .DIL have no box";
    EXPECT_TRUE(c[std::size_t(catalogueIndex(".GAS"))]);
    EXPECT_TRUE(c[std::size_t(catalogueIndex(".SP"))]);
}

// The OK rules with nothing written (a log being created).
TEST(LogTypeOk, CollectChecksTheRules) {
    LogPaths none;
    CurveSet s = freshSet();
    auto r = checkLogTypeOk(none, checks({}), s, LogTypeMode::Collect);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, "Please select at least 1 log.");

    r = checkLogTypeOk(none, checks({1, 19}), s, LogTypeMode::Collect);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(logTypeCountLabel(checks({1, 19}), s), "Log count:2  ,Displayed:0");

    for (int i = 0; i < 9; ++i)
        s.property(i).setDisplayed(true);
    r = checkLogTypeOk(none, checks({0, 1, 2, 3, 4, 5, 6, 7, 8}), s, LogTypeMode::Collect);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, "Sorry, you cannot display more than 8 curves simultaneously.");
    EXPECT_EQ(s.logList.curves().size(), 0u) << "collecting never touches the set";
}

// The OK rules applied to an existing log: .dbases in catalogue order.
TEST(LogTypeOk, ApplyWritesTheListInCatalogueOrder) {
    TempDir tmp;
    LogPaths log = LogPaths::forDirectory(tmp.path(), LogKind::Well);
    CurveSet s = freshSet();
    auto r = checkLogTypeOk(log, checks({19, 1}), s, LogTypeMode::Apply);
    ASSERT_TRUE(r.accepted) << r.message;
    EXPECT_EQ(vt::test::fileText(log.file(".dbases")), ".GAS\r\n.C2\r\n");
    EXPECT_TRUE(fs::exists(log.file(".DBProp")));
}

TEST(LogTypeCancelRules, FollowWhatDbasesHolds) {
    TempDir tmp;
    LogPaths log = LogPaths::forDirectory(tmp.path(), LogKind::Well);
    EXPECT_EQ(dbasesState(log), DbasesState::Missing);
    EXPECT_EQ(logTypeCancel(DbasesState::Missing), LogTypeCancel::AskExit);
    vt::test::writeText(log.file(".dbases"), "");
    EXPECT_EQ(dbasesState(log), DbasesState::Empty);
    EXPECT_EQ(logTypeCancel(DbasesState::Empty), LogTypeCancel::StayWithHint);
    vt::test::writeText(log.file(".dbases"), ".GAS\r\n");
    EXPECT_EQ(dbasesState(log), DbasesState::NonEmpty);
    EXPECT_EQ(logTypeCancel(DbasesState::NonEmpty), LogTypeCancel::Close);
}
