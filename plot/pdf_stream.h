// The pieces of a PDF file the program writes itself: compressed streams and
// objects in their text form.
#pragma once

#include <string_view>

#include <QByteArray>

namespace vt::plot {

// The bytes deflated in the zlib form PDF's FlateDecode reads, at the fast
// level drawing content is written with.
QByteArray pdfDeflate(std::string_view bytes);

// "n 0 obj" with the dictionary `dict` (without its "<<" and ">>") and the
// already compressed `data` as a FlateDecode stream.
QByteArray pdfStreamObject(int number, std::string_view dict, const QByteArray& data);

// A text string as PDF keeps one: UTF-16 with its byte order mark, in hex.
QByteArray pdfTextString(std::string_view utf8);

} // namespace vt::plot
