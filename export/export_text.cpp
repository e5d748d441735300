#include "export/export_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include "wellfile/file_io.h"

namespace vt::exporttext {

double roundHalfAway(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

namespace {

// The value in hundredths, halves away from zero; nothing when it is too
// large to hold in whole hundredths.
std::optional<std::int64_t> hundredths(double v) {
    if (!std::isfinite(v)) return 0;
    const double c = std::round(v * 100);
    if (std::fabs(c) > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(c);
}

void appendUnsigned(std::string& s, std::uint64_t v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, res.ptr);
}

} // namespace

std::string fixed2(double v, bool leadingZero) {
    const auto c = hundredths(v);
    if (!c) {
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        return std::string(buf, res.ptr);
    }
    const std::uint64_t a = *c < 0 ? std::uint64_t(-*c) : std::uint64_t(*c);
    std::string s;
    if (*c < 0) s += '-'; // never "-0.00": a zero has no sign
    if (a >= 100 || leadingZero) appendUnsigned(s, a / 100);
    s += '.';
    s += char('0' + (a % 100) / 10);
    s += char('0' + a % 10);
    return s;
}

std::string freeNumber2(double v) {
    std::string s = fixed2(v, false);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s.empty() || s == "-") s.assign(1, '0');
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

std::string shortestSingle(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

std::string signedInt(std::int64_t v) {
    std::string s = std::to_string(v);
    return v < 0 ? s : " " + s;
}

void nextZone(std::string& line) {
    const std::size_t target = (line.size() / 14 + 1) * 14;
    line.append(target - line.size(), ' ');
}

void toColumn(std::string& line, std::size_t col) {
    if (line.size() < col - 1) line.append(col - 1 - line.size(), ' ');
    else if (line.size() > col - 1) line.push_back(' ');
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

OutputFile::OutputFile(const fs::path& target) : target_(target) {
    std::string name(1, '.');
    name.append(target.filename().string()).append(".XXXXXX");
    std::string tmpl = (target.parent_path() / name).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw IoError("cannot create a file in " + target.parent_path().string() + ": " + std::strerror(errno));
    temp_ = tmpl;
    ::fchmod(fd, 0644);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        std::error_code ec;
        fs::remove(temp_, ec);
        throw IoError("cannot write " + temp_.string());
    }
    buf_.reserve(kFlushAt + 4096);
}

OutputFile::~OutputFile() {
    if (file_) {
        std::fclose(file_);
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

void OutputFile::flush() {
    if (buf_.empty()) return;
    if (std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size())
        throw IoError("cannot write " + target_.string() + ": " + std::strerror(errno));
    written_ += buf_.size();
    buf_.clear();
}

void OutputFile::commit() {
    flush();
    const bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (!ok || !closed) {
        fs::remove(temp_, ec);
        throw IoError("cannot write " + target_.string());
    }
    fs::rename(temp_, target_, ec);
    if (ec) {
        fs::remove(temp_, ec);
        throw IoError("cannot write " + target_.string() + ": " + ec.message());
    }
}

} // namespace vt::exporttext
