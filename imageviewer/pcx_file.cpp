#include "imageviewer/pcx_file.h"

#include <algorithm>
#include <array>

#include "wellfile/bytes.h"

namespace vt::imageviewer {
namespace {

// The 128-byte PCX header:
//
//   offset size field
//        0    1 maker, always 10
//        1    1 version (0, 2, 3, 4, 5)
//        2    1 encoding: 1 run-length coded, 0 plain
//        3    1 bits per pixel in each plane (1, 2, 4, 8)
//        4    8 window: xmin, ymin, xmax, ymax (16-bit, inclusive)
//       12    4 horizontal and vertical dots per inch
//       16   48 16-colour palette, three bytes a colour
//       64    1 reserved, 0
//       65    1 number of planes
//       66    2 bytes per scan line of one plane (even)
//       68    2 palette kind: 1 colour, 2 grey
//       70    4 screen size
//       74   54 filler, 0
//
// Then the scan lines, each holding its planes one after the other; an 8-bit
// single-plane picture ends with the byte 12 and a 256-colour palette.
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kOffMaker = 0, kOffVersion = 1, kOffEncoding = 2, kOffBits = 3, kOffXMin = 4,
                      kOffYMin = 6, kOffXMax = 8, kOffYMax = 10, kOffDpiX = 12, kOffDpiY = 14,
                      kOffPalette16 = 16, kOffPlanes = 65, kOffBytesPerLine = 66, kOffPaletteKind = 68;
constexpr std::uint8_t kMaker = 10;
constexpr std::uint8_t kPalette256Mark = 12;
constexpr std::size_t kPalette256Size = 1 + 768;

constexpr std::uint32_t kDcxMark = 987654321;
constexpr std::size_t kDcxMaxPages = 1023;
constexpr std::size_t kDcxHeaderSize = 4 + 4 * (kDcxMaxPages + 1);

constexpr int kMaxRun = 63;

unsigned u16(ConstBytes b, std::size_t off) {
    return static_cast<std::uint16_t>(getInt16(b, off));
}
std::uint32_t u32(ConstBytes b, std::size_t off) {
    return static_cast<std::uint32_t>(getInt32(b, off));
}

DecodedPicture failure(std::string why) {
    return {RgbImage(), std::move(why)};
}

// The colour and layout of a picture, from its header.
struct Layout {
    int width = 0, height = 0;
    int bits = 0, planes = 0;
    std::size_t bytesPerLine = 0;
    bool coded = true;
};

std::string readLayout(ConstBytes b, Layout& l) {
    if (b.size() < kHeaderSize) return "the PCX header is cut short";
    if (!looksLikePcx(b)) return "not a PCX picture";
    const unsigned xmin = u16(b, kOffXMin), ymin = u16(b, kOffYMin), xmax = u16(b, kOffXMax),
                   ymax = u16(b, kOffYMax);
    if (xmax < xmin || ymax < ymin) return "the PCX picture window is empty";
    l.width = int(xmax - xmin + 1);
    l.height = int(ymax - ymin + 1);
    l.bits = b[kOffBits];
    l.planes = b[kOffPlanes];
    l.bytesPerLine = u16(b, kOffBytesPerLine);
    l.coded = b[kOffEncoding] == 1;
    const bool indexed = l.planes == 1 && (l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8);
    const bool planar = l.bits == 1 && l.planes >= 2 && l.planes <= 4;
    const bool trueColour = l.bits == 8 && (l.planes == 3 || l.planes == 4);
    if (!indexed && !planar && !trueColour)
        return "PCX pictures of " + std::to_string(l.bits) + " bits in " + std::to_string(l.planes) +
               " planes are not supported";
    if (l.bytesPerLine * 8 < std::size_t(l.width) * std::size_t(l.bits))
        return "the PCX scan lines are shorter than the picture width";
    // The scan lines are held as stored before they become pixels, so what
    // they take (padding and planes included) is counted as well as the pixels.
    const std::uint64_t lineBytes =
        std::uint64_t(l.bytesPerLine) * std::uint64_t(l.planes) * std::uint64_t(l.height);
    if (std::uint64_t(l.width) * std::uint64_t(l.height) > kMaxPcxPixels || lineBytes > kMaxPcxPixels)
        return "the PCX picture is too large";
    return {};
}

// Expands the scan lines into `out` (bytesPerLine * planes * height bytes).
// Runs may cross from one plane or line into the next, as some writers make them.
std::string expand(ConstBytes data, const Layout& l, std::vector<std::uint8_t>& out, std::size_t& used) {
    const std::uint64_t total =
        std::uint64_t(l.bytesPerLine) * std::uint64_t(l.planes) * std::uint64_t(l.height);
    // A run of two bytes yields at most 63, so too few bytes are seen before
    // anything is allocated.
    const std::uint64_t least = l.coded ? (total + kMaxRun - 1) / kMaxRun : total;
    if (data.size() < least) return "the PCX picture data ends early";
    out.assign(std::size_t(total), 0);
    std::size_t in = 0, pos = 0;
    if (!l.coded) {
        std::copy_n(data.begin(), out.size(), out.begin());
        used = out.size();
        return {};
    }
    while (pos < out.size()) {
        if (in >= data.size()) return "the PCX picture data ends early";
        const std::uint8_t c = data[in++];
        if ((c & 0xC0) == 0xC0) {
            if (in >= data.size()) return "the PCX picture data ends early";
            const std::uint8_t v = data[in++];
            const std::size_t n = std::min<std::size_t>(c & 0x3F, out.size() - pos);
            std::fill_n(out.begin() + std::ptrdiff_t(pos), n, v);
            pos += n;
        } else {
            out[pos++] = c;
        }
    }
    used = in;
    return {};
}

DecodedPicture decodePage(ConstBytes b) {
    Layout l;
    if (std::string why = readLayout(b, l); !why.empty()) return failure(why);
    std::vector<std::uint8_t> lines;
    std::size_t used = 0;
    if (std::string why = expand(b.subspan(kHeaderSize), l, lines, used); !why.empty()) return failure(why);

    std::array<std::uint32_t, 256> palette{};
    if (l.planes == 1 && l.bits == 8) {
        // The 256-colour palette closes the file; older files without it are grey.
        const std::size_t end = b.size();
        if (end >= kHeaderSize + used + kPalette256Size && b[end - kPalette256Size] == kPalette256Mark) {
            for (std::size_t i = 0; i < 256; ++i) {
                const std::size_t o = end - 768 + 3 * i;
                palette[i] = rgb(b[o], b[o + 1], b[o + 2]);
            }
        } else {
            for (int i = 0; i < 256; ++i)
                palette[std::size_t(i)] = rgb(i, i, i);
        }
    } else if (l.planes == 1 && l.bits == 1) {
        palette[0] = rgb(0, 0, 0);
        palette[1] = rgb(255, 255, 255);
    } else {
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t o = kOffPalette16 + 3 * i;
            palette[i] = rgb(b[o], b[o + 1], b[o + 2]);
        }
    }

    DecodedPicture out{RgbImage(l.width, l.height), {}};
    const std::size_t bpl = l.bytesPerLine;
    for (int y = 0; y < l.height; ++y) {
        const std::uint8_t* line = lines.data() + std::size_t(y) * bpl * std::size_t(l.planes);
        std::uint32_t* row = out.image.pixels.data() + std::size_t(y) * std::size_t(l.width);
        for (int x = 0; x < l.width; ++x) {
            const auto ux = std::size_t(x);
            if (l.bits == 8 && l.planes >= 3) {
                row[x] = rgb(line[ux], line[bpl + ux], line[2 * bpl + ux]);
            } else if (l.planes == 1) {
                const std::size_t bit = ux * std::size_t(l.bits);
                const int shift = 8 - l.bits - int(bit % 8);
                const int index = (line[bit / 8] >> shift) & ((1 << l.bits) - 1);
                row[x] = palette[std::size_t(index)];
            } else {
                int index = 0;
                for (int p = 0; p < l.planes; ++p)
                    index |= ((line[std::size_t(p) * bpl + ux / 8] >> (7 - ux % 8)) & 1) << p;
                row[x] = palette[std::size_t(index)];
            }
        }
    }
    return out;
}

// The page offsets of a DCX file, up to the first zero.
std::vector<std::uint32_t> dcxPages(ConstBytes b) {
    std::vector<std::uint32_t> pages;
    if (!looksLikeDcx(b)) return pages;
    for (std::size_t i = 0; i < kDcxMaxPages && 4 + 4 * i + 4 <= b.size(); ++i) {
        const std::uint32_t off = u32(b, 4 + 4 * i);
        if (off == 0) break;
        pages.push_back(off);
    }
    return pages;
}

void putU16(std::vector<std::uint8_t>& b, std::size_t off, unsigned v) {
    putInt16(b, off, std::int16_t(std::uint16_t(v)));
}

// One plane of one scan line, run-length coded; runs stay inside it.
void encodeRuns(const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = 1;
        while (i + run < n && run < kMaxRun && p[i + run] == p[i])
            ++run;
        if (run > 1 || (p[i] & 0xC0) == 0xC0) out.push_back(std::uint8_t(0xC0 | run));
        out.push_back(p[i]);
        i += run;
    }
}

} // namespace

bool looksLikePcx(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[kOffMaker] == kMaker &&
           (b[kOffVersion] == 0 || b[kOffVersion] == 2 || b[kOffVersion] == 3 || b[kOffVersion] == 4 ||
            b[kOffVersion] == 5) &&
           b[kOffEncoding] <= 1;
}

bool looksLikeDcx(std::span<const std::uint8_t> b) {
    return b.size() >= 4 && u32(b, 0) == kDcxMark;
}

DecodedPicture decodePcx(std::span<const std::uint8_t> bytes) {
    return decodePage(bytes);
}

int dcxPageCount(std::span<const std::uint8_t> bytes) {
    return int(dcxPages(bytes).size());
}

DecodedPicture decodeDcx(std::span<const std::uint8_t> b, int page) {
    if (!looksLikeDcx(b)) return failure("not a DCX file");
    const auto pages = dcxPages(b);
    if (pages.empty()) return failure("the DCX file lists no page");
    if (page < 0 || std::size_t(page) >= pages.size())
        return failure("the DCX file has no page " + std::to_string(page + 1));
    const std::size_t start = pages[std::size_t(page)];
    if (start >= b.size()) return failure("a DCX page lies beyond the end of the file");
    // A page ends where the next begins (its palette sits at its own end).
    std::size_t end = b.size();
    if (std::size_t(page) + 1 < pages.size() && pages[std::size_t(page) + 1] > start)
        end = std::min<std::size_t>(end, pages[std::size_t(page) + 1]);
    return decodePage(b.subspan(start, end - start));
}

std::vector<std::uint8_t> encodePcx(const RgbImage& image) {
    if (image.empty() || image.width > 65535 || image.height > 65535) return {};
    const std::size_t bpl = (std::size_t(image.width) + 1) & ~std::size_t(1);
    std::vector<std::uint8_t> out(kHeaderSize, 0);
    out[kOffMaker] = kMaker;
    out[kOffVersion] = 5;
    out[kOffEncoding] = 1;
    out[kOffBits] = 8;
    putU16(out, kOffXMax, unsigned(image.width - 1));
    putU16(out, kOffYMax, unsigned(image.height - 1));
    putU16(out, kOffDpiX, 96);
    putU16(out, kOffDpiY, 96);
    out[kOffPlanes] = 3;
    putU16(out, kOffBytesPerLine, unsigned(bpl));
    putU16(out, kOffPaletteKind, 1);
    std::vector<std::uint8_t> plane(bpl, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int shift : {16, 8, 0}) {
            for (int x = 0; x < image.width; ++x)
                plane[std::size_t(x)] = std::uint8_t(image.at(x, y) >> shift);
            encodeRuns(plane.data(), bpl, out);
        }
    }
    return out;
}

std::vector<std::uint8_t> encodeDcx(const RgbImage& image) {
    std::vector<std::uint8_t> page = encodePcx(image);
    if (page.empty()) return {};
    std::vector<std::uint8_t> out(kDcxHeaderSize, 0);
    putInt32(out, 0, std::int32_t(kDcxMark));
    putInt32(out, 4, std::int32_t(kDcxHeaderSize));
    out.insert(out.end(), page.begin(), page.end());
    return out;
}

} // namespace vt::imageviewer
