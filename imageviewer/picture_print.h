#pragma once
// "Print Picture": the whole picture at full resolution a quarter inch from
// the printable corner of the page, inside a box 6 inches wide and 4 high,
// its proportions kept, one page.

#include <QRectF>
#include <QSize>

class QImage;
class QPainter;
class QPrinter;

namespace vt::imageviewer {

// Where the picture lands, in device pixels of a device with those dots per inch.
QRectF printedPictureRect(QSize picture, double dpiX, double dpiY);
void paintPrintedPicture(QPainter& painter, const QImage& picture, double dpiX, double dpiY);
// Prints one page; false when the printer cannot be started.
bool printPicture(QPrinter& printer, const QImage& picture);

} // namespace vt::imageviewer
