/*
 * Edits single fields of one depth record through an EditBatch: each setter checks its argument,
 * reads the record from the batch, changes one field and puts the whole record back. fillSlot and
 * toggleClass follow the same read-modify-put pattern and report what they did, which placement
 * uses to choose its outcome.
 */
#include "editing/symbol_edits.h"

#include <stdexcept>
#include <string>

#include "wellfile/symbol_vocabulary.h"

namespace vt::editing {
namespace {

// Both bounds are inclusive; the message names the field and the value, e.g. "slot 3 out of
// range".
void needRange(int v, int lo, int hi, const char* what) {
    if (v < lo || v > hi)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(v) + " out of range");
}

} // namespace

int highestCode(CodeField f) {
    switch (f) {
    case CodeField::OilStain:
        return 4;
    case CodeField::PorosityType:
        return 9;
    case CodeField::Sorting:
        return 3;
    case CodeField::Rounding:
        return 4;
    case CodeField::RockIndex:
        return 10;
    }
    return 0;
}

int codeOf(const DepthRecord& rec, CodeField f) {
    switch (f) {
    case CodeField::OilStain:
        return rec.oilStain();
    case CodeField::PorosityType:
        return rec.porosityType();
    case CodeField::Sorting:
        return rec.sorting();
    case CodeField::Rounding:
        return rec.rounding();
    case CodeField::RockIndex:
        return rec.rockIndex();
    }
    return 0;
}

void setCode(EditBatch& b, std::int64_t k, CodeField f, int code) {
    // Checked before the cast to a byte, so a code such as 300 throws instead of wrapping; 0
    // passes and clears the field.
    needRange(code, 0, highestCode(f), "code");
    DepthRecord rec = b.depthRecord(k);
    const auto v = std::uint8_t(code);
    switch (f) {
    case CodeField::OilStain:
        rec.setOilStain(v);
        break;
    case CodeField::PorosityType:
        rec.setPorosityType(v);
        break;
    case CodeField::Sorting:
        rec.setSorting(v);
        break;
    case CodeField::Rounding:
        rec.setRounding(v);
        break;
    case CodeField::RockIndex:
        rec.setRockIndex(v);
        break;
    }
    b.putDepthRecord(k, rec);
}

void setLithologyAt(EditBatch& b, std::int64_t k, Half h, int code) {
    needRange(code, 0, 45, "lithology code");
    DepthRecord rec = b.depthRecord(k);
    // The erase tool 37 is stored as 0, so erasing and clearing write the same byte.
    rec.setLithology(h, code == kLithologyEraseCode ? 0 : std::uint8_t(code));
    b.putDepthRecord(k, rec);
}

bool isSlotCode(int code) {
    return (code >= 1 && code <= 34) || (code >= 51 && code <= 59) || (code >= 61 && code <= 64) ||
           (code >= 101 && code <= 127);
}

void setSlot(EditBatch& b, std::int64_t k, Half h, int slot, int code) {
    needRange(slot, 0, 2, "slot");
    if (code != 0 && !isSlotCode(code))
        throw std::invalid_argument("not a symbol code: " + std::to_string(code));
    DepthRecord rec = b.depthRecord(k);
    // The record numbers its slots from 1 and the callers from 0: slot 0 writes the record's slot
    // 1.
    rec.setSymbol(h, slot + 1, std::uint8_t(code));
    b.putDepthRecord(k, rec);
}

FillResult fillSlot(EditBatch& b, std::int64_t k, Half h, int code) {
    if (!isSlotCode(code)) throw std::invalid_argument("not a symbol code: " + std::to_string(code));
    DepthRecord rec = b.depthRecord(k);
    // All three slots are checked for the code before any empty one is filled, so a symbol in slot
    // 3 is not repeated into an empty slot 1.
    for (int s = 1; s <= 3; ++s)
        if (rec.symbol(h, s) == code) return FillResult::AlreadyThere;
    for (int s = 1; s <= 3; ++s) {
        if (rec.symbol(h, s) != 0) continue;
        rec.setSymbol(h, s, std::uint8_t(code));
        b.putDepthRecord(k, rec);
        return FillResult::Placed;
    }
    // AlreadyThere and Full leave the batch untouched; only Placed writes.
    return FillResult::Full;
}

int classCount(ClassColumn c) {
    return c == ClassColumn::PercentPorosity ? 5 : 6;
}

bool hasClass(const DepthRecord& rec, Half h, ClassColumn c, int bit) {
    needRange(bit, 0, classCount(c) - 1, "class");
    const std::uint8_t v = c == ClassColumn::PercentPorosity ? rec.porosity(h) : rec.grainSize(h);
    return (v >> bit) & 1;
}

void setClass(EditBatch& b, std::int64_t k, Half h, ClassColumn c, int bit, bool on) {
    needRange(bit, 0, classCount(c) - 1, "class");
    DepthRecord rec = b.depthRecord(k);
    // E.g. bit 2 gives mask 0b100: a value 0b001 becomes 0b101 when on, and 0b101 becomes 0b001
    // when off.
    const std::uint8_t mask = std::uint8_t(1u << bit);
    if (c == ClassColumn::PercentPorosity) {
        const std::uint8_t v = rec.porosity(h);
        rec.setPorosity(h, on ? std::uint8_t(v | mask) : std::uint8_t(v & ~mask));
    } else {
        const std::uint8_t v = rec.grainSize(h);
        rec.setGrainSize(h, on ? std::uint8_t(v | mask) : std::uint8_t(v & ~mask));
    }
    b.putDepthRecord(k, rec);
}

bool toggleClass(EditBatch& b, std::int64_t k, Half h, ClassColumn c, int bit) {
    const bool on = !hasClass(b.depthRecord(k), h, c, bit);
    setClass(b, k, h, c, bit, on);
    // The returned state is what PaintStroke keeps to set the rest of a drag.
    return on;
}

} // namespace vt::editing
