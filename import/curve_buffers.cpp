#include "import/curve_buffers.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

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
    const File f{file, std::string(ext)};
    return load(std::span(&f, 1)).front();
}

std::vector<int> CurveBuffers::load(std::span<const File> files) {
    std::vector<int> slots;
    const std::size_t first = curves_.size();
    for (const File& f : files) {
        // The extension names the file written back; nothing but a curve
        // extension may become part of a path.
        if (!isCurveExtension(f.ext)) throw IoError("\"" + f.ext + "\" is not a curve extension");
        if (!fileExists(f.path)) {
            slots.push_back(-1);
            continue;
        }
        curves_.push_back(
            {f.ext, f.path, {}, equalsNoCase(f.ext, ".TVD"), false, TvdFill(step_), {}, {}, {}, {}});
        slots.push_back(int(curves_.size() - 1));
    }
    // Every other file on a second thread, when there is one to be had, into
    // memory had here: memory a thread gets stays with it after it is freed.
    for (std::size_t i = first; i < curves_.size(); ++i)
        curves_[i].bytes.reserve(std::size_t(fileSize(curves_[i].file).value_or(0)));
    auto read = [this](std::size_t from) {
        for (std::size_t i = from; i < curves_.size(); i += 2)
            readAllInto(curves_[i].file, curves_[i].bytes);
    };
    std::exception_ptr failed;
    std::optional<std::thread> other;
    if (curves_.size() > first + 1 && std::thread::hardware_concurrency() > 1) {
        try {
            other.emplace([&] {
                try {
                    read(first + 1);
                } catch (...) {
                    failed = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
        }
    }
    try {
        read(first);
        if (!other) read(first + 1);
    } catch (...) {
        if (other) other->join();
        throw;
    }
    if (other) other->join();
    if (failed) std::rethrow_exception(failed);
    return slots;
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
    if (off < c.sent) c.sentChanged(off);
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

void CurveBuffers::writeAhead(std::int64_t sample) {
    if (sample <= 0) return;
    for (Curve& c : curves_) {
        if (!c.changed) continue;
        const std::size_t upTo = std::min(c.bytes.size(), std::size_t(sample) * 4);
        if (upTo < c.sent + kAheadBlock) continue;
        if (!c.out) c.out = &files_.add(c.file);
        c.out->write(c.bytes.data() + c.sent, upTo - c.sent);
        c.sent = upTo;
        c.out->startWriteBack();
    }
}

void CurveBuffers::commit() {
    // Every changed file is written and synced before any replaces its old
    // file, so a failure part way (a full disk) changes none of them.
    for (Curve& c : curves_) {
        if (!c.changed) continue;
        if (!c.out) c.out = &files_.add(c.file);
        if (c.changedFrom < c.changedTo) {
            const std::size_t to = std::min(c.changedTo, c.sent);
            c.out->rewrite(c.changedFrom, c.bytes.data() + c.changedFrom, to - c.changedFrom);
        }
        c.out->write(c.bytes.data() + c.sent, c.bytes.size() - c.sent);
        c.sent = c.bytes.size();
        c.changedFrom = SIZE_MAX;
    }
    files_.commit();
    // The files let go of their buffers before the samples do, as they did
    // when the set lived in here alone.
    files_ = AtomicFileSet();
    for (Curve& c : curves_) {
        c.out = nullptr;
        c.sent = 0;
    }
}

} // namespace vt::import
