// The fonts of a PDF the program writes itself: each face met on the pages
// is embedded once, as a TrueType program cut down to the glyphs drawn (glyph
// numbers kept, so the pages name glyphs as the face does), with their widths
// and the characters they stand for, so that the text can be searched and
// copied. Used on the thread that draws the pages.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>

class QRawFont;

namespace vt::plot {

// A TrueType program with only the given glyphs' outlines (and the parts of
// composite glyphs they are made of) left in; every other glyph is empty and
// keeps its number. `tables` are the face's tables by tag; glyph 0 is kept.
// Empty when the face has no TrueType outlines.
QByteArray trueTypeSubset(const std::map<std::string, QByteArray>& tables,
                          const std::vector<std::uint16_t>& glyphs);

class PdfFonts {
public:
    // The number of the face in this document ("/F<n>" on the pages), given
    // on its first use.
    int faceOf(const QRawFont& font);
    // Records glyphs drawn in face `face` with the characters they show (0
    // where no one character stands for the glyph).
    void use(int face, const std::vector<std::pair<std::uint16_t, char32_t>>& glyphs);

    // The faces' objects as written into the file, numbered from
    // `firstObject`, five a face: the font, its descendant, descriptor,
    // program and character map.
    struct Object {
        int number = 0;
        QByteArray text;
    };
    std::vector<Object> objects(int firstObject) const;
    int faces() const { return int(faces_.size()); }
    // The object number of face n's font when the faces start at firstObject.
    static int fontObject(int firstObject, int face) { return firstObject + 5 * face; }

private:
    struct Face {
        std::string key;      // family and style, as Qt names them
        std::string baseName; // the PostScript-like name written into the file
        std::map<std::string, QByteArray> tables;
        std::map<std::uint16_t, char32_t> glyphs;
    };
    std::vector<Face> faces_;
};

} // namespace vt::plot
