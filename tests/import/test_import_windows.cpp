// The import windows driven as a user would, offscreen, with the messages
// recorded.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "import/ascii_import_window.h"
#include "import/depth_units.h"
#include "import/drag_list.h"
#include "import/las_import_window.h"
#include "import_fixture.h"
#include "support/test_app.h"

using namespace vt;
using namespace vt::test;

namespace {

// Every test calls this before building a widget, so the shared test application exists first.
void app() {
    vt::test::testApp();
}

// The item texts of a list, top to bottom.
QStringList rows(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

using ImportWindows = ImportFixture;

TEST_F(ImportWindows, LasImportReadsPairsAndImports) {
    app();
    RecordingSink sink;
    LasImportWindow w(model);
    w.setSink(&sink);
    EXPECT_EQ(w.windowTitle(), "LAS import module");
    // Import stays disabled until a file has been read, and List1 opens with the log's Depth
    // entry.
    EXPECT_FALSE(w.ImportButton->isEnabled());
    EXPECT_EQ(rows(w.List1).front(), "Depth");

    // A file that is not LAS makes readFile return false and sends kNotLasFile to the sink.
    EXPECT_FALSE(w.readFile(QString::fromStdString(write("in.txt", "x").string())));
    EXPECT_EQ(sink.messages.back(), kNotLasFile);

    const auto file = write("in.las", las20("DEPT.M : depth\nGR .GAPI : gamma\nXX .U : other\n",
                                            "1000 5.555 1\n1001 6 2\n", "NULL. -999.25 : null value\n"));
    ASSERT_TRUE(w.readFile(QString::fromStdString(file.string())));
    EXPECT_EQ(w.windowTitle(), "LAS import module, detected LAS2.0");
    EXPECT_TRUE(w.ImportButton->isEnabled());
    // text1 shows the header's null line first, then the curve lines in file order.
    EXPECT_EQ(w.text1->toPlainText(),
              "NULL. -999.25 : null value\nDEPT.M : depth\nGR .GAPI : gamma\nXX .U : other\n");
    // Each List2 row is the file mnemonic padded to a fixed width, then "into-> " and the paired
    // log curve. XX has no match and stays unpaired, and a curve that is paired, like .GAMMA,
    // leaves List1.
    EXPECT_EQ(rows(w.List2), (QStringList{"DEPT   into-> Depth", "GR     into-> .GAMMA", "XX     "}));
    EXPECT_FALSE(rows(w.List1).contains(".GAMMA"));

    // Drag .SP from List1 onto XX, then XX back onto List1.
    const int sp = int(rows(w.List1).indexOf(".SP"));
    // dropOnList2 takes a List1 row and a List2 row, and pairs that log curve with that file
    // column.
    w.dropOnList2(sp, 2);
    EXPECT_EQ(rows(w.List2).at(2), "XX     into-> .SP");
    // Row 3 is past the last of the three List2 rows, while the now paired row 2 can be dragged.
    EXPECT_FALSE(w.List2->canDrag(3));
    EXPECT_TRUE(w.List2->canDrag(2));
    w.List2->setCurrentRow(2);
    // Dropping the current List2 row on List1 unpairs it and returns .SP to List1.
    w.dropOnList1(2);
    EXPECT_EQ(rows(w.List2).at(2), "XX     ");
    EXPECT_TRUE(rows(w.List1).contains(".SP"));

    w.runImport();
    EXPECT_EQ(w.status(), "Done");
    EXPECT_EQ(at(".GAMMA", 1000), 5.56f);
    // The end of the import says what was read, written and filled.
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back(), "LAS import finished: 2 rows read, 2 written inside the log, 0 skipped "
                                    "(outside the log's depths or without a depth).\nCurves filled: .GAMMA");
    sink.messages.clear();

    // Select VT Curve clears every pairing.
    bool asked = false;
    // reselectCurves calls the selectCurves callback and drops every pairing, Depth included.
    // depthCurve() is then -1, and an import is refused with kNoDepthColumn.
    w.selectCurves = [&] { asked = true; };
    w.reselectCurves();
    EXPECT_TRUE(asked);
    EXPECT_EQ(w.pairing().depthCurve(), -1);
    w.runImport();
    EXPECT_EQ(sink.messages.back(), kNoDepthColumn);

    // A version line of 4.0 is not read, and readFile reports kNoVersion.
    ASSERT_FALSE(
        w.readFile(QString::fromStdString(write("v.las", "~V\nVERS. 4.0:\n~C\nD.M:\n~A\n").string())));
    EXPECT_EQ(sink.messages.back(), las::kNoVersion);
}

// A curve known by its unit and description is shown paired like a mnemonic
// one; the check box brings the file's tops, cores and tests to the editor
// below the window, and the summary says what it entered.
TEST_F(ImportWindows, LasImportPairsByDescriptionAndImportsItems) {
    app();
    RecordingSink sink;
    LasImportWindow w(model);
    w.setSink(&sink);
    std::vector<depthitems::DepthItem> entered;
    // The callback gets the file's tops, cores and tests, and the text it returns is put into the
    // summary after "Depth column: ".
    w.enterItems = [&](const std::vector<depthitems::DepthItem>& items) {
        entered = items;
        return std::string("2 items entered");
    };
    const auto file =
        write("items.las", "~Version\nVERS. 3.0 :\nWRAP. NO :\nDLM. COMMA :\n~Well\nSTRT.M 1000 :\n"
                           "~Tops_Definition\nTOPT.M :\nTOPN. :\n~Tops_Data | Tops_Definition\n1002,Cardium\n"
                           "~Core_Definition\nCORET.M :\nCOREB.M :\n~Core_Data | Core_Definition\n1003,1005\n"
                           "~Log_Definition\nDEPT.M :\nARC_GR.GAPI : ARC Raw Gamma Ray\n"
                           "~Log_Data | Log_Definition\n1000,55\n1001,NULL\n");
    ASSERT_TRUE(w.readFile(QString::fromStdString(file.string())));
    // ARC_GR matches no log mnemonic, yet it is shown paired with .GAMMA by its unit and
    // description.
    EXPECT_EQ(rows(w.List2), (QStringList{"DEPT   into-> Depth", "ARC_GR into-> .GAMMA"}));

    // Unticked, only the curves are imported.
    EXPECT_FALSE(w.ImportItems->isChecked());
    // With the box unticked, enterItems is not called. The text NULL at 1001 is stored as the null
    // sample and counted by word in the summary.
    QTest::mouseClick(w.ImportButton, Qt::LeftButton);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(at(".GAMMA", 1001), kNullSample);
    EXPECT_NE(sink.messages.back().find("1 value read as null: NULL \u00d71"), std::string::npos)
        << sink.messages.back();

    w.ImportItems->setFocus();
    // Space on the focused check box ticks it, as a user would.
    QTest::keyClick(w.ImportItems, Qt::Key_Space);
    ASSERT_TRUE(w.ImportItems->isChecked());
    QTest::mouseClick(w.ImportButton, Qt::LeftButton);
    // The top Cardium comes first and the core from 1003 to 1005 second.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0].name, "Cardium");
    EXPECT_EQ(entered[1].kind, depthitems::ItemKind::Core);
    EXPECT_NE(sink.messages.back().find("\nDepth column: 2 items entered"), std::string::npos)
        << sink.messages.back();
}

TEST_F(ImportWindows, AsciiImportAssignsColumnsAndImports) {
    app();
    RecordingSink sink;
    AsciiImport w(model);
    w.setSink(&sink);
    EXPECT_EQ(w.windowTitle(), "Import file");
    const auto file = write("cols.txt", "depth gamma\n1000 1.234\n1001 2\n");
    ASSERT_TRUE(w.openFile(QString::fromStdString(file.string())));
    // The file view numbers each line as "Line N" followed by two blanks.
    EXPECT_TRUE(w.text1->toPlainText().startsWith("Line 1  depth gamma\nLine 2  1000 1.234\n"));

    w.List1->setCurrentRow(-1);
    w.assign();
    // Assigning with no List1 row selected only says kSelectAnItem.
    EXPECT_EQ(sink.messages.back(), kSelectAnItem);
    w.List1->setCurrentRow(0);
    w.Combo1->setCurrentIndex(0); // column 1
    w.assign();
    w.List1->setCurrentRow(4); // .GAMMA
    // The combo holds only free columns, so once column 1 is taken its current item is column 2.
    w.assign();                // column 2, the first free one now
    EXPECT_EQ(w.List1->item(4)->text(), "GAMMA          From Col= 2");
    // With columns 1 and 2 assigned, 3 is now the first column offered.
    EXPECT_EQ(w.Combo1->itemText(0), "3") << "assigned columns leave the combo";
    w.text2->setText("1");
    w.runImport();
    EXPECT_EQ(sink.messages.back(), kEndOfImport);
    EXPECT_EQ(at(".GAMMA", 1000), 1.23f);
    EXPECT_EQ(at(".GAMMA", 1001), 2.0f);
}

TEST_F(ImportWindows, LasImportAsksBeforeConvertingFeet) {
    app();
    RecordingSink sink;
    LasImportWindow w(model);
    w.setSink(&sink);
    w.show();
    // A LAS 1.2 file in feet: the well name after the colon is shown.
    const auto file = write("ft.las", "~V\n VERS. 1.2: CWLS LOG ASCII STANDARD -VERSION 1.2\n WRAP. NO:\n"
                                      "~W\n STRT.FT 3281.0:\n NULL. -999.25:\n WELL. WELL: A-12\n"
                                      "~C\n DEPT.FT :\n GR.GAPI :\n~A\n3281.0 11\n3284.0 15\n");
    ASSERT_TRUE(w.readFile(QString::fromStdString(file.string())));
    EXPECT_EQ(w.windowTitle(), "LAS import module, detected LAS1.2");
    // For LAS 1.2 the view opens with the well name taken from after the colon of the WELL line.
    // Reading asks nothing and sends no message.
    EXPECT_TRUE(w.text1->toPlainText().startsWith("Well: A-12\n NULL. -999.25:\n DEPT.FT :\n"));
    EXPECT_EQ(rows(w.List2), (QStringList{"DEPT   into-> Depth", "GR     into-> .GAMMA"}));
    EXPECT_TRUE(sink.messages.empty());

    // No: the import is cancelled, nothing written, nothing more said.
    const auto before = fileBytes(model.file(".GAMMA"));
    // The sink answers each question from this list, here No, so the import is cancelled.
    sink.answers = {false};
    QTest::mouseClick(w.ImportButton, Qt::LeftButton);
    ASSERT_EQ(sink.questions.size(), 1u);
    EXPECT_EQ(sink.questions[0],
              "The depths of this file are in feet (FT), the depths of the log in meter.\n"
              "Convert the depths to meter (\xC3\x97 0.3048) and import? No cancels the import.");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(fileBytes(model.file(".GAMMA")), before);

    // Yes: 3281.0 ft = 1000.0488 m (sample 0), 3284.0 ft = 1000.9632 m (sample 10).
    sink.answers = {true};
    QTest::mouseClick(w.ImportButton, Qt::LeftButton);
    EXPECT_EQ(w.status(), "Done");
    EXPECT_EQ(at(".GAMMA", 1000), 11.0f);
    EXPECT_EQ(at(".GAMMA", 1001), 15.0f);
    // No row lands between the two converted depths, so 1000.5 keeps the null sample.
    EXPECT_EQ(at(".GAMMA", 1000.5), kNullSample);

    // A file indexed by time: nothing is proposed for Depth, and the window says why.
    ASSERT_TRUE(
        w.readFile(QString::fromStdString(write("t.las", las20("ETIM.S :\nGR.GAPI :\n", "0 1\n")).string())));
    // ETIM.S is a time index, so Depth stays unpaired. The same message opens both on reading and
    // on pressing Import.
    EXPECT_EQ(w.pairing().depthCurve(), -1);
    EXPECT_EQ(sink.messages.back().rfind(kIndexedByTime, 0), 0u) << sink.messages.back();
    QTest::mouseClick(w.ImportButton, Qt::LeftButton);
    EXPECT_EQ(sink.messages.back().rfind(kIndexedByTime, 0), 0u) << sink.messages.back();
}

TEST_F(ImportWindows, AsciiImportAsksWhenItsHeaderNamesFeet) {
    app();
    RecordingSink sink;
    AsciiImport w(model);
    w.setSink(&sink);
    w.show();
    // The header "Depth (ft)" names feet, so the import asks about converting before it writes.
    ASSERT_TRUE(w.openFile(QString::fromStdString(write("ft.txt", "Depth (ft) GR\n3284.0 7\n").string())));
    w.List1->setCurrentRow(0);
    w.Combo1->setCurrentIndex(0); // column 1
    QTest::mouseClick(w.assignButton, Qt::LeftButton);
    w.List1->setCurrentRow(4); // .GAMMA
    QTest::mouseClick(w.assignButton, Qt::LeftButton);
    w.text2->setText("1");

    sink.answers = {false};
    // Command1 starts the import. One question is asked, and answering No writes nothing and sends
    // no end message.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(sink.questions.size(), 1u);
    EXPECT_TRUE(sink.messages.empty()) << "cancelled: no end message";
    EXPECT_EQ(at(".GAMMA", 1001), kNullSample);

    sink.answers = {true};
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(sink.messages.back(), kEndOfImport);
    // Answering Yes converts 3284.0 ft to 1000.9632 m, which lands on the sample at 1001.
    EXPECT_EQ(at(".GAMMA", 1001), 7.0f) << "3284.0 ft = 1000.96 m";
}
