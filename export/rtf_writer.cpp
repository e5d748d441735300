/*
 * Turns UTF-8 text into a rich-text document. Each span of the layout is first spread into
 * per-byte bold and underline flags. The text is then walked once: a style control word is written
 * only where a flag changes, line ends become paragraph marks with an alignment switch where
 * centring changes, the three RTF special characters are escaped, and every non-ASCII character
 * decoded by nextChar becomes a Unicode escape. The bold-range overload only wraps its ranges into
 * a default layout.
 */
#include "export/rtf_writer.h"

#include <algorithm>
#include <cstdint>

#include "wellfile/numbers.h"

namespace vt::exports {
namespace {

// Decodes one UTF-8 character at i (a malformed byte reads as itself, Latin-1).
char32_t nextChar(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The sequence length comes from the lead byte, e.g. 0xC3 gives (0xC3 >> 5) == 6, so two
    // bytes; a continuation byte or a byte from 0xF8 up gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text also falls back to one byte read as itself.
    if (len == 0 || i + std::size_t(len) > s.size()) {
        ++i;
        return b;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + std::size_t(k)]);
        // On a byte that is not 10xxxxxx only the lead byte is consumed, so the following byte is
        // decoded afresh on the next call.
        if ((cont >> 6) != 2) {
            ++i;
            return b;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += std::size_t(len);
    return c;
}

void unicodeEscape(std::string& out, char32_t c) {
    auto one = [&](std::uint16_t u) { out += "\\u" + integerText(static_cast<std::int16_t>(u)) + "?"; };
    if (c > 0xFFFF) {
        c -= 0x10000;
        one(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
        one(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        one(static_cast<std::uint16_t>(c));
    }
}

std::string num(int v) {
    return integerText(v);
}

} // namespace

std::string rtfDocument(std::string_view text, const std::vector<RtfBold>& boldRanges) {
    RtfLayout layout;
    for (const auto& r : boldRanges)
        layout.spans.push_back({r.offset, r.length, true, false});
    return rtfDocument(text, layout);
}

std::string rtfDocument(std::string_view text, const RtfLayout& layout) {
    // Per-byte flags let overlapping spans merge, and the i < text.size() check clips spans that
    // run past the text.
    std::vector<bool> bold(text.size(), false);
    std::vector<bool> underline(text.size(), false);
    for (const auto& r : layout.spans)
        for (std::size_t i = r.offset; i < r.offset + r.length && i < text.size(); ++i) {
            if (r.bold) bold[i] = true;
            if (r.underline) underline[i] = true;
        }
    auto centred = [&](std::size_t paragraph) {
        return std::find(layout.centredParagraphs.begin(), layout.centredParagraphs.end(), paragraph) !=
               layout.centredParagraphs.end();
    };

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset0 " +
                      layout.font + ";}}\r\n";
    out += "\\paperw" + num(layout.paperWidth) + "\\paperh" + num(layout.paperHeight) + "\\margl" +
           num(layout.marginLeft) + "\\margr" + num(layout.marginRight) + "\\margt" + num(layout.marginTop) +
           "\\margb" + num(layout.marginBottom) + (layout.landscape ? "\\landscape" : "") + "\r\n";
    out += "\\pard\\plain\\f0\\fs" + num(layout.halfPoints);
    for (int stop : layout.tabStops)
        out += "\\tx" + num(stop);
    std::size_t paragraph = 0;
    // The alignment of paragraph 0 goes into the opening \pard, before any text.
    bool centre = centred(0);
    if (centre) out += "\\qc";
    out += ' ';

    bool boldOn = false;
    bool ulOn = false;
    for (std::size_t i = 0; i < text.size();) {
        // Only the flag of a character's first byte is consulted, because nextChar steps over the
        // continuation bytes.
        if (bold[i] != boldOn) {
            boldOn = bold[i];
            out += boldOn ? "\\b " : "\\b0 ";
        }
        if (underline[i] != ulOn) {
            ulOn = underline[i];
            out += ulOn ? "\\ul " : "\\ulnone ";
        }
        const char ch = text[i];
        // The CR of a CR LF pair is skipped so the LF alone ends the paragraph; a lone CR reaches
        // nextChar and is dropped as a control character.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (ch == '\n') {
            out += "\\par\r\n";
            ++i;
            ++paragraph;
            // An alignment word is written only where a paragraph's centring differs from the one
            // before.
            if (centred(paragraph) != centre) {
                centre = !centre;
                out += centre ? "\\qc " : "\\ql ";
            }
            continue;
        }
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
            ++i;
            continue;
        }
        if (ch == '\t') {
            out += "\\tab ";
            ++i;
            continue;
        }
        const char32_t c = nextChar(text, i);
        // Control characters other than tab and line feed are dropped.
        if (c < 0x20) continue;
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            unicodeEscape(out, c);
    }
    // Open styles are closed before the final paragraph mark.
    if (boldOn) out += "\\b0 ";
    if (ulOn) out += "\\ulnone ";
    out += "\\par\r\n}\r\n";
    return out;
}

} // namespace vt::exports
