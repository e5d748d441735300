// A printer of the system as a print document. It lives beside the plot
// dialog because Qt's printers come with its print support, which brings Qt
// Widgets; the print job itself and the PDF documents need only Qt Gui.
#pragma once

#include "plot/print_document.h"

class QPrinter;

namespace vt::plot {

// A printer of the system (CUPS through Qt's print support).
class SystemPrinter final : public PrintDocument {
public:
    explicit SystemPrinter(QPrinter& printer);
    ~SystemPrinter() override;
    bool feedsOutAtEnd() const override { return true; }
    std::string errorText() const override { return error_; }
    static PaperGeometry geometryOf(QPrinter& printer);

private:
    Canvas* beginPage(bool first) override;
    bool finish() override;

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPainterCanvas> canvas_;
    std::string error_;
};

} // namespace vt::plot
