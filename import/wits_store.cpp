/*
 * Parses a map from four-digit item codes to curve extensions, and stores incoming packets into
 * the curve files through WitsStore. The constructor builds per-code tables of kCodes entries and
 * one Slot for each mapped curve whose file exists. add looks codes up by a packet stamp, places
 * each record at the sample nearest its depth item and queues (sample, value) pairs on the slots.
 * due tells when a batch is ready, and flush writes all queued values as one Change under the well
 * lock. witsSummary formats the counts of the stream and the store.
 */
#include "import/wits_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "wellfile/change.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_grid.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/well_lock.h"

namespace vt::import {
namespace {

// Codes are four digits, so every by-code table has 10000 entries, and any code used as an index
// must lie in 0..9999.
constexpr int kCodes = 10000;
constexpr int kBitDepth = 108; // shown, never stored by the default map

// Strips CR too, since map files with CR LF line ends are split on LF only.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "0113" gives 113; "113", "01a3" or an empty part give -1.
int codeOf(std::string_view s) {
    s = trimmed(s);
    if (s.size() != 4) return -1;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Writes closer together than this share one block of the change.
constexpr std::int64_t kJoinGap = 64;

} // namespace

std::string witsCode(int code) {
    return zeroPadded(code, 4);
}

WitsMap defaultWitsMap() {
    WitsMap m;
    m.depthItem = {{1, 110}, {12, 1208}};
    m.targets = {{{113}, ".ROP"}, {{140}, ".GAS"},       {{1212}, ".C1"},      {{1213}, ".C2"},
                 {{1214}, ".C3"}, {{1215, 1216}, ".C4"}, {{1217, 1218}, ".C5"}};
    return m;
}

WitsMap parseWitsMap(std::string_view text) {
    WitsMap m;
    // The default depth items are kept but not the default curves, so a file has to name DEPTH
    // only for records other than 01 and 12.
    m.depthItem = defaultWitsMap().depthItem;
    std::vector<int> targetLines;
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Counted before blank and comment lines are skipped, so errors name the line as it stands
        // in the file.
        ++lineNo;
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + integerText(lineNo) + " (" + std::string(line) + "): ";
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            throw WitsMapError(where + "write CODE=.EXT, CODE+CODE=.EXT or CODE=DEPTH");
        std::vector<int> codes;
        std::string_view left = line.substr(0, eq);
        while (true) {
            const std::size_t plus = left.find('+');
            // With no '+' left, substr takes the rest. An empty part, as in "0113+=.C4", fails
            // codeOf.
            const int code = codeOf(left.substr(0, plus));
            if (code < 0)
                throw WitsMapError(where +
                                   "a code is four digits, two of the record and two of the item (0113)");
            // The record is the code's first two digits: 1215 / 100 is 12.
            if (!codes.empty() && code / 100 != codes.front() / 100)
                throw WitsMapError(where + "the items of a sum must belong to one record");
            codes.push_back(code);
            if (plus == std::string_view::npos) break;
            left.remove_prefix(plus + 1);
        }
        const std::string_view right = trimmed(line.substr(eq + 1));
        if (equalsNoCase(right, "DEPTH")) {
            if (codes.size() != 1) throw WitsMapError(where + "the depth is one item, not a sum");
            // A later DEPTH line for the same record replaces the earlier one, the default
            // included; "0108=DEPTH" makes record 01 land at 0108.
            m.depthItem[codes.front() / 100] = codes.front();
            continue;
        }
        const int index = catalogueIndex(right);
        if (right.empty() || right.front() != '.' || index < 0)
            throw WitsMapError(where + "\"" + std::string(right) +
                               "\" is not a curve extension (.ROP, .GAS, .C1 ...)");
        // The catalogue's spelling is kept, so the duplicate check below compares catalogue forms.
        // targetLines runs parallel to targets so the error can name the earlier line.
        const std::string& ext = curveCatalogue()[std::size_t(index)];
        for (std::size_t k = 0; k < m.targets.size(); ++k)
            if (m.targets[k].ext == ext)
                throw WitsMapError(where + ext + " is mapped already on line " + integerText(targetLines[k]));
        m.targets.push_back({codes, ext});
        targetLines.push_back(lineNo);
    }
    // Checked after all lines, so a DEPTH line may follow the curves of its record.
    for (std::size_t k = 0; k < m.targets.size(); ++k) {
        const int record = m.targets[k].codes.front() / 100;
        if (!m.depthItem.count(record))
            throw WitsMapError("line " + integerText(targetLines[k]) + ": record " + zeroPadded(record, 2) +
                               " has no depth item; name it with a line such as " + zeroPadded(record, 2) +
                               "08=DEPTH");
    }
    // A file of only comments or DEPTH lines is rejected.
    if (m.targets.empty()) throw WitsMapError("the map names no curve");
    return m;
}

WitsMap readWitsMapFile(const fs::path& file) {
    const auto bytes = readAll(file);
    try {
        return parseWitsMap(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const WitsMapError& e) {
        // Only map errors gain the file name; errors from reading the file pass through unchanged.
        throw WitsMapError(file.filename().string() + ", " + e.what());
    }
}

WitsStore::WitsStore(const WellModel& m, WitsMap map, double depthFactor, std::chrono::milliseconds batchTime)
    : folder_(m.paths.depthRecord.parent_path()), start_(m.start()), stop_(m.stop()), step_(m.step),
      factor_(depthFactor), batchTime_(batchTime), depthItem_(std::move(map.depthItem)),
      knownCode_(kCodes, false), seen_(kCodes, 0), where_(kCodes, 0) {
    // Depth items, the bit depth and every mapped code count as known, including the codes of
    // curves that have no file, so none of them counts as unknown.
    for (const auto& [record, code] : depthItem_)
        knownCode_[std::size_t(code)] = true;
    knownCode_[kBitDepth] = true;
    for (auto& t : map.targets) {
        for (int c : t.codes)
            knownCode_[std::size_t(c)] = true;
        const fs::path file = m.file(t.ext);
        // A curve with no file gets no slot and is reported through curvesMissing. A slot's record
        // is that of its first code.
        if (!fileExists(file)) {
            missing_.push_back(t.ext);
            continue;
        }
        slots_.push_back(Slot{t.ext, file, t.codes, t.codes.front() / 100, {}});
    }
}

// A code belongs to the current packet only when its stamp matches. stamp_ starts at 0 and is
// raised before use, so the zero-filled seen_ never matches. This is valid only inside add, while
// packet_ points at the packet, and a code that appears twice in a packet finds its last item.
const WitsItem* WitsStore::find(int code) const {
    return seen_[std::size_t(code)] == stamp_ ? &packet_->items[std::size_t(where_[std::size_t(code)])]
                                              : nullptr;
}

void WitsStore::add(const WitsPacket& p) {
    ++counts_.packets;
    // The batch clock starts with the first waiting packet, not the last.
    if (pendingPackets_++ == 0) firstPending_ = std::chrono::steady_clock::now();
    ++stamp_;
    packet_ = &p;
    // A packet normally carries one record; each record it holds counts once.
    int records[8];
    int recordCount = 0;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const WitsItem& it = p.items[i];
        seen_[std::size_t(it.code)] = stamp_;
        where_[std::size_t(it.code)] = int(i);
        if (!knownCode_[std::size_t(it.code)]) ++counts_.itemsUnknown;
        const int r = it.record();
        bool have = false;
        for (int k = 0; k < recordCount && !have; ++k)
            have = records[k] == r;
        // Only the first eight distinct records of a packet are counted and stored; any more are
        // ignored.
        if (!have && recordCount < 8) records[recordCount++] = r;
    }
    if (const WitsItem* bit = find(kBitDepth); bit && bit->kind == WitsValue::Number)
        lastBitDepth_ = bit->value * factor_;
    for (int k = 0; k < recordCount; ++k) {
        const int r = records[k];
        ++counts_.records[r];
        const auto di = depthItem_.find(r);
        // A record with no depth item in the map is still counted in records but stores nothing.
        if (di == depthItem_.end()) continue;
        const WitsItem* depthItem = find(di->second);
        if (!depthItem || depthItem->kind != WitsValue::Number) {
            ++counts_.recordsWithoutDepth;
            continue;
        }
        // As the imports place a row: the depth as a single, converted first
        // when the feed's units differ, then the nearest sample.
        const float d = float(factor_ != 1 ? depthItem->value * factor_ : depthItem->value);
        // Written negated so that a NaN depth counts as outside too.
        if (!(double(d) >= start_ && double(d) <= stop_)) {
            ++counts_.depthsOutside;
            continue;
        }
        // Kept as a double, not the single used to place the row.
        lastDepth_ = depthItem->value * factor_;
        const std::int64_t s = sampleIndexOf(d, start_, step_);
        for (auto& slot : slots_) {
            if (slot.record != r) continue;
            double value = 0;
            bool ok = true;
            for (int c : slot.codes) {
                const WitsItem* it = find(c);
                // A missing part, a null or a value that is no number leaves
                // the sample as it is.
                if (!it || it->kind != WitsValue::Number) {
                    ok = false;
                    break;
                }
                // A single item uses its rounded value. A sum adds the raw values and rounds once:
                // 1.004 + 1.004 gives 2.01, where the rounded parts would give 2.00.
                value += slot.codes.size() == 1 ? it->rounded : it->value;
            }
            if (!ok) continue;
            if (slot.codes.size() > 1) value = roundHundredths(value);
            // Values a single cannot hold are dropped.
            if (!fitsSingle(value)) continue;
            slot.pending.emplace_back(s, float(value));
        }
    }
    packet_ = nullptr;
}

bool WitsStore::due(std::chrono::steady_clock::time_point now) const {
    // With kBatchPackets at 100, the hundredth waiting packet makes a batch due at once; otherwise
    // the batch waits batchTime_ from the first packet.
    return pendingPackets_ > 0 && (pendingPackets_ >= kBatchPackets || now - firstPending_ >= batchTime_);
}

bool WitsStore::flush() {
    if (pendingPackets_ == 0) return true;
    std::unique_ptr<WellLock> lock;
    // Without the lock nothing is cleared, so the next flush tries the same values again.
    if (!WellLock::tryTake(folder_, lock)) return false;
    Change change;
    std::int64_t written = 0;
    for (auto& slot : slots_) {
        auto& w = slot.pending;
        if (w.empty()) continue;
        // The later of two values for one sample wins.
        std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t i = 0;
        while (i < w.size()) {
            std::size_t j = i + 1;
            // Sorted samples no more than kJoinGap apart form one block: samples 10, 50 and 200
            // give blocks 10..50 and 200..200.
            while (j < w.size() && w[j].first - w[j - 1].first <= kJoinGap)
                ++j;
            const std::int64_t lo = w[i].first, hi = w[j - 1].first;
            // The block's current bytes, four per sample, are read so that samples between the
            // written ones keep their values; both copies go to blockWrite.
            auto before = readAt(slot.file, std::uint64_t(lo) * 4, std::size_t(hi - lo + 1) * 4);
            std::vector<std::uint8_t> after = before;
            for (std::size_t k = i; k < j; ++k) {
                // stable_sort kept arrival order among equal samples, so skipping all but the last
                // of a run of equal indices makes the later value win. written counts each sample
                // once.
                if (k + 1 < j && w[k + 1].first == w[k].first) continue;
                const auto bytes = encodeSamples({w[k].second});
                std::memcpy(&after[std::size_t(w[k].first - lo) * 4], bytes.data(), 4);
                ++written;
            }
            // Only blocks for which blockWrite returns a write join the change.
            if (auto rw = blockWrite(Target::CurveSamples, lo, slot.file, std::uint64_t(lo) * 4,
                                     std::move(before), std::move(after)))
                change.writes.push_back(std::move(*rw));
            i = j;
        }
    }
    // All curves go into one change, applied once; if it throws, the queues are kept.
    if (!change.empty()) applyChange(change);
    for (auto& slot : slots_)
        slot.pending.clear();
    counts_.samplesWritten += written;
    ++counts_.batches;
    // A batch counts even when no queued value was written. The next add restarts the batch clock.
    pendingPackets_ = 0;
    return true;
}

std::string witsSummary(const WitsStreamCounts& stream, const WitsStoreCounts& store) {
    std::string out = "packets: " + integerText(store.packets);
    // Records print in ascending order, as the map keeps them. Lines that are not items appear
    // only when there are some.
    if (!store.records.empty()) {
        out += " (";
        bool first = true;
        for (const auto& [record, n] : store.records) {
            out +=
                (first ? "" : ", ") + std::string("record ") + zeroPadded(record, 2) + ": " + integerText(n);
            first = false;
        }
        out += ")";
    }
    out += "\nsamples written: " + integerText(store.samplesWritten);
    out += "\nitems unknown: " + integerText(store.itemsUnknown);
    out += "\npackets cut: " + integerText(stream.cut);
    out += "\ndepths outside the log: " + integerText(store.depthsOutside);
    out += "\nrecords without their depth: " + integerText(store.recordsWithoutDepth);
    out += "\nvalues not numbers: " + integerText(stream.notNumbers);
    if (stream.badLines) out += "\nlines not items: " + integerText(stream.badLines);
    return out;
}

} // namespace vt::import
