/*
 * Attaches, moves and frees the camera pictures of depth rows, reading and writing records and
 * planning file copies only through an EditBatch. A row names a picture record by one byte;
 * rowPicture treats a record not in use as no picture. insertCameraPicture checks the name, finds
 * the picture folder or plans one, copies an outside file under a name chosen by nameInFolder,
 * then allocates a picture record and points the row at it. Folder lookup and listing stop quietly
 * at a directory error and return what they found.
 */
#include "editing/camera_pictures.h"

#include <algorithm>
#include <system_error>

#include "wellfile/cp1252.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::editing {
namespace {

// The name the copy of a picture from outside gets in the folder: its own
// name, unless a different picture has it already.
std::string nameInFolder(EditBatch& b, const fs::path& folder, const std::string& name,
                         const std::vector<std::uint8_t>& bytes) {
    const fs::path n(name);
    const std::string stem = n.stem().string(), ext = n.extension().string();
    // Tries the name itself, then stem-2 up to stem-999 before the extension, so "core.bmp"
    // becomes "core-2.bmp". Each candidate is checked again because the suffix lengthens it: a
    // 79-byte name plus "-2" exceeds 80.
    for (int i = 1; i < 1000; ++i) {
        const std::string candidate = i == 1 ? name : stem + "-" + std::to_string(i) + ext;
        if (!isPlainPictureName(candidate))
            throw EditRefused("The picture name " + name + " is too long for the wellfile.");
        const fs::path existing = resolveNoCase(folder / candidate);
        // Catches files already queued in this batch but not yet on disk, so two inserts in one
        // batch never pick the same name.
        if (b.createsFile(folder / candidate)) continue;
        if (!fileExists(existing)) return candidate;
        // An identical file is reused under its spelling on disk, so no second copy is made.
        if (readAll(existing) == bytes) return existing.filename().string(); // the same picture
    }
    throw EditRefused("The picture folder holds too many pictures named " + name + ".");
}

} // namespace

fs::path wellDirectory(const WellModel& m) {
    return m.paths.depthRecord.parent_path();
}

fs::path pictureFolder(const fs::path& wellDirectory) {
    std::error_code ec;
    std::vector<fs::path> found;
    // An iteration error ends the loop, so an unreadable well directory yields no folder.
    for (fs::directory_iterator it(wellDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2) && equalsNoCase(it->path().filename().string(), "bitmaps"))
            found.push_back(it->path());
    }
    if (found.empty()) return {};
    // The exact "Bitmaps" is preferred, then "bitmaps", then the first after sorting. "BITMAPS"
    // sorts before "BitMaps" because 'I' comes before 'i' in byte order.
    for (const char* exact : {kPictureFolderName, "bitmaps"})
        for (const auto& p : found)
            if (p.filename() == exact) return p;
    std::sort(found.begin(), found.end());
    return found.front();
}

std::vector<std::string> pictureFiles(const fs::path& wellDirectory) {
    std::vector<std::string> out;
    const fs::path folder = pictureFolder(wellDirectory);
    if (folder.empty()) return out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        // Only regular files are listed, with subfolders skipped; the byte-wise sort puts upper
        // case before lower.
        if (it->is_regular_file(e2)) out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool isPlainPictureName(std::string_view utf8Name) {
    // Also refuses names with surrounding blanks, as trimBlanks sees them, and control characters.
    // Length is counted in CP1252 bytes, so "é" counts one byte though it takes two in UTF-8.
    if (utf8Name.empty() || utf8Name == "." || trimBlanks(utf8Name) != utf8Name) return false;
    if (utf8Name.find_first_of("/\\") != std::string_view::npos ||
        utf8Name.find("..") != std::string_view::npos)
        return false;
    for (char c : utf8Name)
        if (std::uint8_t(c) < 0x20) return false;
    return utf8ToCp1252(utf8Name).size() <= kPictureNameBytes;
}

std::int64_t rowPicture(EditBatch& b, std::int64_t k) {
    const std::int64_t r = b.depthRecord(k).cameraPicture();
    if (r == 0) return 0;
    // A row naming a freed record counts as having no picture.
    return b.cameraRecord(r).inUse() ? r : 0;
}

InsertResult insertCameraPicture(EditBatch& b, std::int64_t k, const fs::path& chosen) {
    // A picture already on the row is reported, not replaced.
    if (rowPicture(b, k) != 0) return InsertResult::RowHasPicture;
    std::error_code ec;
    if (!fs::is_regular_file(chosen, ec)) throw EditRefused("There is no picture " + chosen.string() + ".");
    const std::string name = chosen.filename().string();
    if (!isPlainPictureName(name))
        throw EditRefused(
            "A picture name is a plain file name of at most 80 characters, without \"/\", \"\\\" or \"..\".");

    const fs::path dir = wellDirectory(b.model());
    fs::path folder = pictureFolder(dir);
    // equivalent compares the real directories, so a differently spelled path to the folder counts
    // as inside. On error it gives false, and the file is copied as if from outside.
    const bool inside = !folder.empty() && fs::equivalent(chosen.parent_path(), folder, ec);
    std::string stored = name;
    if (!inside) {
        if (folder.empty()) folder = dir / kPictureFolderName;
        auto bytes = readAll(chosen);
        stored = nameInFolder(b, folder, name, bytes);
        // Nothing is copied when nameInFolder returned an identical file already there.
        if (!fileExists(resolveNoCase(folder / stored))) b.createFile(folder / stored, std::move(bytes));
    }

    const std::int64_t r = b.allocateCamera();
    // Checked after allocation: record 256 is refused, so the one-byte cast below holds every
    // accepted number.
    if (r > kMaxPictureRecords) throw EditRefused("No more bitmaps allowed.");
    CameraPictureRecord pic;
    pic.setInUse(true);
    pic.setFileName(stored);
    b.putCameraRecord(r, pic);
    DepthRecord rec = b.depthRecord(k);
    rec.setCameraPicture(std::uint8_t(r));
    b.putDepthRecord(k, rec);
    return InsertResult::Inserted;
}

bool moveBitmap(EditBatch& b, std::int64_t from, std::int64_t to) {
    if (from == to) return false;
    const std::int64_t r = rowPicture(b, from);
    // The record itself stays; only the two rows change.
    if (r == 0 || rowPicture(b, to) != 0) return false;
    DepthRecord target = b.depthRecord(to);
    target.setCameraPicture(std::uint8_t(r));
    b.putDepthRecord(to, target);
    DepthRecord source = b.depthRecord(from);
    source.setCameraPicture(0);
    b.putDepthRecord(from, source);
    return true;
}

void deleteBitmap(EditBatch& b, std::int64_t k) {
    DepthRecord rec = b.depthRecord(k);
    const std::int64_t r = rec.cameraPicture();
    // Reads the raw byte, not rowPicture, so a row naming an already freed record is still
    // cleared; a freed record is not written again.
    if (r == 0) return;
    CameraPictureRecord pic = b.cameraRecord(r);
    if (pic.inUse()) {
        pic.setInUse(false);
        b.putCameraRecord(r, pic);
    }
    rec.setCameraPicture(0);
    b.putDepthRecord(k, rec);
}

} // namespace vt::editing
