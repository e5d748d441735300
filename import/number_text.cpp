/*
 * Reads the number at the start of a text in one pass. The significant digits are gathered as an
 * integer mantissa with a decimal exponent, which scale turns into the double. Alongside, the
 * integer part and the first three fraction digits are kept so the two-decimal rounding works on
 * the digits as written, not on the binary value. fitsSingle tests for the single-precision range,
 * and wholeNumber accepts a text only when all of it is one number.
 */
#include "import/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vt {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// m * 10^e, exact where both fit the fast path (the result is then the
// correctly rounded double of the decimal).
double scale(std::uint64_t m, int e) {
    if (m == 0) return 0;
    // Below 2^53 the mantissa is exact as a double, and every power of ten up to 1e22 is exact
    // too, so one multiply or divide gives the correctly rounded result; anything else falls back
    // to pow.
    if (m < (std::uint64_t(1) << 53)) {
        if (e >= 0 && e <= 22) return double(m) * kPow10[e];
        if (e < 0 && e >= -22) return double(m) / kPow10[-e];
    }
    return double(m) * std::pow(10.0, e);
}

} // namespace

ImportedNumber leadingNumber(std::string_view s, bool exponent) {
    ImportedNumber r;
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';

    std::uint64_t m = 0;      // significant digits, at most 19
    int sig = 0, e10 = 0;
    std::uint64_t whole = 0;  // integer part while it stays below 10^15
    bool bigWhole = false;
    int frac[3] = {0, 0, 0};
    int fracSeen = 0;

    for (; i < n && isDigit(s[i]); ++i) {
        const int d = s[i] - '0';
        r.digits = true;
        // Leading zeros never count toward the 19 kept digits; integer digits past the 19th only
        // raise the exponent, so 20 written digits keep 19 and set e10 to 1.
        if (m != 0 || d != 0) {
            if (sig < 19) m = m * 10 + std::uint64_t(d), ++sig;
            else ++e10;
        }
        // whole stops growing once it reaches 10^15, so whole * 100 + 100 stays far below the
        // uint64 limit; larger numbers round on the double instead.
        if (!bigWhole) {
            whole = whole * 10 + std::uint64_t(d);
            if (whole >= 1000000000000000ULL) bigWhole = true;
        }
    }
    if (i < n && s[i] == '.') {
        for (++i; i < n && isDigit(s[i]); ++i) {
            const int d = s[i] - '0';
            r.digits = true;
            if (fracSeen < 3) frac[fracSeen++] = d;
            // Zeros right after the point still move the exponent: "0.005" gives m = 5 and e10 =
            // -3.
            if (m == 0 && d == 0) {
                --e10;
            } else if (sig < 19) {
                m = m * 10 + std::uint64_t(d), ++sig;
                --e10;
            }
        }
    }
    // No digit at all returns digits false with value and rounded 0, and any exponent is left
    // unread.
    if (!r.digits) return r;

    int exp = 0;
    // A Fortran-style 'd' or 'D' also marks the exponent. A mark with no digit after it is
    // ignored, and the exponent stops accumulating at 100000 so a long run of digits cannot
    // overflow int.
    if (exponent && i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool eneg = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) eneg = s[j++] == '-';
        if (j < n && isDigit(s[j])) {
            for (; j < n && isDigit(s[j]); ++j)
                if (exp < 100000) exp = exp * 10 + (s[j] - '0');
            if (eneg) exp = -exp;
        }
    }

    double v = scale(m, e10 + exp);
    double rounded;
    // Worked through "1.005": whole = 1 and frac = {0, 0, 5}, so hundredths = 100 + 0 + 1 = 101,
    // which gives 1.01. An exponent, or a whole part of 10^15 or more, rounds the double instead;
    // from 1e15 upward no rounding is done.
    if (exp == 0 && !bigWhole) {
        const std::uint64_t hundredths = whole * 100 + std::uint64_t(frac[0] * 10 + frac[1]) + (frac[2] >= 5 ? 1 : 0);
        rounded = double(hundredths) / 100.0;
    } else if (std::fabs(v) < 1e15) {
        rounded = std::round(v * 100) / 100;
    } else {
        rounded = v;
    }
    // A written "-0.00" is stored as zero, not as the negative zero bit pattern.
    r.value = v == 0 ? 0.0 : (neg ? -v : v);
    // The sign is applied after rounding the magnitude, so halves go away from zero: "-1.005"
    // becomes -1.01.
    r.rounded = rounded == 0 ? 0.0 : (neg ? -rounded : rounded);
    return r;
}

bool fitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()); }

std::optional<double> wholeNumber(std::string_view s) {
    // std::from_chars rejects a leading '+', so one is stripped here; a second one, as in "++1",
    // is refused.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s[0] == '+') return std::nullopt;
    // Only what from_chars reads as a plain decimal: "nan", "inf" and hex are not numbers here.
    for (char c : s)
        if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Trailing text the parse did not use, as in "1.5-", refuses the whole text.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace vt
