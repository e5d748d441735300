/*
 * Moves pictures between files and memory. loadPicture reads the whole file, and its first bytes
 * choose the decoder. A DCX mark goes only to the DCX decoder. A PCX-looking header is tried with
 * the PCX decoder and falls back to Qt's readers. Anything else goes straight to Qt's readers, and
 * each success ends as a Format_RGB32 QImage. savePicture takes the format from formatForExtension
 * and encodes the whole file in memory before handing the bytes to writeWholeFile, so a failed
 * encoding never touches the file.
 */
#include "imageviewer/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "imageviewer/pcx_file.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"

namespace vt::imageviewer {
namespace {

// Camera pictures of 50 megapixels and more are common; Qt's own default
// (128 MB) would refuse them.
constexpr int kReadLimitMB = 1024;

// Gives the extension lower-cased and without its dot: "Photo.JPG" gives "jpg", and a name with no
// extension gives "". Each byte is passed to tolower as unsigned char.
std::string lowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Any picture as 32-bit RGB; transparent parts are laid over white.
QImage toRgb32(QImage image) {
    if (image.format() == QImage::Format_RGB32) return image;
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    // Painting onto a white-filled RGB32 image blends each partly transparent pixel with white,
    // and a fully transparent one stays white.
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

// Copies row by row through scanLine, each row being width 32-bit values copied unchanged, so a
// pixel holds the same value in the RgbImage and in the Format_RGB32 image. A size QImage cannot
// make gives a null image, which is returned before any row is written.
QImage fromRgbImage(const RgbImage& rgbImage) {
    QImage out(rgbImage.width, rgbImage.height, QImage::Format_RGB32);
    if (out.isNull()) return out;
    for (int y = 0; y < rgbImage.height; ++y)
        std::memcpy(out.scanLine(y), rgbImage.pixels.data() + std::size_t(y) * std::size_t(rgbImage.width),
                    std::size_t(rgbImage.width) * 4);
    return out;
}

RgbImage toRgbImage(const QImage& image) {
    // Converting first makes every input 32 bits a pixel with no alpha, so each row can be copied
    // straight into the RgbImage.
    const QImage rgb = toRgb32(image);
    RgbImage out(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(out.pixels.data() + std::size_t(y) * std::size_t(rgb.width()), rgb.constScanLine(y),
                    std::size_t(rgb.width()) * 4);
    return out;
}

std::string cannotOpen(const std::filesystem::path& file, const std::string& why) {
    return "Cannot open the picture " + file.string() + ": " + why + ".";
}

} // namespace

QString pathText(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}
std::filesystem::path textPath(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

PictureLoad loadPicture(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readAll(file);
    } catch (const std::exception& e) {
        return {QImage(), std::string(e.what()) + "."}; // names the file already
    }
    if (bytes.empty()) return {QImage(), cannotOpen(file, "the file is empty")};

    const std::span<const std::uint8_t> view(bytes);
    // DCX is checked first and has no fallback: a file with the DCX mark that fails to decode is
    // reported with the DCX decoder's reason.
    if (looksLikeDcx(view)) {
        DecodedPicture d = decodeDcx(view);
        if (!d.ok()) return {QImage(), cannotOpen(file, d.error)};
        return {fromRgbImage(d.image), {}};
    }
    // A first byte of 10 alone does not make a PCX: when the decoder refuses
    // it, Qt's readers still try, and the PCX reason is given when they fail too.
    std::string pcxError;
    if (looksLikePcx(view)) {
        DecodedPicture d = decodePcx(view);
        if (d.ok()) return {fromRgbImage(d.image), {}};
        pcxError = d.error;
    }

    // A process-wide QImageReader setting, set again before every read.
    QImageReader::setAllocationLimit(kReadLimitMB);
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The buffer carries no file name, so Qt picks its reader from the content alone.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        std::string why = reader.errorString().toStdString();
        // The PCX decoder's reason comes first. Next, Qt's unsupported-format text is replaced by
        // a plain list of readable formats. Otherwise Qt's own message is kept.
        if (!pcxError.empty())
            why = pcxError;
        else if (reader.error() == QImageReader::UnsupportedFormatError)
            why = "it is not a picture of a known format (BMP, JPEG, PNG, GIF, TIFF, PCX, DCX)";
        return {QImage(), cannotOpen(file, why)};
    }
    if (image.width() <= 0 || image.height() <= 0)
        return {QImage(), cannotOpen(file, "the picture has no pixels")};
    return {toRgb32(std::move(image)), {}};
}

std::optional<std::string> formatForExtension(const std::filesystem::path& file) {
    const std::string ext = lowerExtension(file);
    // PCX and DCX skip the QImageWriter check because savePicture encodes them itself. Other
    // extensions are mapped to Qt's format name and kept only if a writer exists: ".JPG" gives
    // "jpeg" when a JPEG writer is present, and ".txt" gives nothing.
    if (ext == "pcx" || ext == "dcx") return ext;
    std::string format = ext;
    if (ext == "jpg" || ext == "jpe" || ext == "jfif") format = "jpeg";
    if (ext == "tif") format = "tiff";
    if (format.empty()) return std::nullopt;
    const auto writable = QImageWriter::supportedImageFormats();
    if (!writable.contains(QByteArray::fromStdString(format))) return std::nullopt;
    return format;
}

std::string savePicture(const QImage& image, const std::filesystem::path& file) {
    const std::string name = file.string();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return "Cannot save " + name + ": there is no picture to save.";
    const auto format = formatForExtension(file);
    if (!format) {
        const std::string ext = file.extension().string();
        // The message quotes the extension as written, dot included, as in "pictures cannot be
        // written as .XYZ files".
        return "Cannot save " + name + ": " +
               (ext.empty() ? std::string("the name has no extension to choose the picture format by")
                            : "pictures cannot be written as " + ext + " files") +
               ".";
    }
    std::vector<std::uint8_t> bytes;
    if (*format == "pcx" || *format == "dcx") {
        const RgbImage rgb = toRgbImage(image);
        bytes = *format == "pcx" ? encodePcx(rgb) : encodeDcx(rgb);
        // Images with no pixels were refused above, so an empty result here means a side above
        // 65535, which encodePcx refuses.
        if (bytes.empty()) return "Cannot save " + name + ": the picture is too large for a PCX file.";
    } else {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArray::fromStdString(*format));
        if (*format == "jpeg") writer.setQuality(90);
        // JPEG and others hold no alpha; the shown picture has none anyway.
        if (!writer.write(toRgb32(image)))
            return "Cannot save " + name + ": " + writer.errorString().toStdString() + ".";
        bytes.assign(data.begin(), data.end());
    }
    try {
        writeWholeFile(file, bytes);
    } catch (const std::exception& e) {
        return "Cannot save " + name + ": " + e.what() + ".";
    }
    return {};
}

} // namespace vt::imageviewer
