/*
 * Small helpers that place text in fixed columns and strip control bytes from the exporters'
 * output lines.
 */
#include "export/export_text.h"

namespace vt::exports::exporttext {

// Always adds at least one blank: a 4-character line grows to 14 characters and a 14-character
// line to 28.
void nextZone(std::string& line) {
    const std::size_t target = (line.size() / 14 + 1) * 14;
    line.append(target - line.size(), ' ');
}

void toColumn(std::string& line, std::size_t col) {
    if (line.size() < col - 1)
        line.append(col - 1 - line.size(), ' ');
    else if (line.size() > col - 1)
        line.push_back(' ');
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

bool isControlByte(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

std::string lineText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!isControlByte(c)) out += c;
    return out;
}

} // namespace vt::exports::exporttext
