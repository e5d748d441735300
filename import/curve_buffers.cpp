#include "import/curve_buffers.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "wellfile/atomic_file.h"
#include "wellfile/bytes.h"
#include "wellfile/curve_file.h"
#include "wellfile/curve_names.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"

namespace vt::import {

std::vector<TvdFill::Write> TvdFill::add(double depth, std::int64_t sample, float value) {
    std::vector<Write> out;
    const Point p{depth, sample, value};
    if (last_) {
        const Point& a = *last_;
        const bool usable = a.depth != p.depth && a.depth != 0 && p.depth != 0 && a.value != 0 &&
                            p.value != 0 && isDrawnValue(a.value) && isDrawnValue(p.value);
        if (usable) {
            const double inc =
                roundHundredths((double(p.value) - a.value) * step_ / std::fabs(p.depth - a.depth));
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
    // The extension names the file written back; nothing but a curve
    // extension may become part of a path.
    if (!isCurveExtension(ext)) throw IoError("\"" + std::string(ext) + "\" is not a curve extension");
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
        for (std::size_t o = old; o < off; o += 4)
            putSingle(c.bytes, o, kNullSample);
    }
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(c.bytes.data() + off, &value, 4);
    else
        putSingle(c.bytes, off, value);
    c.changed = true;
}

void CurveBuffers::putSlow(Curve& c, double depth, std::int64_t sample, float value) {
    if (!c.tvd) {
        set(c, sample, value);
        return;
    }
    for (const auto& w : c.fill.add(depth, sample, value))
        set(c, w.sample, w.value);
}

float CurveBuffers::sample(int slot, std::int64_t s) const {
    const Curve& c = curves_[std::size_t(slot)];
    if (s < 0 || std::size_t(s) * 4 + 4 > c.bytes.size()) return 0.0f;
    return getSingle(c.bytes, std::size_t(s) * 4);
}

void CurveBuffers::commit() {
    // Every changed file is written and synced before any replaces its old
    // file, so a failure part way (a full disk) changes none of them.
    AtomicFileSet files;
    for (const Curve& c : curves_)
        if (c.changed) files.add(c.file).write(c.bytes);
    files.commit();
}

} // namespace vt::import
