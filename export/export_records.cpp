/*
 * Reads a log's depth records in blocks for the exporters and looks up the texts they point to.
 * ExportRecords loads the three text pools and the picture pool whole when it is built. read()
 * then puts each block of depth records through checkDepthRecords, giving it flags that ask those
 * pools whether a record is in use. forEachStep drives a walk: for each block of up to 1024 steps
 * it reads the records (when asked) and ten samples a step of each curve, then hands each step to
 * `visit`. exportStepCount bounds the step count, and forEachLogOfWell opens the well log and each
 * core log in turn.
 */
#include "export/export_records.h"

#include <algorithm>
#include <functional>

#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/numbers.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt::exports {
namespace {

// Adapts two callables to the RecordFlags interface that checkDepthRecords asks. read() passes
// lambdas bound to this object's pools.
class PoolFlags : public RecordFlags {
public:
    PoolFlags(std::function<bool(TextKind, std::int64_t)> text, std::function<bool(std::int64_t)> picture)
        : text_(std::move(text)), picture_(std::move(picture)) {}
    bool textInUse(TextKind kind, std::int64_t r) override { return text_(kind, r); }
    bool pictureInUse(std::int64_t r) override { return picture_(r); }

private:
    std::function<bool(TextKind, std::int64_t)> text_;
    std::function<bool(std::int64_t)> picture_;
};

} // namespace

std::int64_t exportStepCount(const LogPaths& log, double start, double stop, double step) {
    const std::int64_t steps = depthStepCount(start, stop, step);
    // A range of at most kMaxCreateSteps is accepted as it is. Only a longer one is compared with
    // what the files hold.
    if (steps <= kMaxCreateSteps) return steps;
    // held is the largest number of steps any file covers. For a curve file, sampleCount/10+1
    // turns ten samples a step into steps; for example, 25 samples give 3.
    std::int64_t held = recordCount(log.depthRecord, DepthRecord::kSize);
    for (const auto& ext : curveCatalogue()) {
        const fs::path f = log.file(ext);
        if (fileExists(f)) held = std::max(held, sampleCount(f) / 10 + 1);
    }
    // One step past held is still allowed. For example, with held 500, up to 501 steps pass and
    // 502 throws.
    if (steps > held + 1)
        throw IoError("the depth range " + shortestNumber(start) + " to " + shortestNumber(stop) +
                      " reaches far past the log's files; the header looks damaged");
    return steps;
}

// Records are numbered from 1, and record r starts at byte (r-1)*length. It is in use when its
// first 16-bit integer is nonzero. Numbers outside 1..count, and records whose first two bytes lie
// past the loaded bytes, count as free.
bool ExportRecords::Pool::inUse(std::int64_t r) const {
    if (r < 1 || r > count) return false;
    const std::size_t off = std::size_t(r - 1) * length;
    if (off + 2 > bytes.size()) return false;
    return getInt16(bytes, off) != 0;
}

ExportRecords::ExportRecords(const LogPaths& log) : log_(log) {
    auto load = [&](Pool& p, const char* ext, std::size_t length) {
        const fs::path f = log_.file(ext);
        p.length = length;
        // A missing file leaves the pool's bytes empty. inUse and textRecord both check the bytes
        // as well as count, so an empty pool never reads out of range.
        p.bytes = fileExists(f) ? readAll(f) : std::vector<std::uint8_t>{};
        p.count = recordCount(f, length);
    };
    load(litho_, ".ltxt", textKindInfo(TextKind::Lithology).recordLength);
    load(eng_, ".etxt", textKindInfo(TextKind::Engineering).recordLength);
    load(extra_, ".extxt", textKindInfo(TextKind::Extra).recordLength);
    load(pictures_, ".CBitmap", CameraPictureRecord::kSize);
}

std::vector<DepthRecord> ExportRecords::read(std::int64_t first, std::size_t count) {
    auto block = readDepthRecords(log_.depthRecord, first, count);
    // The pool sizes and in-use flags let the check drop pointers that go past a pool's end or
    // land on a free record.
    PoolSizes sizes{litho_.count, eng_.count, extra_.count, pictures_.count};
    PoolFlags flags(
        [this](TextKind k, std::int64_t r) {
            // Any kind other than Lithology or Engineering goes to the extra pool, as in pool().
            return (k == TextKind::Lithology ? litho_ : k == TextKind::Engineering ? eng_ : extra_).inUse(r);
        },
        [this](std::int64_t r) { return pictures_.inUse(r); });
    checkDepthRecords(block, sizes, flags);
    return block;
}

const ExportRecords::Pool& ExportRecords::pool(TextKind kind) const {
    return kind == TextKind::Lithology ? litho_ : kind == TextKind::Engineering ? eng_ : extra_;
}

TextRecord ExportRecords::textRecord(TextKind kind, std::int64_t r) const {
    TextRecord rec(kind);
    const Pool& p = pool(kind);
    // A number outside 1..count returns the record just as TextRecord constructs it for the kind.
    if (r < 1 || r > p.count) return rec;
    const std::size_t off = std::size_t(r - 1) * p.length;
    if (off < p.bytes.size()) {
        // n is the smallest of the pool's record length, the record's raw buffer and the bytes
        // left, so neither a short last record nor a longer pool record overruns.
        const std::size_t n = std::min({p.length, rec.raw.size(), p.bytes.size() - off});
        std::copy_n(p.bytes.begin() + std::ptrdiff_t(off), n, rec.raw.begin());
    }
    return rec;
}

std::string ExportRecords::text(const Pool& pool, TextKind kind, std::int64_t r) const {
    if (r < 1 || r > pool.count) return {};
    return textRecord(kind, r).storedText();
}

// n = 0 is the well log, opened as number 1. n = 1..15 are core logs, skipped when their header
// file is missing. Messages from opening go to a RecordingSink that is then dropped.
void forEachLogOfWell(const fs::path& dir, const std::function<void(int n, const WellModel& log)>& visit) {
    RecordingSink quiet;
    for (int n = 0; n <= 15; ++n) {
        const LogKind kind = n == 0 ? LogKind::Well : LogKind::Core;
        if (n > 0 && !fileExists(LogPaths::forDirectory(dir, kind, n).resolved().header)) continue;
        WellModel m;
        if (!openWellfile(m, OpenRequest{dir, kind, n == 0 ? 1 : n}, quiet))
            throw IoError("Cannot open " +
                          std::string(n == 0 ? "the well log" : "core log " + integerText(n)));
        visit(n, m);
    }
}

void forEachStep(const StepWalk& walk, const std::function<void(const ExportStep&)>& visit,
                 const std::function<void(std::int64_t)>& blockDone) {
    // Steps of depth records and samples read at a time: 40 KB of samples a
    // curve, which stay in the processor's cache while the block is written.
    constexpr std::int64_t kBlockSteps = 1024;
    // One sample buffer per curve, reused by every block. Each ExportStep refers into it and to
    // `records`, so a step holds only during its own visit call.
    std::vector<std::vector<float>> samples(walk.curves.size());
    const DepthRecord empty;
    // For example, 2500 steps are walked in blocks of 1024, 1024 and 452, and blockDone gets 1024,
    // 2048 and 2500.
    for (std::int64_t k0 = 0; k0 < walk.steps; k0 += kBlockSteps) {
        const std::int64_t n = std::min(kBlockSteps, walk.steps - k0);
        const std::int64_t first = walk.first + k0;
        std::vector<DepthRecord> records;
        if (walk.records) records = walk.records->read(first, std::size_t(n));
        // A curve with an empty path gets zeros. Any other curve reads ten samples a step,
        // starting at sample first*10.
        for (std::size_t c = 0; c < walk.curves.size(); ++c)
            if (walk.curves[c].empty())
                samples[c].assign(std::size_t(n) * 10, 0.0f);
            else
                readSamples(walk.curves[c], first * 10, std::size_t(n) * 10, samples[c]);
        for (std::int64_t i = 0; i < n; ++i) {
            // The depth is computed from the absolute index each time, so no rounding builds up
            // over a long walk. Without records, every step shares one empty record.
            const ExportStep s{first + i, walk.start + double(first + i) * walk.step,
                               walk.records ? records[std::size_t(i)] : empty, samples, i};
            visit(s);
        }
        if (blockDone) blockDone(k0 + n);
    }
}

// Each lookup follows the record's pointer. text() gives "" for a pointer outside 1..count, and
// otherwise the stored text of that pool record.
std::string ExportRecords::lithoText(const DepthRecord& rec) const {
    return text(litho_, TextKind::Lithology, rec.lithoText());
}
std::string ExportRecords::engText(const DepthRecord& rec, int slot) const {
    return text(eng_, TextKind::Engineering, rec.engText(slot));
}
std::string ExportRecords::extraText(const DepthRecord& rec) const {
    return text(extra_, TextKind::Extra, rec.extraText());
}

} // namespace vt::exports
