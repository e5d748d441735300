#include "import/curve_buffers.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"

namespace vt {


std::vector<TvdFill::Write> TvdFill::add(double depth, std::int64_t sample, float value) {
    std::vector<Write> out;
    const Point p{depth, sample, value};
    if (last_) {
        const Point& a = *last_;
        const bool usable = a.depth != p.depth && a.depth != 0 && p.depth != 0 && a.value != 0 && p.value != 0 &&
                            isDrawnValue(a.value) && isDrawnValue(p.value);
        if (usable) {
            const double inc = roundHundredths((double(p.value) - a.value) * step_ / std::fabs(p.depth - a.depth));
            const std::int64_t dir = p.sample >= a.sample ? 1 : -1;
            for (std::int64_t k = 0;; ++k) {
                const std::int64_t s = a.sample + dir * 10 * k;
                if (dir > 0 ? s > p.sample : s < p.sample) break;
                out.push_back({s, float(roundHundredths(a.value + double(k) * inc))});
            }
        }
    }
    last_ = p;
    return out;
}

int CurveBuffers::load(const fs::path& file, std::string_view ext) {
    if (!fileExists(file)) return -1;
    Curve c{std::string(ext), file, readAll(file), equalsNoCase(ext, ".TVD"), false, TvdFill(step_)};
    curves_.push_back(std::move(c));
    return int(curves_.size() - 1);
}

void CurveBuffers::set(Curve& c, std::int64_t sample, float value) {
    if (sample < 0) return;
    const std::size_t off = std::size_t(sample) * 4;
    if (off + 4 > c.bytes.size()) {
        // A file shorter than its log's depth range grows with null samples,
        // never with zeros that would read as data.
        std::size_t old = c.bytes.size() / 4 * 4;
        c.bytes.resize(off + 4);
        for (std::size_t o = old; o < off; o += 4) putSingle(c.bytes, o, kNullSample);
    }
    if constexpr (std::endian::native == std::endian::little) std::memcpy(c.bytes.data() + off, &value, 4);
    else putSingle(c.bytes, off, value);
    c.changed = true;
}

void CurveBuffers::putSlow(Curve& c, double depth, std::int64_t sample, float value) {
    if (!c.tvd) {
        set(c, sample, value);
        return;
    }
    for (const auto& w : c.fill.add(depth, sample, value)) set(c, w.sample, w.value);
}

float CurveBuffers::sample(int slot, std::int64_t s) const {
    const Curve& c = curves_[std::size_t(slot)];
    if (s < 0 || std::size_t(s) * 4 + 4 > c.bytes.size()) return 0.0f;
    return getSingle(c.bytes, std::size_t(s) * 4);
}

void CurveBuffers::commit() {
    // Every changed file is written to a temporary file first and the disk is
    // waited for once for all of them, not once per curve; only then are they
    // renamed over the old files. A failure before the renames changes nothing.
    struct Staged {
        fs::path tmp;
        const Curve* curve;
        int fd;
    };
    std::vector<Staged> staged;
    auto discard = [&] {
        for (auto& st : staged) {
            if (st.fd >= 0) ::close(st.fd);
            ::unlink(st.tmp.c_str());
        }
    };
    auto fail = [&](const char* what, const fs::path& p) {
        const std::string reason = std::strerror(errno);
        discard();
        throw IoError(std::string(what) + " " + p.string() + ": " + reason);
    };
    for (const Curve& c : curves_) {
        if (!c.changed) continue;
        fs::path tmp = c.file;
        tmp += ".vt-tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) fail("Cannot create", tmp);
        staged.push_back({tmp, &c, fd});
        const std::uint8_t* p = c.bytes.data();
        std::size_t n = c.bytes.size();
        while (n > 0) {
            const ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) fail("Cannot write", tmp);
            p += w;
            n -= std::size_t(w);
        }
    }
    for (auto& st : staged)
        if (::fsync(st.fd) != 0) fail("Cannot write", st.tmp);
    for (auto& st : staged) {
        const int fd = std::exchange(st.fd, -1);
        if (::close(fd) != 0) fail("Cannot close", st.tmp);
    }
    for (std::size_t k = 0; k < staged.size(); ++k) {
        if (::rename(staged[k].tmp.c_str(), staged[k].curve->file.c_str()) != 0) {
            const std::string reason = std::strerror(errno);
            staged.erase(staged.begin(), staged.begin() + std::ptrdiff_t(k));
            discard();
            throw IoError("Cannot replace " + staged.front().curve->file.string() + ": " + reason);
        }
    }
}

} // namespace vt
