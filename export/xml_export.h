#pragma once
// The XML export: header facts as comments, lookup tables of the symbol codes,
// one element per depth step with its symbols and texts, and one element per
// chosen curve with its values. Written as UTF-8, streamed, through a
// temporary file.

#include <cstdint>
#include <string>
#include <string_view>

#include "export/export_settings.h"
#include "export/las_writer.h"

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt
namespace vt::exports {

class XmlExport {
public:
    XmlExport(const WellModel& model, const ExportCurveList& curves, bool lowPorosity)
        : model_(model), curves_(curves), lowPorosity_(lowPorosity) {}

    fs::path Well;    // the depth-record file of the log
    fs::path OutFile; // empty: Well.xml in the wellfile's folder

    // Writes the document; returns the bytes written. Throws IoError.
    std::uint64_t createXML(const ExportProgressFn& progress = {});

private:
    const WellModel& model_;
    const ExportCurveList& curves_;
    bool lowPorosity_;
};

namespace xmltext {
// Character data: markup characters escaped, control characters dropped.
std::string escape(std::string_view utf8);
// A text of a depth step: a leading alignment marker (".R", ".L") dropped,
// control characters (line breaks too) dropped, trimmed, escaped.
std::string elementText(std::string_view utf8);
// Comment text: control characters dropped and never "--" or a closing '-'.
std::string comment(std::string_view utf8);
// The name after "VT_" of the root element: blanks, '/' and '\' become '_',
// characters outside ASCII are dropped, anything else not allowed in a name
// becomes '_'.
std::string tagName(std::string_view utf8);
} // namespace xmltext

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
