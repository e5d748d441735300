#include "wellfile/convert_string_to_num.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vt {

std::string CleanText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\f' && c != '\0') kept += c;
    return TrimBlanks(kept);
}

std::string TrimBlanks(std::string_view text) {
    auto b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    auto e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

double ReadLeadingNumber(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++], expDigits = true;
        if (expDigits) num += exp;
    }
    double v = std::strtod(num.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::string FreeNumber(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    std::string s = buf;
    if (s == "-0") s = "0";
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s[0] != '-') s = " " + s;
    return s;
}

std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

std::string DirectoryOfPath(std::string_view path) {
    auto p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p));
}

std::string SidewallCoreAt(float depth, float tolerance, const SidewallDepths& depths) {
    const double target = std::floor(double(depth) * 100 + 0.5);
    for (const auto& text : depths) {
        double c = ReadLeadingNumber(text);
        if (c > 0 && std::fabs(std::floor(c * 100 + 0.5) - target) < double(tolerance) * 100) return "SI";
    }
    return "";
}

std::string PressurePointAt(float depth, float step, const std::array<std::string, 60>& depths) {
    if (step <= 0) return "";
    for (const auto& text : depths) {
        double p = ReadLeadingNumber(text);
        double q = double(step) * std::trunc(p / step + 0.05);
        if (q > 0 && std::fabs(std::floor(double(depth) * 100) - q * 100) <= 0.5 * step * 100) return "MDT";
    }
    return "";
}

int CoreCommentBlock(int n) { return n / 2 + 10 + n % 2; }

int PositionValue(std::string_view c) {
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') return c[0] - '0';
    if (c == "A") return 10;
    return 0;
}

} // namespace vt
