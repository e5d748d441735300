#pragma once
// The SQL script export: one script that drops and re-creates a MySQL/MariaDB
// database named after the well, its code tables, and for the well log and
// each core log four tables with their keys and one row per depth step.

#include <cstdint>
#include <string>
#include <string_view>

#include "export/export_settings.h"
#include "export/las_writer.h"

namespace vt::exports {

class SqlScriptExport {
public:
    SqlScriptExport(const ExportCurveList& curves, bool lowPorosity)
        : curves_(curves), lowPorosity_(lowPorosity) {}

    fs::path Well;    // the depth-record file of the open log (well or core)
    fs::path OutFile; // the script file
    std::string Date; // "dd mmm yyyy" of the comment header; empty: today

    // Writes the script; returns the bytes written. Throws IoError, also for a
    // log whose depth range cannot be stepped through.
    std::uint64_t createScript();

private:
    const ExportCurveList& curves_;
    bool lowPorosity_;
};

namespace sqltext {
// A text of a depth step as a MySQL string literal: a leading alignment
// marker (".R") and control characters (line breaks too) dropped, trimmed,
// then only backslash and apostrophe doubled. The script is UTF-8.
std::string literal(std::string_view stored);
// "VT_" + the well identifier with only letters, digits and '_' kept.
std::string databaseName(std::string_view uwi);
} // namespace sqltext

} // namespace vt::exports

namespace vt {
using namespace vt::exports;
} // namespace vt
