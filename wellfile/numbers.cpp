#include "wellfile/numbers.h"

#include <charconv>
#include <cmath>

namespace vt {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    std::string text = (negative ? "-" : "") + std::string("0.") + kept + "e" + std::to_string(newExp + 1);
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

LeadingNumber scanLeadingNumber(std::string_view text, bool exponent) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t mantissaStart = i;
    bool digits = false;
    while (i < n && isDigit(text[i])) ++i, digits = true;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, digits = true;
    }
    if (!digits) return {};
    std::size_t end = i;
    std::string buf(text.substr(0, end));
    if (exponent && i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        bool expDigits = false;
        while (j < n && isDigit(text[j])) exp += text[j++], expDigits = true;
        if (expDigits) {
            buf += exp;
            end = j;
        }
    }
    // from_chars takes no leading '+', and reads "5." and ".5" as written.
    const char* first = buf.data() + (buf[0] == '+' ? 1 : 0);
    (void)mantissaStart;
    double v = 0;
    auto res = std::from_chars(first, buf.data() + buf.size(), v);
    if (res.ec == std::errc::result_out_of_range) v = (buf[0] == '-' ? -HUGE_VAL : HUGE_VAL);
    return {v, end};
}

double ReadLeadingNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    const auto r = scanLeadingNumber(s, true);
    return std::isfinite(r.value) ? r.value : 0.0;
}

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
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
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

double roundHalfAway(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    const double r = roundDecimalText(v, decimals);
    return r == 0 ? 0.0 : r;
}

std::string FreeNumber(double value, int digits) {
    std::string s = toChars(value, std::chars_format::general, digits);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s == "-0") s = "0";
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) return "0";
    std::string s = toChars(value, std::chars_format::fixed, -1);
    return s == "-0" ? "0" : s;
}

std::string ShortestSingle(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

std::string FixedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return toChars(value, std::chars_format::fixed, decimals);
    double r = roundHalfAway(value, decimals);
    std::string s = toChars(r, std::chars_format::fixed, decimals);
    // A value that rounds to zero carries no sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string GeneralNumber(double value, int significant) {
    std::string s = toChars(value, std::chars_format::general, significant < 1 ? 1 : significant);
    return s == "-0" ? "0" : s;
}

std::string IntegerText(long long value) { return std::to_string(value); }

std::string ZeroPadded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (int(digits.size()) < width) digits.insert(0, std::size_t(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

} // namespace vt
