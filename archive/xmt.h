#pragma once
// XMT transmission: a depth interval of one well carried from one
// installation to another (the rig to the office) in one protected archive.
//
// Members, all in the archive's root, N being the depth-record file's name
// (A-12.well):
//   N.hdr.xmt        8 bytes: from depth (single, offset 0), to depth (single, offset 4)
//   N.xmt            the interval's depth records, 58 bytes each, from the from depth down
//   N.ltxt.xmt       lithology texts (528 bytes each), N.etxt.xmt engineering texts (92),
//   N.extxt.xmt      extra texts (268), N.CBitmap.xmt camera picture records (82); all
//                    numbered from 1 in the order the depth records refer to them
//   <picture>.xmt    a copy of each camera picture
//   N<ext>.xmt       each displayed curve: 10 samples per depth step of the interval
//   N.SPL1.xmt       the sample list, when there is one
//   <date>.hub.AM.xls.XMT / .PM.  a hub report, when one is attached
// The interval covers the depths from, from + D, ... up to to + D/2; the
// receiver places them with its own start depth and depth step.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/zip_archive.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::archive {

namespace fs = std::filesystem;

// Number of depth steps an interval covers on a grid of step D.
std::int64_t xmtStepCount(double from, double to, double step);

// The depths typed into "From:" and "to:", rounded to two decimals, when they
// make an interval of the log (S <= from < E, S < to <= E, from < to).
struct XmtInterval {
    double from = 0;
    double to = 0;
};
std::optional<XmtInterval> xmtSendInterval(const WellModel& m, std::string_view fromText,
                                           std::string_view toText);

// A file sent along under a member name of its own (a hub report).
struct XmtAttachment {
    std::string member;
    fs::path file;
};

// The hub report of a day: "MM-DD-YYYY.hub.AM.xls" (the three boxes trimmed),
// kept in the wellfile's Records folder and sent as that name + ".XMT".
std::string hubReportName(std::string_view month, std::string_view day, std::string_view year, bool pm);
fs::path hubReportFile(const WellModel& m, const std::string& reportName);
XmtAttachment hubReportAttachment(const WellModel& m, const std::string& reportName);

struct XmtResult {
    bool ok = false;
    std::string message; // what failed, for the user ("" when ok or cancelled)
    bool cancelled = false;
};

// Writes the members of the interval into a fresh folder and packs them into
// `archive`, always a new archive written whole before it takes the name.
XmtResult sendXmt(const WellModel& m, const fs::path& programFolder, const XmtInterval& interval,
                  const fs::path& archive, const std::string& password,
                  const std::vector<XmtAttachment>& attachments = {}, const ArchiveProgress& progress = {});

// What a receive brought besides the interval: hub reports and the sample list.
struct XmtReceived {
    struct Text {
        std::string name;
        std::string text; // as received (Windows-1252 bytes)
    };
    std::vector<Text> printable;             // AM reports, PM reports, then the sample list
    std::vector<XmtAttachment> spreadsheets; // hub reports to keep in the Records folder
};

// Unpacks `archive` into a fresh folder, checks every member against the open
// log (sizes against its depth step, record numbers, picture names, the
// interval against its depth range) and only then replaces the interval: the
// text and picture records the old interval used are freed, the received ones
// stored in free records, the pictures copied into Bitmaps, the curves written.
// Any failure leaves every file of the wellfile as it was.
XmtResult receiveXmt(const WellModel& m, const fs::path& programFolder, const fs::path& archive,
                     const std::string& password, XmtReceived* received = nullptr,
                     const ArchiveProgress& progress = {});

// Copies received hub spreadsheets into the wellfile's Records folder; either
// way the received copies are removed afterwards.
void keepHubReports(const WellModel& m, const std::vector<XmtAttachment>& spreadsheets, MessageSink& sink);
void discardHubReports(const std::vector<XmtAttachment>& spreadsheets);

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
