/*
 * Sends and receives a depth interval of the open wellfile as a password-protected archive.
 * Sending reads the interval's depth records and copies every text and camera-picture record they
 * refer to into separate members, renumbered from 1. It then adds the displayed curves, the sample
 * list and the attachments, and zips the flat folder. Receiving unpacks into a fresh folder and
 * checks each member against this log. It then plans in memory: the records the old interval used
 * are freed, the received ones take free records of the well's pools, and all writes go to the
 * journal as one Change under the well lock.
 */
#include "archive/xmt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "wellfile/atomic_file.h"
#include "wellfile/change.h"
#include "wellfile/cp1252.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_copy.h"
#include "wellfile/file_io.h"
#include "wellfile/file_limits.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/well_lock.h"

namespace vt::archive {
namespace {

constexpr const char* kSendLabel = "XMT.Send";
constexpr const char* kReceiveLabel = "XMT.Receive";
constexpr std::size_t kPictureRecord = CameraPictureRecord::kSize;
// A depth record refers to its camera picture by one byte.
constexpr std::int64_t kMaxPicture = 255;
// Printed reports are read whole; anything larger is no report.
constexpr std::uint64_t kMaxPrintable = 4u << 20;

std::string depthRecordName(const WellModel& m) {
    return m.paths.depthRecord.filename().string();
}

const TextKindInfo& info(TextKind k) {
    return textKindInfo(k);
}

// The records of a pool file held in memory while an interval is planned.
struct Pool {
    fs::path file;
    // This is the number of bytes per record; every entry of records has this size.
    std::size_t length = 0;
    std::vector<std::vector<std::uint8_t>> records; // record r at index r - 1
    // These are the records set or put since load; only they become writes in applyInterval.
    std::set<std::int64_t> changed;
    std::int64_t searchFrom = 1; // nothing below it is free while records are only taken

    // The whole file is read at once and split into records; a file with no records gives an empty
    // pool.
    static Pool load(const fs::path& file, std::size_t length) {
        Pool p;
        p.file = file;
        p.length = length;
        const std::int64_t count = recordCount(file, length);
        std::vector<std::uint8_t> bytes;
        if (count > 0) bytes = readAt(file, 0, std::size_t(count) * length);
        for (std::int64_t r = 0; r < count; ++r)
            p.records.emplace_back(bytes.begin() + std::ptrdiff_t(r * std::int64_t(length)),
                                   bytes.begin() + std::ptrdiff_t((r + 1) * std::int64_t(length)));
        return p;
    }
    std::int64_t count() const { return std::int64_t(records.size()); }
    // Records are numbered from 1, as depth records refer to them, so at(0) is out of range.
    std::vector<std::uint8_t>& at(std::int64_t r) { return records[std::size_t(r - 1)]; }
    void setFlag(std::int64_t r, std::int16_t v) {
        putInt16(at(r), 0, v);
        changed.insert(r);
    }
    // The first record `isFree` accepts, or the record after the last.
    template <class Free> std::int64_t take(Free isFree) {
        // The search resumes after the last record taken, so successive calls never hand out the
        // same record twice. When no record is free, a zeroed record is appended; it exists only
        // in memory until applyInterval writes it.
        for (std::int64_t r = searchFrom; r <= count(); ++r)
            if (isFree(at(r))) {
                searchFrom = r + 1;
                return r;
            }
        records.emplace_back(length, 0);
        searchFrom = count() + 1;
        return count();
    }
    void put(std::int64_t r, const std::vector<std::uint8_t>& rec) {
        at(r) = rec;
        // put marks the record as taken by writing -1 to its first 16-bit field; freeing writes 0
        // there.
        putInt16(at(r), 0, -1);
        changed.insert(r);
    }
};

bool textFree(TextKind kind, const std::vector<std::uint8_t>& raw) {
    // Whether a text record is free follows TextRecord's rule for its kind.
    TextRecord t(kind);
    t.raw = raw;
    return t.isFree();
}

// A write of `after` over what the file holds there now (a missing file holds nothing).
void planWrite(Change& c, Target target, std::int64_t record, const fs::path& file, std::uint64_t offset,
               std::vector<std::uint8_t> after) {
    // The bytes there now are the write's before image; a missing file counts as zeros.
    auto before =
        fileExists(file) ? readAt(file, offset, after.size()) : std::vector<std::uint8_t>(after.size(), 0);
    // Only a write that blockWrite returns is added to the change.
    if (auto w = blockWrite(target, record, file, offset, std::move(before), std::move(after)))
        c.writes.push_back(std::move(*w));
}

// The members of an unpacked archive, found without regard to case.
class Members {
public:
    explicit Members(const fs::path& folder) {
        std::error_code ec;
        // Only regular files directly in the folder are listed, so symbolic links and subfolders
        // are left out. Two names that are equal in upper case keep one entry.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->symlink_status(ec).type() == fs::file_type::regular)
                byName_[toUpperAscii(it->path().filename().string())] = it->path();
    }
    std::optional<fs::path> find(const std::string& name) const {
        auto it = byName_.find(toUpperAscii(name));
        if (it == byName_.end()) return std::nullopt;
        return it->second;
    }
    // Patterns are matched against the file's own name, not against the upper-case key.
    std::vector<fs::path> matching(std::string_view pattern) const {
        std::vector<fs::path> out;
        for (const auto& [upper, path] : byName_)
            if (matchesPattern(path.filename().string(), pattern)) out.push_back(path);
        return out;
    }

private:
    std::map<std::string, fs::path> byName_;
};

fs::path picturesFolder(const WellModel& m) {
    return resolveNoCase(m.paths.depthRecord.parent_path() / "Bitmaps");
}

XmtResult failed(std::string message) {
    XmtResult r;
    r.message = std::move(message);
    return r;
}

std::string receiveProblem(const std::string& what) {
    return "Sorry, there was a problem receiving the XMT file: " + what;
}

// The members are named after the well: a name the receiving end would
// read differently is refused here, not discovered there.
std::optional<std::string> refuseWellName(const std::string& N) {
    // A name that is not UTF-8 is shown converted from cp1252 in the message, so the user can read
    // it.
    if (!isUtf8(N))
        return "The well \"" + cp1252ToUtf8(N) +
               "\" cannot be sent: its name is not UTF-8 text, which the "
               "receiving end would read differently. Please Save As under a plain name and send that copy.";
    // N is refused when safeMemberName gives no name, or gives one holding a folder separator.
    if (auto plain = safeMemberName(N); !plain || plain->find('/') != std::string::npos)
        return "The well \"" + N +
               "\" cannot be sent: its name holds '\\', '/', ':' or a control character, "
               "which the receiving end would read as a folder or refuse. Please Save As under a plain name "
               "and send that copy.";
    return std::nullopt;
}

// The interval's depth records with their texts and pictures renumbered from 1.
struct OutgoingInterval {
    // Where the texts and pictures are read from.
    fs::path ltxt, etxt, extxt, cbitmap, bitmaps;
    std::vector<DepthRecord> records;
    std::vector<std::uint8_t> lith, eng, extra, pics;
    // These count the records copied so far; the next record copied gets its count plus one.
    std::int64_t nLith = 0, nEng = 0, nExtra = 0, nPics = 0;
    // The map is keyed by member name, so each picture file travels once.
    std::map<std::string, fs::path> pictures; // member name -> source
    // The set records every member name taken, in upper case, so no member overwrites another.
    std::set<std::string> memberNames;        // taken, in upper case
};

// Copies the texts record `rec` refers to into the interval's members.
void packTexts(DepthRecord& rec, OutgoingInterval& out) {
    // Each reference copies its text, so two depth records that share a text get two copies.
    // Example: lithology texts 7 and 3 on successive records become 1 and 2.
    if (rec.lithoText() > 0) {
        const auto t = readTextRecord(out.ltxt, TextKind::Lithology, rec.lithoText());
        out.lith.insert(out.lith.end(), t.raw.begin(), t.raw.end());
        rec.setLithoText(std::int16_t(++out.nLith));
    }
    for (int slot = 1; slot <= 4; ++slot)
        if (rec.engText(slot) > 0) {
            const auto t = readTextRecord(out.etxt, TextKind::Engineering, rec.engText(slot));
            out.eng.insert(out.eng.end(), t.raw.begin(), t.raw.end());
            rec.setEngText(slot, std::int16_t(++out.nEng));
        }
    if (rec.extraText() > 0) {
        const auto t = readTextRecord(out.extxt, TextKind::Extra, rec.extraText());
        out.extra.insert(out.extra.end(), t.raw.begin(), t.raw.end());
        rec.setExtraText(std::int16_t(++out.nExtra));
    }
}

// Copies the camera picture record `rec` refers to, and names its picture
// file for sending; a failure message when the interval cannot carry it.
std::optional<std::string> packPicture(DepthRecord& rec, double depth, OutgoingInterval& out) {
    // The count rises before the check, so the 256th picture refuses the whole interval.
    if (++out.nPics > kMaxPicture)
        return "The interval holds more than 255 camera pictures; a transfer carries at most 255. "
               "Please send a shorter interval.";
    const auto p = readCameraRecord(out.cbitmap, rec.cameraPicture());
    out.pics.insert(out.pics.end(), p.raw.begin(), p.raw.end());
    rec.setCameraPicture(std::uint8_t(out.nPics));
    const std::string name = cleanText(p.fileName());
    // A record with no file name is carried without a picture file.
    if (name.empty()) return std::nullopt;
    if (!isPlainName(name))
        return "The picture \"" + name + "\" at depth " + shortestNumber(depth) +
               " is not a plain file name; please correct it before sending.";
    const fs::path source = resolveNoCase(out.bitmaps / name);
    const std::string member = toUpperAscii(name + ".xmt");
    // A picture file missing from Bitmaps is left out, while its record is still carried. A name
    // already taken, case aside, is sent once.
    if (fileExists(source) && !out.memberNames.count(member)) {
        out.memberNames.insert(member);
        out.pictures[name + ".xmt"] = source;
    }
    return std::nullopt;
}

// Reads the interval's depth records and everything they refer to; a
// failure message when the interval cannot be sent.
std::optional<std::string> packInterval(const WellModel& m, const std::string& N, const XmtInterval& interval,
                                        std::int64_t first, std::int64_t count, OutgoingInterval& out) {
    // The well's own member names are taken first, so no curve, picture or attachment can use one
    // of them.
    for (const char* ext : {".hdr.xmt", ".xmt", ".ltxt.xmt", ".etxt.xmt", ".extxt.xmt", ".CBitmap.xmt"})
        out.memberNames.insert(toUpperAscii(N + ext));
    out.ltxt = m.file(info(TextKind::Lithology).extension);
    out.etxt = m.file(info(TextKind::Engineering).extension);
    out.extxt = m.file(info(TextKind::Extra).extension);
    out.cbitmap = m.file(".CBitmap");
    out.bitmaps = picturesFolder(m);
    // Index `first` is the record the interval starts at; the records read here are modified in
    // place by the renumbering below.
    out.records = readDepthRecords(m.paths.depthRecord, first, std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        DepthRecord& rec = out.records[std::size_t(i)];
        packTexts(rec, out);
        // The depth in a refusal message is the interval's start plus i steps.
        if (rec.cameraPicture() != 0)
            if (auto refused = packPicture(rec, interval.from + double(i) * m.step, out)) return refused;
    }
    return std::nullopt;
}

void writeIntervalMembers(const fs::path& folder, const std::string& N, const XmtInterval& interval,
                          const OutgoingInterval& out) {
    // The header member holds the interval's two ends as 4-byte singles, 8 bytes in all; the
    // receiver refuses any other size.
    std::vector<std::uint8_t> header(8);
    putSingle(header, 0, float(interval.from));
    putSingle(header, 4, float(interval.to));
    std::vector<std::uint8_t> depth;
    depth.reserve(out.records.size() * DepthRecord::kSize);
    // The renumbered depth records are written back to back, in interval order.
    for (const auto& rec : out.records)
        depth.insert(depth.end(), rec.raw.begin(), rec.raw.end());
    writeWholeFile(folder / (N + ".hdr.xmt"), header);
    writeWholeFile(folder / (N + ".xmt"), depth);
    writeWholeFile(folder / (N + ".ltxt.xmt"), out.lith);
    writeWholeFile(folder / (N + ".etxt.xmt"), out.eng);
    writeWholeFile(folder / (N + ".extxt.xmt"), out.extra);
    writeWholeFile(folder / (N + ".CBitmap.xmt"), out.pics);
    for (const auto& [member, source] : out.pictures)
        copyWholeFile(source, folder / member);
}

// The displayed curves of the interval.
void writeCurveMembers(const WellModel& m, const fs::path& folder, const std::string& N, std::int64_t first,
                       std::int64_t count, std::set<std::string>& memberNames) {
    // Only curves that are in the catalogue and displayed are sent.
    for (const auto& entry : m.curves.logList.curves()) {
        const int idx = catalogueIndex(entry.extension);
        if (idx < 0 || !m.curves.property(idx).displayed()) continue;
        const std::string ext = curveCatalogue()[std::size_t(idx)];
        const fs::path file = m.file(ext);
        const std::string member = N + ext + ".xmt";
        // A curve without a file, or whose member name is already taken, is skipped.
        if (!fileExists(file) || memberNames.count(toUpperAscii(member))) continue;
        memberNames.insert(toUpperAscii(member));
        // Curve samples are read 10 per depth record, so record `first` starts at sample 10 *
        // first.
        writeWholeFile(folder / member,
                       encodeSamples(readSamples(file, 10 * first, std::size_t(count) * 10)));
    }
}

// The sample list and the files the user attached.
void writeExtraMembers(const WellModel& m, const fs::path& folder, const std::string& N,
                       const std::vector<XmtAttachment>& attachments, std::set<std::string>& memberNames) {
    // The sample list goes in as N.SPL1.xmt when the well has one.
    if (fs::path spl1 = m.file(".SPL1"); fileExists(spl1)) copyWholeFile(spl1, folder / (N + ".SPL1.xmt"));
    for (const auto& a : attachments) {
        // An attachment whose member name is not plain, or is already taken, is skipped without a
        // message.
        if (!isPlainName(a.member) || memberNames.count(toUpperAscii(a.member))) continue;
        memberNames.insert(toUpperAscii(a.member));
        copyWholeFile(a.file, folder / a.member);
    }
}

} // namespace

std::int64_t xmtStepCount(double from, double to, double step) {
    // A step that is not positive, a NaN, or `to` below `from` gives no records. The 0.5 rounds to
    // the nearest step, 1e-9 absorbs float error, and both ends count. Example: 100 to 101 at step
    // 0.1 gives floor(10 + 0.5) + 1 = 11.
    if (!(step > 0) || !(to >= from)) return 0;
    return clampToIndex(std::floor((to - from) / step + 0.5 + 1e-9)) + 1;
}

std::optional<XmtInterval> xmtSendInterval(const WellModel& m, std::string_view fromText,
                                           std::string_view toText) {
    // Each end is the number at the start of its text, rounded to hundredths. Both ends must lie
    // in the log's range with from strictly below to; otherwise nothing is returned.
    const double from = roundHundredths(readLeadingNumber(fromText));
    const double to = roundHundredths(readLeadingNumber(toText));
    const double S = m.start(), E = m.stop();
    if (!(S <= from && from < E && S < to && to <= E && from < to)) return std::nullopt;
    return XmtInterval{from, to};
}

std::string hubReportName(std::string_view month, std::string_view day, std::string_view year, bool pm) {
    // Month, day and year are trimmed and joined with '-', then .hub.AM.xls or .hub.PM.xls is
    // appended.
    return trimBlanks(month) + "-" + trimBlanks(day) + "-" + trimBlanks(year) +
           (pm ? ".hub.PM.xls" : ".hub.AM.xls");
}

fs::path hubReportFile(const WellModel& m, const std::string& reportName) {
    const fs::path records = resolveNoCase(m.paths.depthRecord.parent_path() / "Records");
    const fs::path file = resolveNoCase(records / reportName);
    // The report maker writes the day's report as .xlsx; one made elsewhere as .xls wins.
    if (!fileExists(file) && endsWithNoCase(reportName, ".xls"))
        if (const fs::path x = resolveNoCase(records / (reportName + "x")); fileExists(x)) return x;
    // In every other case the path is returned as given, whether or not the file exists.
    return file;
}

XmtAttachment hubReportAttachment(const WellModel& m, const std::string& reportName) {
    // The member keeps the report's own extension, so the office opens it as what it is.
    const fs::path file = hubReportFile(m, reportName);
    // The member name is the report file's own name with ".XMT" appended.
    return {file.filename().string() + ".XMT", file};
}

// ---- Sending ---------------------------------------------------------------

XmtResult sendXmt(const WellModel& m, const fs::path& programFolder, const XmtInterval& interval,
                  const fs::path& archive, const std::string& password,
                  const std::vector<XmtAttachment>& attachments, const ArchiveProgress& progress) {
    if (!m.isOpen()) return failed("No wellfile is open.");
    // N is the depth-record file's name, and every member is named after it.
    const std::string N = depthRecordName(m);
    if (auto refused = refuseWellName(N)) return failed(*refused);
    const std::int64_t count = xmtStepCount(interval.from, interval.to, m.step);
    const std::int64_t first = recordIndexOf(interval.from, m.start(), m.step);
    // first < 0 means the interval starts above the log.
    if (count <= 0 || first < 0) return failed("Please select a valid depth range.");

    fs::path folder;
    XmtResult r;
    try {
        std::error_code ec;
        fs::create_directories(programFolder / "send", ec);
        // Leftovers of earlier sends are cleared before a new unique work folder is made.
        removeLeftovers(programFolder / "send");
        folder = makeUniqueFolder(programFolder / "send", "xmt");

        OutgoingInterval out;
        // A refused interval leaves nothing behind: the work folder is removed before the message
        // is returned.
        if (auto refused = packInterval(m, N, interval, first, count, out)) {
            removeTree(folder);
            return failed(*refused);
        }
        writeIntervalMembers(folder, N, interval, out);
        writeCurveMembers(m, folder, N, first, count, out.memberNames);
        writeExtraMembers(m, folder, N, attachments, out.memberNames);

        ArchiveContents contents;
        // The folder is flat, so only its top level is archived.
        contents.recursive = false;
        const ArchiveStatus s = makeArchive(folder, archive, password, contents, progress);
        // The work folder is removed whatever the archive's status, and `folder` is cleared once
        // it is gone.
        removeTree(folder);
        folder.clear();
        // A cancelled send returns with ok false and no message.
        if (s.error == ArchiveError::Cancelled) {
            r.cancelled = true;
            return r;
        }
        if (!s.ok()) {
            writeErrorLog(kSendLabel, 6, s.message());
            return failed("Sorry, there was a problem creating XMT file. " + s.message());
        }
    } catch (const std::exception& e) {
        // Any exception while packing or writing ends here: the work folder is removed and the
        // error is logged.
        removeTree(folder);
        writeErrorLog(kSendLabel, 3, e.what());
        return failed(std::string("Sorry, there was a problem creating XMT file. ") + e.what());
    }
    r.ok = true;
    return r;
}

// ---- Receiving -------------------------------------------------------------

namespace {

// What a failed step returns; nothing when the receive goes on.
using Stop = std::optional<XmtResult>;

XmtResult cancelled() {
    XmtResult r;
    r.cancelled = true;
    return r;
}

// Record r (from 1) of a member made of records of `length` bytes.
std::vector<std::uint8_t> memberRecord(const std::vector<std::uint8_t>& bytes, std::size_t length,
                                       std::int64_t r) {
    // Record r spans bytes (r-1)*length up to r*length; callers check r against the member's
    // record count first.
    return std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t((r - 1) * std::int64_t(length)),
                                     bytes.begin() + std::ptrdiff_t(r * std::int64_t(length)));
}

// The interval received, read from the unpacked members and checked against this log.
struct Incoming {
    double from = 0, to = 0;
    // first is this log's index of the interval's first depth record, and count is the number of
    // records in the interval.
    std::int64_t first = 0, count = 0;
    std::vector<DepthRecord> records;
    std::vector<std::uint8_t> lith, eng, extra, pics;
    std::vector<std::pair<fs::path, fs::path>> curves; // member, curve file
};

// The pools of this log's text and picture records, planned in memory.
struct Pools {
    Pool lith, eng, extra, pic;
};

// Member names are not encrypted: an archive of another well is told as
// such before any password is tried.
Stop refuseOtherWell(const fs::path& archive, const std::string& N) {
    // The listing needs no password. When it cannot be read, the receive goes on to unpack.
    std::vector<std::string> names;
    const ArchiveStatus listed = listArchive(archive, names);
    const std::string header = toUpperAscii(N + ".hdr.xmt");
    // The header member is looked for without regard to case.
    if (listed.ok() && std::none_of(names.begin(), names.end(),
                                    [&](const std::string& n) { return toUpperAscii(n) == header; }))
        return failed(N + ".hdr.xmt" + " file not found.");
    return std::nullopt;
}

Stop unpack(const fs::path& archive, const fs::path& folder, const std::string& password,
            const std::string& N, const ArchiveProgress& progress) {
    ExtractOptions options;
    // With flat set, the members are unpacked into the one folder, and only the given password is
    // tried.
    options.flat = true;
    options.passwords = {password};
    // The well's own members are no larger than a file of a well; pictures
    // and hub reports get the picture cap.
    options.sizeLimit = [&](const std::string& name) {
        // Example: "A-12.xmt" starts with "A-12." and gets the well cap; "core.jpg.xmt" gets the
        // picture cap.
        return startsWithNoCase(name, N + ".") ? kMaxWellFileBytes : kMaxPictureBytes;
    };
    ArchiveProgress unpacking;
    // Unpacking fills 0 to 0.7 of the notice (0.5 shows as 0.35); planning later reports 0.75.
    if (progress) unpacking = [&](double d) { return progress(0.7 * d); };
    const ArchiveStatus unpacked = extractArchive(archive, folder, options, unpacking);
    if (unpacked.error == ArchiveError::Cancelled) return cancelled();
    if (!unpacked.ok()) {
        writeErrorLog(kReceiveLabel, 2, unpacked.message());
        return failed("Sorry, there was a problem extracting the XMT file. " + unpacked.message());
    }
    return std::nullopt;
}

Stop readInterval(const WellModel& m, const Members& members, const std::string& N, Incoming& in) {
    const double S = m.start(), E = m.stop();
    const auto headerFile = members.find(N + ".hdr.xmt");
    if (!headerFile) return failed(N + ".hdr.xmt" + " file not found.");
    // The size is checked before the header member is read.
    if (fileSize(*headerFile).value_or(0) != 8)
        return failed(receiveProblem(N + ".hdr.xmt is not 8 bytes long."));
    const auto header = readAll(*headerFile);
    const double from = getSingle(header, 0), to = getSingle(header, 4);
    // Non-finite ends, and an empty or reversed interval, are refused before they reach any
    // arithmetic.
    if (!std::isfinite(from) || !std::isfinite(to) || !(from < to))
        return failed(receiveProblem(N + ".hdr.xmt holds no depth interval."));
    // The interval must lie inside this log; the message names the range the user must make.
    if (!(S <= from && from < E && S < to && to <= E))
        return failed("Please extend database down to " + freeNumber(to) + " or \r\ncreate a well from " +
                      freeNumber(from) + " to " + freeNumber(to));
    // These members are required; the picture member and the curves are optional.
    for (const char* ext : {".xmt", ".ltxt.xmt", ".etxt.xmt", ".extxt.xmt"})
        if (!members.find(N + ext)) return failed(N + ext + " File not found.");
    in.from = from;
    in.to = to;
    // count and first are worked out at this log's step; a sender at another step gives a depth
    // member of another size, which readDepthMember refuses.
    in.count = xmtStepCount(from, to, m.step);
    in.first = recordIndexOf(from, S, m.step);
    return std::nullopt;
}

// Sizes are checked before a member is read, so memory stays within what the interval needs.
Stop readDepthMember(const WellModel& m, const Members& members, const std::string& N, Incoming& in) {
    const std::uint64_t depthSize = fileSize(*members.find(N + ".xmt")).value_or(0);
    // The member must hold exactly count depth records. Example: an 11-record interval needs 11 ×
    // DepthRecord::kSize bytes.
    if (depthSize != std::uint64_t(in.count) * DepthRecord::kSize)
        return failed(receiveProblem(N + ".xmt holds " + integerText(std::int64_t(depthSize)) +
                                     " bytes, not the " + integerText(in.count) +
                                     " depth records of the interval at this log's depth step of " +
                                     shortestNumber(m.step) + "."));
    // This log's depth-record file must hold every record the interval will replace.
    if (m.recordCount() < in.first + in.count)
        return failed(receiveProblem("the wellfile's depth-record file is shorter than its depth range."));
    const auto depthBytes = readAll(*members.find(N + ".xmt"));
    in.records.resize(static_cast<std::size_t>(in.count));
    for (std::int64_t i = 0; i < in.count; ++i)
        std::copy_n(depthBytes.begin() + std::ptrdiff_t(i * 58), 58, in.records[std::size_t(i)].raw.begin());
    return std::nullopt;
}

Stop readRecordMembers(const Members& members, const std::string& N, Incoming& in) {
    std::string tooMany;
    auto loadMember = [&](const std::string& name, std::size_t length,
                          std::vector<std::uint8_t>& out) -> bool {
        auto p = members.find(name);
        // A missing optional member leaves its buffer empty and is accepted.
        if (!p) return true;
        // The size cap is checked before reading, so an oversized member is never loaded.
        if (fileSize(*p).value_or(0) > std::uint64_t(kMaxPointedRecords) * length) {
            tooMany = name;
            return false;
        }
        out = readAll(*p);
        // A member is refused unless its size is a whole number of records.
        return out.size() % length == 0;
    };
    // The first failing member stops the loading; tooMany decides which message the user gets.
    if (!loadMember(N + ".ltxt.xmt", info(TextKind::Lithology).recordLength, in.lith) ||
        !loadMember(N + ".etxt.xmt", info(TextKind::Engineering).recordLength, in.eng) ||
        !loadMember(N + ".extxt.xmt", info(TextKind::Extra).recordLength, in.extra) ||
        !loadMember(N + ".CBitmap.xmt", kPictureRecord, in.pics)) {
        if (!tooMany.empty())
            return failed(receiveProblem(tooMany + " holds more records than a depth record can refer to (" +
                                         integerText(kMaxPointedRecords) + ")."));
        return failed(receiveProblem("a text or picture member is not made of whole records."));
    }
    return std::nullopt;
}

// Every depth record refers only to texts and pictures the file carries, and
// every picture has a plain file name.
Stop checkReferences(const Incoming& in, double step) {
    const std::int64_t nLith = std::int64_t(in.lith.size() / info(TextKind::Lithology).recordLength);
    const std::int64_t nEng = std::int64_t(in.eng.size() / info(TextKind::Engineering).recordLength);
    const std::int64_t nExtra = std::int64_t(in.extra.size() / info(TextKind::Extra).recordLength);
    const std::int64_t nPics = std::int64_t(in.pics.size() / kPictureRecord);
    for (std::int64_t i = 0; i < in.count; ++i) {
        const DepthRecord& rec = in.records[std::size_t(i)];
        // Zero means no reference; every other number must be within the member's record count.
        bool ok = rec.lithoText() <= nLith && rec.extraText() <= nExtra && rec.cameraPicture() <= nPics;
        for (int slot = 1; slot <= 4; ++slot)
            ok = ok && rec.engText(slot) <= nEng;
        if (!ok)
            return failed(receiveProblem("the depth record at " + shortestNumber(in.from + double(i) * step) +
                                         " refers to a text or picture the file does not carry."));
        if (rec.cameraPicture() != 0) {
            CameraPictureRecord p;
            p.raw = memberRecord(in.pics, kPictureRecord, rec.cameraPicture());
            // Picture names become paths in the Bitmaps folder, so they are checked here as well
            // as on sending.
            const std::string name = cleanText(p.fileName());
            if (!name.empty() && !isPlainName(name))
                return failed(receiveProblem("the picture name \"" + name + "\" is not a plain file name."));
        }
    }
    return std::nullopt;
}

Stop findCurveMembers(const WellModel& m, const Members& members, const std::string& N, Incoming& in) {
    // Only curves this log has a file for are received; a member for any other curve is ignored.
    for (const auto& ext : curveCatalogue()) {
        const auto member = members.find(N + ext + ".xmt");
        const fs::path file = m.file(ext);
        if (!member || !fileExists(file)) continue;
        // Each depth record needs 40 bytes: 11 records need 440 bytes, reported as 110 samples.
        if (fileSize(*member).value_or(0) != std::uint64_t(in.count) * 40)
            return failed(receiveProblem(member->filename().string() + " does not hold the " +
                                         integerText(in.count * 10) +
                                         " samples of the interval at this log's depth step."));
        in.curves.emplace_back(*member, file);
    }
    return std::nullopt;
}

// Everything the plan needs is read up front; a read failure is logged and ends the receive before
// anything changes.
Stop loadPools(const WellModel& m, const Incoming& in, Pools& pools, std::vector<DepthRecord>& current) {
    try {
        pools.lith =
            Pool::load(m.file(info(TextKind::Lithology).extension), info(TextKind::Lithology).recordLength);
        pools.eng = Pool::load(m.file(info(TextKind::Engineering).extension),
                               info(TextKind::Engineering).recordLength);
        pools.extra = Pool::load(m.file(info(TextKind::Extra).extension), info(TextKind::Extra).recordLength);
        pools.pic = Pool::load(m.file(".CBitmap"), kPictureRecord);
        // current holds this log's existing records for the interval, which are about to be
        // replaced.
        current = readDepthRecords(m.paths.depthRecord, in.first, std::size_t(in.count));
    } catch (const std::exception& e) {
        writeErrorLog(kReceiveLabel, 5, e.what());
        return failed(receiveProblem(e.what()));
    }
    return std::nullopt;
}

// The texts and pictures the old interval used become free.
void freeOldInterval(Pools& pools, std::vector<DepthRecord>& current) {
    auto freeText = [](Pool& pool, std::int64_t r) {
        // References past a pool's end are ignored; freeing writes 0 to the record's first 16-bit
        // field.
        if (r > 0 && r <= pool.count()) pool.setFlag(r, 0);
    };
    // The old records are freed before any are taken, so the new texts can reuse them: take
    // searches from record 1.
    for (auto& rec : current) {
        freeText(pools.lith, rec.lithoText());
        rec.setLithoText(0);
        for (int slot = 1; slot <= 4; ++slot) {
            freeText(pools.eng, rec.engText(slot));
            rec.setEngText(slot, 0);
        }
        freeText(pools.extra, rec.extraText());
        rec.setExtraText(0);
        freeText(pools.pic, rec.cameraPicture());
        rec.setCameraPicture(0);
    }
}

// Each received text and picture takes a free record of this log; the
// depth records are renumbered to them.
Stop takeNewRecords(Pools& pools, Incoming& in, const Members& members,
                    std::vector<std::pair<fs::path, std::string>>& newPictures) {
    for (auto& rec : in.records) {
        if (rec.lithoText() > 0) {
            // Each received reference takes its own free record, so shared texts are not merged.
            const std::int64_t r =
                pools.lith.take([](auto& raw) { return textFree(TextKind::Lithology, raw); });
            pools.lith.put(r, memberRecord(in.lith, info(TextKind::Lithology).recordLength, rec.lithoText()));
            rec.setLithoText(std::int16_t(r));
        }
        for (int slot = 1; slot <= 4; ++slot)
            if (rec.engText(slot) > 0) {
                const std::int64_t r =
                    pools.eng.take([](auto& raw) { return textFree(TextKind::Engineering, raw); });
                pools.eng.put(
                    r, memberRecord(in.eng, info(TextKind::Engineering).recordLength, rec.engText(slot)));
                rec.setEngText(slot, std::int16_t(r));
            }
        if (rec.extraText() > 0) {
            const std::int64_t r = pools.extra.take([](auto& raw) { return textFree(TextKind::Extra, raw); });
            pools.extra.put(r, memberRecord(in.extra, info(TextKind::Extra).recordLength, rec.extraText()));
            rec.setExtraText(std::int16_t(r));
        }
        if (rec.cameraPicture() != 0) {
            const auto bytes = memberRecord(in.pics, kPictureRecord, rec.cameraPicture());
            // A picture record is free when its first 16-bit field is 0.
            const std::int64_t r = pools.pic.take([](auto& raw) { return getInt16(raw, 0) == 0; });
            // A depth record refers to a picture by one byte, so record 256 or above cannot be
            // used. Nothing has been written yet, so this refusal leaves the well as it was.
            if (r > kMaxPicture)
                return failed(
                    receiveProblem("this well has no free camera picture record left (a depth refers to "
                                   "at most 255); the interval was not received."));
            pools.pic.put(r, bytes);
            rec.setCameraPicture(std::uint8_t(r));
            CameraPictureRecord p;
            p.raw = bytes;
            const std::string name = cleanText(p.fileName());
            // A picture file is planned only when the archive carries it under its name plus
            // ".xmt".
            if (auto member = members.find(name + ".xmt"); member && !name.empty())
                newPictures.emplace_back(*member, name);
        }
    }
    return std::nullopt;
}

// The pictures new to the well's Bitmaps folder; one already there is kept.
void planNewPictures(const WellModel& m, const std::vector<std::pair<fs::path, std::string>>& newPictures,
                     Change& change) {
    if (newPictures.empty()) return;
    fs::path bitmaps = picturesFolder(m);
    // When no Bitmaps folder exists under any case, the plain name is used for the targets of the
    // created files.
    if (!fs::exists(bitmaps)) bitmaps = m.paths.depthRecord.parent_path() / "Bitmaps";
    std::set<std::string> done;
    for (const auto& [member, name] : newPictures) {
        const fs::path target = bitmaps / name;
        // A name already planned, or a file already present under any case (a symbolic link
        // included), is left as it is.
        if (done.count(name) || fs::symlink_status(resolveNoCase(target)).type() != fs::file_type::not_found)
            continue;
        done.insert(name);
        change.created.push_back({target, readAll(member)});
    }
}

// The whole interval is one change through the well's journal, so a failure
// or a kill leaves the wellfile as it was.
Stop applyInterval(const WellModel& m, Pools& pools, const std::vector<DepthRecord>& current,
                   const Incoming& in, const std::vector<std::pair<fs::path, std::string>>& newPictures) {
    try {
        Change change;
        planNewPictures(m, newPictures, change);
        const std::pair<Pool*, Target> all[] = {{&pools.lith, Target::LithologyText},
                                                {&pools.eng, Target::EngineeringText},
                                                {&pools.extra, Target::ExtraText},
                                                {&pools.pic, Target::CameraPicture}};
        // Each changed pool record becomes one write at (r - 1) × length; for example, record 3 of
        // 100-byte records is written at offset 200.
        for (const auto& [pool, target] : all)
            for (std::int64_t r : pool->changed)
                planWrite(change, target, r, pool->file, std::uint64_t(r - 1) * pool->length, pool->at(r));
        std::vector<std::uint8_t> bytes;
        bytes.reserve(current.size() * DepthRecord::kSize);
        for (const auto& rec : current)
            bytes.insert(bytes.end(), rec.raw.begin(), rec.raw.end());
        // The depth records of the interval are written as one block at recordOffset(first).
        planWrite(change, Target::DepthRecord, in.first, m.paths.depthRecord, recordOffset(in.first),
                  std::move(bytes));
        // Curves are written at record number first*10 and byte offset first*40, which match the
        // 10 samples and 40 bytes per depth record checked on receipt.
        for (const auto& [member, file] : in.curves)
            planWrite(change, Target::CurveSamples, in.first * 10, file, std::uint64_t(in.first) * 40,
                      readAll(member));
        // All writes and created files are applied together, as one change through the journal.
        applyChange(change);
    } catch (const std::exception& e) {
        writeErrorLog(kReceiveLabel, 6, e.what());
        // Because the change is one unit, the message can tell the user the wellfile is unchanged.
        return failed(receiveProblem(std::string(e.what()) + "; the wellfile is unchanged."));
    }
    return std::nullopt;
}

// The hub reports and printed lists that came with the interval.
void collectReceived(const Members& members, const fs::path& programFolder, XmtReceived& received) {
    // Members named like AM or PM hub reports are collected from the unpacked folder.
    for (const char* pattern : {"*.am.*", "*.pm.*"})
        for (const auto& p : members.matching(pattern)) {
            const std::string name = p.filename().string();
            // A name holding ".XLS", case aside, is a spreadsheet; any other match is read as text
            // when it is no larger than kMaxPrintable.
            if (toUpperAscii(name).find(".XLS") != std::string::npos) {
                received.spreadsheets.push_back({name, p});
            } else if (fileSize(p).value_or(0) <= kMaxPrintable) {
                const auto b = readAll(p);
                received.printable.push_back({name, std::string(b.begin(), b.end())});
            }
        }
    const auto lists = members.matching("*.SPL1.xmt");
    // Only the first sample list found is read.
    if (!lists.empty() && fileSize(lists.front()).value_or(0) <= kMaxPrintable) {
        const auto b = readAll(lists.front());
        received.printable.push_back({lists.front().filename().string(), std::string(b.begin(), b.end())});
    }
    // The spreadsheets are copied out of the unpacked folder before it goes.
    if (!received.spreadsheets.empty()) {
        // The spreadsheets move to a unique hub folder under recv, because the unpacked folder is
        // removed on return; discardHubReports removes the hub folder.
        const fs::path keep = makeUniqueFolder(programFolder / "recv", "hub");
        for (auto& s : received.spreadsheets) {
            fs::rename(s.file, keep / s.member);
            s.file = keep / s.member;
        }
    }
}

// Every member is checked against this log before anything changes.
Stop readAndCheck(const WellModel& m, const Members& members, const std::string& N, Incoming& in) {
    // The order matters: each check relies on what the one before filled into `in`.
    if (auto stop = readInterval(m, members, N, in)) return stop;
    if (auto stop = readDepthMember(m, members, N, in)) return stop;
    if (auto stop = readRecordMembers(members, N, in)) return stop;
    if (auto stop = checkReferences(in, m.step)) return stop;
    return findCurveMembers(m, members, N, in);
}

XmtResult receiveChecked(const WellModel& m, const fs::path& programFolder, const fs::path& archive,
                         const std::string& password, XmtReceived* received,
                         const ArchiveProgress& progress) {
    if (!m.isOpen()) return failed("No wellfile is open.");
    // Leftovers of earlier receives are cleared first.
    removeLeftovers(programFolder / "recv");
    std::error_code ec;
    // symlink_status treats a dangling symbolic link as existing, so it is not reported as
    // missing.
    if (fs::symlink_status(archive, ec).type() == fs::file_type::not_found)
        return failed("File does not exist.");
    const std::string N = depthRecordName(m);

    // Received members go to a folder of their own, never among leftovers.
    fs::create_directories(programFolder / "recv", ec);
    fs::path folder;
    try {
        folder = makeUniqueFolder(programFolder / "recv", "xmt");
    } catch (const std::exception& e) {
        return failed(receiveProblem(e.what()));
    }
    // The unpacked folder is removed on every return. Because it is declared before the lock, it
    // runs after the lock is released.
    struct FolderRemover {
        fs::path p;
        ~FolderRemover() { removeTree(p); }
    } remover{folder};

    if (auto stop = refuseOtherWell(archive, N)) return *stop;
    if (auto stop = unpack(archive, folder, password, N, progress)) return *stop;
    const Members members(folder);
    Incoming in;
    if (auto stop = readAndCheck(m, members, N, in)) return *stop;

    // One writer at a time, from reading the pools to the last write.
    std::unique_ptr<WellLock> lock;
    try {
        // The lock is taken only after all checks have passed; an IoError from it ends the receive
        // with the error's own text.
        lock = std::make_unique<WellLock>(m.paths.depthRecord.parent_path());
    } catch (const IoError& e) {
        return failed(e.what());
    }
    // The plan: free what the old interval used, then take records for the new.
    Pools pools;
    std::vector<DepthRecord> current;
    if (auto stop = loadPools(m, in, pools, current)) return *stop;
    freeOldInterval(pools, current);
    std::vector<std::pair<fs::path, std::string>> newPictures; // received member, picture name
    if (auto stop = takeNewRecords(pools, in, members, newPictures)) return *stop;
    // current now holds the received records, renumbered to this log's pools.
    for (std::size_t i = 0; i < in.records.size(); ++i)
        current[i] = in.records[i];

    // This is the last point where Cancel is honoured before anything is written.
    if (progress && !progress(0.75)) return cancelled();
    if (auto stop = applyInterval(m, pools, current, in, newPictures)) return *stop;
    // Received reports are gathered only after the wellfile has changed, and only when the caller
    // asked for them.
    if (received) collectReceived(members, programFolder, *received);
    XmtResult r;
    r.ok = true;
    return r;
}

} // namespace

XmtResult receiveXmt(const WellModel& m, const fs::path& programFolder, const fs::path& archive,
                     const std::string& password, XmtReceived* received, const ArchiveProgress& progress) {
    // Anything the checks cannot read ends the receive before the wellfile changes.
    try {
        return receiveChecked(m, programFolder, archive, password, received, progress);
    } catch (const std::exception& e) {
        // Anything thrown outside the steps' own handling is logged and reported as a receive
        // problem.
        writeErrorLog(kReceiveLabel, 4, e.what());
        return failed(receiveProblem(e.what()));
    }
}

void keepHubReports(const WellModel& m, const std::vector<XmtAttachment>& spreadsheets, MessageSink& sink) {
    if (spreadsheets.empty()) return;
    // The Records folder is found case-insensitively under the wellfile folder.
    const fs::path records = resolveNoCase(m.paths.depthRecord.parent_path() / "Records");
    for (const auto& s : spreadsheets) {
        try {
            std::error_code ec;
            // The folder is created inside the loop, so a failure affects only that report and the
            // others are still tried.
            fs::create_directories(records, ec);
            copyWholeFile(s.file, records / s.member);
        } catch (const std::exception& e) {
            writeErrorLog(kReceiveLabel, 9, e.what());
            sink.message("The hub report " + s.member + " could not be kept: " + e.what());
        }
    }
    // The received copies are removed afterwards, whether or not each one was kept.
    discardHubReports(spreadsheets);
}

void discardHubReports(const std::vector<XmtAttachment>& spreadsheets) {
    // All spreadsheets of one receive share one folder, so removing the first one's parent removes
    // them all.
    if (!spreadsheets.empty()) removeTree(spreadsheets.front().file.parent_path());
}

} // namespace vt::archive
