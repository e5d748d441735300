/*
 * Maps the logo list's text to a picture file and its placement, draws lettered pictures into the
 * program folder for listed logos whose files are absent, and loads pictures (client logos from
 * the ClientLogos folder too) with their size in inches. The kLogos table is the data shared by
 * all of this: logoFor reads its list texts and placements, and ensureLogoPictures its file names
 * and lettering.
 */
#include "plot/header_logos.h"

#include <QFont>
#include <QPainter>

#include "plot/image_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/text_fields.h"
#include "widgets/qt_text.h"

namespace vt::plot {

namespace {

// One entry per listed logo: the list text logoFor compares against (upper case), the picture
// file, the lettering drawn when that file is missing, and the x and y returned with it.
struct Logo {
    std::string_view listText, file, lettering;
    double x, y;
};
constexpr Logo kLogos[] = {
    {"QUORVATH LOGO", "quorvathlogo.bmp", "QUORVATH", 0.18, 0.18},
    {"KTRX LOGO", "KTRX.bmp", "KTRX", 0.18, 0.18},
    {"TESSAN LOGO", "Tessan.bmp", "TESSAN", 0.18, 0.18},
    {"HALCREST LOGO", "Halcrest.bmp", "HALCREST", 0.18, 0.51},
    {"RAVENOIL", "Ravenoil.bmp", "RAVENOIL", 0.13, 0.18},
};

constexpr double kDefaultDpi = 96;

} // namespace

LogoPlacement logoFor(std::string_view listText) {
    // Trimmed and upper-cased, so " ktrx logo " matches "KTRX LOGO".
    const std::string t = toUpperAscii(trimBlanks(listText));
    if (t == "NONE") return {};
    for (const Logo& l : kLogos)
        if (t == l.listText) return {std::string(l.file), l.x, l.y};
    // Any other text, a blank one included, falls back to the first entry.
    return {std::string(kLogos[0].file), kLogos[0].x, kLogos[0].y};
}

void ensureLogoPictures(const fs::path& programFolder) {
    for (const Logo& l : kLogos) {
        // Looked up without regard to case, so a user's picture differing only in case counts as
        // present and is kept.
        const fs::path file = resolveNoCase(programFolder / std::string(l.file));
        if (fileExists(file)) continue;
        // 1.9 by 0.7 inches at 96 dots per inch: the name in capitals in a frame.
        QImage img(182, 67, QImage::Format_RGB32);
        img.fill(Qt::white);
        // 3780 dots per metre is about 96 dots per inch.
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        {
            // The painter lives in its own block so that it has finished drawing before the image
            // is written.
            QPainter p(&img);
            p.setPen(QPen(QColor(20, 40, 110), 3));
            // Inset by half of the 3-pixel pen, so that the whole frame stays inside the image.
            p.drawRect(QRectF(1.5, 1.5, img.width() - 3, img.height() - 3));
            QFont f("Arial");
            f.setPixelSize(28);
            f.setBold(true);
            p.setFont(f);
            p.drawText(img.rect(), Qt::AlignCenter, qt::fromUtf8(l.lettering));
        }
        // A folder the user cannot write leaves the logo out, as a missing picture does.
        plot::writeImageFile(img, file);
    }
}

std::optional<QImage> loadPicture(const fs::path& file) {
    const fs::path p = resolveNoCase(file);
    if (!fileExists(p)) return std::nullopt;
    QImage img(qt::fromPath(p));
    // A file Qt cannot decode gives a null image and is treated as missing.
    if (img.isNull()) return std::nullopt;
    return img;
}

std::optional<QImage> clientLogo(const fs::path& programFolder, std::string_view listText) {
    const std::string name = trimBlanks(listText);
    // A text holding '/' is refused as well as a blank one, so only a plain file name is looked up
    // in ClientLogos.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    fs::path folder = resolveNoCase(programFolder / "ClientLogos");
    return loadPicture(folder / name);
}

double pictureWidthInches(const QImage& image) {
    // Dots per metre × 0.0254 gives dots per inch. For example, 3780 gives about 96.01, so a
    // picture 182 pixels wide measures about 1.9 inches.
    const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : kDefaultDpi;
    return image.width() / dpi;
}

double pictureHeightInches(const QImage& image) {
    const double dpi = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : kDefaultDpi;
    return image.height() / dpi;
}

} // namespace vt::plot
