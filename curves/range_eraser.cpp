/*
 * Erases a depth range from a well's files and returns the exact change. eraseRangeChange snaps
 * both depths to the sample grid and checks them. It then reads the curve samples and depth
 * records of the range and clears them in memory, giving one block write per file. Freer objects
 * add writes that mark the text and picture pool records named by the cleared numbers as unused.
 * eraseRange applies that Change through FileOps. If WellChanged or IoError is thrown, it returns
 * an empty outcome that carries only a message.
 */
#include "curves/range_eraser.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/text_records.h"

namespace vt::curves {

// The table is built once and lists one entry per EraseKind in enum order, giving each kind's
// check box caption and command-line word.
const std::array<EraseKindInfo, kEraseKindCount>& eraseKinds() {
    static const std::array<EraseKindInfo, kEraseKindCount> kKinds = {{
        {EraseKind::EngineeringText, "Engineering text", "engineering-text"},
        {EraseKind::OilStain, "Oil Stain", "oil-stain"},
        {EraseKind::PorosityType, "Porosity type", "porosity-type"},
        {EraseKind::PercentPorosity, "Percent Porosity", "percent-porosity"},
        {EraseKind::LithologyAndAccessories, "Lithology + Acces", "lithology"},
        {EraseKind::GrainSize, "Grainsize", "grain-size"},
        {EraseKind::Roundness, "Roundness", "roundness"},
        {EraseKind::Sorting, "Sorting", "sorting"},
        {EraseKind::SneiderIndex, "Sneider Index", "sneider-index"},
        {EraseKind::LithologyText, "Lithology Text", "lithology-text"},
        {EraseKind::ExtraText, "Extra Text", "extra-text"},
        {EraseKind::DepthColumn, "Depth Column", "depth-column"},
        {EraseKind::CameraInfo, "Camera Info", "camera"},
    }};
    return kKinds;
}

// True when at least one kind box or at least one curve is checked.
bool EraseRequest::any() const {
    for (bool k : kinds)
        if (k) return true;
    return !curves.empty();
}

namespace {

// Frees pool records: in-use flag 0 and written back; the rest of the record
// stays. Each record is read once; a number past the end of its pool names
// nothing and is only cleared from the row.
class Freer {
public:
    // A missing pool file gives a count of zero, so every later free() on it does nothing.
    Freer(Target target, fs::path file, std::size_t length)
        : target_(target), file_(std::move(file)), length_(length) {
        count_ = fileExists(file_) ? recordCount(file_, length_) : 0;
    }
    void free(std::int64_t r) {
        // Zero, negative and out-of-range numbers are ignored, and done_ stops a record shared by
        // several depth records from being written twice.
        if (r < 1 || r > count_ || done_.count(r)) return;
        done_[r] = true;
        // Record numbers start at 1, so record 3 with length 200 begins at byte 400.
        const std::uint64_t off = std::uint64_t(r - 1) * length_;
        auto before = readAt(file_, off, length_);
        auto after = before;
        // Only the first two bytes, the in-use flag, change; the text or picture data stays in the
        // record.
        putInt16(after, 0, 0);
        // Only a write that blockWrite actually returns is kept for the change.
        if (auto w = blockWrite(target_, r, file_, off, std::move(before), std::move(after)))
            writes_.push_back(std::move(*w));
    }
    std::vector<RecordWrite>& writes() { return writes_; }

private:
    Target target_;
    fs::path file_;
    std::size_t length_;
    std::int64_t count_ = 0;
    std::map<std::int64_t, bool> done_;
    std::vector<RecordWrite> writes_;
};

bool has(const EraseRequest& r, EraseKind k) {
    return r.kinds[std::size_t(k)];
}

} // namespace

EraseOutcome eraseRangeChange(const WellModel& m, const EraseRequest& req) {
    EraseOutcome out;
    const double S = m.start(), E = m.stop(), D = m.step;
    // Both depths are snapped to the depth step before any check, so the indexes below fall on
    // whole samples and records.
    const double from = roundToGrid(req.fromBox, D), to = roundToGrid(req.toBox, D);
    // Written as a negated conjunction so that a NaN depth also fails; from must be strictly above
    // to.
    if (!(S <= from && from <= E && S <= to && to <= E && from < to)) {
        out.message = kLegalDepthRange;
        return out;
    }
    bool anyKind = false;
    for (bool k : req.kinds)
        anyKind = anyKind || k;
    // The depth record file is needed only when some kind is checked, so an erase of curves alone
    // goes ahead without it.
    if (anyKind && !fileExists(m.paths.depthRecord)) {
        out.message = m.paths.depthRecord.string() + "is not present,";
        return out;
    }

    Change c;
    // Curves: the samples strictly between the two end samples.
    const std::int64_t s1 = sampleIndexOf(from, S, D), s2 = sampleIndexOf(to, S, D);
    for (const auto& ext : req.curves) {
        const fs::path f = m.file(ext);
        if (!fileExists(f)) {
            out.curvesMissing.push_back(ext);
            continue;
        }
        // When the two end samples are adjacent or equal there is nothing strictly between them,
        // but the curve still counts as present.
        if (s2 - s1 < 2) continue;
        // Samples are 4 bytes each from the start of the file. For example, s1 = 10 and s2 = 14
        // give offset 44 and read 3 samples, which is 12 bytes.
        const std::uint64_t off = std::uint64_t(s1 + 1) * 4;
        auto before = readAt(f, off, std::size_t(s2 - s1 - 1) * 4);
        // Every 4-byte slot of the block is overwritten with kNullSample, whatever it held before.
        std::vector<std::uint8_t> after(before.size());
        for (std::size_t i = 0; i < after.size(); i += 4)
            putSingle(after, i, kNullSample);
        if (auto w = blockWrite(Target::CurveSamples, s1 + 1, f, off, std::move(before), std::move(after)))
            c.writes.push_back(std::move(*w));
        // This is the same count for every curve, since all curves share s1 and s2.
        out.samplesCleared = s2 - s1 - 1;
    }

    // Depth records from the from depth up to, not including, the to depth.
    if (anyKind) {
        const std::int64_t I = recordIndexOf(from, S, D), L = recordIndexOf(to, S, D);
        constexpr std::size_t R = DepthRecord::kSize;
        const fs::path file = m.paths.depthRecord;
        // The whole span is read in one block, so each record is cleared in memory and written
        // back together with the others.
        auto before = readAt(file, recordOffset(I), std::size_t(L - I) * R);
        auto after = before;
        // Each Freer counts its pool's records once, here, before any record number is freed.
        Freer eng(Target::EngineeringText, m.file(textKindInfo(TextKind::Engineering).extension),
                  textKindInfo(TextKind::Engineering).recordLength);
        Freer litho(Target::LithologyText, m.file(textKindInfo(TextKind::Lithology).extension),
                    textKindInfo(TextKind::Lithology).recordLength);
        Freer extra(Target::ExtraText, m.file(textKindInfo(TextKind::Extra).extension),
                    textKindInfo(TextKind::Extra).recordLength);
        Freer camera(Target::CameraPicture, m.file(".CBitmap"), CameraPictureRecord::kSize);
        for (std::int64_t k = 0; k < L - I; ++k) {
            DepthRecord rec;
            // Each record is copied into a DepthRecord for its accessors and copied back at the
            // end of the loop body.
            std::copy_n(after.begin() + std::ptrdiff_t(std::size_t(k) * R), R, rec.raw.begin());
            if (has(req, EraseKind::EngineeringText))
                for (int slot = 1; slot <= 4; ++slot) {
                    // Each number is read and freed before its slot is zeroed, because the zeroing
                    // loses it.
                    eng.free(rec.engText(slot));
                    rec.setEngText(slot, 0);
                }
            if (has(req, EraseKind::OilStain)) rec.setOilStain(0);
            if (has(req, EraseKind::PorosityType)) rec.setPorosityType(0);
            if (has(req, EraseKind::PercentPorosity)) {
                rec.setPorosity(Half::Upper, 0);
                rec.setPorosity(Half::Lower, 0);
            }
            if (has(req, EraseKind::LithologyAndAccessories))
                for (int i = 0; i < 8; ++i)
                    rec.raw[std::size_t(i)] = 0; // both codes and the six symbol slots
            if (has(req, EraseKind::GrainSize)) {
                rec.setGrainSize(Half::Upper, 0);
                rec.setGrainSize(Half::Lower, 0);
            }
            if (has(req, EraseKind::Roundness)) rec.setRounding(0);
            if (has(req, EraseKind::Sorting)) rec.setSorting(0);
            if (has(req, EraseKind::SneiderIndex)) rec.setRockIndex(0);
            if (has(req, EraseKind::LithologyText)) {
                litho.free(rec.lithoText());
                rec.setLithoText(0);
            }
            if (has(req, EraseKind::ExtraText)) {
                extra.free(rec.extraText());
                rec.setExtraText(0);
            }
            if (has(req, EraseKind::DepthColumn)) {
                rec.setFormationTopBytes("");
                rec.setLeftItemBytes("");
                rec.setRightItemBytes("");
            }
            // A zero picture number is skipped here, although Freer would ignore it anyway.
            if (has(req, EraseKind::CameraInfo) && rec.cameraPicture() != 0) {
                camera.free(rec.cameraPicture());
                rec.setCameraPicture(0);
            }
            std::copy(rec.raw.begin(), rec.raw.end(), after.begin() + std::ptrdiff_t(std::size_t(k) * R));
        }
        // This counts the records looked at, whether or not any byte in them changed.
        out.recordsCleared = L - I;
        // The depth record block goes into the change before the pool writes that follow.
        if (auto w = blockWrite(Target::DepthRecord, I, file, recordOffset(I), std::move(before),
                                std::move(after)))
            c.writes.push_back(std::move(*w));
        for (Freer* f : {&eng, &litho, &extra, &camera}) {
            // The camera pool's writes are added to the change but are not counted as freed texts.
            out.textsFreed += f != &camera ? int(f->writes().size()) : 0;
            for (auto& w : f->writes())
                c.writes.push_back(std::move(w));
        }
    }
    out.change = std::move(c);
    // done is true even when the change is empty, for example when every checked curve file was
    // missing.
    out.done = true;
    return out;
}

EraseOutcome eraseRange(const WellModel& m, const EraseRequest& req, FileOps& ops) {
    EraseOutcome out;
    try {
        // A thrown WellChanged or IoError leaves the outcome reset below, so the caller sees done
        // false and an empty change.
        out = eraseRangeChange(m, req);
        // Nothing is written unless planning succeeded.
        if (out.done) applyChange(out.change, ops);
    } catch (const WellChanged& e) {
        out = EraseOutcome{};
        out.message = e.what();
        out.changedElsewhere = true;
    } catch (const IoError& e) {
        out = EraseOutcome{};
        out.message = std::string("Nothing was erased: ") + e.what();
    }
    return out;
}

} // namespace vt::curves
