#pragma once
// Numbers in imported files. A value is read from the start of its text the
// way the program always read numbers typed or imported (an optional sign,
// digits, a decimal point and digits, in LAS 3.0 an exponent; whatever follows
// is ignored; no digits at all read as 0) and rounded to two decimals, halves
// away from zero, on its decimal digits, so 1.005 becomes 1.01 as a user reads
// it rather than 1.00 as its binary neighbour would.

#include <optional>
#include <string_view>

namespace vt {

struct ImportedNumber {
    bool digits = false; // the text held a digit
    double value = 0;    // the number as written
    double rounded = 0;  // rounded to two decimals, halves away from zero
};

ImportedNumber leadingNumber(std::string_view text, bool exponent);

// The common case on its own, for speed: the whole text is an optional minus,
// digits, and a point with digits, at most 15 digits in all. Gives the digits
// as a whole number with the count of decimals, and the rounded value; false
// for anything else (leadingNumber reads the rest). Such a number always fits
// a curve file.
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
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) m = m * 10 + unsigned(s[i] - '0');
    unsigned long long hundredths = m * 100;
    if (i < n && s[i] == '.') {
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++digits, ++fracDigits) {
            const unsigned d = unsigned(s[i] - '0');
            m = m * 10 + d;
            if (fracDigits == 0) hundredths += d * 10;
            else if (fracDigits == 1) hundredths += d;
            else if (fracDigits == 2) up = d >= 5;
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

// A value a curve file can hold: finite and within single precision.
bool fitsSingle(double v);

// The whole text as one number (sign, digits, point, exponent; a leading '+'
// allowed), or nothing when anything else is in it.
std::optional<double> wholeNumber(std::string_view text);

} // namespace vt
