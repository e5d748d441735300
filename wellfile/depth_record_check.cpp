/*
 * Clears, in a loaded block of depth records, codes outside their ranges and pointers to text or
 * picture records beyond their pool or not in use. Range checks use the record bytes alone; in-use
 * tests go through RecordFlags, whose file-reading form remembers each text record's answer. The
 * log form first takes the pool sizes from the record counts of the four pool files.
 */
#include "wellfile/depth_record_check.h"

#include <map>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/text_records.h"

namespace vt::wellfile {
namespace {

// Accepted symbol codes are 1..34, 51..59, 61..64 and 101..127; the caller keeps a 0 slot before
// testing.
bool validSymbol(std::uint8_t c) {
    return (c >= 1 && c <= 34) || (c >= 51 && c <= 59) || (c >= 61 && c <= 64) || (c >= 101 && c <= 127);
}

// Reads each pointed-to record once per block.
class FileFlags : public RecordFlags {
public:
    explicit FileFlags(const LogPaths& log) : log_(log) {}
    bool textInUse(TextKind kind, std::int64_t r) override {
        auto key = std::make_pair(static_cast<int>(kind), r);
        auto it = seen_.find(key);
        // Answers are kept per kind and record number, so a block pointing many times at one
        // record reads it once.
        if (it != seen_.end()) return it->second;
        bool inUse = false;
        try {
            inUse = readTextRecord(log_.file(textKindInfo(kind).extension), kind, r).inUseFlag() != 0;
        } catch (const IoError& e) {
            // A read failure is logged and counts as not in use, so the pointer is cleared; that
            // answer is cached too.
            writeErrorLog("CheckRecords", 0, e.what());
        }
        return seen_[key] = inUse;
    }
    bool pictureInUse(std::int64_t r) override {
        try {
            return readCameraRecord(log_.file(".CBitmap"), r).inUse();
        } catch (const IoError& e) {
            writeErrorLog("CheckRecords", 0, e.what());
            return false;
        }
    }

private:
    const LogPaths& log_;
    std::map<std::pair<int, std::int64_t>, bool> seen_;
};

} // namespace

PoolSizes PoolSizes::of(const LogPaths& log) {
    PoolSizes s;
    s.lithoTexts = recordCount(log.file(".ltxt"), 528);
    s.engTexts = recordCount(log.file(".etxt"), 92);
    s.extraTexts = recordCount(log.file(".extxt"), 268);
    s.pictures = recordCount(log.file(".CBitmap"), 82);
    return s;
}

void checkDepthRecords(std::vector<DepthRecord>& block, const PoolSizes& sizes, RecordFlags& flags) {
    // A pointer is kept only when it lies in 1..count of its pool and that record is in use; the
    // range test runs first, so out-of-range numbers never reach the flags.
    auto textOk = [&](TextKind kind, std::int16_t r, std::int64_t count) {
        return r >= 1 && r <= count && flags.textInUse(kind, r);
    };
    for (auto& rec : block) {
        for (Half h : {Half::Upper, Half::Lower}) {
            // Lithology above 45 becomes 34 rather than 0; the other codes fall back to 0.
            if (rec.lithology(h) > 45) rec.setLithology(h, 34);
            for (int s = 1; s <= 3; ++s)
                if (rec.symbol(h, s) != 0 && !validSymbol(rec.symbol(h, s))) rec.setSymbol(h, s, 0);
            if (rec.porosity(h) > 31) rec.setPorosity(h, 0);
            if (rec.grainSize(h) > 63) rec.setGrainSize(h, 0);
        }
        if (rec.lithoText() != 0 && !textOk(TextKind::Lithology, rec.lithoText(), sizes.lithoTexts))
            rec.setLithoText(0);
        for (int s = 1; s <= 4; ++s)
            if (rec.engText(s) != 0 && !textOk(TextKind::Engineering, rec.engText(s), sizes.engTexts))
                rec.setEngText(s, 0);
        if (rec.extraText() != 0 && !textOk(TextKind::Extra, rec.extraText(), sizes.extraTexts))
            rec.setExtraText(0);
        if (rec.rockIndex() > 10) rec.setRockIndex(0);
        if (rec.oilStain() > 4) rec.setOilStain(0);
        if (rec.porosityType() > 9) rec.setPorosityType(0);
        if (rec.rounding() > 4) rec.setRounding(0);
        if (rec.sorting() > 3) rec.setSorting(0);
        if (auto pic = rec.cameraPicture(); pic != 0) {
            // The pool size is tested first, so a picture number past the file's end is never
            // read.
            if (pic > sizes.pictures || !flags.pictureInUse(pic)) rec.setCameraPicture(0);
        }
    }
}

void checkDepthRecords(std::vector<DepthRecord>& block, const LogPaths& log) {
    FileFlags flags(log);
    checkDepthRecords(block, PoolSizes::of(log), flags);
}

} // namespace vt::wellfile
