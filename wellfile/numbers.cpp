#include "wellfile/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vt::wellfile {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Rounds the decimal text of `v` (its shortest round-trip form), so that 2.345
// rounds up as written even though its binary neighbour is 2.34499...
double roundDecimalText(double v, int decimals) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (res.ec != std::errc()) return v;
    // buf: [-]d[.ddd]e[+-]xx. Work out the digit string and the exponent.
    std::string_view s(buf, std::size_t(res.ptr - buf));
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    const auto e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (isDigit(c)) digits += c;
    int exp = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
    // Value = 0.d1d2d3... x 10^(exp+1). Keep digits up to `decimals` after the point.
    const int keep = exp + 1 + decimals; // digits that stay
    if (keep >= int(digits.size())) return v;
    if (keep < 0) return negative ? -0.0 : 0.0;
    std::string kept = digits.substr(0, std::size_t(keep));
    bool up = digits[std::size_t(keep)] >= '5';
    // Carry the rounding into the kept digits.
    int pos = keep - 1;
    while (up && pos >= 0) {
        if (kept[std::size_t(pos)] == '9') {
            kept[std::size_t(pos)] = '0';
            --pos;
        } else {
            ++kept[std::size_t(pos)];
            up = false;
        }
    }
    int newExp = exp;
    if (up) {
        kept.insert(kept.begin(), '1');
        ++newExp;
    }
    if (kept.empty()) return negative ? -0.0 : 0.0;
    std::string text = (negative ? "-" : "") + std::string("0.") + kept + "e" + integerText(newExp + 1);
    double r = 0;
    std::from_chars(text.data(), text.data() + text.size(), r);
    return r;
}

std::string toChars(double v, std::chars_format fmt, int precision) {
    char buf[400];
    auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, fmt)
                             : std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

} // namespace

LeadingNumber scanLeadingNumber(std::string_view s, bool exponent) {
    LeadingNumber r;
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissaStart = i;

    std::uint64_t m = 0; // significant digits, at most 19
    int significant = 0, e10 = 0;
    bool cut = false;        // digits beyond the 19th were dropped
    std::uint64_t whole = 0; // integer part while it stays below 10^15
    bool bigWhole = false;
    int frac[3] = {0, 0, 0};
    int fracSeen = 0;
    bool digits = false;
    auto take = [&](int d) {
        if (significant < 19) {
            m = m * 10 + std::uint64_t(d);
            ++significant;
            return true;
        }
        cut = cut || d != 0;
        return false;
    };
    for (; i < n && isDigit(s[i]); ++i) {
        const int d = s[i] - '0';
        digits = true;
        if ((m != 0 || d != 0) && !take(d)) ++e10;
        if (!bigWhole) {
            whole = whole * 10 + std::uint64_t(d);
            if (whole >= 1000000000000000ULL) bigWhole = true;
        }
    }
    if (i < n && s[i] == '.') {
        for (++i; i < n && isDigit(s[i]); ++i) {
            const int d = s[i] - '0';
            digits = true;
            if (fracSeen < 3) frac[fracSeen++] = d;
            if (m == 0 && d == 0)
                --e10;
            else if (take(d))
                --e10;
        }
    }
    if (!digits) return r;
    const std::size_t mantissaEnd = i;
    r.length = i;

    int exp = 0;
    if (exponent && i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < n && isDigit(s[j])) {
            for (; j < n && isDigit(s[j]); ++j)
                if (exp < 100000) exp = exp * 10 + (s[j] - '0');
            if (expNegative) exp = -exp;
            r.length = j;
        }
    }

    // Exact when the digits and the power of ten are both exact doubles;
    // otherwise the digits as written go through the correctly rounded reader.
    double v = 0;
    const int e = e10 + exp;
    if (m == 0) {
        v = 0;
    } else if (!cut && m < (std::uint64_t(1) << 53) && e >= -22 && e <= 22) {
        v = e >= 0 ? double(m) * kPow10[e] : double(m) / kPow10[-e];
    } else {
        std::string text(s.substr(mantissaStart, mantissaEnd - mantissaStart));
        text += 'e';
        text += integerText(exp);
        const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
        if (res.ec == std::errc::result_out_of_range) v = e < 0 ? 0.0 : HUGE_VAL;
    }

    double rounded;
    if (exp == 0 && !bigWhole) {
        const std::uint64_t hundredths =
            whole * 100 + std::uint64_t(frac[0] * 10 + frac[1]) + (frac[2] >= 5 ? 1 : 0);
        rounded = double(hundredths) / 100.0;
    } else {
        rounded = roundHalfAway(v, 2);
    }
    // A written "-0.00" is zero, not the negative zero bit pattern.
    r.value = v == 0 ? 0.0 : (negative ? -v : v);
    r.rounded = rounded == 0 ? 0.0 : (negative ? -rounded : rounded);
    return r;
}

double readLeadingNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    const auto r = scanLeadingNumber(s, true);
    return std::isfinite(r.value) ? r.value : 0.0;
}

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    const auto r = scanLeadingNumber(text, true);
    if (!r.digits() || r.length != text.size()) return std::nullopt;
    // "1d3" is a number to the lenient reader but not a whole number here.
    for (char c : text)
        if (c == 'd' || c == 'D') return std::nullopt;
    if (!std::isfinite(r.value)) return std::nullopt;
    return r.value;
}

std::optional<long long> parseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

double roundHalfAway(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    // The scaled value is then exact to well below a millionth, so only a
    // value close to a half needs its decimal text.
    if (decimals >= 0 && decimals <= 8) {
        const double scaled = v * kPow10[decimals];
        if (std::fabs(scaled) < 1e9) {
            const double fraction = scaled - std::floor(scaled);
            if (std::fabs(fraction - 0.5) > 1e-6) {
                const double r = std::round(scaled) / kPow10[decimals];
                return r == 0 ? 0.0 : r;
            }
        }
    }
    const double r = roundDecimalText(v, decimals);
    return r == 0 ? 0.0 : r;
}

long long hundredthsOf(double v) {
    if (!std::isfinite(v)) return 0;
    const double c = roundHundredths(v) * 100;
    if (std::fabs(c) > 9e18)
        return c < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return std::llround(c);
}

bool fitsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max());
}

std::string freeNumber(double value, int digits) {
    std::string s = toChars(value, std::chars_format::general, digits);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s == "-0") s = "0";
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

std::string shortestNumber(double value) {
    char text[kShortestRoom];
    return std::string(text, writeShortestNumber(text, value));
}

std::string shortestSingle(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

std::string fixedNumber(double value, int decimals, bool leadingZero) {
    if (!std::isfinite(value)) return toChars(value, std::chars_format::fixed, decimals);
    const double r = roundHalfAway(value, decimals);
    std::string s = toChars(r, std::chars_format::fixed, decimals);
    // A value that rounds to zero carries no sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    if (!leadingZero) {
        if (s.rfind("0.", 0) == 0)
            s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0)
            s.erase(1, 1);
    }
    return s;
}

std::string signedHundredths(double value, bool leadingZero) {
    std::string s = fixedNumber(value, 2, leadingZero);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s.empty() || s == "-") s.assign(1, '0');
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

namespace {

// Below this magnitude the rounding has its quick path and the hundredths are
// exact in a long long, so the digits can be written directly.
constexpr double kDirectHundredthsLimit = 1e7;

// The rounded value in whole hundredths when it can be written directly: the
// rounding of roundHalfAway, its quick case inline (the value is not within a
// millionth of a half hundredth), the rest through it.
[[gnu::always_inline]] inline bool directHundredths(double value, long long& hundredths) {
    if (!(std::fabs(value) < kDirectHundredthsLimit)) return false; // NaN too
    const double scaled = value * 100;
    const auto whole = static_cast<long long>(scaled); // towards zero
    const double fraction = std::fabs(scaled - double(whole));
    if (std::fabs(fraction - 0.5) > 1e-6)
        hundredths = fraction > 0.5 ? (scaled < 0 ? whole - 1 : whole + 1) : whole;
    else
        hundredths = std::llround(roundHalfAway(value, 2) * 100);
    return true;
}

// Writes `a` hundredths (not negative) as digits, a point and `decimals`
// (0..2) of its last two digits at `at`; the whole part is left out when it is
// 0 and `leadingZero` is off. Returns the end. 32-bit arithmetic when it fits.
template <class Unsigned>
[[gnu::always_inline]] inline char* writeHundredthsDigits(char* at, Unsigned a, int decimals,
                                                          bool leadingZero) {
    Unsigned whole = a / 100;
    const unsigned cents = unsigned(a - whole * 100);
    if (whole != 0 || leadingZero) {
        int n = 1;
        for (Unsigned t = whole; t >= 10; t /= 10)
            ++n;
        char* p = at + n;
        at = p;
        while (whole >= 100) {
            const unsigned two = unsigned(whole % 100);
            whole /= 100;
            *--p = kTwoDigitPairs[2 * two + 1];
            *--p = kTwoDigitPairs[2 * two];
        }
        if (whole >= 10) {
            *--p = kTwoDigitPairs[2 * whole + 1];
            *--p = kTwoDigitPairs[2 * whole];
        } else {
            *--p = char('0' + whole);
        }
    }
    if (decimals > 0) {
        *at++ = '.';
        *at++ = kTwoDigitPairs[2 * cents];
        if (decimals > 1) *at++ = kTwoDigitPairs[2 * cents + 1];
    }
    return at;
}

// The same for signed hundredths; `decimals` < 0 leaves out the trailing
// zeros of the decimals, and the point with them.
[[gnu::always_inline]] inline char* writeHundredths(char* at, long long hundredths, int decimals,
                                                    bool leadingZero) {
    if (hundredths < 0) *at++ = '-';
    const unsigned long long a = hundredths < 0 ? 0ull - static_cast<unsigned long long>(hundredths)
                                                : static_cast<unsigned long long>(hundredths);
    if (a <= 0xFFFFFFFFull) {
        const auto small = std::uint32_t(a);
        if (decimals < 0) decimals = small % 10 != 0 ? 2 : (small % 100 != 0 ? 1 : 0);
        return writeHundredthsDigits(at, small, decimals, leadingZero);
    }
    if (decimals < 0) decimals = a % 10 != 0 ? 2 : (a % 100 != 0 ? 1 : 0);
    return writeHundredthsDigits(at, a, decimals, leadingZero);
}

char* writeText(char* at, const std::string& text) {
    const std::size_t n = std::min(text.size(), kHundredthsRoom);
    std::memcpy(at, text.data(), n);
    return at + n;
}

} // namespace

char* writeFixedHundredths(char* at, double value, bool leadingZero) {
    long long h = 0;
    if (!directHundredths(value, h)) return writeText(at, fixedNumber(value, 2, leadingZero));
    return writeHundredths(at, h, 2, leadingZero);
}

char* writeLongWholeDigits(char* at, std::uint32_t w) {
    // The length first, then the digits from the last one back, straight
    // into place: no copy of a length known only here (a call of its own).
    std::size_t n = 1;
    for (std::uint32_t limit = 10; n < 10 && w >= limit; limit *= 10)
        ++n;
    char* p = at + n;
    for (; w >= 100; w /= 100)
        std::memcpy(p -= 2, kTwoDigitPairs + 2 * (w % 100), 2);
    if (w >= 10)
        std::memcpy(p - 2, kTwoDigitPairs + 2 * w, 2);
    else
        p[-1] = char('0' + w);
    return at + n;
}

char* writeSignedHundredths(char* at, double value, bool leadingZero) {
    long long h = 0;
    if (!directHundredths(value, h)) return writeText(at, signedHundredths(value, leadingZero));
    return writeSignedHundredthsDigits(at, h, leadingZero);
}

void appendFixedHundredths(std::string& out, double value, bool leadingZero) {
    char text[kHundredthsRoom];
    out.append(text, std::size_t(writeFixedHundredths(text, value, leadingZero) - text));
}

void appendSignedHundredths(std::string& out, double value, bool leadingZero) {
    char text[kHundredthsRoom];
    out.append(text, std::size_t(writeSignedHundredths(text, value, leadingZero) - text));
}

namespace {

// The `decimals` digits of `fraction` after a point, without their trailing
// zeros (nothing at all for a zero fraction).
char* writeDecimals(char* at, unsigned long long fraction, int decimals) {
    if (fraction == 0) return at;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    *at++ = '.';
    for (int i = decimals - 1; i >= 0; --i) {
        at[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    return at + decimals;
}

// `scaled` / 10^decimals in its shortest fixed form: the whole part, then the
// decimals without their trailing zeros (and without the point when none are
// left); "0" for zero, whatever its sign.
// The number of decimals is fixed at compile time: the divisions are then
// multiplications, and every value of a long log goes through here.
template <int Decimals> char* writeScaledDecimal(char* at, long long scaled) {
    constexpr unsigned long long scale = [] {
        unsigned long long s = 1;
        for (int i = 0; i < Decimals; ++i)
            s *= 10;
        return s;
    }();
    int decimals = Decimals;
    if (scaled < 0) *at++ = '-';
    const unsigned long long a =
        scaled < 0 ? 0ull - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
    const unsigned long long whole = a / scale;
    if (whole < 1000) {
        // The usual readings: up to three digits written directly.
        const auto w = unsigned(whole);
        if (w >= 100) *at++ = char('0' + w / 100);
        if (w >= 10) *at++ = char('0' + w / 10 % 10);
        *at++ = char('0' + w % 10);
    } else if (whole <= 0xFFFFFFFFull) {
        at = writeWholeDigits(at, std::uint32_t(whole));
    } else {
        at = std::to_chars(at, at + 24, whole).ptr;
    }
    if constexpr (Decimals == 2) {
        const auto f = unsigned(a % scale);
        if (f == 0) return at;
        *at++ = '.';
        *at++ = char('0' + f / 10);
        if (f % 10 != 0) *at++ = char('0' + f % 10);
        return at;
    }
    return writeDecimals(at, a % scale, decimals);
}

} // namespace

char* writeCutHundredths(char* at, double value) {
    if (!(std::fabs(value) < 1e15)) { // NaN and infinities too
        *at = '0';
        return at + 1;
    }
    return writeScaledDecimal<2>(at, static_cast<long long>(value * 100));
}

char* writeNineDigits(char* at, double value) {
    if (!(std::fabs(value) < 4e9)) { // NaN and infinities too
        *at = '0';
        return at + 1;
    }
    if (value < 0) {
        value = -value;
        if (value >= 1e-9) *at++ = '-';
    }
    auto whole = static_cast<std::uint32_t>(value);
    auto fraction = static_cast<std::uint32_t>((value - whole) * 1e9);
    if (fraction >= 1000000000u) {
        ++whole;
        fraction = 0;
    }
    int decimals = 9;
    for (std::uint32_t w = whole; w != 0 && decimals > 0; w /= 10) {
        --decimals;
        fraction /= 10;
    }
    return writeDecimals(writeWholeDigits(at, whole), fraction, decimals);
}

char* writeThousandths(char* at, double value) {
    if (!(std::fabs(value) < 1e15)) { // NaN and infinities too
        *at = '0';
        return at + 1;
    }
    return writeScaledDecimal<3>(at, std::llround(value * 1000));
}

namespace {

// The shortest form of a value that is some whole number of hundredths (or,
// for doubles, millionths) of magnitude small enough that a coarser decimal
// cannot read back as the same value: that decimal is then the shortest text,
// and the only one of its length. Reading back is one correctly rounded
// division of two exact numbers, as reading the text would round.
bool directShortest(double value, char*& at) {
    if (!(std::fabs(value) < 1e9)) return false; // NaN and infinities too
    const double hundredths = std::nearbyint(value * 100);
    if (hundredths / 100 == value) {
        at = writeScaledDecimal<2>(at, static_cast<long long>(hundredths));
        return true;
    }
    const double millionths = std::nearbyint(value * 1e6);
    if (millionths / 1e6 == value) {
        at = writeScaledDecimal<6>(at, static_cast<long long>(millionths));
        return true;
    }
    return false;
}

bool directShortest(float value, char*& at) {
    // Below 2^17 a float's spacing is under a hundredth, and the hundredths
    // are exact in a float.
    if (!(std::fabs(value) < 131072.0f)) return false;
    const float hundredths = std::nearbyint(value * 100.0f);
    if (hundredths / 100.0f != value) return false;
    at = writeScaledDecimal<2>(at, static_cast<long long>(hundredths));
    return true;
}

template <class Float> char* writeShortest(char* at, Float value) {
    if (directShortest(value, at)) return at;
    if (!std::isfinite(value)) {
        *at = '0';
        return at + 1;
    }
    char* end = std::to_chars(at, at + kShortestRoom, value, std::chars_format::fixed).ptr;
    if (end - at == 2 && at[0] == '-' && at[1] == '0') {
        *at = '0';
        return at + 1;
    }
    return end;
}

} // namespace

char* writeShortestNumber(char* at, double value) {
    return writeShortest(at, value);
}

char* writeShortestSingle(char* at, float value) {
    return writeShortest(at, value);
}

void appendShortestNumber(std::string& out, double value) {
    char text[kShortestRoom];
    out.append(text, std::size_t(writeShortestNumber(text, value) - text));
}

void appendShortestSingle(std::string& out, float value) {
    char text[kShortestRoom];
    out.append(text, std::size_t(writeShortestSingle(text, value) - text));
}

void appendInteger(std::string& out, long long value) {
    char text[24];
    out.append(text, std::size_t(std::to_chars(text, text + sizeof text, value).ptr - text));
}

std::string generalNumber(double value, int significant) {
    std::string s = toChars(value, std::chars_format::general, significant < 1 ? 1 : significant);
    return s == "-0" ? "0" : s;
}

std::string integerText(long long value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string signedInteger(long long value) {
    return value < 0 ? integerText(value) : " " + integerText(value);
}

std::string zeroPadded(long long value, int width) {
    std::string digits = integerText(value < 0 ? -value : value);
    if (int(digits.size()) < width) digits.insert(0, std::size_t(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

void resetNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace vt::wellfile
