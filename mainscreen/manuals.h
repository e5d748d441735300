#pragma once
// The manuals, written for this program: the editor's (manual 1), the
// wellfile's (manual 2) and the viewer's (manual 3), as PDF files made from
// their text with Qt's own text layout and PDF writer. The manual window shows
// the PDF; it is made in the program folder's manual folder when it is needed
// and missing or made from an older text.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>

namespace vt::mainscreen {

// The manual as rich text (HTML subset understood by QTextDocument).
QString viewerManualHtml();

// The text of manual `which` (1, 2 or 3); empty for any other number.
QString manualHtml(int which);

// The manual as a PDF document.
QByteArray viewerManualPdf();
QByteArray manualPdf(int which);
// Writes the manual as a PDF file (replaced whole); false (and *error) when
// the file cannot be written.
bool writeViewerManualPdf(const std::filesystem::path& file, std::string* error = nullptr);
bool writeManualPdf(int which, const std::filesystem::path& file, std::string* error = nullptr);

// The file of manual `which` (1, 2 or 3) in the program folder's manual
// folder, made there when missing or made from an older text (a stamp file
// beside it names the text it was made from).
std::filesystem::path manualFile(const std::filesystem::path& programFolder, int which);
std::filesystem::path ensureManual(const std::filesystem::path& programFolder, int which);

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
