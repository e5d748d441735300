// Symbol and grid pictures: shapes, the crop to W, the files written into the
// program folder and the bitmap tables built from them.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "logview/symbol_bitmaps.h"
#include "support/test_app.h"

using namespace vt;
using namespace vt::logview;

namespace {

int inkPixels(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
    return n;
}

struct FamilyCode {
    SymbolFamily family;
    int code;
};

std::vector<FamilyCode> everyPicture() {
    std::vector<FamilyCode> all;
    for (SymbolFamily f : allSymbolFamilies())
        for (const SymbolEntry& e : symbolFamilyInfo(f).entries)
            if (!e.picture.empty()) all.push_back({f, e.code});
    return all;
}

} // namespace

// Every picture has the shape the menus crop from: 10 high, as wide as the wide
// form, something drawn in the symbol part and a hint beyond the narrow form.
TEST(SymbolPicture, EveryPictureHasSymbolAndHint) {
    for (const auto& [family, code] : everyPicture()) {
        SCOPED_TRACE(std::string(findSymbol(family, code)->picture));
        const QImage image = renderSymbolPicture(family, code);
        const SymbolFamilyInfo& info = symbolFamilyInfo(family);
        ASSERT_EQ(image.height(), 10);
        ASSERT_EQ(image.width(), info.wideWidth);
        const int symbolWidth =
            (family == SymbolFamily::StringerTexture && isStringerCode(code)) ? 25 : info.narrowWidth;
        EXPECT_GT(inkPixels(image, QRect(0, 0, symbolWidth, 10)), 3);
        EXPECT_GT(inkPixels(image, QRect(symbolWidth + 1, 0, info.wideWidth - symbolWidth - 1, 10)), 3);
    }
    EXPECT_GE(renderSymbolPicture(SymbolFamily::Lithology, 1).width(), 115);
}

// Codes that share a picture file must draw alike, or the file would depend on
// which code happened to write it.
TEST(SymbolPicture, SharedFilesDrawAlike) {
    EXPECT_EQ(renderSymbolPicture(SymbolFamily::Lithology, 9),
              renderSymbolPicture(SymbolFamily::Lithology, 39));
    EXPECT_EQ(renderSymbolPicture(SymbolFamily::Lithology, 11),
              renderSymbolPicture(SymbolFamily::Lithology, 41));
    EXPECT_EQ(renderSymbolPicture(SymbolFamily::StringerTexture, 61),
              renderSymbolPicture(SymbolFamily::PorosityType, 8));
}

TEST(SymbolPicture, CodesWithoutPictureGiveNullImage) {
    EXPECT_TRUE(renderSymbolPicture(SymbolFamily::Lithology, 43).isNull());
    EXPECT_TRUE(renderSymbolPicture(SymbolFamily::StringerTexture, 60).isNull());
    EXPECT_TRUE(renderSymbolPicture(SymbolFamily::RockIndex, 2).isNull());
    EXPECT_TRUE(renderSymbolPicture(SymbolFamily::DepthLeft, 6).isNull());
}

// The screen pattern keeps the printed colours: sandstone's background is yellow.
TEST(SymbolPicture, LithologyUsesPrintedBackground) {
    const QImage sand = renderSymbolPicture(SymbolFamily::Lithology, 3);
    EXPECT_EQ(sand.pixelColor(20, 1), QColor(255, 255, 0));
    const QImage coal = renderSymbolPicture(SymbolFamily::Lithology, 26);
    EXPECT_EQ(coal.pixelColor(40, 5), QColor(50, 50, 50));
}

// Linear tracks have ten divisions (20 px in track 1, 25 px in track 2),
// logarithmic ones decades of 50 px with the lines of 2 to 9 inside each.
TEST(GridPicture, TracksFollowTheirScale) {
    auto hasLine = [](const QImage& image, int x) { return inkPixels(image, QRect(x, 2, 1, 16)) > 0; };
    struct LineCase {
        GridKind kind;
        int x;
        bool line;
    };
    const LineCase cases[] = {
        {GridKind::LinLin, 20, true},   {GridKind::LinLin, 40, true},   {GridKind::LinLin, 15, false},
        {GridKind::LinLin, 110, false}, {GridKind::LogLin, 50, true},   {GridKind::LogLin, 15, true},
        {GridKind::LogLin, 40, false},  {GridKind::LogLin, 65, true},   {GridKind::LogLin, 736, true},
        {GridKind::LogLin, 726, false}, {GridKind::LinLog, 736, false}, {GridKind::LinLog, 726, true},
        {GridKind::LinLog, 40, true},   {GridKind::LogLog, 911, true},  {GridKind::LogLog, 20, false},
    };
    for (const LineCase& c : cases) {
        const QImage image = renderGridPicture(c.kind);
        ASSERT_EQ(image.size(), QSize(kGridPictureWidth, kGridPictureHeight));
        EXPECT_EQ(hasLine(image, c.x), c.line) << gridPictureName(c.kind).toStdString() << " x " << c.x;
    }
    EXPECT_EQ(gridKindFor(false, false), GridKind::LinLin);
    EXPECT_EQ(gridKindFor(false, true), GridKind::LinLog);
    EXPECT_EQ(gridKindFor(true, false), GridKind::LogLin);
    EXPECT_EQ(gridKindFor(true, true), GridKind::LogLog);
}

TEST(EnsureSymbolBitmaps, WritesEveryNameOnceAndKeepsExistingFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("program");

    const EnsureReport first = ensureSymbolBitmaps(folder);
    EXPECT_TRUE(first.failed.isEmpty());
    EXPECT_EQ(first.written, symbolPictureNames());
    for (const char* name :
         {"brec_litho.bmp", "n.desc.bmp", "Marl_calc.bmp", "wirelinetestzone.bmp", "earthy.bmp",
          "DeleteLitho.bmp", "LinLin.bmp", "LinLog.bmp", "LogLin.bmp", "LogLog.bmp"})
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(name))) << name;
    // 42 lithology names less the two shared ones, 34 + 13 + 27 slot symbols,
    // 4 + 4 + 3 + 9 code symbols less earthy shared with the textures, 9 depth tools, 4 grids.
    EXPECT_EQ(symbolPictureNames().size(), 40 + 34 + 13 + 27 + 4 + 4 + 3 + 8 + 9 + 4);

    // A user's own picture stays; a deleted one comes back.
    const QString own = QDir(folder).filePath("sandstone.bmp");
    QImage mine(30, 10, QImage::Format_RGB32);
    mine.fill(QColor(1, 2, 3));
    QFile::remove(own);
    ASSERT_TRUE(mine.save(own, "BMP"));
    QFile::remove(QDir(folder).filePath("LogLog.bmp"));
    const EnsureReport second = ensureSymbolBitmaps(folder);
    EXPECT_EQ(second.written, QStringList{"LogLog.bmp"});
    EXPECT_EQ(QImage(own).pixelColor(0, 0), QColor(1, 2, 3));

    // The written picture reads back as drawn.
    const QImage back(QDir(folder).filePath("brec_litho.bmp"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), renderSymbolPicture(SymbolFamily::Lithology, 1));
}

// W decides the crop: wide pictures show the hint, narrow ones only the symbol;
// a picture smaller than W is padded white rather than left undefined.
TEST(SymbolBitmapCrop, WidthFollowsFamilyAndHints) {
    const QImage litho = renderSymbolPicture(SymbolFamily::Lithology, 3);
    EXPECT_EQ(cropSymbolPicture(litho, SymbolFamily::Lithology, true).size(), QSize(115, 10));
    EXPECT_EQ(cropSymbolPicture(litho, SymbolFamily::Lithology, false).size(), QSize(75, 10));
    const QImage fossil = renderSymbolPicture(SymbolFamily::Fossil, 101);
    EXPECT_EQ(cropSymbolPicture(fossil, SymbolFamily::Fossil, true).size(), QSize(45, 10));
    EXPECT_EQ(cropSymbolPicture(fossil, SymbolFamily::Fossil, false).size(), QSize(10, 10));
    EXPECT_TRUE(cropSymbolPicture(fossil, SymbolFamily::RockIndex, true).isNull());

    QImage small(5, 5, QImage::Format_RGB32);
    small.fill(Qt::black);
    const QImage padded = cropSymbolPicture(small, SymbolFamily::Accessory, true);
    ASSERT_EQ(padded.size(), QSize(50, 10));
    EXPECT_EQ(padded.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(padded.pixelColor(20, 8), QColor(Qt::white));
}

TEST(SymbolBitmapTables, BuildToggleAndMissingFiles) {
    QTemporaryDir dir;
    ensureSymbolBitmaps(dir.path());
    std::vector<std::string> errors;
    auto sink = [&](std::string_view routine, std::string_view) { errors.emplace_back(routine); };

    SymbolBitmaps tables;
    tables.buildAll(dir.path(), true, sink);
    EXPECT_TRUE(errors.empty());
    ASSERT_NE(tables.bitmap(SymbolFamily::Lithology, 42), nullptr);
    EXPECT_EQ(tables.bitmap(SymbolFamily::Lithology, 42)->width(), 115);
    EXPECT_EQ(tables.bitmap(SymbolFamily::Lithology, 43), nullptr);
    EXPECT_EQ(tables.slotBitmap(60), nullptr);
    ASSERT_NE(tables.slotBitmap(52), nullptr);
    EXPECT_EQ(tables.slotBitmap(127), tables.bitmap(SymbolFamily::Fossil, 127));
    EXPECT_EQ(tables.slotBitmap(0), nullptr);

    // Unticking the hints narrows every family but stringers and textures.
    tables.applyHints(dir.path(), false, sink);
    EXPECT_EQ(tables.bitmap(SymbolFamily::Lithology, 1)->width(), 75);
    EXPECT_EQ(tables.bitmap(SymbolFamily::Accessory, 1)->width(), 10);
    EXPECT_EQ(tables.bitmap(SymbolFamily::StringerTexture, 51)->width(), 50);
    EXPECT_EQ(tables.bitmap(SymbolFamily::DepthRight, 2)->width(), 10);

    // A missing picture is reported under its family's label and the rest of
    // that family is skipped; the other families are still built.
    QFile::remove(QDir(dir.path()).filePath("sandstone.bmp"));
    tables.buildAll(dir.path(), true, sink);
    ASSERT_EQ(errors, std::vector<std::string>{"InitLithoMenuBMP"});
    EXPECT_NE(tables.bitmap(SymbolFamily::Lithology, 2), nullptr);
    EXPECT_EQ(tables.bitmap(SymbolFamily::Lithology, 3), nullptr);
    EXPECT_EQ(tables.bitmap(SymbolFamily::Lithology, 4), nullptr);
    EXPECT_NE(tables.bitmap(SymbolFamily::Accessory, 1), nullptr);
}

// A picture of every symbol, written only when VT_CONTACT_SHEET names a file,
// for looking at them by eye.
TEST(SymbolPicture, ContactSheet) {
    const QByteArray target = qgetenv("VT_CONTACT_SHEET");
    if (target.isEmpty()) GTEST_SKIP() << "set VT_CONTACT_SHEET to a .png path to write the sheet";
    const auto all = everyPicture();
    constexpr int kScale = 4, kColumns = 4, kCellW = 125, kCellH = 14;
    const int rows = static_cast<int>((all.size() + kColumns - 1) / kColumns);
    QImage sheet(kColumns * kCellW * kScale, rows * kCellH * kScale + 110 * 2, QImage::Format_RGB32);
    sheet.fill(QColor(230, 230, 230));
    QPainter p(&sheet);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QImage pic = renderSymbolPicture(all[i].family, all[i].code);
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        p.drawImage(
            QRect(col * kCellW * kScale, row * kCellH * kScale, pic.width() * kScale, pic.height() * kScale),
            pic);
    }
    const int y0 = rows * kCellH * kScale;
    p.drawImage(QPoint(0, y0), renderGridPicture(GridKind::LinLin));
    p.drawImage(QPoint(0, y0 + 105), renderGridPicture(GridKind::LogLog));
    p.end();
    ASSERT_TRUE(sheet.save(QString::fromLocal8Bit(target)));

    // The lithology patterns closer up, and the grids at their own size.
    QImage litho(2 * 120 * 8, 21 * 12 * 8, QImage::Format_RGB32);
    litho.fill(QColor(230, 230, 230));
    QPainter lp(&litho);
    for (int code = 1; code <= 42; ++code) {
        const QImage pic = renderSymbolPicture(SymbolFamily::Lithology, code);
        const int col = (code - 1) / 21, row = (code - 1) % 21;
        lp.drawImage(QRect(col * 120 * 8, row * 12 * 8, pic.width() * 8, pic.height() * 8), pic);
    }
    lp.end();
    ASSERT_TRUE(litho.save(QString::fromLocal8Bit(target) + ".litho.png"));
    QImage grids(kGridPictureWidth, 4 * (kGridPictureHeight + 5), QImage::Format_RGB32);
    grids.fill(QColor(255, 0, 255));
    QPainter gp(&grids);
    for (int k = 0; k < 4; ++k)
        gp.drawImage(QPoint(0, k * (kGridPictureHeight + 5)), renderGridPicture(GridKind(k)));
    gp.end();
    ASSERT_TRUE(grids.save(QString::fromLocal8Bit(target) + ".grids.png"));
}
