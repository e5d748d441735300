#include "plot/html_page.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "curves/curve_plotting.h"
#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/witsml_writer.h"
#include "export/xml_export.h"
#include "plot/accessories.h"
#include "plot/canvas.h"
#include "plot/lithologies.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_items.h"
#include "wellfile/depth_record_check.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/symbol_vocabulary.h"
#include "wellfile/text_fields.h"
#include "wellfile/text_records.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

namespace {

using namespace vt::curveplot;

// The page keeps the screen's geometry: one depth step is a row of 20 pixels
// at the page's own scale, and the columns stand where the log window has them.
constexpr double kRow = 20;
constexpr long long kRowPixels = 20; // the same, for the curves' whole-pixel rows
constexpr int kWidth = 962;
// The painters work in inches: the lithology patterns are drawn so that the
// printed column fills the screen's 74 pixels, the symbols twice their printed
// size so that they read like the screen's 10-pixel pictures.
constexpr double kPatternDpi = 84;
constexpr double kSymbolDpi = 168;

struct Band {
    int left, right;
};
constexpr Band kTrack1{0, 200};
constexpr Band kDepthColumn{201, 245};
constexpr Band kOilStain{246, 261};
constexpr Band kPorosityType{266, 284};
constexpr Band kPercentPorosity{285, 325};
constexpr Band kLithology{326, 399};
constexpr Band kGrainSize{400, 441};
constexpr Band kRounding{443, 459};
constexpr Band kSorting{463, 479};
constexpr Band kRockIndex{483, 501};
constexpr Band kDescriptions{503, 709};
constexpr Band kTrack2{711, 961};

// Samples below -15 hold no data and are not drawn.
constexpr float kNoData = -15.0f;

void appendN2(std::string& out, double v);
std::string n2(double v) {
    std::string s;
    appendN2(s, v);
    return s;
}

// std::llround, halves away from zero, without the library call: x less its
// whole part is exact for any position on a page. No branch on the rest: the
// positions of a curve's points come in no order a processor could guess.
long long roundToWhole(double x) {
    if (!(std::fabs(x) < 4e15)) [[unlikely]]
        return std::llround(x);
    const auto whole = static_cast<long long>(x);
    const double rest = x - double(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

// Positions on the page to a tenth of a pixel, finer than any screen shows;
// written for every mark of every row, so kept to integer work. At most 22
// characters.
char* writeTenthsOf(char* at, long long tenths) {
    if (tenths < 0) {
        *at++ = '-';
        tenths = -tenths;
    }
    const auto whole = static_cast<unsigned long long>(tenths / 10);
    at = whole < (1ull << 32) ? writeWholeDigits(at, std::uint32_t(whole))
                              : std::to_chars(at, at + 20, whole).ptr;
    if (tenths % 10) {
        *at++ = '.';
        *at++ = char('0' + tenths % 10);
    }
    return at;
}

void appendTenths(std::string& out, double v) {
    char text[24];
    out.append(text, std::size_t(writeTenthsOf(text, roundToWhole(v * 10)) - text));
}

// A short element made in place and appended whole: the rows write tens of
// thousands of them, of constant words and numbers.
class Piece {
public:
    explicit Piece(std::string& out) : out_(out) {}
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    template <std::size_t N> Piece& operator<<(const char (&word)[N]) { return put(word, N - 1); }
    Piece& operator<<(std::string_view s) { return put(s.data(), s.size()); }
    // A position to a tenth of a pixel.
    Piece& tenths(double v) {
        room(24);
        at_ = writeTenthsOf(at_, roundToWhole(v * 10));
        return *this;
    }
    Piece& integer(long long v) {
        room(24);
        at_ = std::to_chars(at_, buf_ + kSize, v).ptr;
        return *this;
    }
    // Appends what is made.
    void end() {
        out_.append(buf_, std::size_t(at_ - buf_));
        at_ = buf_;
    }

private:
    static constexpr std::size_t kSize = 256;
    void room(std::size_t n) {
        if (std::size_t(buf_ + kSize - at_) < n) end();
    }
    Piece& put(const char* p, std::size_t n) {
        room(n);
        if (n > kSize) {
            out_.append(p, n);
            return *this;
        }
        std::memcpy(at_, p, n);
        at_ += n;
        return *this;
    }

    std::string& out_;
    char buf_[kSize];
    char* at_ = buf_;
};

// Character data and attribute values (either quote) of the markup.
std::string esc(std::string_view utf8) {
    std::string out;
    for (char ch : xmltext::escape(utf8)) {
        if (ch == '"')
            out += "&quot;";
        else if (ch == '\'')
            out += "&#39;";
        else
            out += ch;
    }
    return out;
}

// The same appended, without a copy for the usual text of plain characters.
void appendEsc(std::string& out, std::string_view utf8) {
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    });
    if (plain)
        out += utf8;
    else
        out += esc(utf8);
}

std::string hex(Colour c) {
    static const char* d = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += d[v >> 4];
        s += d[v & 15];
    }
    return s;
}

// The hundredths rounding in its shortest form, as n2 writes it: the signed
// hundredths form of the LAS writers without its blank for a plus sign, the
// same text (roundHalfAway's rounding, trailing zeros dropped, never "-0")
// without a double's shortest search for every coordinate of a pattern.
void appendN2(std::string& out, double v) {
    if (!(std::fabs(v) < 1e7)) {
        appendShortestNumber(out, roundHalfAway(v, 2));
        return;
    }
    char text[kHundredthsRoom];
    const char* end = writeSignedHundredths(text, v);
    const char* from = text[0] == ' ' ? text + 1 : text;
    out.append(from, std::size_t(end - from));
}

// The pieces of a painter's markup, written in place: a page holds a pattern
// for each pair of rocks it shows.
struct SvgText {
    std::string s;
    double dx = 0, dy = 0;

    void point(Point q) {
        appendN2(s, q.x + dx);
        s += ' ';
        appendN2(s, q.y + dy);
    }
    void attribute(std::string_view name, double v) {
        s += ' ';
        s += name;
        s += "='";
        appendN2(s, v);
        s += '\'';
    }
    void colour(std::string_view name, Colour c) {
        s += ' ';
        s += name;
        s += "='";
        s += hex(c);
        s += '\'';
    }
    // Pens are drawn as hairlines: the printer's two-pixel pens would fill
    // the small patterns.
    void stroke(const std::optional<Pen>& pen) {
        if (!pen) {
            s += " stroke='none'";
            return;
        }
        colour("stroke", pen->colour);
        attribute("stroke-width", std::max(0.6, pen->width * 0.5));
    }
    void fill(const std::optional<Colour>& c) {
        if (c)
            colour("fill", *c);
        else
            s += " fill='none'";
    }
    // The opening of a path through the points, its data left open.
    void path(const std::vector<Point>& points) {
        s += "<path d='M";
        point(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i) {
            s += 'L';
            point(points[i]);
        }
    }
    void arc(const RecordingCanvas::Primitive& pr) {
        // Angles run counterclockwise as seen on the page, whose y grows downwards.
        const Point c = pr.points[0];
        const Point a{c.x + pr.rx * std::cos(pr.startAngle), c.y - pr.ry * std::sin(pr.startAngle)};
        const Point b{c.x + pr.rx * std::cos(pr.endAngle), c.y - pr.ry * std::sin(pr.endAngle)};
        const bool large = std::abs(pr.endAngle - pr.startAngle) > 3.14159265358979;
        const bool clockwise = pr.endAngle < pr.startAngle;
        s += "<path d='M";
        point(a);
        s += 'A';
        appendN2(s, pr.rx);
        s += ' ';
        appendN2(s, pr.ry);
        s += " 0 ";
        s += large ? "1 " : "0 ";
        s += clockwise ? "1 " : "0 ";
        point(b);
        s += '\'';
        stroke(pr.pen);
        s += " fill='none'/>";
    }
};

// The markup of what a painter drew, moved by (dx, dy).
std::string svgOf(const RecordingCanvas& rc, double dx = 0, double dy = 0) {
    using K = RecordingCanvas::Kind;
    SvgText t{{}, dx, dy};
    std::string& s = t.s;
    for (const auto& pr : rc.primitives()) {
        const bool none = pr.points.empty();
        switch (pr.kind) {
        case K::Line:
        case K::Polyline:
            if (pr.points.size() < 2) break;
            t.path(pr.points);
            s += '\'';
            t.stroke(pr.pen);
            s += " fill='none'/>";
            break;
        case K::Polygon:
        case K::HatchPolygon:
            if (pr.points.size() < 2) break;
            t.path(pr.points);
            s += "Z'";
            t.stroke(pr.pen);
            t.fill(pr.fill);
            s += " fill-rule='evenodd'/>";
            break;
        case K::Box:
        case K::FillBox: {
            const Rect r = pr.rect;
            s += "<rect";
            t.attribute("x", std::min(r.left, r.right) + dx);
            t.attribute("y", std::min(r.top, r.bottom) + dy);
            t.attribute("width", std::abs(r.right - r.left));
            t.attribute("height", std::abs(r.bottom - r.top));
            if (pr.kind == K::Box) {
                t.stroke(pr.pen);
                s += " fill='none'/>";
            } else {
                s += " stroke='none'";
                t.fill(pr.fill);
                s += "/>";
            }
            break;
        }
        case K::Ellipse:
            if (none) break;
            s += "<ellipse";
            t.attribute("cx", pr.points[0].x + dx);
            t.attribute("cy", pr.points[0].y + dy);
            t.attribute("rx", pr.rx);
            t.attribute("ry", pr.ry);
            t.stroke(pr.pen);
            t.fill(pr.fill);
            s += "/>";
            break;
        case K::Arc:
            if (!none) t.arc(pr);
            break;
        case K::Point:
            if (none) break;
            s += "<circle";
            t.attribute("cx", pr.points[0].x + dx);
            t.attribute("cy", pr.points[0].y + dy);
            t.attribute("r", std::max(0.5, (pr.pen ? pr.pen->width : 1) * 0.4));
            t.colour("fill", pr.pen ? pr.pen->colour : kBlack);
            s += "/>";
            break;
        case K::Text:
            if (none) break;
            s += "<text";
            t.attribute("x", pr.points[0].x + dx);
            t.attribute("y", pr.points[0].y + dy);
            s += " dominant-baseline='hanging'";
            t.attribute("font-size", std::max(6.0, pr.font.pointSize));
            t.colour("fill", pr.fill.value_or(kBlack));
            s += ">";
            s += esc(pr.text);
            s += "</text>";
            break;
        default:
            break;
        }
    }
    return s;
}

// The pattern of rows holding `upper` over `lower` (0: that half is empty):
// "lith3" for a row of one rock, "lith3-5" for sandstone over shale.
void appendLithologyPatternId(std::string& out, int upper, int lower) {
    out += "lith";
    appendInteger(out, upper);
    if (lower != upper) {
        out += '-';
        appendInteger(out, lower);
    }
}

// The markup of a lithology's band: the upper or the lower half of a row.
// The same for every pattern that holds it, so made once a page (`made`)
// and defined once ("band3u", "band3l"), each pattern referring to its two.
using Bands = std::map<std::pair<int, bool>, std::string>;
void appendBandId(std::string& out, int code, bool lower) {
    out += "band";
    appendInteger(out, code);
    out += lower ? 'l' : 'u';
}
const std::string& lithologyBand(int code, bool lower, Bands& made) {
    const auto [at, added] = made.try_emplace({code, lower});
    if (added && code != 0) {
        RecordingCanvas rc(kPatternDpi, kPatternDpi);
        const double h = kRow / kPatternDpi;
        Lithologies::paintLithologyBand(rc, code, lower, true, h, lower ? h / 2 : 0, 0);
        at->second = svgOf(rc);
    }
    return at->second;
}

// A lithology pattern: one row of the column, its upper band over its lower
// band, so that the tile repeats row by row like the printed column.
std::string lithologyPattern(int upper, int lower) {
    std::string title = upper != 0 ? std::string(lithologyName(upper)) : std::string();
    if (lower != upper && lower != 0)
        title.append(title.empty() ? "" : " over ").append(lithologyName(lower));
    std::string id;
    appendLithologyPatternId(id, upper, lower);
    std::string s = "<pattern id='" + id + "' class='lithology' patternUnits='userSpaceOnUse' x='" +
                    integerText(kLithology.left) + "' y='0' width='" +
                    integerText(kLithology.right - kLithology.left + 1) + "' height='" + n2(kRow) +
                    "'><title>" + esc(title) + "</title>";
    for (const auto& [code, half] : {std::pair(upper, false), std::pair(lower, true)}) {
        if (code == 0) continue;
        s += "<use href='#";
        appendBandId(s, code, half);
        s += "'/>";
    }
    return s + "</pattern>";
}

std::string symbolDefinition(int code) {
    RecordingCanvas rc(kSymbolDpi, kSymbolDpi);
    accessories::drawSymbol(rc, code, 0, 0, true);
    return "<g id='sym" + integerText(code) + "'>" + svgOf(rc) + "</g>";
}

// Oil stain as the mud log draws it: an open ring for a dead stain, a
// question mark, a half-filled ring for a spotty stain, a full disc for live oil.
std::string oilStainDefinition(int code) {
    std::string s = "<g id='stain" + integerText(code) + "'>";
    switch (code) {
    case 1:
        s += "<circle cx='5' cy='5' r='4' fill='none' stroke='#000'/>";
        break;
    case 2:
        s += "<text x='5' y='9' text-anchor='middle' font-size='11' font-weight='bold'>?</text>";
        break;
    case 3:
        s += "<circle cx='5' cy='5' r='4' fill='none' stroke='#000'/><path d='M5 1A4 4 0 0 0 5 9Z' "
             "fill='#000'/>";
        break;
    default:
        s += "<circle cx='5' cy='5' r='4.5' fill='#000'/>";
        break;
    }
    return s + "</g>";
}

// A rectangle over rows: y and height in rows, x in pixels.
void rect(std::string& out, double x, double yRows, double w, double hRows, std::string_view attrs) {
    Piece p(out);
    p << "<rect x='";
    p.tenths(x) << "' y='";
    p.tenths(yRows * kRow) << "' width='";
    p.tenths(w) << "' height='";
    p.tenths(hRows * kRow) << "' " << attrs << "/>";
    p.end();
}

// The marks (and the scale labels) are made in the form the page's script
// holds them, inside its string literal (see putJsText): every closing tag
// begins "\x3c/" and the texts are escaped for both, so that the megabyte of
// them goes to the file as it is, without a pass over it.
void appendJsText(std::string& out, std::string_view s);
// A text inside a mark: escaped for the markup, then for the string.
void appendMarkText(std::string& out, std::string_view utf8) {
    const std::size_t from = out.size();
    appendEsc(out, utf8);
    if (out.find_first_of("\\\n\r", from) == std::string::npos) return;
    const std::string text = out.substr(from);
    out.resize(from);
    appendJsText(out, text);
}

std::string markText(std::string_view utf8) {
    std::string s;
    appendMarkText(s, utf8);
    return s;
}

// Marks keep their size whatever the zoom: the page's script moves each to
// (data-x, data-y) under the depth scale in force. The opening of a mark,
// whose inside the caller appends before "\x3c/g>".
void openMark(std::string& out, std::string_view cls, double x, double yRows) {
    out += "<g class='";
    out += cls;
    out += "' data-x='";
    appendTenths(out, x);
    out += "' data-y='";
    appendTenths(out, yRows * kRow);
    out += "'";
}
void mark(std::string& out, std::string_view cls, double x, double yRows, std::string_view inner,
          std::string_view extra = "") {
    openMark(out, cls, x, yRows);
    out += extra;
    out += ">";
    out += inner;
    out += "\\x3c/g>";
}

// The marks of every row, kept short: a symbol (the definition `kind` `code`)
// or a code's letters as one element.
void useMark(std::string& out, std::string_view kind, int code, double x, double yRows) {
    Piece p(out);
    p << "<use href='#" << kind;
    p.integer(code) << "' data-x='";
    p.tenths(x) << "' data-y='";
    p.tenths(yRows * kRow) << "'/>";
    p.end();
}
void letterMark(std::string& out, std::string_view letters, double x, double yRows) {
    Piece p(out);
    p << "<text class='l' data-x='";
    p.tenths(x) << "' data-y='";
    p.tenths(yRows * kRow) << "'>";
    p.end();
    appendMarkText(out, letters);
    out += "\\x3c/text>";
}

// Runs of equal values down a column (of half rows, rows or tenths of rows),
// drawn as one rectangle each.
class HalfRuns {
public:
    explicit HalfRuns(std::function<void(int value, std::int64_t firstHalf, std::int64_t halves)> draw)
        : draw_(std::move(draw)) {}
    // `n` units of one value from `first`.
    void add(std::int64_t first, int value, std::int64_t n = 1) {
        if (value != value_ || first != first_ + count_) {
            flush();
            value_ = value;
            first_ = first;
            count_ = 0;
        }
        count_ += n;
    }
    void flush() {
        if (value_ != 0 && count_ > 0) draw_(value_, first_, count_);
        count_ = 0;
        value_ = 0;
    }

private:
    std::function<void(int, std::int64_t, std::int64_t)> draw_;
    int value_ = 0;
    std::int64_t first_ = 0, count_ = 0;
};

int highestClass(int bits) {
    int c = 0;
    for (int b = bits & 0x3F; b; b >>= 1)
        ++c;
    return c;
}

// Wraps a description to the column's width (the page's font is narrower
// than a character of 6 pixels on average): each line, its words parted by
// one blank, handed to `line`.
template <class Line> void wrapLines(std::string_view text, std::size_t width, Line&& line) {
    std::string words;
    std::size_t lineChars = 0;
    auto chars = [](std::string_view w) {
        std::size_t n = 0;
        for (char c : w)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j == i) break;
        const std::string_view word = text.substr(i, j - i);
        const std::size_t w = chars(word);
        if (lineChars > 0 && lineChars + 1 + w > width) {
            line(std::string_view(words));
            words.clear();
            lineChars = 0;
        }
        if (lineChars > 0) {
            words += ' ';
            ++lineChars;
        }
        words += word;
        lineChars += w;
        i = j;
    }
    if (!words.empty()) line(std::string_view(words));
}

// A text of lines `width` characters wide, each line a tspan under the one before.
void appendTextLines(std::string& out, std::string_view text, std::size_t width, int fontPx,
                     std::string_view anchor = "start") {
    out += "<text font-size='";
    appendInteger(out, fontPx);
    out += "' text-anchor='";
    out += anchor;
    out += "'>";
    std::int64_t n = 0;
    wrapLines(text, width, [&](std::string_view line) {
        out += "<tspan x='0' y='";
        appendInteger(out, ++n * (fontPx + 1));
        out += "'>";
        appendMarkText(out, line);
        out += "\\x3c/tspan>";
    });
    out += "\\x3c/text>";
}

// The inside of a JavaScript string literal holding markup: the page's HTML
// parser must never see a closing tag or a comment opening inside the script,
// so every '<' before '/' or '!' (or at the end of the piece, whatever the
// next piece begins with) is written "\x3c". Runs of plain characters are
// copied whole: the page's markup is megabytes long.
//
// What character i of s becomes, or null where it stays as it is.
const char* jsEscapeAt(std::string_view s, std::size_t i) {
    switch (s[i]) {
    case '\\':
        return "\\\\";
    case '"':
        return "\\\"";
    case '\n':
        return "\\n";
    case '\r':
        return "";
    case '<':
        return i + 1 == s.size() || s[i + 1] == '/' || s[i + 1] == '!' ? "\\x3c" : nullptr;
    default:
        return nullptr;
    }
}

template <class Out> void putJsText(Out& out, std::string_view s) {
    std::size_t run = 0, i = 0;
    auto escape = [&](std::size_t at, const char* escaped) {
        out << s.substr(run, at - run) << std::string_view(escaped);
        run = at + 1;
    };
#if defined(__SSE2__)
    // Sixteen characters at a time, each '<' seen with the character after
    // it: a mask of the characters to escape, nearly always empty.
    const __m128i lt = _mm_set1_epi8('<'), slash = _mm_set1_epi8('/'), bang = _mm_set1_epi8('!');
    const __m128i backslash = _mm_set1_epi8('\\'), quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; i + 17 <= s.size(); i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i + 1));
        const __m128i closing = _mm_and_si128(
            _mm_cmpeq_epi8(a, lt), _mm_or_si128(_mm_cmpeq_epi8(next, slash), _mm_cmpeq_epi8(next, bang)));
        const __m128i other =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, backslash), _mm_cmpeq_epi8(a, quote)),
                         _mm_or_si128(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(a, cr)));
        for (auto bits = unsigned(_mm_movemask_epi8(_mm_or_si128(closing, other))); bits != 0;
             bits &= bits - 1) {
            const std::size_t at = i + std::size_t(std::countr_zero(bits));
            escape(at, jsEscapeAt(s, at));
        }
    }
#endif
    for (; i < s.size(); ++i)
        if (const char* escaped = jsEscapeAt(s, i)) escape(i, escaped);
    out << s.substr(run);
}

// Gathers what goes to a file into blocks large enough to be written
// without a further copy (see AtomicFile).
struct BlockOut {
    AtomicFile& file;
    std::string block;
    explicit BlockOut(AtomicFile& f) : file(f) { block.reserve(kBlock + 1024); }
    BlockOut& operator<<(std::string_view s) {
        block.append(s);
        if (block.size() >= kBlock) flush();
        return *this;
    }
    void flush() {
        file.write(block);
        block.clear();
    }
    static constexpr std::size_t kBlock = 64 << 10;
};

// Appends to a string, the way a file is written.
struct StringOut {
    std::string& text;
    StringOut& operator<<(std::string_view s) {
        text.append(s);
        return *this;
    }
};

void appendJsText(std::string& out, std::string_view s) {
    out.reserve(out.size() + s.size() + s.size() / 16);
    StringOut to{out};
    putJsText(to, s);
}

std::string jsString(std::string_view s) {
    std::string out = "\"";
    appendJsText(out, s);
    return out + "\"";
}

struct Curve {
    std::string extension;
    const CurvePropertyRecord* property = nullptr;
    int track = 1;
};

// The curves drawn: the displayed curves of the log list with a data file
// (those the log document shares too), the drilling curves underneath, as on
// screen.
std::vector<Curve> drawnCurves(const WellModel& m) {
    std::vector<Curve> list;
    std::vector<std::string> extensions;
    for (const WitsmlCurve& w : witsmlCurves(m)) {
        const auto& p = m.curves.property(w.catalogueIndex);
        list.push_back({w.extension, &p, p.track()});
        extensions.push_back(w.extension);
    }
    std::vector<Curve> ordered;
    for (std::size_t i : curveDrawingOrder(extensions))
        ordered.push_back(list[i]);
    return ordered;
}

// The text of a curve's path. Relative steps keep it small: a row is whole
// pixels high and split into 1, 2, 5 or 10 points, so y steps are whole
// numbers; x is kept in tenths of a pixel, and a run of points at one x is one
// vertical step. Written straight into a block of its own: a long log has
// hundreds of thousands of points.
class PathText {
public:
    explicit PathText(std::size_t room)
        : size_(std::max<std::size_t>(room, kRoom)), d_(std::make_unique_for_overwrite<char[]>(size_)) {}

    // The points of a row: point j at x `xts[j]` (tenths of a pixel; -1: no
    // point, the line stops) over the pixels rowTop + partTop[j] to rowTop +
    // partTop[j + 1] of its part of the row; a step of blocks is held over the
    // part. The state is kept in locals for the row: a store of a character
    // may change any member as far as the compiler knows.
    template <bool Blocks>
    void row(const long long* xts, int count, long long rowTop, const long long* partTop) {
        if (size_ - at_ < kRoom * std::size_t(count)) grow(kRoom * std::size_t(count));
        char* const base = d_.get();
        char* at = base + at_;
        char* vAt = base + vAt_;
        long long v = v_, xPrev = xPrev_, yPrev = yPrev_, pendingDx = pendingDx_, pendingDy = pendingDy_;
        bool open = open_, pending = pending_, afterNumber = afterNumber_;
        auto flush = [&] {
            if (!pending) return;
            at = signedWhole(at, pendingDx / 10, pendingDx % 10, afterNumber);
            at = signedWhole(at, pendingDy, 0, true); // whole pixels
            afterNumber = true;
            pending = false;
        };
        auto put = [&](char c) {
            *at++ = c;
            afterNumber = false;
        };
        // A number of tenths, after a blank unless a command letter or a
        // minus sign parts it from the one before.
        auto number = [&](long long tenths) {
            at = signedWhole(at, tenths / 10, tenths % 10, afterNumber);
            afterNumber = true;
        };
        // The height of a vertical step, remembered so that it can grow.
        auto whole = [&](long long h) {
            vAt = at;
            v = h;
            if (h < 0) {
                put('-');
                h = -h;
            }
            at = writeDigits(at, static_cast<unsigned long long>(h));
            afterNumber = true;
        };
        for (int j = 0; j < count; ++j) {
            const long long xt = xts[j];
            if (xt < 0) {
                flush();
                open = false;
                continue;
            }
            const long long y0 = rowTop + partTop[j], y1 = rowTop + partTop[j + 1];
            if (!open) {
                flush();
                put('M');
                number(xt);
                number((Blocks ? y0 : y1) * 10);
                if (Blocks) {
                    put('v');
                    whole(y1 - y0);
                } else {
                    put('l');
                }
            } else if (Blocks) {
                if (xt != xPrev) {
                    put('h');
                    number(xt - xPrev);
                    put('v');
                    whole(y1 - yPrev);
                } else {
                    // The same value again: the vertical step before it grows.
                    at = vAt;
                    whole(v + (y1 - yPrev));
                }
            } else {
                const long long dx = xt - xPrev, dy = y1 - yPrev;
                if (pending && pendingDx == 0 && dx == 0) {
                    pendingDy += dy;
                } else {
                    flush();
                    pendingDx = dx;
                    pendingDy = dy;
                    pending = true;
                }
            }
            xPrev = xt;
            yPrev = y1;
            open = true;
        }
        at_ = std::size_t(at - base);
        vAt_ = std::size_t(vAt - base);
        v_ = v;
        xPrev_ = xPrev;
        yPrev_ = yPrev;
        pendingDx_ = pendingDx;
        pendingDy_ = pendingDy;
        open_ = open;
        pending_ = pending;
        afterNumber_ = afterNumber;
    }
    // The text, kept here.
    std::string_view finish() {
        flush();
        return {d_.get(), at_};
    }

private:
    // Room for what one point writes at most.
    static constexpr std::size_t kRoom = 128;

    // Left without its bytes set: a long log's paths are megabytes.
    void grow(std::size_t room) {
        std::size_t size = 2 * size_;
        while (size - at_ < room)
            size *= 2;
        auto more = std::make_unique_for_overwrite<char[]>(size);
        std::copy(d_.get(), d_.get() + at_, more.get());
        d_ = std::move(more);
        size_ = size;
    }
    [[gnu::always_inline]] static char* writeDigits(char* at, unsigned long long w) {
        return w < (1ull << 32) ? writeWholeDigitsUnbranched(at, std::uint32_t(w))
                                : std::to_chars(at, at + 24, w).ptr;
    }
    // The step held back, written through a pointer of its own: a store of a
    // character may change any member as far as the compiler knows, so the
    // members are read once, not after every character.
    [[gnu::always_inline]] void flush() {
        if (!pending_) return;
        char* at = d_.get() + at_;
        at = signedWhole(at, pendingDx_ / 10, pendingDx_ % 10, afterNumber_);
        at = signedWhole(at, pendingDy_, 0, true); // whole pixels
        at_ = std::size_t(at - d_.get());
        afterNumber_ = true;
        pending_ = false;
    }
    // `whole` and `tenth` (of one sign), after a blank when `blank` unless a
    // minus sign parts the number from the one before. Four characters of
    // room past the number.
    [[gnu::always_inline]] static char* signedWhole(char* at, long long whole, long long tenth, bool blank) {
        const bool negative = whole < 0 || tenth < 0;
        *at = negative ? '-' : ' ';
        at += negative | blank;
        const auto w = static_cast<unsigned long long>(negative ? -whole : whole);
        at = w < (1ull << 32) ? writeWholeDigitsUnbranched(at, std::uint32_t(w))
                              : std::to_chars(at, at + 24, w).ptr;
        if (tenth != 0) {
            at[0] = '.';
            at[1] = char('0' + (tenth < 0 ? -tenth : tenth));
            at += 2;
        }
        return at;
    }

    std::size_t size_;
    std::unique_ptr<char[]> d_;
    std::size_t at_ = 0, vAt_ = 0;
    long long v_ = 0;
    bool open_ = false, pending_ = false, afterNumber_ = false;
    long long xPrev_ = 0, yPrev_ = 0, pendingDx_ = 0, pendingDy_ = 0;
};

// Where the values of a logarithmic curve land, without a logarithm per
// point. valueToX only grows with the value (P > 0), so the whole pixels of
// the track begin at thresholds found once with valueToX itself: a value's
// pixel is the number of thresholds at or below it, the very pixel valueToX
// gives. Samples are floats, so the thresholds are floats, and a table over
// the leading bits of a value says how many lie below its bucket.
class LogPositions {
public:
    LogPositions(const CurveScale& scale, double width, int decades)
        : scale_(scale), width_(width), decades_(decades), pixels_(int(width)) {
        if (!(scale.multiplier > 0) || !(width >= 1) || width != double(pixels_)) return;
        thresholds_.resize(std::size_t(pixels_) + 1);
        for (int k = 0; k <= pixels_; ++k)
            thresholds_[std::size_t(k)] = threshold(k);
        base_ = bucketOf(thresholds_.front());
        const std::uint32_t top = bucketOf(thresholds_.back());
        if (top - base_ > (1u << 16)) return; // a scale too wide for a table: per point
        below_.resize(top - base_ + 1);
        int k = 0;
        for (std::uint32_t b = 0; b < below_.size(); ++b) {
            const float start = std::bit_cast<float>((b + base_) << kBucketShift);
            while (k < pixels_ && thresholds_[std::size_t(k) + 1] <= start)
                ++k;
            below_[b] = std::uint16_t(k);
        }
        ready_ = true;
    }

    // valueToX held to 1..width, or -1 where the value is not drawn.
    double at(float v) const {
        if (!ready_) {
            const double x = valueToX(v, scale_, width_, decades_, 1.0);
            return x < 0 ? -1 : std::clamp(x, 1.0, width_);
        }
        return pixel(v);
    }
    // The same as a whole pixel, where the table is made (ready()).
    bool ready() const { return ready_; }
    int pixel(float v) const {
        if (!(v >= thresholds_.front())) return -1;
        if (v >= thresholds_.back()) return pixels_;
        // v lies below the last threshold, so its bucket counts fewer than
        // `pixels_` and the next threshold is there to compare; a bucket
        // nearly always holds at most one: added without a branch.
        int k = below_[bucketOf(v) - base_];
        k += v >= thresholds_[std::size_t(k) + 1];
        while (k < pixels_ && v >= thresholds_[std::size_t(k) + 1])
            ++k;
        return std::max(1, k);
    }

private:
    static constexpr int kBucketShift = 15; // 256 buckets an octave
    static std::uint32_t bucketOf(float v) { return std::bit_cast<std::uint32_t>(v) >> kBucketShift; }

    long long pixelOf(std::uint32_t bits) const {
        const double x = valueToX(std::bit_cast<float>(bits), scale_, width_, decades_, 1.0);
        return x < 0 ? -1 : x > 1e9 ? 1000000000 : (long long)x;
    }
    // The least positive float whose pixel is k or more (k 0: the least drawn).
    float threshold(int k) const {
        // Near where the exact scale puts it, else anywhere in the floats.
        const double guess =
            std::exp(double(k) * 2.3026 * std::max(1, decades_) / width_) / scale_.multiplier;
        const float g = float(guess);
        std::uint32_t lo = 0, hi = 0x7F800000u; // +0 and +infinity
        if (std::isfinite(g) && g > 0) {
            // Within a few floats of it as a rule (the sum differs only in
            // its roundings), else within a wider reach.
            const std::uint32_t b = std::bit_cast<std::uint32_t>(g);
            for (const std::uint32_t reach : {2u, 64u}) {
                const std::uint32_t l = b > reach ? b - reach : 0, h = std::min(b + reach, hi);
                if (pixelOf(l) < k && pixelOf(h) >= k) {
                    lo = l, hi = h;
                    break;
                }
            }
        }
        // pixelOf(lo) < k <= pixelOf(hi) holds throughout.
        while (hi - lo > 1) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            (pixelOf(mid) >= k ? hi : lo) = mid;
        }
        return std::bit_cast<float>(hi);
    }

    CurveScale scale_;
    double width_;
    int decades_, pixels_;
    bool ready_ = false;
    std::vector<float> thresholds_; // [k]: the least value drawn at pixel k or beyond
    std::uint32_t base_ = 0;
    std::vector<std::uint16_t> below_; // per bucket: the thresholds 1.. at or below its start
};

// Where the points of a row land in a track, in tenths of a pixel of the page
// (-1: not drawn). A scale puts every value on a whole pixel (valueToX
// truncates, as the screen does), so only a curve without one needs rounding.
struct PointPositions {
    Band track;
    bool linear;
    int decades;
    LogPositions log;

    void row(const CurveScale& scale, const std::array<float, kSamplesPerLine>& points, int count,
             std::array<long long, kSamplesPerLine>& xts) const {
        const double width = track.right - track.left;
        if (linear && scale.left != scale.right) {
            const double left = scale.left, span = scale.right - scale.left;
            for (int j = 0; j < count; ++j) {
                const float v = points[std::size_t(j)];
                const double x = std::clamp(std::trunc((double(v) - left) / span * width), 1.0, width);
                xts[std::size_t(j)] = !(v >= kNoData) ? -1 : static_cast<long long>(x + track.left) * 10;
            }
        } else if (!linear && log.ready()) {
            for (int j = 0; j < count; ++j) {
                const float v = points[std::size_t(j)];
                const int x = v < kNoData ? -1 : log.pixel(v);
                xts[std::size_t(j)] = x < 0 ? -1 : (x + track.left) * 10ll;
            }
        } else {
            for (int j = 0; j < count; ++j) {
                const float v = points[std::size_t(j)];
                const double x = v < kNoData || v == kNoPoint ? -1
                                 : linear                     ? valueToX(v, scale, width, decades, 1.0)
                                                              : log.at(v);
                xts[std::size_t(j)] =
                    x < 0 ? -1 : roundToWhole((std::clamp(x, 1.0, width) + track.left) * 10);
            }
        }
    }
};

// The scale a linear curve is drawn with down the log: worked out again only
// where a line passes the depth of an interval's end.
class DrawingScales {
public:
    explicit DrawingScales(const ScaleTable& table) : table_(table) {}
    const CurveScale& at(double top) {
        if (!(top >= from_ && top < to_)) {
            scale_ = CurveScale::linearOf(drawingScale(table_, top));
            // The depths around `top` that no interval starts or ends within
            // lie on the same side of every interval's ends: the same scale.
            from_ = -HUGE_VAL;
            to_ = HUGE_VAL;
            for (const ScaleInterval& in : table_.intervals) {
                if (!in.range) continue;
                for (const double b : {in.from, in.to}) {
                    if (std::isnan(b))
                        to_ = from_; // worked out line by line
                    else if (b <= top)
                        from_ = std::max(from_, b);
                    else
                        to_ = std::min(to_, b);
                }
            }
        }
        return scale_;
    }

private:
    const ScaleTable& table_;
    CurveScale scale_;
    double from_ = 0, to_ = 0;
};

// The markup of a curve's path: the path's text (a long log's largest piece,
// of letters, digits, blanks, points and minus signs alone) between the rest.
struct CurvePath {
    std::string head;
    PathText path;
    std::string_view d; // in path
    std::string tail;
};

// The path of a curve (none when no point of it is drawn).
std::optional<CurvePath> curvePath(const WellModel& m, const Curve& c, std::int64_t steps) {
    const CurvePropertyRecord& prop = *c.property;
    const Band tr = c.track == 2 ? kTrack2 : kTrack1;
    const double width = tr.right - tr.left;
    const bool linear = prop.linear();
    const double P = linear ? 1 : logMultiplier(c.extension, c.track, prop.units());
    const int decades = trackDecades(c.track);
    const bool blocks = prop.int16(22) != -1;
    const ScaleTable table = ScaleTable::of(prop);
    DrawingScales scales(table);
    const CurveScale logScale = CurveScale::logarithmic(P);
    const PointPositions positions{tr, linear, decades, LogPositions(logScale, width, decades)};
    const StepDepths depthOf(m.start(), m.step);
    const int samplesPerLine = prop.samplesPerLine(), plotMode = prop.plotMode();
    PathText path(std::size_t(steps) * 24);
    std::array<float, kSamplesPerLine> points{};
    std::array<long long, kSamplesPerLine> xts{};
    int parts = 0;
    std::array<long long, kSamplesPerLine + 1> partTop{};
    // The samples a block of rows at a time, read into the same room: few
    // reads, and a bounded room however long the log.
    constexpr std::int64_t kBlockRows = 4096;
    const fs::path file = m.paths.file(c.extension);
    std::vector<float> samples;
    for (std::int64_t n = 0; n < steps; ++n) {
        if (n % kBlockRows == 0)
            readSamples(file, n * kSamplesPerLine,
                        std::size_t(std::min(kBlockRows, steps - n)) * std::size_t(kSamplesPerLine), samples);
        const CurveScale& scale = linear ? scales.at(depthOf(n)) : logScale;
        const std::span<const float> line(samples.data() + std::size_t(n % kBlockRows) * kSamplesPerLine,
                                          kSamplesPerLine);
        const int count = linePoints(line, samplesPerLine, plotMode, points);
        if (count != parts) {
            // The parts of a row, whole pixels down from its top (a row is
            // whole pixels high).
            parts = count;
            const double span = kRow / double(count);
            for (int j = 0; j <= count; ++j)
                partTop[std::size_t(j)] = roundToWhole(double(j) * span);
        }
        // The row's positions first, then its text: the positions do not wait
        // for each other.
        positions.row(scale, points, count, xts);
        if (blocks)
            path.row<true>(xts.data(), count, n * kRowPixels, partTop.data());
        else
            path.row<false>(xts.data(), count, n * kRowPixels, partTop.data());
    }
    const std::string_view d = path.finish();
    if (d.empty()) return std::nullopt;
    const CurveColour col = curveColor(c.extension, prop.colour());
    static const char* const kDash[] = {"", " stroke-dasharray='6 3'", " stroke-dasharray='1 2'",
                                        " stroke-dasharray='6 2 1 2'", " stroke-dasharray='6 2 1 2 1 2'"};
    const int style = std::clamp<int>(prop.lineStyle(), 0, 4);
    return CurvePath{"<path class='curve' data-curve='" + esc(c.extension) + "' d='", std::move(path), d,
                     "' fill='none' stroke='" + hex({col.r, col.g, col.b}) +
                         "' stroke-width='1.2' vector-effect='non-scaling-stroke'" + kDash[style] +
                         " clip-path='url(#clip" + integerText(c.track) + ")'/>"};
}

// The scale intervals of a curve for the page's headings: "from to left right"
// separated by ';', the values as the screen's labels write them.
std::string scaleList(const Curve& c) {
    const CurvePropertyRecord& prop = *c.property;
    const bool linear = prop.linear();
    const double P = linear ? 1 : logMultiplier(c.extension, c.track, prop.units());
    if (!linear) {
        const LabelValues v = labelValues({}, false, P, c.track);
        return "-1e9 1e9 " + trimBlanks(freeNumber(*v.left)) + " " + trimBlanks(freeNumber(*v.right));
    }
    std::string s;
    const ScaleTable table = ScaleTable::of(prop);
    for (const auto& in : table.intervals) {
        if (!in.range) continue;
        s += (s.empty() ? "" : ";") + n2(in.from) + " " + n2(in.to) + " " +
             trimBlanks(freeNumber(in.range->left)) + " " + trimBlanks(freeNumber(in.range->right));
    }
    return s;
}

std::string gridPatterns(const WellModel& m) {
    std::string s;
    for (int t = 1; t <= 2; ++t) {
        const Band b = t == 2 ? kTrack2 : kTrack1;
        const double w = b.right - b.left;
        std::string vertical;
        if (m.curves.trackIsLogarithmic(t)) {
            const int decades = trackDecades(t);
            for (int dcd = 0; dcd < decades; ++dcd)
                for (int k = 1; k <= 9; ++k) {
                    const double x = (dcd + std::log10(double(k))) * w / decades;
                    vertical += "M" + n2(x) + " 0V100";
                }
        } else {
            for (int k = 1; k < 10; ++k)
                vertical += "M" + n2(w * k / 10) + " 0V100";
        }
        const std::string id = integerText(t);
        s += "<pattern id='grid" + id + "' patternUnits='userSpaceOnUse' x='" + integerText(b.left) +
             "' y='0' width='" + n2(w) + "' height='100'><path d='" + vertical +
             "' stroke='#d8d8d8' stroke-width='0.6'/><path d='M0 20H" + n2(w) + "M0 40H" + n2(w) + "M0 60H" +
             n2(w) + "M0 80H" + n2(w) + "' stroke='#e6e6e6' stroke-width='0.6'/><path d='M0 0.3H" + n2(w) +
             "' stroke='#b0b0b0' stroke-width='0.6'/></pattern>";
        s += "<pattern id='gridv" + id + "' patternUnits='userSpaceOnUse' x='" + integerText(b.left) +
             "' y='0' width='" + n2(w) + "' height='100'><path d='" + vertical +
             "' stroke='#d8d8d8' stroke-width='0.6'/></pattern>";
    }
    return s;
}

struct Page {
    std::string defs, body, heads;
};

// The rock pairs (upper << 8 | lower) of a page's patterns: a bit each, gone
// through a word at a time.
class RockSet {
public:
    void add(int rocks) { bits_[std::size_t(rocks & 0xFFFF) / 64] |= std::uint64_t(1) << (rocks & 63); }
    // Each pair of the set, in ascending order.
    template <class Visit> void forEach(Visit&& visit) const {
        for (std::size_t w = 0; w < bits_.size(); ++w)
            for (std::uint64_t b = bits_[w]; b != 0; b &= b - 1)
                visit(int(w * 64 + std::size_t(std::countr_zero(b))));
    }

private:
    std::array<std::uint64_t, (1 << 16) / 64> bits_{};
};

// The rocks of a row for its lithology pattern: the upper one over the lower
// one (upper << 8 | lower, 0 for a half without a pattern). Rows of the same
// content, mixed ones too, are one rectangle of their pattern.
int rowRocks(const DepthRecord& r) {
    auto rock = [&](Half h) {
        const int code = r.lithology(h);
        return Lithologies::hasLithologyPattern(code) ? code : 0;
    };
    return rock(Half::Upper) << 8 | rock(Half::Lower);
}

// The depth grid of the page: one row per depth step.
struct Rows {
    double start = 0, step = 0;
    std::int64_t steps = 0;
    std::string height; // of the whole log, in pixels
    StepDepths depthOf{0, 0};
    std::vector<std::int64_t> fifties; // the rows whose top is a multiple of 50
};

Rows rowsOf(const WellModel& m) {
    Rows r;
    r.start = m.start();
    r.step = m.step;
    r.steps = exportStepCount(m.paths, r.start, m.stop(), r.step);
    r.height = n2(double(r.steps) * kRow);
    r.depthOf = StepDepths(r.start, r.step);
    for (std::int64_t n = 0; n < r.steps; ++n)
        if (isFiftyMultiple(r.depthOf(n))) r.fifties.push_back(n);
    return r;
}

// What a pass of its own over the records makes while the rows are walked
// (see RowJob): the bands of the page's lithology patterns, the marks of the
// rows with the definitions they use, and the texts over them. The same text
// whoever makes it.
struct RowMarks {
    Bands bands;
    std::string marks;       // in the order of the rows
    std::string texts;       // formation tops, descriptions and notes, over the marks
    std::string definitions; // of the symbols and oil stains the marks use
};

// The marks of row `k`: its symbols and oil stain, the letters of its
// porosity type, rounding, sorting and rock index, and the words of its
// depth-column items. `symbols` and `stains` note the definitions used.
void addRowMarks(const DepthRecord& r, std::int64_t k, std::string& marks, std::array<bool, 256>& symbols,
                 std::array<bool, 256>& stains) {
    const double row = double(k);
    for (Half h : {Half::Upper, Half::Lower}) {
        for (int slot = 1; slot <= 3; ++slot) {
            const int s = r.symbol(h, slot);
            if (!accessories::hasSymbol(s)) continue;
            symbols[std::size_t(s) & 0xFF] = true;
            const double x = 331 + 25 * (slot - 1) + (h == Half::Lower ? 7 : 0);
            useMark(marks, "sym", s, x, row + (h == Half::Lower ? 0.5 : 0) + 0.05);
        }
    }
    if (const int os = r.oilStain(); os >= 1 && os <= 4) {
        stains[std::size_t(os)] = true;
        useMark(marks, "stain", os, kOilStain.left + 3, row + 0.25);
    }
    auto put = [&](const Band& b, std::string_view t) {
        if (!t.empty()) letterMark(marks, trimBlanks(t), b.left + 2, row + 0.7);
    };
    put(kPorosityType, porosityTypePrintLetters(r.porosityType()));
    put(kRounding, roundnessPrintLetter(r.rounding()));
    put(kSorting, sortingPrintLetter(r.sorting()));
    if (r.rockIndex() != 0) put(kRockIndex, rockIndexShortName(r.rockIndex()));
    auto item = [&](std::string_view word, std::string_view title, double x) {
        mark(marks, "item", x, row + 0.2,
             "<text y='9' font-size='9' font-weight='bold'><title>" + std::string(title) + "\\x3c/title>" +
                 std::string(word) + "\\x3c/text>");
    };
    switch (depthitems::decodeLeftItem(r.leftItemBytes()).form) {
    case depthitems::LeftForm::SidewallCore:
        item("SW", "Sidewall core", 203);
        break;
    case depthitems::LeftForm::NormalFault:
        item("NF", "Normal fault", 203);
        break;
    case depthitems::LeftForm::ReverseFault:
        item("RF", "Reverse fault", 203);
        break;
    default:
        break;
    }
    switch (depthitems::decodeRightItem(r.rightItemBytes()).form) {
    case depthitems::RightForm::Casing:
        item("C", "Casing point", 233);
        break;
    case depthitems::RightForm::WirelineTestZone:
        item("W", "Wireline test zone", 233);
        break;
    case depthitems::RightForm::PriftedInterval:
        item("P", "Prifted interval", 233);
        break;
    default:
        break;
    }
}

// The texts of row `k` over the marks: its formation top, its description,
// the engineering notes and the extra text.
void addRowTexts(const DepthRecord& r, std::int64_t k, const ExportRecords& records, const Rows& rows,
                 std::string& texts) {
    const double row = double(k);
    if (const std::string top = trimBlanks(depthitems::formationTopText(r.formationTopBytes())); !top.empty())
        mark(texts, "top", 203, row,
             "<text y='10' font-size='10' font-weight='bold'>" + markText(top) + "\\x3c/text>",
             " data-depth='" + n2(rows.depthOf(k)) + "'");
    if (r.lithoText() > 0) {
        const TextRecord t = records.textRecord(TextKind::Lithology, r.lithoText());
        const std::string caption =
            formatLithoText(t.intervalTop(), t.intervalBottom(), cleanText(t.labelText()));
        if (caption.find_first_not_of(' ') != std::string::npos) {
            openMark(texts, "desc", kDescriptions.left + 2, row);
            texts += " data-depth='";
            appendN2(texts, rows.depthOf(k));
            texts += "'>";
            appendTextLines(texts, caption, 36, 10);
            texts += "\\x3c/g>";
        }
    }
    auto note = [&](TextKind kind, int record, const Band& b) {
        const TextRecord t = records.textRecord(kind, record);
        const std::string said = trimBlanks(cleanText(t.labelText()));
        if (said.empty()) return;
        double x = t.leftTwips() / 15.0;
        const double w = std::max(20.0, t.widthTwips() / 15.0);
        x = std::clamp(x, double(b.left), double(b.right) - 10);
        const bool rightAligned = t.rightJustified();
        openMark(texts, "note", rightAligned ? x + w : x, row);
        texts += ">";
        appendTextLines(texts, said, std::size_t(std::max(4.0, w / 5.5)), 10, rightAligned ? "end" : "start");
        texts += "\\x3c/g>";
    };
    for (int e = 1; e <= 4; ++e)
        if (r.engText(e) > 0) note(TextKind::Engineering, r.engText(e), kTrack1);
    if (r.extraText() > 0) note(TextKind::Extra, r.extraText(), kTrack2);
}

RowMarks rowMarksOf(const WellModel& m, const Rows& rows) {
    RowMarks made;
    RockSet seen;
    std::array<bool, 256> symbols{}, stains{};
    ExportRecords records(m.paths);
    // Room for what a row usually takes (its symbols and letters), so that
    // the marks of a long log are not copied again and again as they grow.
    made.marks.reserve(std::size_t(rows.steps) * 160);
    constexpr std::int64_t kBlock = 4096;
    for (std::int64_t k = 0; k < rows.steps; k += kBlock) {
        const std::vector<DepthRecord> block = records.read(k, std::size_t(std::min(kBlock, rows.steps - k)));
        for (std::size_t i = 0; i < block.size(); ++i) {
            seen.add(rowRocks(block[i]));
            addRowMarks(block[i], k + std::int64_t(i), made.marks, symbols, stains);
            addRowTexts(block[i], k + std::int64_t(i), records, rows, made.texts);
        }
    }
    seen.forEach([&](int rocks) {
        if (rocks >> 8) lithologyBand(rocks >> 8, false, made.bands);
        if (rocks & 0xFF) lithologyBand(rocks & 0xFF, true, made.bands);
    });
    for (int code = 0; code < int(symbols.size()); ++code)
        if (symbols[std::size_t(code)]) made.definitions += symbolDefinition(code);
    for (int code = 0; code < int(stains.size()); ++code)
        if (stains[std::size_t(code)]) made.definitions += oilStainDefinition(code);
    return made;
}

// The pass as a job for either thread: the first to claim it does it. The
// drawing thread claims it first thing; the walk's thread, done with the
// rows, claims it when that thread has not begun (and does it itself), or
// waits for it, and does it again itself when it failed there (throwing
// what it throws).
class RowJob {
public:
    bool claim() { return !claimed_.exchange(true, std::memory_order_acq_rel); }
    // Under way on the drawing thread (only the walk's thread claims it
    // otherwise, in made()).
    bool busy() const {
        return claimed_.load(std::memory_order_acquire) && !done_.load(std::memory_order_acquire);
    }
    void make(const WellModel& m, const Rows& rows) noexcept {
        try {
            made_ = rowMarksOf(m, rows);
            ok_ = true;
        } catch (...) {
            made_ = {};
        }
        done_.store(true, std::memory_order_release);
        done_.notify_all();
    }
    const RowMarks& made(const WellModel& m, const Rows& rows) {
        if (claim())
            done_.store(true, std::memory_order_relaxed); // nobody else waits for it
        else
            done_.wait(false, std::memory_order_acquire);
        if (!ok_) {
            made_ = rowMarksOf(m, rows);
            ok_ = true;
        }
        return made_;
    }

private:
    std::atomic<bool> claimed_{false}, done_{false};
    bool ok_ = false; // written before done_, or by the walk's thread alone
    RowMarks made_;
};

// The rows a curve's scale label can fall on: a multiple of 50 or a row
// within a step of an end of one of its intervals (a scale change); no other
// row is labelled. All rows where the depths give no such bound.
std::vector<std::int64_t> labelRows(const ScaleTable& table, const Rows& rows) {
    std::vector<std::int64_t> out = rows.fifties;
    for (const ScaleInterval& in : table.intervals) {
        if (!in.range) continue;
        for (const double end : {in.from, in.to}) {
            const double at = (std::trunc(end) - rows.start) / rows.step;
            if (!(std::fabs(at) < 1e15) || !(rows.step > 0)) {
                out.resize(std::size_t(rows.steps));
                std::iota(out.begin(), out.end(), std::int64_t(0));
                return out;
            }
            const auto near = std::int64_t(std::llround(at));
            for (std::int64_t n = near - 3; n <= near + 3; ++n)
                if (n >= 0 && n < rows.steps) out.push_back(n);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The clipping of the two tracks and their grids, full height.
void addTrackGrids(const WellModel& m, const Rows& rows, Page& page) {
    const std::string& H = rows.height;
    page.defs += "<clipPath id='clip1' clipPathUnits='userSpaceOnUse'><rect x='0' y='0' width='" +
                 integerText(kTrack1.right + 1) + "' height='" + H + "'/></clipPath>";
    page.defs += "<clipPath id='clip2' clipPathUnits='userSpaceOnUse'><rect x='" + integerText(kTrack2.left) +
                 "' y='0' width='" + integerText(kTrack2.right - kTrack2.left + 1) + "' height='" + H +
                 "'/></clipPath>";
    page.defs += gridPatterns(m);
    for (int t = 1; t <= 2; ++t) {
        const Band b = t == 2 ? kTrack2 : kTrack1;
        const std::string id = integerText(t);
        rect(page.body, b.left, 0, b.right - b.left, double(rows.steps),
             "class='grid near' fill='url(#grid" + id + ")'");
        rect(page.body, b.left, 0, b.right - b.left, double(rows.steps),
             "class='grid far' fill='url(#gridv" + id + ")'");
    }
}

// The records of the walk go through the load check (a lithology code out of
// range reads as another) without the text pools: the walk needs no text, and
// keeps no pointer to one.
class NoPools : public RecordFlags {
public:
    bool textInUse(TextKind, std::int64_t) override { return false; }
    bool pictureInUse(std::int64_t) override { return false; }
};

// Draws the columns of the log row by row: the runs of the patterned and
// celled columns and the depth-column items (the marks and texts of the rows
// are made apart: see RowJob). Formation top lines go into the page's body as
// they come; the rest once every row is in (finish).
class RowColumns {
public:
    explicit RowColumns(Page& page) : page_(page) {}

    // Row `k`.
    void add(const DepthRecord& r, std::int64_t k) {
        halves(r, k);
        depthItems(r, k);
    }

    // `made`: the lithology bands and the definitions the marks use, made
    // with the marks of the rows (see RowJob).
    void finish(const RowMarks& made) {
        lithologyRuns_.flush();
        porosityRuns_.flush();
        grainRuns_.flush();
        coreRuns_.flush();
        rightRuns_.flush();
        // The bands the patterns refer to, those the drawing thread has not
        // made made here; then the patterns.
        Bands bands;
        std::string patterns;
        lithologies_.forEach([&](int rocks) {
            patterns += lithologyPattern(rocks >> 8, rocks & 0xFF);
            for (const auto& band : {std::pair(rocks >> 8, false), std::pair(rocks & 0xFF, true)}) {
                if (band.first == 0 || bands.contains(band)) continue;
                if (const auto it = made.bands.find(band); it != made.bands.end())
                    bands.emplace(band, it->second);
                else
                    lithologyBand(band.first, band.second, bands);
            }
        });
        for (const auto& [band, markup] : bands) {
            page_.defs += "<g id='";
            appendBandId(page_.defs, band.first, band.second);
            page_.defs += "'>" + markup + "</g>";
        }
        page_.defs += patterns;
        page_.defs += made.definitions;
        page_.body += lithologyRects_;
        page_.body += cells_;
        page_.body += items_;
    }

private:
    // The lithology, porosity and grain-size runs of the two halves of a row.
    void halves(const DepthRecord& r, std::int64_t k) {
        lithologyRuns_.add(k, rowRocks(r));
        for (Half h : {Half::Upper, Half::Lower}) {
            const std::int64_t half = 2 * k + (h == Half::Lower ? 1 : 0);
            porosityRuns_.add(half, std::min(5, highestClass(r.porosity(h))));
            grainRuns_.add(half, std::min(6, highestClass(r.grainSize(h))));
        }
    }

    // Cores and tests by tenths of the row, formation tops (the items' words
    // are marks: see addRowMarks).
    void depthItems(const DepthRecord& r, std::int64_t k) {
        const double row = double(k);
        const depthitems::LeftItem left = depthitems::decodeLeftItem(r.leftItemBytes());
        const depthitems::RightItem right = depthitems::decodeRightItem(r.rightItemBytes());
        auto tenths = [k](HalfRuns& runs, const std::optional<depthitems::Tenths>& t) {
            if (!t) return runs.add(10 * k, 0, 10); // the usual row: nothing drawn
            for (int j = 0; j < 10; ++j)
                runs.add(10 * k + j, (*t)[std::size_t(j)]);
        };
        tenths(coreRuns_, left.tenths);
        tenths(rightRuns_, right.tenths);
        if (const std::string top = trimBlanks(depthitems::formationTopText(r.formationTopBytes()));
            !top.empty()) {
            page_.body += "<path class='topline' d='M" + integerText(kOilStain.left) + " " + n2(row * kRow) +
                          "H" + integerText(kDescriptions.left - 2) +
                          "' stroke='#a00' stroke-width='1' vector-effect='non-scaling-stroke'/>";
        }
    }

    Page& page_;
    // The patterns the rows use: the upper rock over the lower one (upper <<
    // 8 | lower).
    RockSet lithologies_;
    std::string fill_; // of a run of the lithology column
    std::string lithologyRects_, cells_, items_;
    // Runs of rows: the value is the upper rock over the lower one.
    HalfRuns lithologyRuns_{[this](int rocks, std::int64_t first, std::int64_t rows) {
        const int upper = rocks >> 8, lower = rocks & 0xFF;
        lithologies_.add(rocks);
        fill_.assign("fill='url(#");
        appendLithologyPatternId(fill_, upper, lower);
        fill_ += ")'";
        rect(lithologyRects_, kLithology.left, double(first), kLithology.right - kLithology.left + 1,
             double(rows), fill_);
    }};
    // Percent porosity: a bar of five cells from the right; grain size: six
    // cells from the left, each as far as the half's class.
    HalfRuns porosityRuns_{[this](int c, std::int64_t first, std::int64_t halves) {
        const double w = 8.0 * c;
        rect(cells_, kPercentPorosity.right - w, double(first) / 2, w, double(halves) / 2, "fill='#3c78d8'");
    }};
    HalfRuns grainRuns_{[this](int c, std::int64_t first, std::int64_t halves) {
        rect(cells_, kGrainSize.left, double(first) / 2, 7.0 * c, double(halves) / 2, "fill='#c9a227'");
    }};
    HalfRuns coreRuns_{[this](int state, std::int64_t first, std::int64_t tenths) {
        depthColumnBox(201,
                       state == 3
                           ? "fill='#000'"
                           : "fill='#fff' stroke='#000' stroke-width='1' vector-effect='non-scaling-stroke'",
                       first, tenths);
    }};
    HalfRuns rightRuns_{[this](int state, std::int64_t first, std::int64_t tenths) {
        depthColumnBox(
            235,
            state == 3 ? "fill='#000'"
                       : "fill='#c0c0c0' stroke='#000' stroke-width='1' vector-effect='non-scaling-stroke'",
            first, tenths);
    }};
    void depthColumnBox(double x, std::string_view attrs, std::int64_t first, std::int64_t tenths) {
        rect(items_, x, double(first) / 10, 10, double(tenths) / 10, attrs);
    }
};

// The lines between the columns, full height.
void addColumnEdges(const Rows& rows, Page& page) {
    std::string edges;
    for (int x : {kTrack1.right + 1, kDepthColumn.right + 1, kLithology.left, kLithology.right + 1,
                  kRockIndex.right + 1, kDescriptions.right + 1})
        edges += "M" + integerText(x) + " 0V" + rows.height;
    page.body +=
        "<path d='" + edges + "' stroke='#000' stroke-width='1' vector-effect='non-scaling-stroke'/>";
}

// In the track, as on screen, a curve's scale is written every 50 depth units
// and where a scale ends or starts, the labels of one line stacked.
// The same value to the bit (0 and -0 are written differently).
bool sameValue(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() &&
           (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

// Down a long log the same label comes again and again: each one is defined
// once (`defs`, "label0", "label1", ... counted by `made`) and every line it
// stands on refers to it, a short element in place of three texts.
void addScaleLabels(const Curve& c, const Rows& rows,
                    std::map<std::pair<int, std::int64_t>, int>& labelOffsets, int& made, std::string& defs,
                    std::string& marks) {
    const Band b = c.track == 2 ? kTrack2 : kTrack1;
    const CurveColour col = curveColor(c.extension, c.property->colour());
    const bool linear = c.property->linear();
    const double P = linear ? 1 : logMultiplier(c.extension, c.track, c.property->units());
    const ScaleTable table = ScaleTable::of(*c.property);
    const std::string name = markText(trimBlanks(scaleLabelText(*c.property)));
    const std::string colour = hex({col.r, col.g, col.b});
    bool defined = false;
    LabelValues shown;
    int shownOffset = 0;
    for (const std::int64_t n : labelRows(table, rows)) {
        const double top = rows.depthOf(n);
        const LabelScale label = labelScaleAt(table, top, rows.step);
        if (!labelsLine(label, top)) continue;
        int& offset = labelOffsets[{c.track, n}];
        if (label.scaleChange) offset = nextLabelOffset(offset, label.ending);
        const LabelValues v = labelValues(label, linear, P, c.track);
        // A label is defined again only when its values or its place change.
        if (!defined || !sameValue(v.left, shown.left) || !sameValue(v.right, shown.right) ||
            offset != shownOffset) {
            defined = true;
            ++made;
            shown = v;
            shownOffset = offset;
            const std::string left = v.left ? trimBlanks(freeNumber(*v.left)) : std::string("No Scale");
            const std::string right = v.right ? trimBlanks(freeNumber(*v.right)) : std::string();
            // The stacking is in pixels of the page, whatever the zoom.
            const std::string y = "' y='" + integerText(5 + offset + 9) + "'";
            defs += "<g id='label" + integerText(made - 1) + "' font-size='10'><text x='2" + y + " fill='" +
                    colour + "'>" + markText(left) + "\\x3c/text><text x='" +
                    integerText((b.right - b.left) / 2) + y + " text-anchor='middle' fill='" + colour + "'>" +
                    name + "\\x3c/text><text x='" + integerText(b.right - b.left - 2) + y +
                    " text-anchor='end' fill='" + colour + "'>" + markText(right) + "\\x3c/text>\\x3c/g>";
        }
        useMark(marks, "label", made - 1, b.left, double(n));
        if (!label.scaleChange) offset += 11;
    }
}

// The heading of a curve: one line per curve in its track.
void addCurveHeading(const Curve& c, int line, std::string& heads) {
    const Band b = c.track == 2 ? kTrack2 : kTrack1;
    const CurveColour col = curveColor(c.extension, c.property->colour());
    const double y = 12.0 + 13.0 * line;
    const std::string fill = " fill='" + hex({col.r, col.g, col.b}) + "'";
    heads += "<g class='scale' data-scales='" + esc(scaleList(c)) + "'" + fill + ">";
    heads += "<text class='left' x='" + integerText(b.left + 2) + "' y='" + n2(y) + "'></text>";
    heads += "<text x='" + n2((b.left + b.right) / 2.0) + "' y='" + n2(y) + "' text-anchor='middle'>" +
             esc(trimBlanks(scaleLabelText(*c.property))) + "</text>";
    heads += "<text class='right' x='" + integerText(b.right - 2) + "' y='" + n2(y) +
             "' text-anchor='end'></text></g>";
}

// The curves' paths and scale labels, a long log's largest work, drawn on a
// thread of their own while the rows are walked and written out: neither
// needs the other. That thread first makes the marks of the rows and the
// lithology bands (see RowJob). The caller, done with the rows, draws the
// curves not yet begun and writes each path as soon as it is there (see path).
class CurveDrawing {
public:
    CurveDrawing(const WellModel& m, const std::vector<Curve>& curves, const Rows& rows)
        : m_(m), curves_(curves), rows_(rows), slots_(curves.size()), thread_([this] { draw(); }) {}

    std::size_t size() const { return slots_.size(); }
    // The lithology bands and the marks of the rows, made on the drawing
    // thread (see RowJob); the curves not begun are drawn here meanwhile.
    // Throws IoError.
    const RowMarks& rowMarks() {
        while (rowJob_.busy() && drawNext()) {
        }
        return rowJob_.made(m_, rows_);
    }
    // The path of curve `i` (null when it has none), drawn here when no
    // thread has begun it. Draws the curves not begun while it waits. Throws
    // what the drawing threw.
    const CurvePath* path(std::size_t i) {
        while (!slots_[i].done.load(std::memory_order_acquire) && drawNext()) {
        }
        slots_[i].done.wait(false, std::memory_order_acquire);
        if (failing_.load(std::memory_order_acquire)) labels(); // throws
        return slots_[i].path ? &*slots_[i].path : nullptr;
    }
    // The scale labels, marks after those of the rows, once the drawing
    // thread has ended. Throws what the drawing threw.
    const std::string& labels() {
        if (thread_.joinable()) thread_.join();
        if (failed_) std::rethrow_exception(failed_);
        return labels_;
    }

private:
    struct Slot {
        std::optional<CurvePath> path;
        std::atomic<bool> done{false};
    };

    void draw() {
        if (rowJob_.claim()) rowJob_.make(m_, rows_);
        try {
            std::map<std::pair<int, std::int64_t>, int> labelOffsets;
            int made = 0;
            std::string defs, uses;
            for (const auto& c : curves_)
                addScaleLabels(c, rows_, labelOffsets, made, defs, uses);
            labels_ = "<defs>" + defs + "\\x3c/defs><g class='sym'>" + uses + "\\x3c/g>";
            while (drawNext()) {
            }
        } catch (...) {
            // Every curve is marked done (this thread's own is the one that
            // failed), so that nothing waits for it.
            failed_ = std::current_exception();
            failing_.store(true, std::memory_order_release);
            for (Slot& s : slots_) {
                s.done.store(true, std::memory_order_release);
                s.done.notify_all();
            }
        }
    }
    // Draws the next curve no thread has begun; false when there is none.
    // Each curve is taken by the first thread to come to it.
    bool drawNext() {
        const std::size_t i = next_++;
        if (i >= slots_.size()) return false;
        slots_[i].path = curvePath(m_, curves_[i], rows_.steps);
        slots_[i].done.store(true, std::memory_order_release);
        slots_[i].done.notify_all();
        return true;
    }

    const WellModel& m_;
    const std::vector<Curve>& curves_;
    const Rows& rows_;
    std::vector<Slot> slots_;
    RowJob rowJob_;
    std::string labels_;
    std::atomic<std::size_t> next_{0};
    std::exception_ptr failed_; // read once the thread is joined
    std::atomic<bool> failing_{false};
    std::jthread thread_; // made last, so it is joined before anything it uses goes
};

// The rows of the log: everything but the curves.
void buildRows(const WellModel& m, const Rows& rows, const std::vector<Curve>& curves, CurveDrawing& drawing,
               Page& page) {
    // Room for what a row usually takes (the body mostly runs of rows), so
    // that a long log's markup is not copied again and again as it grows, and
    // no more: memory the program has not touched before costs a fault for
    // every page of it.
    page.body.reserve(std::size_t(rows.steps) * 48);
    addTrackGrids(m, rows, page);
    RowColumns columns(page);
    NoPools none;
    constexpr std::int64_t kBlock = 4096;
    for (std::int64_t k = 0; k < rows.steps; k += kBlock) {
        std::vector<DepthRecord> block =
            readDepthRecords(m.paths.depthRecord, k, std::size_t(std::min(kBlock, rows.steps - k)));
        checkDepthRecords(block, PoolSizes{}, none);
        for (std::size_t i = 0; i < block.size(); ++i)
            columns.add(block[i], k + std::int64_t(i));
    }
    columns.finish(drawing.rowMarks());
    addColumnEdges(rows, page);
    std::array<int, 3> lines{};
    for (const auto& c : curves)
        addCurveHeading(c, lines[std::size_t(c.track)]++, page.heads);
}

std::string headerBlock(const WellModel& m) {
    const HeaderRecord& h = m.header;
    auto field = [&](TextSpan f) { return trimBlanks(cleanText(h.text(f))); };
    std::string name = field(hdr::WellName);
    if (name.empty()) name = m.wellName;
    std::string s = "<div id=\"well\"><h1>" + esc(name) + "</h1><table><tr>";
    const std::pair<const char*, std::string> rows[] = {
        {"Location", trimBlanks(wellLocationText(h))},
        {"Unique well identifier", field(hdr::Uwi)},
        {"Company", field(hdr::Company)},
        {"Geologist", field(hdr::ConsultingFirm)},
        {"Field", field(hdr::FieldName)},
        {"Province", field(hdr::Province)},
        {"Spud date", field(hdr::SpudDate)},
        {"Total depth date", field(hdr::TdDate)},
        {"Log", n2(m.start()) + " to " + n2(m.stop()) + " " + witsmlDepthUnit(m) + ", step " + n2(m.step)},
    };
    int n = 0;
    for (const auto& [label, value] : rows) {
        if (value.empty()) continue;
        if (n > 0 && n % 3 == 0) s += "</tr><tr>";
        s += "<td><b>" + esc(label) + ":</b> " + esc(value) + "</td>";
        ++n;
    }
    return s + "</tr></table></div>\n";
}

// The columns' titles under the curve headings.
std::string columnTitles(int y) {
    struct Title {
        Band b;
        const char* text;
    };
    const Title titles[] = {{kDepthColumn, "Depth"},   {kOilStain, "OS"},
                            {kPorosityType, "PT"},     {kPercentPorosity, "%Ø"},
                            {kLithology, "Lithology"}, {kGrainSize, "Grain"},
                            {kRounding, "R"},          {kSorting, "S"},
                            {kRockIndex, "RI"},        {kDescriptions, "Description"}};
    std::string s;
    for (const auto& t : titles)
        s += "<text x='" + n2((t.b.left + t.b.right + 1) / 2.0) + "' y='" + integerText(y) +
             "' text-anchor='middle' font-size='10'>" + esc(t.text) + "</text>";
    return s;
}

constexpr const char* kStyle =
    R"(body{font:13px Arial,Helvetica,sans-serif;margin:8px;color:#000;background:#fff}
#well{border:1px solid #000;padding:4px 8px;margin-bottom:6px;width:944px}
#well h1{font-size:17px;margin:0 0 4px 0}
#well table{border-collapse:collapse}
#well td{padding:1px 14px 1px 0;vertical-align:top}
#controls{margin:4px 0}
#controls button{font-size:13px;min-width:2.4em;margin-right:2px}
#range{margin-left:8px}
#heads{width:962px;border:1px solid #000;border-bottom:none}
#view{width:962px;height:calc(100vh - 230px);min-height:320px;border:1px solid #000;overflow:hidden}
svg{display:block}
svg text{font-family:Arial,Helvetica,sans-serif}
.l{font-size:10px}
.far .desc,.far .note,.far .sym{display:none}
.grid.far{display:none}
.far .grid.far{display:inline}
.far .grid.near{display:none}
@media print{#controls,noscript{display:none}body{margin:0}#view{height:22cm}@page{margin:1cm}}
)";

// The page's script: reads the markup once, then lays out the range asked for
// (the address's ?from=&to=, else one screen of rows at the screen's scale)
// and follows the buttons and the mouse wheel.
constexpr const char* kScript = R"((function () {
  var view = document.getElementById('view');
  var heads = document.getElementById('heads');
  view.innerHTML = logMarkup;
  heads.innerHTML = headMarkup;
  var data = document.getElementById('logdata');
  if (data) data.parentNode.removeChild(data);
  var start = +view.getAttribute('data-start'), stop = +view.getAttribute('data-stop');
  var step = +view.getAttribute('data-step'), unit = view.getAttribute('data-unit');
  var svg = view.querySelector('svg'), body = document.getElementById('body');
  var depths = document.getElementById('depths'), row = 20, end = stop + step;
  var marks = [], list = view.querySelectorAll('[data-y]');
  for (var i = 0; i < list.length; i++)
    marks.push([list[i], +list[i].getAttribute('data-x'), +list[i].getAttribute('data-y')]);
  var scales = [], sl = heads.querySelectorAll('.scale');
  for (var j = 0; j < sl.length; j++) {
    var parts = sl[j].getAttribute('data-scales').split(';'), iv = [];
    for (var p = 0; p < parts.length; p++) if (parts[p]) iv.push(parts[p].split(' '));
    scales.push([sl[j].querySelector('.left'), sl[j].querySelector('.right'), iv]);
  }
  function yOf(d) { return (d - start) / step * row; }
  function fmt(d) { return String(Math.round(d * 100) / 100); }
  var from = start, to = start;
  function clampRange() {
    var span = Math.min(Math.max(to - from, step * 2), end - start);
    if (from < start) from = start;
    if (from + span > end) from = end - span;
    to = from + span;
  }
  function render() {
    var h = view.clientHeight;
    svg.setAttribute('height', h);
    var y0 = yOf(from), k = h / (yOf(to) - y0);
    body.setAttribute('transform', 'translate(0,' + (-y0 * k) + ') scale(1,' + k + ')');
    for (var i = 0; i < marks.length; i++)
      marks[i][0].setAttribute('transform', 'translate(' + marks[i][1] + ',' + ((marks[i][2] - y0) * k) + ')');
    svg.setAttribute('class', k < 0.3 ? 'far' : 'near');
    while (depths.firstChild) depths.removeChild(depths.firstChild);
    var pxPerUnit = k * row / step, nice = [1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000];
    var every = nice[nice.length - 1];
    for (var n = 0; n < nice.length; n++) if (nice[n] * pxPerUnit >= 40) { every = nice[n]; break; }
    for (var d = Math.ceil(from / every) * every; d <= to + 1e-9; d += every) {
      var t = document.createElementNS('http://www.w3.org/2000/svg', 'text');
      t.setAttribute('class', 'depth');
      t.setAttribute('x', '243');
      t.setAttribute('y', String((yOf(d) - y0) * k + 4));
      t.setAttribute('text-anchor', 'end');
      t.setAttribute('font-size', '11');
      t.setAttribute('data-depth', fmt(d));
      t.textContent = fmt(d);
      depths.appendChild(t);
    }
    for (var s = 0; s < scales.length; s++) {
      var iv = scales[s][2], hit = null;
      for (var q = 0; q < iv.length; q++) if (+iv[q][0] <= from && from < +iv[q][1]) { hit = iv[q]; break; }
      scales[s][0].textContent = hit ? hit[2] : 'No Scale';
      scales[s][1].textContent = hit ? hit[3] : '';
    }
    view.setAttribute('data-from', fmt(from));
    view.setAttribute('data-to', fmt(to));
    document.getElementById('range').textContent = fmt(from) + ' to ' + fmt(to) + ' ' + unit;
    if (moved) {
      try { history.replaceState(null, '', '?from=' + fmt(from) + '&to=' + fmt(to)); } catch (e) {}
    }
  }
  var moved = false;
  function show(f, t) { from = f; to = t; moved = true; clampRange(); render(); }
  function scroll(fraction) { var s = (to - from) * fraction; show(from + s, to + s); }
  function zoom(factor, at) {
    if (at === undefined) at = (from + to) / 2;
    show(at - (at - from) * factor, at + (to - at) * factor);
  }
  var q = {}, pairs = location.search.replace(/^\?/, '').split('&');
  for (var a = 0; a < pairs.length; a++) { var kv = pairs[a].split('='); if (kv.length == 2) q[kv[0]] = parseFloat(kv[1]); }
  if (isFinite(q.from) && isFinite(q.to) && q.to > q.from) { from = q.from; to = q.to; }
  else { from = start; to = start + Math.max(2, Math.floor(view.clientHeight / row)) * step; }
  clampRange();
  render();
  document.getElementById('up').onclick = function () { scroll(-0.8); };
  document.getElementById('down').onclick = function () { scroll(0.8); };
  document.getElementById('zin').onclick = function () { zoom(0.5); };
  document.getElementById('zout').onclick = function () { zoom(2); };
  document.getElementById('whole').onclick = function () { show(start, end); };
  view.addEventListener('wheel', function (e) {
    e.preventDefault();
    if (e.ctrlKey) {
      var r = view.getBoundingClientRect(), at = from + (to - from) * (e.clientY - r.top) / r.height;
      zoom(e.deltaY > 0 ? 1.25 : 0.8, at);
    } else scroll(e.deltaY > 0 ? 0.1 : -0.1);
  }, { passive: false });
  document.addEventListener('keydown', function (e) {
    var keys = { ArrowUp: function () { scroll(-0.1); }, ArrowDown: function () { scroll(0.1); },
                 PageUp: function () { scroll(-0.8); }, PageDown: function () { scroll(0.8); },
                 '+': function () { zoom(0.5); }, '-': function () { zoom(2); },
                 Home: function () { show(start, start + (to - from)); }, End: function () { show(end - (to - from), end); } };
    if (keys[e.key] && !e.ctrlKey && !e.altKey && !e.metaKey) { e.preventDefault(); keys[e.key](); }
  });
  window.addEventListener('resize', render);
  if (window.matchMedia) {
    var mq = window.matchMedia('print');
    if (mq.addEventListener) mq.addEventListener('change', render); else if (mq.addListener) mq.addListener(render);
  }
  window.addEventListener('beforeprint', render);
  window.addEventListener('afterprint', render);
})();
)";

} // namespace

void createHtmlPage(const WellModel& m, AtomicFile& out) {
    const Rows rows = rowsOf(m);
    const std::vector<Curve> curves = drawnCurves(m);
    CurveDrawing drawing(m, curves, rows);
    Page page;
    buildRows(m, rows, curves, drawing, page);
    const std::string unit = witsmlDepthUnit(m);
    std::string name = trimBlanks(cleanText(m.header.text(hdr::WellName)));
    if (name.empty()) name = m.wellName;

    // Heading height: the longer curve list of the two tracks, then the titles.
    int perTrack[3] = {0, 0, 0};
    for (const auto& c : curves)
        ++perTrack[c.track == 2 ? 2 : 1];
    const int titlesY = 14 + 13 * std::max({perTrack[1], perTrack[2], 1});
    const std::string heads = "<svg xmlns='http://www.w3.org/2000/svg' width='" + integerText(kWidth) +
                              "' height='" + integerText(titlesY + 6) + "' font-size='11'>" + page.heads +
                              columnTitles(titlesY) + "</svg>";

    std::string s;
    s += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    s += "<meta name=\"generator\" content=\"Veltrum\">\n";
    s += "<title>" + esc(name) + " - well log</title>\n<style>\n";
    s += kStyle;
    s += "</style>\n</head>\n<body>\n";
    s += headerBlock(m);
    s += "<div id=\"controls\"><button type=\"button\" id=\"up\" title=\"Scroll up\">&#9650;</button>"
         "<button type=\"button\" id=\"down\" title=\"Scroll down\">&#9660;</button>"
         "<button type=\"button\" id=\"zin\" title=\"Zoom in\">+</button>"
         "<button type=\"button\" id=\"zout\" title=\"Zoom out\">&minus;</button>"
         "<button type=\"button\" id=\"whole\" title=\"The whole log\">Whole log</button>"
         "<span id=\"range\"></span> <span class=\"hint\">(wheel or arrow keys scroll, Ctrl + wheel or + and "
         "- "
         "zoom)</span></div>\n";
    s += "<div id=\"heads\"></div>\n";
    s += "<div id=\"view\" data-start=\"" + n2(m.start()) + "\" data-stop=\"" + n2(m.stop()) +
         "\" data-step=\"" + n2(m.step) + "\" data-unit=\"" + esc(unit) + "\"></div>\n";
    s += "<noscript><p>The log is drawn by this page's own script: allow scripts to see it.</p></noscript>\n";
    out << s;
    s = "<script id=\"logdata\">\nvar headMarkup = " + jsString(heads) + ";\nvar logMarkup = ";
    out << s;
    // The log's markup goes out piece by piece, never copied whole.
    BlockOut to(out);
    to << "\"";
    const std::string width = integerText(kWidth);
    for (std::string_view piece :
         {std::string_view("<svg xmlns='http://www.w3.org/2000/svg' id='logsvg' width='"),
          std::string_view(width), std::string_view("' height='600' font-size='11'><defs>"),
          std::string_view(page.defs), std::string_view("</defs><g id='body'>"),
          std::string_view(page.body)}) {
        putJsText(to, piece);
    }
    // A path's text holds nothing a string literal would have to escape.
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        const CurvePath* path = drawing.path(i);
        if (!path) continue;
        const CurvePath& c = *path;
        putJsText(to, c.head);
        to.flush();
        out << c.d;
        putJsText(to, c.tail);
    }
    putJsText(to, "</g><g id='marks'>");
    to.flush();
    out << "<g class='sym'>" << drawing.rowMarks().marks << "\\x3c/g>" << drawing.rowMarks().texts
        << drawing.labels();
    putJsText(to, "</g><g id='depths'></g></svg>");
    to << "\"";
    to.flush();
    out << std::string(";\n</script>\n<script>\n") + kScript + "</script>\n</body>\n</html>\n";
}

fs::path writeHtmlPage(const WellModel& m, const fs::path& folder) {
    const fs::path file = folder / (sharedFileStem(m) + ".html");
    AtomicFile out(file);
    createHtmlPage(m, out);
    out.commit();
    return file;
}

} // namespace vt::plot
