#pragma once
// The one place numbers become text and text becomes numbers. Nothing here
// looks at the process locale: stored fields, printed logs, imported and
// exported files always use '.' for the decimal point, whatever the user's
// desktop language.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vt::wellfile {

// ---- Reading ---------------------------------------------------------------

// The longest number at the start of `text` (an optional sign, digits, a point
// and digits, and with `exponent` an exponent written E or D); whatever follows
// is ignored. `length` is how many characters it took (0 when there were no
// digits; the value is then 0).
struct LeadingNumber {
    double value = 0;   // the number as written (infinite when it does not fit a double)
    double rounded = 0; // rounded to hundredths, halves away from zero on the digits as written; never -0
    std::size_t length = 0;
    bool digits() const { return length > 0; }
};
LeadingNumber scanLeadingNumber(std::string_view text, bool exponent = true);

// Reads the leading number of a header field or dialog box the lenient way:
// blanks anywhere are ignored, the leading number taken, 0 when there is none
// or when it does not fit a double.
double readLeadingNumber(std::string_view text);

// The whole text as one number (blanks around it allowed; sign, digits, point,
// exponent), or nothing when anything else is in it or it is not finite.
std::optional<double> parseNumber(std::string_view text);
// The whole text as a whole number, or nothing.
std::optional<long long> parseInteger(std::string_view text);

// A value a curve file can hold: finite and within single precision.
bool fitsSingle(double v);

// The common case of imported columns on its own, for speed: the whole text is
// an optional minus, digits, and a point with digits, at most 15 digits in all.
// Gives the digits as a whole number with the count of decimals, and the value
// rounded to hundredths; false for anything else (scanLeadingNumber reads the
// rest). Such a number always fits a curve file.
inline constexpr double kDecimalScale[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline bool plainDecimal(std::string_view s, unsigned long long& digitsValue, int& decimals, bool& negative,
                         double& rounded) {
    const std::size_t n = s.size();
    negative = n > 0 && s[0] == '-';
    std::size_t i = negative ? 1 : 0;
    unsigned long long m = 0;
    int digits = 0, fracDigits = 0;
    bool up = false;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++digits)
        m = m * 10 + unsigned(s[i] - '0');
    unsigned long long hundredths = m * 100;
    if (i < n && s[i] == '.') {
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++digits, ++fracDigits) {
            const unsigned d = unsigned(s[i] - '0');
            m = m * 10 + d;
            if (fracDigits == 0)
                hundredths += d * 10;
            else if (fracDigits == 1)
                hundredths += d;
            else if (fracDigits == 2)
                up = d >= 5;
        }
    }
    if (i != n || digits == 0 || digits > 15) return false;
    if (up) ++hundredths;
    const double r = double(hundredths) / 100.0;
    rounded = negative && r != 0 ? -r : r;
    digitsValue = m;
    decimals = fracDigits;
    return true;
}

// The single a curve file stores for a value of `hundredths` hundredths:
// float(hundredths / 100.0) with its sign (never -0), without the division
// below 2^31 hundredths. There h / 100 lies millions of double steps from any
// point halfway between two singles (or is exact, when 25 divides h), so
// h * 0.01, within a step of it, rounds to the same single.
inline constexpr unsigned long long kSingleHundredthsLimit = 1ull << 31;
inline float singleOfHundredths(unsigned long long hundredths, bool negative) {
    const float r = hundredths < kSingleHundredthsLimit ? float(double(hundredths) * 0.01)
                                                        : float(double(hundredths) / 100.0);
    return negative && hundredths != 0 ? -r : r;
}

// The decimal digits at the start of the eight bytes at `p`, all of which
// must be readable: how many come before the first other byte (8 when all
// are digits) and their value. Eight bytes are looked at together, for the
// readers of millions of values (LAS data lines).
struct DigitRun {
    int count = 0;
    std::uint32_t value = 0;
};
inline DigitRun digitRunOfEight(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    // Byte by byte without carries between bytes: at least '0', above '9',
    // and no high bit.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull, kLow = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t low = x & kLow;
    const std::uint64_t atLeast0 = low + 0x5050505050505050ull, above9 = low + 0x4646464646464646ull;
    const std::uint64_t other = ~(atLeast0 & ~above9 & ~x) & kHigh;
    const int count = other == 0 ? 8 : std::countr_zero(other) / 8;
    if (count == 0) return {};
    // The digits' values moved to the top bytes, the bytes after them shifted
    // out (a borrow of theirs only runs upwards), then summed in pairs, fours
    // and eights.
    std::uint64_t v = (x - 0x3030303030303030ull) << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFull) * 0x000F424000000064ull +
         ((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull) >>
        32;
    return {count, std::uint32_t(v)};
}

// ---- Rounding --------------------------------------------------------------

// Halves away from zero to `decimals` places (2.345 -> 2.35, -2.345 -> -2.35
// on the decimal value as written, not on its binary neighbour); never -0.
double roundHalfAway(double v, int decimals);
// The hundredths rounding of every stored, printed and exported value.
inline double roundHundredths(double v) {
    return roundHalfAway(v, 2);
}
// The value in whole hundredths, rounded the same way (0 when not finite).
long long hundredthsOf(double v);

// ---- Writing ---------------------------------------------------------------

// The free number form: a leading blank when not negative, no zero before the
// decimal point (" 1250", " .5", "-.25"), at most `digits` significant digits
// (7 for single precision values), exponent as "E+08".
std::string freeNumber(double value, int digits = 7);

// The shortest decimal text that reads back as the same value, never in
// exponent form ("1000", "1000.5", "-0.2"); "0" for a value that is not finite.
std::string shortestNumber(double value);
std::string shortestSingle(float value);

// Exactly `decimals` decimals, rounded halves away from zero ("12.50", "-0.25",
// "3"); never "-0.00". Without `leadingZero` a value below 1 loses the zero
// before the point (".50", "-.25"), as the "#####.00" form writes it.
std::string fixedNumber(double value, int decimals, bool leadingZero = true);

// The value rounded to hundredths in its shortest form, a blank standing for
// the plus sign: with the zero before the point (" 0.5", "-12.25", " 3") as
// report lines show depths, or without it (" .5", "-999.25") in the free form.
std::string signedHundredths(double value, bool leadingZero = true);

// The same two forms appended to `out` without a string of their own, for the
// writers of millions of values (LAS data lines); the text is exactly that of
// fixedNumber(value, 2, leadingZero) and signedHundredths(value, leadingZero).
void appendFixedHundredths(std::string& out, double value, bool leadingZero = true);
void appendSignedHundredths(std::string& out, double value, bool leadingZero = true);
// The same written at `at`, which has room for kHundredthsRoom characters (the
// longest such text of any double); returns the end of what was written.
inline constexpr std::size_t kHundredthsRoom = 330;
char* writeFixedHundredths(char* at, double value, bool leadingZero = true);
char* writeSignedHundredths(char* at, double value, bool leadingZero = true);
// The value cut (towards zero) to hundredths, or rounded to thousandths, in
// its shortest fixed form ("12.5", "-0.25", "3"; "0" for zero or a value that
// is not finite), as drawing operands are written: at `at`, with room for 32
// characters, for values below 1e15. Returns the end of what was written.
char* writeCutHundredths(char* at, double value);
char* writeThousandths(char* at, double value);
// The value cut (towards zero) to nine significant digits, the whole part
// included, as PDF drawing operands are commonly written: on which side of
// a pixel's edge a coordinate falls is then kept. At `at`, with room for 32
// characters; values are taken below 4e9 in size.
char* writeNineDigits(char* at, double value);

// Pairs of digits "00".."99", and the decimals of the signed hundredths form
// for each count of hundredths ("", ".1", ".25"), four bytes each to be
// copied whole: the tables of the inline writers.
inline constexpr char kTwoDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
struct CentsText {
    char text[4];
    unsigned char length;
};
inline constexpr auto kSignedCents = [] {
    std::array<CentsText, 100> t{};
    for (unsigned c = 0; c < 100; ++c) {
        t[c].text[0] = '.';
        t[c].text[1] = char('0' + c / 10);
        t[c].text[2] = char('0' + c % 10);
        t[c].length = c == 0 ? 0 : c % 10 == 0 ? 2 : 3;
    }
    return t;
}();

// A whole number below 2^32 written at `at`; returns the end. The short ones,
// the common case, inline.
char* writeLongWholeDigits(char* at, std::uint32_t w);
inline char* writeWholeDigits(char* at, std::uint32_t w) {
    if (w < 10) {
        *at = char('0' + w);
        return at + 1;
    }
    if (w < 100) {
        std::memcpy(at, kTwoDigitPairs + 2 * w, 2);
        return at + 2;
    }
    if (w < 1000) {
        *at = char('0' + w / 100);
        std::memcpy(at + 1, kTwoDigitPairs + 2 * (w % 100), 2);
        return at + 3;
    }
    if (w < 10000) {
        std::memcpy(at, kTwoDigitPairs + 2 * (w / 100), 2);
        std::memcpy(at + 2, kTwoDigitPairs + 2 * (w % 100), 2);
        return at + 4;
    }
    return writeLongWholeDigits(at, w);
}

// The digits of 0..999 at the start of four bytes, and how many they are: a
// number below 1000 is written without a branch on its length (the digits of
// a curve's path come in no order a processor could guess).
struct ShortWholeText {
    char text[3];
    unsigned char length;
};
inline constexpr auto kShortWholes = [] {
    std::array<ShortWholeText, 1000> t{};
    for (unsigned w = 0; w < 1000; ++w) {
        const unsigned char n = w >= 100 ? 3 : w >= 10 ? 2 : 1;
        unsigned v = w;
        for (int i = n - 1; i >= 0; --i, v /= 10)
            t[w].text[i] = char('0' + v % 10);
        t[w].length = n;
    }
    return t;
}();
// writeWholeDigits, below 1000 through the table; `at` has room for four
// characters more than the number's.
inline char* writeWholeDigitsUnbranched(char* at, std::uint32_t w) {
    if (w < 1000) [[likely]] {
        std::memcpy(at, &kShortWholes[w], 4);
        return at + kShortWholes[w].length;
    }
    return writeWholeDigits(at, w);
}

// The signed hundredths form of `hundredths` (magnitude below 2^32): a blank
// or '-', the whole part (left out when 0 and not `leadingZero`), then the
// decimals without trailing zeros; " 0" for zero.
inline char* writeSignedHundredthsDigits(char* at, long long hundredths, bool leadingZero) {
    if (hundredths == 0) {
        at[0] = ' ';
        at[1] = '0';
        return at + 2;
    }
    *at++ = hundredths < 0 ? '-' : ' ';
    const auto a = std::uint32_t(hundredths < 0 ? -hundredths : hundredths);
    const std::uint32_t whole = a / 100, cents = a - whole * 100;
    if (whole != 0 || leadingZero) at = writeWholeDigits(at, whole);
    std::memcpy(at, kSignedCents[cents].text, 4);
    return at + kSignedCents[cents].length;
}

// floor(1e-6 * 2^k) for k = 0..62: how far (in units of 2^-k) a fraction
// must lie from a half to be rounded without the decimal text.
inline constexpr auto kNearHalfLimits = [] {
    std::array<std::uint64_t, 63> t{};
    double scale = 1;
    for (std::size_t k = 0; k < t.size(); ++k, scale *= 2)
        t[k] = std::uint64_t(1e-6 * scale);
    return t;
}();

// The same for a single, as curve files hold them: the text is exactly that
// of writeSignedHundredths(at, double(value), leadingZero). A single times
// 100 is exact, so the rounding is settled on its bits with whole numbers;
// only a value past the direct range or within a millionth of a half
// hundredth takes the general path. Inline: the LAS writer calls it for
// every value of a data line.
inline char* writeSignedHundredthsOfSingle(char* at, float value, bool leadingZero = true) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const int exponent = int(bits >> 23 & 0xFF);
    // Not finite, or at or past the direct limit of 10^7 (exact in a single).
    if (!(value < 1e7f && value > -1e7f)) return writeSignedHundredths(at, double(value), leadingZero);
    if (exponent == 0) return writeSignedHundredthsDigits(at, 0, leadingZero); // zero or subnormal
    // |value| * 100 = t * 2^-k exactly.
    const std::uint64_t t = std::uint64_t((bits & 0x7FFFFF) | 0x800000) * 100;
    const int k = 150 - exponent;
    std::uint64_t h;
    if (k <= 0) {
        h = t << -k;
    } else if (k > 62) {
        h = 0;
    } else {
        const std::uint64_t half = std::uint64_t(1) << (k - 1), fraction = t & ((half << 1) - 1);
        const std::uint64_t fromHalf = fraction > half ? fraction - half : half - fraction;
        if (fromHalf <= kNearHalfLimits[std::size_t(k)])
            return writeSignedHundredths(at, double(value), leadingZero);
        h = (t >> k) + (fraction > half ? 1 : 0);
    }
    const long long hundredths = (bits >> 31) != 0 ? -static_cast<long long>(h) : static_cast<long long>(h);
    return writeSignedHundredthsDigits(at, hundredths, leadingZero);
}

// shortestNumber and shortestSingle written at `at`, which has room for
// kShortestRoom characters, or appended to `out`, without a string of their
// own: the writers of a value per sample (WITSML data rows, page paths). A
// value of a few decimals, the common case, is written from its digits
// directly; the text is exactly that of the string forms.
inline constexpr std::size_t kShortestRoom = 400;
char* writeShortestNumber(char* at, double value);
char* writeShortestSingle(char* at, float value);
void appendShortestNumber(std::string& out, double value);
void appendShortestSingle(std::string& out, float value);
// A whole number appended to `out` ("1250", "-3"), as integerText writes it.
void appendInteger(std::string& out, long long value);

// Up to `significant` significant digits in the shorter of fixed and exponent
// form, as "%.*g" would write it in the "C" locale ("0.1", "1e+30", "1250").
std::string generalNumber(double value, int significant);

// A whole number ("1250", "-3").
std::string integerText(long long value);
// A whole number with a blank standing for the plus sign (" 3", "-1").
std::string signedInteger(long long value);
// A whole number padded with zeros to `width` digits ("07").
std::string zeroPadded(long long value, int width);

// ---- The process locale ----------------------------------------------------

// Qt sets the process locale from the environment when its application object
// is made. Called right after, this puts the numeric part back to "C", so a
// library call that slips past this module cannot bring a decimal comma back.
void resetNumericLocale();

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
