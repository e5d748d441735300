#pragma once
// The one place numbers become text and text becomes numbers. Nothing here
// looks at the process locale: stored fields, printed logs and exported files
// always use '.' for the decimal point, whatever the user's desktop language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// ---- Reading ---------------------------------------------------------------

// The longest number at the start of `text` (an optional sign, digits, a point
// and digits, and with `exponent` an exponent written E or D); whatever follows
// is ignored. `length` is how many characters it took (0 when there were no
// digits; `value` is then 0).
struct LeadingNumber {
    double value = 0;
    std::size_t length = 0;
    bool digits() const { return length > 0; }
};
LeadingNumber scanLeadingNumber(std::string_view text, bool exponent = true);

// Reads the leading number of a header field or dialog box the lenient way:
// blanks anywhere are ignored, the leading number taken, 0 when there is none
// or when it does not fit a double.
double ReadLeadingNumber(std::string_view text);

// The whole text as one number (blanks around it allowed; sign, digits, point,
// exponent), or nothing when anything else is in it or it is not finite.
std::optional<double> parseNumber(std::string_view text);
// The whole text as a whole number, or nothing.
std::optional<long long> parseInteger(std::string_view text);

// ---- Rounding --------------------------------------------------------------

// Halves away from zero to `decimals` places (2.345 -> 2.35, -2.345 -> -2.35
// on the decimal value as written, not on its binary neighbour).
double roundHalfAway(double v, int decimals);
// The hundredths rounding of every stored and exported value.
inline double roundHundredths(double v) { return roundHalfAway(v, 2); }

// ---- Writing ---------------------------------------------------------------

// The free number form: a leading blank when not negative, no zero before the
// decimal point (" 1250", " .5", "-.25"), at most `digits` significant digits
// (7 for single precision values), exponent as "E+08".
std::string FreeNumber(double value, int digits = 7);

// The shortest decimal text that reads back as the same value, never in
// exponent form ("1000", "1000.5", "-0.2"); "0" for a value that is not finite.
std::string ShortestNumber(double value);
std::string ShortestSingle(float value);

// Exactly `decimals` decimals, rounded halves away from zero ("12.50", "-0.25",
// "3"); never "-0.00".
std::string FixedNumber(double value, int decimals);

// Up to `significant` significant digits in the shorter of fixed and exponent
// form, as "%.*g" would write it in the "C" locale ("0.1", "1e+30", "1250").
std::string GeneralNumber(double value, int significant);

// A whole number ("1250", "-3").
std::string IntegerText(long long value);
// A whole number padded with zeros to `width` digits ("07").
std::string ZeroPadded(long long value, int width);

} // namespace vt
