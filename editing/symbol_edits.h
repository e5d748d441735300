#pragma once
// The symbol edits of one depth record: the code columns (oil stain, porosity
// type, sorting, rounding, rock index), the lithology of a half row, its three
// symbol slots, and the percent-porosity and grain-size classes. Each reads
// the record through the batch, changes one field and puts the whole record
// back; nothing reaches the disk before the batch is committed.
//
// Codes outside a field's range throw std::invalid_argument: the tools and
// the import never offer them.

#include <cstdint>

#include "editing/edit_batch.h"
#include "wellfile/depth_record.h"

namespace vt::editing {

// The fields that hold one code per row, with the highest code each takes.
enum class CodeField { OilStain, PorosityType, Sorting, Rounding, RockIndex };
int highestCode(CodeField f);
int codeOf(const DepthRecord& rec, CodeField f);

// Code 0 clears the field.
void setCode(EditBatch& b, std::int64_t k, CodeField f, int code);

// Lithology codes 1..45; 0 and the erase tool 37 clear the half.
void setLithologyAt(EditBatch& b, std::int64_t k, Half h, int code);

// A symbol slot (0..2) of a half: accessories 1..34, stringers 51..59,
// textures 61..64, fossils 101..127; 0 clears it.
void setSlot(EditBatch& b, std::int64_t k, Half h, int slot, int code);
bool isSlotCode(int code);

enum class FillResult { Placed, AlreadyThere, Full };
// Puts the code into the first empty slot of the half, unless the half
// shows the symbol already; a half with three symbols is left as it is.
FillResult fillSlot(EditBatch& b, std::int64_t k, Half h, int code);

// The bit-set columns: percent porosity (bits 0..4, bit 0 the rightmost cell,
// class 1) and grain size (bits 0..5, bit 0 the leftmost cell).
enum class ClassColumn { PercentPorosity, GrainSize };
int classCount(ClassColumn c);
bool hasClass(const DepthRecord& rec, Half h, ClassColumn c, int bit);
void setClass(EditBatch& b, std::int64_t k, Half h, ClassColumn c, int bit, bool on);
// Returns the class's state afterwards.
bool toggleClass(EditBatch& b, std::int64_t k, Half h, ClassColumn c, int bit);

} // namespace vt::editing
