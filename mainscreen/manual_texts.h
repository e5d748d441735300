#pragma once
// The texts of the editor's manual (manual 1, "VT Help") and of the wellfile
// manual (manual 2, "WellFile Help"), and the chapter of the conversion codes
// the PPDM and Geolog exports write, made from the exporters' own tables.

#include <QString>

namespace vt::mainscreen {

// The editor's manual as rich text (HTML subset understood by QTextDocument).
QString editorManualHtml();
// The wellfile manual: what a wellfile is, its logs and files, and the
// commands that make, copy, extend and pass it on.
QString wellfileManualHtml();
// The chapter "Conversion codes of the exports", numbered `chapter`.
QString conversionCodesHtml(int chapter);

// The heading of the editor manual's chapter on the well header; the header
// editor's help opens the manual there.
inline constexpr const char* kHeaderChapter = "The well header editor";
// The heading of the conversion codes chapter.
inline constexpr const char* kConversionCodesChapter = "Conversion codes of the exports";

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
