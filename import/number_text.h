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

// A value a curve file can hold: finite and within single precision.
bool fitsSingle(double v);

// The whole text as one number (sign, digits, point, exponent; a leading '+'
// allowed), or nothing when anything else is in it.
std::optional<double> wholeNumber(std::string_view text);

} // namespace vt
