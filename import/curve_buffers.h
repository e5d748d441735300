#pragma once
// The curve files an import writes. Each is read once into memory, changed
// there row by row, and written back once when the whole input has been read
// and found good; an input that fails part way leaves every file as it was.
// The new files may be written ahead while the input is still being read
// (writeAhead); they replace the old ones only once it has all been read.
// True vertical depth (.TVD) is not written point by point but filled in
// between its points, one value per depth step.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include "wellfile/atomic_file.h"

namespace vt::import {

namespace fs = std::filesystem;

// The linear fill of .TVD between consecutive points. Each import starts a
// fresh one, so its first point only starts the fill. Between two points the
// value moves by a per-step increment rounded to two decimals, one depth step
// (ten samples) at a time from the earlier point towards the later one, in
// either depth direction. Points at depth 0, with value 0, or without a value
// (below -15, the null value among them) break the fill instead of ramping
// through it.
class TvdFill {
public:
    explicit TvdFill(double step) : step_(step) {}

    struct Write {
        std::int64_t sample;
        float value;
    };
    // The samples to write for a new point, in order.
    std::vector<Write> add(double depth, std::int64_t sample, float value);
    void reset() { last_.reset(); }

private:
    struct Point {
        double depth;
        std::int64_t sample;
        float value;
    };
    double step_;
    std::optional<Point> last_;
};

class CurveBuffers {
public:
    explicit CurveBuffers(double step) : step_(step) {}

    // Reads a curve file; its slot, or -1 when it does not exist (an import
    // never creates curve files). Throws IoError when it cannot be read.
    int load(const fs::path& file, std::string_view ext);
    // load() of several files, read on two threads: most of the time of a
    // load is the system filling fresh memory. The slot of each, or -1.
    struct File {
        fs::path path;
        std::string ext;
    };
    std::vector<int> load(std::span<const File> files);
    // A value of a row: a sample, or a point of the .TVD fill.
    void put(int slot, double depth, std::int64_t sample, float value) {
        Curve& c = curves_[std::size_t(slot)];
        if constexpr (std::endian::native == std::endian::little) {
            if (!c.tvd && sample >= 0 && std::size_t(sample) * 4 + 4 <= c.bytes.size()) {
                std::memcpy(c.bytes.data() + std::size_t(sample) * 4, &value, 4);
                c.changed = true;
                if (std::size_t(sample) * 4 < c.sent) c.sentChanged(std::size_t(sample) * 4);
                return;
            }
        }
        putSlow(c, depth, sample, value);
    }
    // Where a row goes: its depth and its sample.
    struct Place {
        double depth;
        std::int64_t sample;
    };
    // The values of one curve for rows in order, as put() would put them one
    // by one: value k, at values[k * stride], goes to places[k]. A row's
    // values lie side by side, a curve's one after another in its file.
    void putColumn(int slot, std::span<const Place> places, const float* values, std::size_t stride) {
        Curve& c = curves_[std::size_t(slot)];
        if (std::endian::native != std::endian::little || c.tvd) {
            for (std::size_t k = 0; k < places.size(); ++k)
                putSlow(c, places[k].depth, places[k].sample, values[k * stride]);
            return;
        }
        // Held in locals: the stores into the samples could otherwise alias them.
        std::uint8_t* bytes = c.bytes.data();
        std::size_t size = c.bytes.size();
        const std::size_t sent = c.sent;
        bool written = false;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const std::int64_t sample = places[k].sample;
            if (sample >= 0 && std::size_t(sample) * 4 + 4 <= size) {
                std::memcpy(bytes + std::size_t(sample) * 4, values + k * stride, 4);
                written = true;
                if (std::size_t(sample) * 4 < sent) c.sentChanged(std::size_t(sample) * 4);
            } else {
                putSlow(c, places[k].depth, sample, values[k * stride]);
                bytes = c.bytes.data();
                size = c.bytes.size();
            }
        }
        if (written) c.changed = true;
    }
    // Writes the samples below `sample` of every changed curve to its new
    // file now, when there are enough of them, and has the system start
    // putting them on the disk; a sample changed after that is written again
    // by commit(). Throws IoError.
    void writeAhead(std::int64_t sample);
    // Writes every changed file whole (what writeAhead left) through one set
    // of atomic files: all are written first and then renamed over the old
    // ones, so a failure (disk full) changes none. Throws IoError.
    void commit();

    std::size_t size() const { return curves_.size(); }
    const std::string& extension(int slot) const { return curves_[std::size_t(slot)].ext; }
    const fs::path& file(int slot) const { return curves_[std::size_t(slot)].file; }
    // Samples as held now (tests, and callers that show the result).
    float sample(int slot, std::int64_t s) const;

private:
    struct Curve {
        std::string ext;
        fs::path file;
        std::vector<std::uint8_t> bytes;
        bool tvd = false;
        bool changed = false;
        TvdFill fill;
        // Written ahead: its new file, the bytes sent to it, and the bytes
        // among them changed since.
        wellfile::AtomicFile* out = nullptr;
        std::size_t sent = 0;
        std::size_t changedFrom = SIZE_MAX, changedTo = 0;
        void sentChanged(std::size_t offset) {
            changedFrom = std::min(changedFrom, offset);
            changedTo = std::max(changedTo, offset + 4);
        }
    };
    void set(Curve& c, std::int64_t sample, float value);
    void putSlow(Curve& c, double depth, std::int64_t sample, float value);

    // Fewer bytes wait for more: each write ahead costs the system a round
    // of block allocation and disk requests of its own.
    static constexpr std::size_t kAheadBlock = 512 * 1024;
    double step_;
    std::vector<Curve> curves_;
    wellfile::AtomicFileSet files_;
};

// Memory of whole pages of its own, given back to the system when freed: a
// block of rows comes and goes beside the curve files without leaving holes
// among them.
template <class T> struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U> PageAllocator(const PageAllocator<U>&) {}
    T* allocate(std::size_t n) {
        void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) { ::munmap(p, n * sizeof(T)); }
    bool operator==(const PageAllocator&) const = default;
};

// The samples of the rows of an import gathered a block of rows at a time
// and then put curve by curve: one curve's samples follow one another in its
// file, where a row's are spread over every file.
class RowBlock {
public:
    // Rows of the curves of `slots`, in that order. A `held` block keeps its
    // rows until put() (rows gathered on another thread, which must not touch
    // the curves); any other is put whenever it is full.
    RowBlock(CurveBuffers& buffers, std::vector<int> slots, bool held = false)
        : buffers_(buffers), slots_(std::move(slots)), held_(held) {
        places_.reserve(kRows);
        samples_.reserve(kRows * slots_.size());
    }
    // A new row at `depth` and `sample`: where its values go, one per slot,
    // until the next call.
    float* add(double depth, std::int64_t sample) {
        if (!held_ && places_.size() == kRows) put();
        places_.push_back({depth, sample});
        const std::size_t at = samples_.size();
        samples_.resize(at + slots_.size());
        return samples_.data() + at;
    }
    // Puts the rows gathered so far into the curves.
    void put() {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            buffers_.putColumn(slots_[i], places_, samples_.data() + i, slots_.size());
        clear();
    }
    // Forgets the rows gathered so far.
    void clear() {
        places_.clear();
        samples_.clear();
    }
    std::span<const CurveBuffers::Place> places() const { return places_; }
    // Makes room for `rows` rows without touching it.
    void reserve(std::size_t rows) {
        places_.reserve(rows);
        samples_.reserve(rows * slots_.size());
    }
    std::size_t capacity() const { return places_.capacity(); }

private:
    static constexpr std::size_t kRows = 256;
    CurveBuffers& buffers_;
    std::vector<int> slots_;
    bool held_;
    std::vector<CurveBuffers::Place, PageAllocator<CurveBuffers::Place>> places_;
    std::vector<float, PageAllocator<float>> samples_;
};

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
