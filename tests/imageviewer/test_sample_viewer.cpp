// The sample viewer as a user drives it, offscreen, with real mouse and key
// events: zoom clicks, the pointer read-outs, marking and copying, the pixel
// count dialog, opening damaged and missing files, saving and printing.

#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "imageviewer/number_form.h"
#include "imageviewer/picture_print.h"
#include "imageviewer/pixel_count_dialog.h"
#include "imageviewer/sample_viewer_window.h"
#include "viewer_fixture.h"
#include "wellfile/file_io.h"

using namespace vt;
using namespace vt::imageviewer;
using namespace vt::test;

namespace {

class RayViewerTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        sample = write("sample.png", samplePicture());
        viewer = std::make_unique<SampleViewer>(sink);
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    }
    QWidget* box() const { return viewer->findChild<QWidget*>("SamplePicture"); }
    void trigger(const char* action) { viewer->findChild<QAction*>(action)->trigger(); }
    // Moves the pointer over the picture with no button held.
    void moveTo(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, box()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box(), &move);
    }
    // The picture position under a point of the box at the current view.
    ImagePoint positionAt(QPoint p) const {
        const Extent image{viewer->storage().width() * 15L, viewer->storage().height() * 15L};
        const auto* h = viewer->findChild<QScrollBar*>("HScroll1");
        const auto* v = viewer->findChild<QScrollBar*>("VScroll1");
        return imagePosition(sourceRect(image, viewer->zoomLevel(), h->value(), v->value()),
                             {box()->width() * 15L, box()->height() * 15L}, p.x() * 15.0, p.y() * 15.0);
    }

    std::string sample;
    RecordingSink sink;
    std::unique_ptr<SampleViewer> viewer;
};

} // namespace

TEST_F(RayViewerTest, OpensAPictureFittedToTheScreen) {
    EXPECT_EQ(viewer->windowTitle(), "Sample Viewer");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(viewer->panelText(i), (QStringList{"Measurements", "100%", "Color", "Porosity"}[i - 1]));
    ASSERT_TRUE(viewer->openImage(sample));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Sample Viewer V1. File=" + sample));
    const QSize screen = viewer->screen()->geometry().size();
    const Extent fit = fitPicture({screen.width() * 15L, screen.height() * 15L}, {4500, 3000});
    EXPECT_EQ(box()->size(), QSize(int(std::lround(fit.width / 15.0)), int(std::lround(fit.height / 15.0))));
    EXPECT_EQ(viewer->shownPicture().size(), box()->size());
    EXPECT_EQ(viewer->storage().size(), QSize(300, 200)) << "kept at full resolution";
    // The shown picture is the whole sample scaled: its middle is grain, its blue block in place.
    EXPECT_EQ(viewer->shownPicture().pixelColor(box()->width() / 2, box()->height() / 2), kGrain);
    EXPECT_EQ(viewer->shownPicture().pixelColor(box()->width() * 60 / 300, box()->height() * 65 / 200),
              kResin);
}

TEST_F(RayViewerTest, ClicksZoomAndMoveTheView) {
    ASSERT_TRUE(viewer->openImage(sample));
    QStringList seen;
    const QPoint centre = box()->rect().center();
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(box(), Qt::LeftButton, {}, centre);
        seen << viewer->panelText(2);
    }
    EXPECT_EQ(seen, (QStringList{"200%", "400%", "800%", "1600%", "3200%", "100%"}));
    EXPECT_TRUE(viewer->findChild<QAction*>("mnuZoom1")->isChecked());
    QTest::mouseClick(box(), Qt::RightButton, {}, centre);
    EXPECT_EQ(viewer->zoomLevel(), 1) << "a right click at 100% stays at 100%";

    // A click near the lower right corner zooms in and moves the view there.
    const QPoint corner(box()->width() - 3, box()->height() - 3);
    QTest::mouseClick(box(), Qt::LeftButton, {}, corner);
    auto* h = viewer->findChild<QScrollBar*>("HScroll1");
    EXPECT_EQ(viewer->zoomLevel(), 2);
    EXPECT_EQ(h->maximum(), 5);
    EXPECT_EQ(h->value(), 4) << "towards the pointer";
    EXPECT_EQ(viewer->shownPicture().pixelColor(box()->width() - 2, 5), kGrain);
    h->setValue(5);
    EXPECT_EQ(viewer->shownPicture().pixelColor(box()->width() - 2, 5), QColor(Qt::white))
        << "the right strip in view";
    QTest::mouseClick(box(), Qt::RightButton, {}, corner);
    EXPECT_EQ(viewer->zoomLevel(), 1);
    EXPECT_EQ(h->value(), 1);

    // The View menu selects a level directly, its bars back at their start.
    trigger("mnuZoom6");
    EXPECT_EQ(viewer->panelText(2), "3200%");
    EXPECT_EQ(h->maximum(), 129);
    EXPECT_EQ(h->value(), 1);
}

TEST_F(RayViewerTest, PointerPositionScaleAndColour) {
    ASSERT_TRUE(viewer->openImage(sample));
    const QPoint onResin(box()->width() * 50 / 300, box()->height() * 60 / 200);
    moveTo(onResin);
    EXPECT_EQ(viewer->panelText(3), "R: 30 G: 100 B: 200");
    const ImagePoint at = positionAt(onResin);
    EXPECT_EQ(viewer->panelText(1), QString::fromStdString(positionText(at, 1.0)));

    // "Scales": 1000 units for 500 micro-metres halves the read-out; 300 and "abc" mean 1.
    std::vector<QString> answers = {"1000", "300", "abc"};
    QString asked;
    viewer->askText = [&](const QString& prompt, const QString& title) -> std::optional<QString> {
        asked = title + "|" + prompt;
        QString a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    trigger("mnuScales");
    EXPECT_EQ(asked, "Scale of actual drawing|500 micro-meter = How many x units");
    EXPECT_DOUBLE_EQ(viewer->measurementScale(), 0.5);
    moveTo(onResin);
    EXPECT_EQ(viewer->panelText(1), QString::fromStdString(positionText(at, 0.5)));
    EXPECT_TRUE(viewer->panelText(1).startsWith("X:" + QString::fromStdString(hashForm(at.x * 0.5))));
    trigger("mnuScales");
    EXPECT_DOUBLE_EQ(viewer->measurementScale(), 1.0);
    viewer->askText = [](const QString&, const QString&) -> std::optional<QString> {
        return QString("1000");
    };
    trigger("mnuScales");
    viewer->askText = [](const QString&, const QString&) -> std::optional<QString> { return std::nullopt; };
    trigger("mnuScales");
    EXPECT_DOUBLE_EQ(viewer->measurementScale(), 0.5) << "a cancelled question keeps the scale";
    viewer->askText = [](const QString&, const QString&) -> std::optional<QString> { return QString("abc"); };
    trigger("mnuScales");
    EXPECT_DOUBLE_EQ(viewer->measurementScale(), 1.0);
}

TEST_F(RayViewerTest, MarkCopyAndHideTheOutline) {
    ASSERT_TRUE(viewer->openImage(sample));
    auto* copy = viewer->findChild<QAction*>("mnuCopy");
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(viewer->copySelection()) << "nothing marked";

    // Shift + drag from lower right to upper left: the start becomes the upper left corner.
    const QPoint a(box()->width() * 80 / 300, box()->height() * 80 / 200);
    const QPoint b(box()->width() * 20 / 300, box()->height() * 30 / 200);
    QTest::mousePress(box(), Qt::LeftButton, Qt::ShiftModifier, a);
    QTest::mouseMove(box(), b);
    QTest::mouseRelease(box(), Qt::LeftButton, Qt::ShiftModifier, b);
    EXPECT_EQ(viewer->zoomLevel(), 1) << "marking does not zoom";
    ASSERT_TRUE(viewer->markedRect());
    const MarkedRect m = *viewer->markedRect();
    EXPECT_EQ(m.start, positionAt(b));
    EXPECT_EQ(m.end, positionAt(a));
    EXPECT_TRUE(copy->isEnabled());

    QGuiApplication::clipboard()->clear();
    copy->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    const QRect r(QPoint(int(m.start.x / 15), int(m.start.y / 15)),
                  QPoint(int(m.end.x / 15) - 1, int(m.end.y / 15) - 1));
    EXPECT_EQ(copied.size(), r.size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), viewer->storage().copy(r))
        << "at full resolution";

    // A click inside the outline does not zoom; a double click there hides it.
    const QPoint inside = (a + b) / 2;
    QTest::mouseClick(box(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(viewer->zoomLevel(), 1);
    QTest::mouseDClick(box(), Qt::LeftButton, {}, inside);
    EXPECT_FALSE(viewer->markedRect());
    EXPECT_FALSE(copy->isEnabled());

    // A Shift click without a drag marks nothing to copy; Shift + right button hides it.
    QTest::mouseClick(box(), Qt::LeftButton, Qt::ShiftModifier, inside);
    ASSERT_TRUE(viewer->markedRect());
    EXPECT_FALSE(viewer->copySelection()) << "a rectangle of no area is not copied";
    QTest::mouseClick(box(), Qt::RightButton, Qt::ShiftModifier, inside);
    EXPECT_FALSE(viewer->markedRect());
    EXPECT_EQ(viewer->zoomLevel(), 1);
}

TEST_F(RayViewerTest, PixelCountDialog) {
    ASSERT_TRUE(viewer->openImage(sample));
    trigger("mnuPixelCount");
    PixelCount* dialog = viewer->pixelCountDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Count pixels");
    EXPECT_FALSE(dialog->isModal());
    auto* presets = dialog->findChild<QComboBox*>("Presets");
    EXPECT_EQ(presets->currentText(), "None");
    auto box = [&](const char* name) { return dialog->findChild<QLineEdit*>(name); };
    EXPECT_EQ(box("RedFrom")->maxLength(), 3);
    // No range yet: the count of 0 comes with what to do.
    QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
    EXPECT_TRUE(dialog->findChild<QLabel*>("CountHint")->text().startsWith("No colour range is set"));

    // Choosing "Blue" with the keyboard fills the boxes.
    presets->setFocus();
    QTest::keyClick(presets, Qt::Key_Down);
    EXPECT_EQ(presets->currentText(), "Blue");
    EXPECT_EQ(dialog->range(), *presetRange(Preset::Blue));
    QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
    EXPECT_EQ(dialog->countText(), " 3000");
    EXPECT_EQ(dialog->percentText(), "5");
    EXPECT_TRUE(dialog->findChild<QLabel*>("CountHint")->text().isEmpty());
    EXPECT_EQ(viewer->panelText(4), "por:5%");

    // "Pink" leaves the boxes; bounds typed in either order count the same.
    QTest::keyClick(presets, Qt::Key_Down);
    EXPECT_EQ(presets->currentText(), "Pink");
    EXPECT_EQ(dialog->range(), *presetRange(Preset::Blue));
    const std::pair<const char*, const char*> typed[] = {
        {"RedFrom", "170"}, {"RedTo", "0"}, {"GreenFrom", "255"}, {"GreenTo", "50"}};
    presets->setFocus();
    QApplication::processEvents();
    for (const auto& [name, text] : typed) {
        // Entering a box selects its text, so typing replaces it.
        QTest::mouseClick(box(name), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(box(name)->selectedText(), box(name)->text()) << name;
        QTest::keyClicks(box(name), text);
        EXPECT_EQ(box(name)->text(), text);
    }
    box("BlueTo")->clear();
    QTest::keyClicks(box("BlueTo"), "2555");
    EXPECT_EQ(box("BlueTo")->text(), "255") << "three characters at most";
    QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
    EXPECT_EQ(dialog->countText(), " 3000");

    // Mark Color paints the counted pixels yellow in the shown picture, not in the picture itself.
    const QPoint onResin(viewer->shownPicture().width() * 60 / 300,
                         viewer->shownPicture().height() * 65 / 200);
    auto* markColour = dialog->findChild<QCheckBox*>("MarkColor");
    QTest::mouseClick(markColour, Qt::LeftButton, {}, QPoint(8, markColour->height() / 2));
    ASSERT_TRUE(markColour->isChecked());
    QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
    EXPECT_EQ(viewer->shownPicture().pixelColor(onResin), QColor(255, 255, 0));
    EXPECT_EQ(viewer->shownPicture().pixelColor(viewer->shownPicture().rect().center()), kGrain);
    EXPECT_EQ(viewer->storage().pixelColor(60, 65), kResin);
    QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
    EXPECT_EQ(dialog->countText(), " 3000") << "the marks are not counted again";

    // Zoomed in, the count covers the part in view: at 200% in the upper left
    // quarter (150 x 100) the whole blue block is there.
    viewer->selectZoom(2);
    QTest::mouseClick(dialog->findChild<QPushButton*>("StartCount"), Qt::LeftButton);
    EXPECT_EQ(dialog->countText(), " 3000");
    EXPECT_EQ(dialog->percentText(), "20");

    QTest::mouseClick(dialog->findChild<QPushButton*>("ExitButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(RayViewerTest, DamagedAndMissingFiles) {
    ASSERT_TRUE(viewer->openImage(sample));
    const std::string broken = (tmp / "broken.jpg").string();
    writeBytes(broken, {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1});
    EXPECT_FALSE(viewer->openImage(broken));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find(broken), std::string::npos) << sink.messages[0];
    // The previous picture is closed, and nothing is shown under the new name.
    EXPECT_TRUE(viewer->storage().isNull());
    EXPECT_EQ(viewer->windowTitle(), "Sample Viewer");
    EXPECT_EQ(viewer->shownPicture().pixelColor(5, 5), QColor(Qt::white));
    EXPECT_TRUE(viewer->isVisible());

    // The empty viewer stays usable: clicks, a count over nothing, then the next picture.
    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(5, 5));
    const PixelTally none = viewer->countPixels(*presetRange(Preset::Blue), false);
    EXPECT_EQ(none.visited, 0u);
    EXPECT_EQ(viewer->panelText(4), "por:0%");
    EXPECT_FALSE(viewer->saveScreenImage((tmp / "nothing.png").string()));
    EXPECT_FALSE(fileExists(tmp / "nothing.png"));
    EXPECT_TRUE(viewer->openImage(sample));
    EXPECT_EQ(viewer->zoomLevel(), 1);

    sink.messages.clear();
    EXPECT_FALSE(viewer->openImage((tmp / "gone.png").string()));
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"File not found, wrong file name?"}));
    EXPECT_FALSE(viewer->isVisible()) << "a missing file closes the viewer";
}

TEST_F(RayViewerTest, SaveAndPrint) {
    ASSERT_TRUE(viewer->openImage(sample));
    viewer->selectZoom(2);
    const std::string shot = (tmp / "shot.jpg").string();
    viewer->chooseFile = [&](bool forSaving) { return forSaving ? QString::fromStdString(shot) : QString(); };
    trigger("mnuSave");
    std::vector<std::uint8_t> bytes = fileBytes(shot);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF) << "JPEG bytes under a .jpg name";
    EXPECT_EQ(bytes[1], 0xD8);
    const QImage saved(QString::fromStdString(shot));
    EXPECT_EQ(saved.size(), viewer->shownPicture().size()) << "the shown picture is saved";

    // An existing file is kept unless the user says Yes.
    sink.answers = {false};
    viewer->selectZoom(1);
    EXPECT_FALSE(viewer->saveScreenImage(shot));
    EXPECT_EQ(sink.questions, (std::vector<std::string>{"File already exists, do you want to overwrite?"}));
    EXPECT_EQ(fileBytes(shot), bytes);
    sink.answers = {true};
    EXPECT_TRUE(viewer->saveScreenImage(shot));
    EXPECT_NE(fileBytes(shot), bytes);

    EXPECT_FALSE(viewer->saveScreenImage((tmp / "shot.xyz").string()));
    EXPECT_NE(sink.messages.back().find("shot.xyz"), std::string::npos);

    // Print Picture into a PDF file chosen in place of a printer.
    const std::string pdf = (tmp / "picture.pdf").string();
    viewer->choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    trigger("mnuPrint");
    EXPECT_EQ(fileText(pdf).substr(0, 5), "%PDF-");
}

// The printed picture: a quarter inch in, inside 6 x 4 inches, proportions kept.
TEST(PicturePrint, PlaceOnThePage) {
    viewerApp();
    EXPECT_EQ(printedPictureRect(QSize(300, 200), 100, 100), QRectF(25, 25, 600, 400));
    EXPECT_EQ(printedPictureRect(QSize(200, 300), 100, 100), QRectF(25, 25, 400.0 * 2 / 3, 400));
    EXPECT_TRUE(printedPictureRect(QSize(0, 0), 100, 100).isEmpty());

    QImage page(170, 110, QImage::Format_RGB32); // 8.5 x 5.5 inches at 20 dpi
    page.fill(Qt::white);
    QPainter p(&page);
    paintPrintedPicture(p, samplePicture(), 20, 20);
    p.end();
    EXPECT_EQ(page.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(7, 7), kGrain);
    EXPECT_EQ(page.pixelColor(5 + 24, 5 + 26), kResin); // (60, 65) of the picture
    EXPECT_EQ(page.pixelColor(126, 50), QColor(Qt::white));
}

// The way in from the log: one viewer per window, shown maximised.
TEST_F(ViewerTest, OpenSampleViewer) {
    const std::string a = write("a.png", samplePicture());
    const std::string b = write("b.bmp", samplePicture(), "BMP");
    QWidget owner;
    RecordingSink sink;
    SampleViewer* v = openSampleViewer(&owner, a, sink);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(v->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(openSampleViewer(&owner, b, sink), v) << "the same viewer shows the next picture";
    EXPECT_EQ(v->fileName(), b);
    EXPECT_EQ(openSampleViewer(&owner, (tmp / "none.png").string(), sink), nullptr);
    EXPECT_EQ(sink.messages.back(), "File not found, wrong file name?");
}
