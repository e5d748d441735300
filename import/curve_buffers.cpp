#include "import/curve_buffers.h"

#include <cmath>
#include <unistd.h>

#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"

namespace vt {

double roundTwoDecimals(double v) { return std::round(v * 100) / 100; }

std::vector<TvdFill::Write> TvdFill::add(double depth, std::int64_t sample, float value) {
    std::vector<Write> out;
    const Point p{depth, sample, value};
    if (last_) {
        const Point& a = *last_;
        const bool usable = a.depth != p.depth && a.depth != 0 && p.depth != 0 && a.value != 0 && p.value != 0 &&
                            isDrawnValue(a.value) && isDrawnValue(p.value);
        if (usable) {
            const double inc = roundTwoDecimals((double(p.value) - a.value) * step_ / std::fabs(p.depth - a.depth));
            const std::int64_t dir = p.sample >= a.sample ? 1 : -1;
            for (std::int64_t k = 0;; ++k) {
                const std::int64_t s = a.sample + dir * 10 * k;
                if (dir > 0 ? s > p.sample : s < p.sample) break;
                out.push_back({s, float(roundTwoDecimals(a.value + double(k) * inc))});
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
    putSingle(c.bytes, off, value);
    c.changed = true;
}

void CurveBuffers::put(int slot, double depth, std::int64_t sample, float value) {
    Curve& c = curves_[std::size_t(slot)];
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
    std::vector<fs::path> staged;
    auto discard = [&] {
        for (const auto& p : staged) removeFile(p);
    };
    try {
        for (const Curve& c : curves_) {
            if (!c.changed) continue;
            fs::path tmp = c.file;
            tmp += ".vt-import";
            staged.push_back(tmp);
            writeWholeFile(tmp, c.bytes);
        }
    } catch (...) {
        discard();
        throw;
    }
    std::size_t k = 0;
    for (const Curve& c : curves_) {
        if (!c.changed) continue;
        if (::rename(staged[k].c_str(), c.file.c_str()) != 0) {
            discard();
            throw IoError("Cannot replace " + c.file.string());
        }
        ++k;
    }
}

} // namespace vt
