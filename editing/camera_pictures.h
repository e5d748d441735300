#pragma once
// Camera pictures of the left depth column: the picture files live in the
// wellfile's picture folder ("Bitmaps", found in any case), a .CBitmap
// record holds each file's name, and byte 50 of a depth record names the
// record of the row's picture (at most 255 of them).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editing/edit_batch.h"

namespace vt::editing {

inline constexpr const char* kPictureFolderName = "Bitmaps";
inline constexpr std::size_t kPictureNameBytes = 80;
inline constexpr std::int64_t kMaxPictureRecords = 255;

// The wellfile folder of a log.
fs::path wellDirectory(const WellModel& m);
// The subfolder named "bitmaps" in any case (the exact "Bitmaps" or "bitmaps"
// preferred); empty when there is none.
fs::path pictureFolder(const fs::path& wellDirectory);
// The files the picture dialog lists, sorted by name.
std::vector<std::string> pictureFiles(const fs::path& wellDirectory);

// A name the record can hold and the folder can find: a plain file name of at
// most 80 bytes as stored, without a path separator or "..".
bool isPlainPictureName(std::string_view utf8Name);

// The picture record row k names, or 0 when it names none (or a free record,
// which the log does not show).
std::int64_t rowPicture(EditBatch& b, std::int64_t k);

enum class InsertResult { Inserted, RowHasPicture };
// Attaches the picture file `chosen` to row k. A file from outside the picture
// folder is copied into it (the folder is made when missing); a different
// picture of the same name there keeps its name and the copy gets "-2", "-3"...
// before its extension. Refused (EditRefused): a file that does not exist, a
// name that is not plain, and a 256th picture ("No more bitmaps allowed.").
InsertResult insertCameraPicture(EditBatch& b, std::int64_t k, const fs::path& chosen);
// Moves the picture of row `from` to row `to` when `to` has none; returns
// whether it moved.
bool moveBitmap(EditBatch& b, std::int64_t from, std::int64_t to);
// Frees the row's picture record (the name stays in it) and clears the row.
void deleteBitmap(EditBatch& b, std::int64_t k);

} // namespace vt::editing
