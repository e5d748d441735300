/*
 * Adapts a Qt printer to PrintDocument. geometryOf reads paper size, printable size and resolution
 * once, for the base constructor. beginPage opens one QPainter and one canvas on the first page
 * and reuses them for every later page, and finish or the destructor ends painting.
 */
#include "plot/system_printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace vt::plot {

PaperGeometry SystemPrinter::geometryOf(QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    PaperGeometry g;
    g.paperWidth = full.width();
    g.paperHeight = full.height();
    g.printableWidth = paint.width();
    g.printableHeight = paint.height();
    g.topOffset = paint.top();
    // The printer's single resolution serves for both axes.
    g.dpiX = printer.resolution();
    g.dpiY = printer.resolution();
    g.colour = printer.colorMode() == QPrinter::Color;
    return g;
}

SystemPrinter::SystemPrinter(QPrinter& printer) : PrintDocument(geometryOf(printer)), printer_(printer) {
    useFreeArial();
}

SystemPrinter::~SystemPrinter() {
    if (painter_ && painter_->isActive()) {
        // When the job has begun but the base class does not report it ended, the job is aborted
        // before the painter closes.
        if (!ended()) printer_.abort();
        painter_->end();
    }
}

Canvas* SystemPrinter::beginPage(bool first) {
    if (first) {
        painter_ = std::make_unique<QPainter>();
        // A failed start only records the error text; the canvas is still made and returned.
        if (!painter_->begin(&printer_)) error_ = "The printer could not be started.";
        canvas_ = std::make_unique<QPainterCanvas>(*painter_, geometry_.dpiX, geometry_.dpiY);
    } else {
        // Later pages reuse the painter and canvas from the first call, so the first call must
        // pass first = true.
        printer_.newPage();
    }
    return canvas_.get();
}

bool SystemPrinter::finish() {
    if (!painter_ || !painter_->isActive()) return false;
    return painter_->end();
}

} // namespace vt::plot
