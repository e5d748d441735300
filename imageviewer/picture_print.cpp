/*
 * Places the picture in a fixed box measured in inches. printedPictureRect turns the box into
 * device pixels using the device's dots per inch. paintPrintedPicture draws into that rectangle
 * with smooth scaling. printPicture opens a painter on the printer, paints once and ends it, which
 * gives a single page.
 */
#include "imageviewer/picture_print.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vt::imageviewer {

namespace {
constexpr double kMarginInches = 0.25, kBoxWidthInches = 6.0, kBoxHeightInches = 4.0;
}

QRectF printedPictureRect(QSize picture, double dpiX, double dpiY) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    // A tall sample printed into the wide box would be squeezed; it keeps its shape.
    const double k = std::min(kBoxWidthInches / picture.width(), kBoxHeightInches / picture.height());
    // Worked example: a 3000x2000 picture gives k = min(6/3000, 4/2000) = 0.002, so it fills 6x4
    // inches. At 600 dpi that is the rectangle (150, 150, 3600, 2400). A 1000x2000 picture gets
    // 2x4 inches.
    return QRectF(kMarginInches * dpiX, kMarginInches * dpiY, picture.width() * k * dpiX,
                  picture.height() * k * dpiY);
}

void paintPrintedPicture(QPainter& painter, const QImage& picture, double dpiX, double dpiY) {
    const QRectF target = printedPictureRect(picture.size(), dpiX, dpiY);
    if (target.isEmpty()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture);
}

bool printPicture(QPrinter& printer, const QImage& picture) {
    if (picture.isNull()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintPrintedPicture(painter, picture, printer.logicalDpiX(), printer.logicalDpiY());
    return painter.end();
}

} // namespace vt::imageviewer
