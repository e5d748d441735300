/*
 * Turns handled failures into error-log entries through one process-wide ErrorLog: write() skips a
 * description that matches the previous one once trimmed, then formats two CR LF lines with
 * formatEntry() and appends them to the set file in CP1252. Version, context provider and clock
 * are set beforehand; with no file set, descriptions are still remembered for the repeat check.
 */
#include "wellfile/error_log.h"

#include <cstdio>
#include <fstream>

#include "wellfile/cp1252.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {

ErrorLog& ErrorLog::instance() {
    static ErrorLog log;
    return log;
}

std::string ErrorLog::formatEntry(std::string_view routine, std::int32_t line,
                                  std::string_view description) const {
    // A set clock wins, so tests get fixed stamps; tm_mon counts from 0 and tm_year from 1900,
    // hence the + 1 and the % 100 below.
    std::time_t now = clock_ ? clock_() : std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const std::string date = zeroPadded(tm.tm_mday, 2) + " " + zeroPadded(tm.tm_mon + 1, 2) + " " +
                             zeroPadded(tm.tm_year % 100, 2) + " " + zeroPadded(tm.tm_hour, 2) + ":" +
                             zeroPadded(tm.tm_min, 2) + ":" + zeroPadded(tm.tm_sec, 2);
    // Without a provider the entry names an empty path and depth 0.
    ErrorLogContext ctx = context_ ? context_() : ErrorLogContext{};
    std::string out;
    out += "Date=";
    out += date;
    out += " Version=" + freeNumber(major_) + "." + freeNumber(minor_) + "." + freeNumber(revision_);
    out += " Well=" + ctx.wellPath + "Depth=" + freeNumber(ctx.topDepth);
    out += "\r\n";
    out += "Routine=";
    out += routine;
    out += " linenumber=" + freeNumber(line, 10) + " " + "  Description=";
    out += description;
    out += "\r\n";
    return out;
}

void ErrorLog::write(std::string_view routine, std::int32_t line, std::string_view description) {
    std::string trimmed = trimBlanks(description);
    if (trimmed == last_) return;
    last_ = trimmed;
    if (file_.empty()) return;
    // A log that cannot be written loses the entry; the failing operation still
    // ends at its exit point and the program goes on.
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    if (!out) return;
    out << utf8ToCp1252(formatEntry(routine, line, description));
}

void writeErrorLog(std::string_view routine, std::int32_t line, std::string_view description) {
    ErrorLog::instance().write(routine, line, description);
}

} // namespace vt::wellfile
