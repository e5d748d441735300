/*
 * Builds the embedded fonts of a PDF written without Qt's writer. faceOf registers each distinct
 * face once and copies the seven TrueType tables it needs. use collects the glyphs drawn, with the
 * characters they show. objects, called once all pages are drawn, turns each face into five
 * numbered objects: a Type0 font, its CIDFontType2 descendant with per-glyph widths, a descriptor,
 * the subset program from trueTypeSubset and a ToUnicode map. The big-endian readers return 0 past
 * the end of a table, so a short or missing table gives zero measures instead of an out-of-range
 * read.
 */
#include "plot/pdf_fonts.h"
#include "plot/pdf_stream.h"
#include "widgets/qt_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <QRawFont>

namespace vt::plot {

namespace {

// A negative position or a read reaching past the end gives 0, which every table read below relies
// on.
std::uint16_t read16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    return std::uint16_t((std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]));
}

std::int16_t readSigned16(const QByteArray& b, qsizetype at) {
    return std::int16_t(read16(b, at));
}

std::uint32_t read32(const QByteArray& b, qsizetype at) {
    return (std::uint32_t(read16(b, at)) << 16) | read16(b, at + 2);
}

// The caller must already hold at least at + 2 bytes; only the low 16 bits of v are written.
void put16(QByteArray& b, qsizetype at, std::uint32_t v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

void put32(QByteArray& b, qsizetype at, std::uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xFFFF);
}

void append16(QByteArray& b, std::uint32_t v) {
    b += char(v >> 8);
    b += char(v);
}

void append32(QByteArray& b, std::uint32_t v) {
    append16(b, v >> 16);
    append16(b, v & 0xFFFF);
}

// Sums the table as big-endian 32-bit words with wraparound, padding the last word with zero
// bytes; e.g. a 6-byte table is summed as two words, the second ending in two zero bytes.
std::uint32_t tableChecksum(const QByteArray& t) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        std::uint32_t word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? std::uint8_t(t[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// The tables a renderer needs to draw the glyphs of an embedded TrueType
// face; the rest (character maps, names, layout rules) the pages never use.
constexpr std::array<const char*, 7> kTables = {"OS/2", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};

std::string hex4(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFFu);
    return b;
}

// A design measure in thousandths of the em.
long long perMille(int units, int unitsPerEm) {
    // Truncates toward zero; e.g. an advance of 1229 in a 2048-unit em gives 600. Without a usable
    // em size the units pass through unchanged.
    return unitsPerEm > 0 ? (long long)units * 1000 / unitsPerEm : units;
}

// The face's PostScript name (name 6 of its naming table), as the file names
// the face; empty when the table has none.
std::string postScriptName(const QByteArray& names) {
    // The naming table header holds the record count at byte 2 and the start of string storage at
    // byte 4; each 12-byte record from byte 6 holds platform, encoding, language, name id, length
    // and offset.
    const int count = read16(names, 2);
    const qsizetype strings = read16(names, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const int platform = read16(names, record), nameId = read16(names, record + 6);
        const qsizetype length = read16(names, record + 8), at = strings + read16(names, record + 10);
        // Skips other names, and any record whose string would run past the table.
        if (nameId != 6 || at + length > names.size()) continue;
        std::string out;
        // Keeps only the ASCII code units of a UTF-16 name; names on other platforms are taken as
        // raw bytes.
        if (platform == 3 || platform == 0) { // UTF-16, big-endian
            for (qsizetype k = 0; k + 1 < length; k += 2)
                if (const std::uint16_t c = read16(names, at + k); c < 0x80) out += char(c);
        } else {
            out = names.mid(at, length).toStdString();
        }
        // An empty result, e.g. a name made only of non-ASCII characters, lets a later record be
        // tried.
        if (!out.empty()) return out;
    }
    return {};
}

} // namespace

QByteArray trueTypeSubset(const std::map<std::string, QByteArray>& tables,
                          const std::vector<std::uint16_t>& glyphs) {
    const auto find = [&](const char* tag) {
        const auto it = tables.find(tag);
        return it == tables.end() ? QByteArray() : it->second;
    };
    const QByteArray head = find("head"), loca = find("loca"), glyf = find("glyf"), maxp = find("maxp");
    // head must reach byte 54 to give the offset format at byte 50, and maxp must hold the glyph
    // count at byte 4; a face without glyf (no TrueType outlines) is rejected here.
    if (head.size() < 54 || glyf.isEmpty() || maxp.size() < 6) return {};
    // A nonzero indexToLocFormat means loca holds 32-bit offsets; otherwise it holds halves of the
    // offsets, hence the doubling in offset.
    const bool longOffsets = readSigned16(head, 50) != 0;
    const int count = read16(maxp, 4);
    const auto offset = [&](int g) -> qsizetype {
        return longOffsets ? qsizetype(read32(loca, 4 * g)) : qsizetype(read16(loca, 2 * g)) * 2;
    };
    // loca has count + 1 entries so that offset(g + 1) ends the last glyph; e.g. 500 glyphs in
    // short form need at least 1002 bytes.
    if (loca.size() < (longOffsets ? 4 : 2) * (count + 1)) return {};

    // The glyphs kept: those asked for, glyph 0, and every part of a
    // composite glyph kept, to any depth.
    std::vector<bool> keep(std::size_t(count), false);
    std::vector<int> work{0};
    for (std::uint16_t g : glyphs)
        work.push_back(g);
    while (!work.empty()) {
        const int g = work.back();
        work.pop_back();
        // Numbers past the glyph count and glyphs already kept are skipped, which also ends
        // composites that refer back to themselves.
        if (g >= count || keep[std::size_t(g)]) continue;
        keep[std::size_t(g)] = true;
        const qsizetype from = offset(g), to = offset(g + 1);
        // Only a composite glyph (negative contour count in its 10-byte header) has parts to
        // follow; empty or out-of-range entries are kept without further reading.
        if (to - from < 10 || to > glyf.size() || readSigned16(glyf, from) >= 0) continue;
        qsizetype at = from + 10;
        // Each component has 2-byte flags, a 2-byte glyph index and arguments of 4 or 2 bytes
        // (flag 0x0001), then an optional scale of 2, 4 or 8 bytes; flag 0x0020 says another
        // component follows. The loop also stops at the glyph's end.
        for (bool more = true; more && at + 4 <= to;) {
            const std::uint16_t flags = read16(glyf, at);
            work.push_back(read16(glyf, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            more = (flags & 0x0020) != 0;
        }
    }

    // A dropped glyph gets a loca entry equal to the next one, i.e. zero length, so kept glyphs
    // keep their numbers.
    QByteArray newGlyf, newLoca;
    for (int g = 0; g < count; ++g) {
        append32(newLoca, std::uint32_t(newGlyf.size()));
        const qsizetype from = offset(g), to = offset(g + 1);
        if (!keep[std::size_t(g)] || to <= from || to > glyf.size()) continue;
        newGlyf += glyf.mid(from, to - from);
        // Each kept glyph is padded to four bytes so every offset stays aligned.
        while (newGlyf.size() % 4 != 0)
            newGlyf += '\0';
    }
    append32(newLoca, std::uint32_t(newGlyf.size()));
    QByteArray newHead = head;
    put32(newHead, 8, 0);  // the whole file's checksum adjustment, left out
    put16(newHead, 50, 1); // long offsets

    std::map<std::string, QByteArray> out;
    // A listed table that the face lacks is left out of the directory rather than written empty.
    for (const char* tag : kTables) {
        const std::string t = tag;
        if (t == "glyf")
            out[t] = newGlyf;
        else if (t == "loca")
            out[t] = newLoca;
        else if (t == "head")
            out[t] = newHead;
        else if (QByteArray b = find(tag); !b.isEmpty())
            out[t] = b;
    }

    // The file: its directory, then each table on a four-byte boundary.
    const auto n = std::uint32_t(out.size());
    // The directory's binary-search fields use the largest power of two not above the table count;
    // e.g. 7 tables give power 4, log2 2, search range 64 and range shift 48.
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    append32(file, 0x00010000);
    append16(file, n);
    append16(file, power * 16);
    append16(file, log2);
    append16(file, n * 16 - power * 16);
    // The first table starts after the 12-byte header and 16 bytes per directory record; each
    // later one starts where the previous one ends, rounded up to four, which matches the padding
    // written below.
    qsizetype at = 12 + 16 * qsizetype(n);
    for (const auto& [tag, data] : out) { // std::map: the tags in the order the directory wants
        file += QByteArray(tag.c_str(), 4);
        append32(file, tableChecksum(data));
        append32(file, std::uint32_t(at));
        append32(file, std::uint32_t(data.size()));
        at += (data.size() + 3) / 4 * 4;
    }
    for (const auto& entry : out) {
        file += entry.second;
        while (file.size() % 4 != 0)
            file += '\0';
    }
    return file;
}

// Faces are told apart by family, style and weight. A key already seen returns its first number,
// so numbers follow the order in which faces are first met.
int PdfFonts::faceOf(const QRawFont& font) {
    const std::string key = qt::toUtf8(font.familyName()) + '\n' + qt::toUtf8(font.styleName()) + '\n' +
                            std::to_string(font.weight());
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].key == key) return int(i);
    Face face;
    face.key = key;
    std::string name = postScriptName(font.fontTable("name"));
    if (name.empty()) name = qt::toUtf8(font.familyName() + QLatin1Char('-') + font.styleName());
    // Only letters, digits and hyphens are kept, since the name is written after a slash as a PDF
    // name; e.g. "Sans Bold" becomes "SansBold".
    std::erase_if(name, [](char c) { return !(std::isalnum(std::uint8_t(c)) || c == '-'); });
    face.baseName = name.empty() ? "Font" : name;
    // The tables are copied at first use, so objects can subset the face later without the
    // QRawFont.
    for (const char* tag : kTables)
        face.tables[tag] = font.fontTable(tag);
    faces_.push_back(std::move(face));
    return int(faces_.size() - 1);
}

void PdfFonts::use(int face, const std::vector<std::pair<std::uint16_t, char32_t>>& glyphs) {
    auto& used = faces_.at(std::size_t(face)).glyphs;
    for (const auto& [glyph, character] : glyphs) {
        // The first character recorded for a glyph stays; a later one replaces only a 0, so a
        // glyph first seen without a character can still be mapped.
        auto [it, added] = used.emplace(glyph, character);
        if (!added && it->second == 0) it->second = character;
    }
}

std::vector<PdfFonts::Object> PdfFonts::objects(int firstObject) const {
    std::vector<Object> out;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const Face& f = faces_[i];
        const int font = fontObject(firstObject, int(i));
        const auto table = [&](const char* tag) {
            const auto it = f.tables.find(tag);
            return it == f.tables.end() ? QByteArray() : it->second;
        };
        const QByteArray head = table("head"), hhea = table("hhea"), hmtx = table("hmtx");
        // unitsPerEm is at head byte 18, and the count of full horizontal metrics at hhea byte 34.
        const int unitsPerEm = read16(head, 18);
        const int metrics = read16(hhea, 34);
        // hmtx holds 4-byte pairs of advance and side bearing; glyphs past the last full pair
        // share its advance, hence the clamp.
        const auto advance = [&](int g) {
            return int(read16(hmtx, 4 * qsizetype(std::min(g, std::max(metrics - 1, 0)))));
        };
        // A six-letter tag per face marks the program as a subset.
        std::string tag = "AAAAAA";
        // Writes i in base 26 with the last letter least significant; e.g. face 0 gets AAAAAA and
        // face 27 gets AAAABB, so the tags differ within one file.
        for (std::size_t k = 0, n = i; k < 6; ++k, n /= 26)
            tag[5 - k] = char('A' + n % 26);
        const std::string name = tag + '+' + f.baseName;

        std::vector<std::uint16_t> glyphs;
        for (const auto& entry : f.glyphs)
            glyphs.push_back(entry.first);
        const QByteArray program = trueTypeSubset(f.tables, glyphs);

        // With CIDToGIDMap Identity, glyph numbers are the CIDs, so each width is written as
        // "glyph [width]" in thousandths of the em, in ascending glyph order.
        std::string widths = "[";
        for (std::uint16_t g : glyphs)
            widths += std::to_string(g) + " [" + std::to_string(perMille(advance(g), unitsPerEm)) + "] ";
        widths += ']';
        // head bytes 36 to 42 are xMin, yMin, xMax and yMax, scaled for FontBBox.
        const auto measure = [&](qsizetype at) {
            return std::to_string(perMille(readSigned16(head, at), unitsPerEm));
        };
        const std::string ascent = std::to_string(perMille(readSigned16(hhea, 4), unitsPerEm));
        const std::string descent = std::to_string(perMille(readSigned16(hhea, 6), unitsPerEm));

        std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        // Glyphs recorded with character 0 get no entry, so their text cannot be extracted.
        std::vector<std::pair<std::uint16_t, char32_t>> mapped;
        for (const auto& entry : f.glyphs)
            if (entry.second != 0) mapped.push_back(entry);
        // The map is written in bfchar blocks of at most 100 entries; e.g. 250 mapped glyphs give
        // blocks of 100, 100 and 50.
        for (std::size_t k = 0; k < mapped.size(); k += 100) {
            const std::size_t end = std::min(mapped.size(), k + 100);
            cmap += std::to_string(end - k) + " beginbfchar\n";
            for (std::size_t j = k; j < end; ++j) {
                // A character above the basic plane is written as two UTF-16 units; e.g. U+1F600
                // becomes D83D DE00.
                const char32_t c = mapped[j].second;
                std::string code;
                if (c > 0xFFFF) // a pair of surrogates
                    code = hex4(0xD800 + ((c - 0x10000) >> 10)) + hex4(0xDC00 + ((c - 0x10000) & 0x3FF));
                else
                    code = hex4(c);
                cmap += '<' + hex4(mapped[j].first) + "> <" + code + ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

        const auto plain = [](int number, const std::string& body) {
            return Object{
                number, QByteArray::fromStdString(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n")};
        };
        // Object numbers follow fontObject's spacing of five: font, descendant +1, descriptor +2,
        // program +3, character map +4.
        out.push_back(plain(font, "<</Type /Font /Subtype /Type0 /BaseFont /" + name +
                                      " /Encoding /Identity-H /DescendantFonts [" + std::to_string(font + 1) +
                                      " 0 R] /ToUnicode " + std::to_string(font + 4) + " 0 R>>"));
        out.push_back(plain(font + 1, "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                                          "/Supplement 0 >> /FontDescriptor " +
                                          std::to_string(font + 2) + " 0 R /CIDToGIDMap /Identity /W " +
                                          widths + ">>"));
        out.push_back(plain(font + 2, "<</Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" +
                                          measure(36) + ' ' + measure(38) + ' ' + measure(40) + ' ' +
                                          measure(42) + "] /ItalicAngle 0 /Ascent " + ascent + " /Descent " +
                                          descent + " /CapHeight " + ascent + " /StemV 80 /FontFile2 " +
                                          std::to_string(font + 3) + " 0 R>>"));
        // Length1 carries the uncompressed size of the program alongside its deflated data.
        out.push_back(Object{
            font + 3, pdfStreamObject(font + 3, " /Length1 " + std::to_string(program.size()),
                                      pdfDeflate({program.constData(), std::size_t(program.size())}))});
        out.push_back(Object{font + 4, pdfStreamObject(font + 4, "", pdfDeflate(cmap))});
    }
    return out;
}

} // namespace vt::plot
