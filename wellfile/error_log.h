#pragma once
// The error log: errorlog.txt in the program folder, appended to and never
// read. Each failure that a routine handles is written as two lines:
//
//   Date=dd mm yy hh:mm:ss Version= 1. 0. 0 Well=<depth-record path>Depth= 1250
//   Routine=<label> linenumber= <n>   Description=<text>
//
// The same description twice in a row is written once.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "wellfile/version.h"

namespace vt::wellfile {

struct ErrorLogContext {
    std::string wellPath; // depth-record path of the open log, "" when none
    double topDepth = 0;  // depth of the top row of the log window
};

class ErrorLog {
public:
    static ErrorLog& instance();

    void setFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::filesystem::path& file() const { return file_; }
    void setVersion(int major, int minor, int revision) {
        major_ = major;
        minor_ = minor;
        revision_ = revision;
    }
    // Asked at each entry, so the log always names the well and depth of the moment.
    void setContextProvider(std::function<ErrorLogContext()> f) { context_ = std::move(f); }
    // Tests fix the clock.
    void setClock(std::function<std::time_t()> f) { clock_ = std::move(f); }
    void resetLastDescription() { last_.clear(); }

    // The two lines of one entry, CR LF ended (what write() appends).
    std::string formatEntry(std::string_view routine, std::int32_t line, std::string_view description) const;
    void write(std::string_view routine, std::int32_t line, std::string_view description);

private:
    ErrorLog() = default;
    std::filesystem::path file_;
    int major_ = kVersionMajor, minor_ = kVersionMinor, revision_ = kVersionRevision;
    std::function<ErrorLogContext()> context_;
    std::function<std::time_t()> clock_;
    std::string last_;
};

// The entry point every handler calls.
void writeErrorLog(std::string_view routine, std::int32_t line, std::string_view description);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
