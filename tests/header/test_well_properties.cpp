// The well properties dialog driven offscreen: what it shows from a header
// laid out by hand, what OK and Cancel leave in the files, the wireline log
// picker, the numeric filter and F1.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include "header/well_properties.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "wellfile/wellfile.h"

using namespace vt;
using vt::test::fileBytes;
using vt::test::poke;
using vt::test::pokeText;
using vt::test::TempDir;
using vt::test::writeBytes;
using vt::test::writeText;

namespace {

void app() {
    vt::test::testApp();
}

std::string padded(const std::string& s, std::size_t width) {
    return s + std::string(width - s.size(), ' ');
}

// A well log "W1" whose header holds a few fields written as the program
// writes them (blank padded) and leaves every other field zero-filled.
struct HandWell {
    TempDir dir;
    fs::path folder = dir.path() / "W1";
    std::vector<std::uint8_t> hdr, v2, v3;
    WellModel model;

    explicit HandWell(const std::string& region = "AB") {
        app();
        hdr.assign(HeaderRecord::kSize, 0);
        pokeText(hdr, 0, padded("Acme Oil", 60));
        pokeText(hdr, 60, padded("Acme Hope 7-12", 40));
        pokeText(hdr, 100, padded(region, 10));
        pokeText(hdr, 418, padded("Foo", 40));   // province as stored
        pokeText(hdr, 508, padded("Bar", 40));   // country as stored
        pokeText(hdr, 548, padded("812.5", 10)); // K.B.
        pokeText(hdr, 916, padded("07/03/2004  14:30 hrs", 25));
        pokeText(hdr, 1942, "meter");
        poke(hdr, 1932, {0x00, 0x00, 0x7A, 0x44});              // 1000
        poke(hdr, 1936, {0x00, 0x80, 0x7B, 0x44});              // 1006
        poke(hdr, 1940, {0xF0, 0x00});                          // 1:240
        pokeText(hdr, 1947 + 2 * 70 + 20, padded("Leduc", 20)); // core 3 formation
        pokeText(hdr, 8227, padded("Schlumberger", 40));        // logging run 1 company
        pokeText(hdr, 8227 + 70, padded("SGR-DT", 56));         // its log suite
        v2.assign(HeaderV2Record::kSize, 0);
        pokeText(v2, 11572, padded("First comment", 56));
        // DST text block 12 (cores 3 and 4): lines 1 to 4.
        for (int l = 0; l < 4; ++l)
            pokeText(v2, 372 + 11 * 560 + std::size_t(l) * 56,
                     padded("block 12 line " + std::to_string(l + 1), 56));
        v3.assign(HeaderV3Record::kSize, 0);
        writeBytes(folder / "W1.hdr", hdr);
        writeBytes(folder / "W1.hdrV2", v2);
        writeBytes(folder / "W1.hdrV3", v3);
        writeBytes(folder / "W1.well", std::vector<std::uint8_t>(58 * 10, 0));
        writeText(
            dir.path() / "prog" / "schlumberger.txt",
            "\"GR\",\"GAMMA RAY\"\r\n\"SP\",\"SPONTANEOUS POTENTIAL\"\r\n\"SGR\",\"SPECTRAL GAMMA RAY\"\r\n"
            "\"DT\",\"SONIC\"\r\n");
        reopen();
    }
    void reopen() {
        RecordingSink sink;
        model = WellModel{};
        if (!openWellfile(model, OpenRequest{folder, LogKind::Well, 1}, sink))
            ADD_FAILURE() << (sink.messages.empty() ? "not opened" : sink.messages.front());
    }
    WellPropertiesOptions options(bool editor) const {
        WellPropertiesOptions o;
        o.editor = editor;
        o.programFolder = dir.path() / "prog";
        return o;
    }
    bool filesUnchanged() const {
        return fileBytes(folder / "W1.hdr") == hdr && fileBytes(folder / "W1.hdrV2") == v2 &&
               fileBytes(folder / "W1.hdrV3") == v3;
    }
};

std::string text(WellProperties& d, const char* name) {
    QLineEdit* e = d.lineEdit(name);
    EXPECT_TRUE(e) << name;
    return e ? e->text().toStdString() : std::string();
}

void type(WellProperties& d, const char* name, const char* value) {
    QLineEdit* e = d.lineEdit(name);
    ASSERT_TRUE(e) << name;
    e->setText(value);
}

} // namespace

TEST(WellProperties, ShowsTheStoredFields) {
    HandWell w;
    WellProperties d(w.model, w.options(false));
    EXPECT_EQ(d.windowTitle(), "Well Properties");
    ASSERT_EQ(d.SSTab1->count(), 13);
    EXPECT_EQ(d.SSTab1->tabText(11), "DST/Pressure  Points Summary");
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(text(d, "Company"), "Acme Oil");
    EXPECT_EQ(text(d, "Province"), "Alberta"); // the code wins over the stored "Foo"
    EXPECT_EQ(text(d, "Country"), "Canada");
    EXPECT_EQ(text(d, "Comment.1"), "First comment");
    EXPECT_EQ(text(d, "SpudDate.day"), "07");
    EXPECT_EQ(text(d, "SpudDate.month"), "03");
    EXPECT_EQ(text(d, "SpudDate.year"), "2004");
    EXPECT_EQ(text(d, "SpudDate.hour"), "14");
    EXPECT_EQ(text(d, "SpudDate.minute"), "30");
    EXPECT_EQ(text(d, "TdDate.day"), ""); // never written: empty boxes
    EXPECT_EQ(d.comboBox("WellStatus")->currentText(), "Unknown");
    EXPECT_EQ(text(d, "HoleSize.units"), "mm");
    EXPECT_EQ(d.findChild<QLabel*>("PressureUnits")->text(), "kPa");

    d.selectEntry("CoreNo", 3);
    EXPECT_EQ(text(d, "CoreFormation"), "Leduc");
    EXPECT_EQ(text(d, "CoreComment.1"), "block 12 line 1");
    EXPECT_EQ(text(d, "CoreComment.2"), "block 12 line 2");
    d.selectEntry("CoreNo", 4);
    EXPECT_EQ(text(d, "CoreFormation"), "");
    EXPECT_EQ(text(d, "CoreComment.1"), "block 12 line 3");
    EXPECT_EQ(text(d, "CoreComment.2"), "block 12 line 4");

    // The viewer only displays.
    EXPECT_TRUE(d.lineEdit("Company")->isReadOnly());
    EXPECT_FALSE(d.comboBox("Region")->isEnabled());
    EXPECT_FALSE(d.findChild<QCheckBox*>("All")->isEnabled());
    EXPECT_FALSE(d.wirelineLogList()->isEnabled());
    EXPECT_TRUE(d.comboBox("CoreNo")->isEnabled());

    // Pictures of every tab when VT_HEADER_PNG names a folder, to look at by eye.
    if (const char* dir = std::getenv("VT_HEADER_PNG")) {
        WellProperties editor(w.model, w.options(true));
        editor.show();
        for (int t = 0; t < editor.SSTab1->count(); ++t) {
            editor.SSTab1->setCurrentIndex(t);
            editor.grab().save(QString("%1/well-properties-%2.png").arg(dir).arg(t));
        }
    }
}

TEST(WellProperties, OtherRegionsKeepTheStoredNames) {
    HandWell w("OFFSHORE");
    WellProperties d(w.model, w.options(true));
    EXPECT_EQ(text(d, "Province"), "Foo");
    EXPECT_EQ(text(d, "Country"), "Bar");
    // Choosing a code in the editor names its province.
    d.comboBox("Region")->setCurrentText("SK");
    emit d.comboBox("Region")->textActivated("SK");
    EXPECT_EQ(text(d, "Province"), "Saskatchewan");
}

// Opening and closing without a change must leave every byte, although the
// province box shows "Alberta" where "Foo" is stored and most fields are zeros.
TEST(WellProperties, OkWithoutChangesAndCancelWriteNothing) {
    HandWell w;
    {
        WellProperties d(w.model, w.options(true));
        d.acceptProperties();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(w.filesUnchanged());
    {
        WellProperties d(w.model, w.options(true));
        type(d, "WellName", "Changed");
        d.cancelProperties();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(w.filesUnchanged());
    EXPECT_EQ(w.model.header.text(hdr::WellName), "Acme Hope 7-12");
    {
        // The viewer never writes, whatever the boxes hold.
        WellProperties d(w.model, w.options(false));
        type(d, "WellName", "Changed");
        d.acceptProperties();
    }
    EXPECT_TRUE(w.filesUnchanged());
}

TEST(WellProperties, OkStoresTheEditedFieldsOnly) {
    HandWell w;
    {
        WellProperties d(w.model, w.options(true));
        type(d, "WellName", "Acme Hope 8-12");
        type(d, "SpudDate.minute", "5");
        type(d, "TdDate.day", "9");
        type(d, "TdDate.month", "3");
        type(d, "TdDate.year", "2004");
        type(d, "Afe", "AFE-77");
        // Sidewall 25 lives in the second record; its boxes are stored when the
        // next sidewall core is chosen.
        d.selectEntry("SidewallNo", 25);
        type(d, "SidewallFormation", "Nisku");
        type(d, "SidewallDepth", "1003.5");
        d.selectEntry("SidewallNo", 41);
        type(d, "SidewallFormation", "Wabamun");
        d.selectEntry("PressureNo", 2);
        type(d, "Pressure", "12000");
        d.findChild<QCheckBox*>("All")->setChecked(true);
        d.acceptProperties();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    auto hdr = w.hdr, v2 = w.v2, v3 = w.v3;
    pokeText(hdr, 60, padded("Acme Hope 8-12", 40));
    pokeText(hdr, 916, padded("07/03/2004  14:05 hrs", 25));
    pokeText(hdr, 941, padded("09/03/2004", 25));
    poke(hdr, 874, {0xFF, 0xFF});
    pokeText(v2, 0, padded("AFE-77", 24));
    pokeText(v2, 12536 + 4 * 27, padded("Nisku", 20) + padded("1003.5", 7));
    pokeText(v3, 0, padded("Wabamun", 20));
    pokeText(v3, 540 + 40 + 30, padded("12000", 10));
    EXPECT_EQ(fileBytes(w.folder / "W1.hdr"), hdr);
    EXPECT_EQ(fileBytes(w.folder / "W1.hdrV2"), v2);
    EXPECT_EQ(fileBytes(w.folder / "W1.hdrV3"), v3);

    w.reopen();
    EXPECT_EQ(w.model.header.text(hdr::WellName), "Acme Hope 8-12");
    EXPECT_EQ(w.model.v2.text(hdr::sidewallAt(hdrv2::SidewallOffset, 5).formation), "Nisku");
}

TEST(WellProperties, WirelineTicksFollowWholeLogNames) {
    HandWell w;
    WellProperties d(w.model, w.options(true));
    QListWidget* list = d.wirelineLogList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "GR  GAMMA RAY");
    auto ticked = [&] {
        std::string t;
        for (int i = 0; i < list->count(); ++i)
            t += list->item(i)->checkState() == Qt::Checked ? "x" : ".";
        return t;
    };
    EXPECT_EQ(ticked(), "..xx"); // SGR and DT; GR is not part of "SGR"
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(text(d, "RunSuite"), "GR-SGR-DT");
    list->item(2)->setCheckState(Qt::Unchecked);
    list->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(text(d, "RunSuite"), "GR");

    // A custom log with a quote in it is added, listed and ticked when the suite names it.
    std::vector<std::string> answers = {"n\"x", "neutron \"x\""};
    WellPropertiesOptions o = w.options(true);
    o.customLogQuestions.askText = [&](const std::string&, const std::string&) -> std::optional<std::string> {
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    RecordingSink yes;
    yes.choices = {Answer::Yes};
    o.sink = &yes;
    WellProperties d2(w.model, o);
    d2.addCustomLog();
    ASSERT_EQ(d2.wirelineLogList()->count(), 5);
    EXPECT_EQ(d2.wirelineLogList()->item(4)->text(), "N\"X  NEUTRON \"X\"");

    // A company without a file says so in the list.
    fs::remove(w.dir.path() / "prog" / "schlumberger.txt");
    WellProperties d3(w.model, w.options(true));
    ASSERT_EQ(d3.wirelineLogList()->count(), 1);
    EXPECT_EQ(d3.wirelineLogList()->item(0)->text(), "schlumberger.txt is missing.");
}

TEST(WellProperties, NumericBoxesDropOtherKeysAndF1OpensTheManualPage) {
    HandWell w;
    std::vector<int> pages;
    WellPropertiesOptions o = w.options(true);
    o.openManual = [&](int page) { pages.push_back(page); };
    WellProperties d(w.model, o);
    d.show();
    QLineEdit* kb = d.lineEdit("Kb");
    kb->setFocus();
    kb->setCursorPosition(0);
    for (const char* key : {"a", "1", "-", "."}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(kb, &press);
    }
    // "a" and "-" are dropped and send the cursor to the end.
    EXPECT_EQ(kb->text(), "812.51.");
    QLineEdit* company = d.lineEdit("Company");
    company->setText("");
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, "a");
    QApplication::sendEvent(company, &press);
    EXPECT_EQ(company->text(), "a");

    d.SSTab1->setCurrentIndex(5);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(d.lineEdit("SpudDate.day"), &f1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], 45);

    // The spinner beside the day box wraps.
    d.lineEdit("SpudDate.day")->setText("31");
    d.findChild<QToolButton*>("SpudDate.day.up")->click();
    EXPECT_EQ(text(d, "SpudDate.day"), "01");
}
