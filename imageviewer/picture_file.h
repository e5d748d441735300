#pragma once
// Picture files in and out of memory, with Qt Gui only (no widgets), so the
// command-line tool reads pictures the same way the viewer does.
//
// Reading: BMP, JPEG, PNG, GIF and TIFF through Qt's image readers (TIFF needs
// Qt's image format plugins), PCX and DCX through our own decoder; whatever
// the file is called, its first bytes decide. The picture is decoded once, in
// memory, into 32-bit RGB (transparent parts over white).
// Writing: the format the file name's extension names, through a temporary
// file and a rename.

#include <QImage>

#include <filesystem>
#include <optional>
#include <string>

namespace vt::imageviewer {

struct PictureLoad {
    QImage image;      // Format_RGB32; null on failure
    std::string error; // names the file; "" when read
    bool ok() const { return error.empty(); }
};

PictureLoad loadPicture(const std::filesystem::path& file);

// The writer format an extension names ("jpeg" for .jpg, "tiff" for .tif,
// "pcx", "dcx", ...); nothing when no writer exists for it.
std::optional<std::string> formatForExtension(const std::filesystem::path& file);

// Writes the picture in the format of the file's extension; "" when written,
// otherwise the message (naming the file) that says why not.
std::string savePicture(const QImage& image, const std::filesystem::path& file);

// A path as the toolkit's text and back (file names are UTF-8 on Linux).
QString pathText(const std::filesystem::path& p);
std::filesystem::path textPath(const QString& s);

} // namespace vt::imageviewer
