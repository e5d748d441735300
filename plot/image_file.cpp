/*
 * Encodes the picture into an in-memory buffer in the given format, then writes the bytes whole
 * with writeWholeFile; an encoding failure and an IoError both return false.
 */
#include "plot/image_file.h"

#include <QBuffer>
#include <QByteArray>

#include "wellfile/atomic_file.h"

namespace vt::plot {

bool writeImageFile(const QImage& image, const std::filesystem::path& file, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return false;
    try {
        writeWholeFile(file, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const IoError&) {
        return false;
    }
    return true;
}

} // namespace vt::plot
