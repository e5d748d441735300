/*
 * Builds the byte pieces of a PDF written by hand. pdfDeflate compresses content into zlib form
 * with one libdeflate compressor kept per thread. pdfStreamObject wraps bytes that are already
 * compressed in a numbered FlateDecode stream object whose Length is their size. pdfTextString
 * turns UTF-8 text into a hex UTF-16 string led by a byte order mark.
 */
#include "plot/pdf_stream.h"
#include "widgets/qt_text.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <libdeflate.h>

namespace vt::plot {

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace

QByteArray pdfDeflate(std::string_view bytes) {
    // Level 1: the page content is most of a long print's time, and a higher
    // level saves little on drawing operators.
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(1));
    // The compressor is made once per thread, so threads never share one; if that allocation
    // fails, it stays null and every later call on that thread throws here.
    if (!compressor) throw std::runtime_error("no memory to compress the PDF");
    const std::size_t room = libdeflate_zlib_compress_bound(compressor.get(), bytes.size());
    QByteArray out(qsizetype(room), Qt::Uninitialized);
    const std::size_t n =
        libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), out.data(), room);
    if (n == 0) throw std::runtime_error("the PDF's content could not be compressed");
    out.truncate(qsizetype(n));
    return out;
}

QByteArray pdfStreamObject(int number, std::string_view dict, const QByteArray& data) {
    QByteArray out;
    out.reserve(data.size() + qsizetype(dict.size()) + 80);
    out += QByteArray::number(number);
    out += " 0 obj\n<<";
    out += QByteArray(dict.data(), qsizetype(dict.size()));
    out += " /Filter /FlateDecode /Length ";
    out += QByteArray::number(data.size());
    out += ">>\nstream\n";
    out += data;
    out += "\nendstream\nendobj\n";
    return out;
}

QByteArray pdfTextString(std::string_view utf8) {
    const QString text = qt::fromUtf8(utf8);
    QByteArray out("<FEFF");
    for (const QChar c : text)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    out += '>';
    return out;
}

} // namespace vt::plot
