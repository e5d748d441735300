#pragma once
// The viewer manual (manual 3): its text, written for this program, and the
// PDF made from it with Qt's own text layout and PDF writer. The manual window
// shows the PDF; it is made in the program folder's manual folder the first
// time it is needed and missing.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>

namespace vt {

// The manual as rich text (HTML subset understood by QTextDocument).
QString viewerManualHtml();

// The manual as a PDF document.
QByteArray viewerManualPdf();
// Writes the manual as a PDF file (replaced whole); false (and *error) when
// the file cannot be written.
bool writeViewerManualPdf(const std::filesystem::path& file, std::string* error = nullptr);

// The file of manual `which` (1, 2 or 3) in the program folder's manual
// folder. Manual 3, the viewer manual, is made there when missing.
std::filesystem::path manualFile(const std::filesystem::path& programFolder, int which);
std::filesystem::path ensureManual(const std::filesystem::path& programFolder, int which);

} // namespace vt
