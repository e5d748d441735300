/*
 * Creates, reads, writes, counts and extends the sample files of a log's curves, each a flat run
 * of 4-byte floats. Sample s lives at byte 4s, so reads and writes turn sample positions into byte
 * offsets for readAt, writeAt and appendBytes. encodeSamples and decodeInto convert floats to
 * bytes and back. New and extended files are filled with null samples.
 */
#include "wellfile/curve_file.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "wellfile/atomic_file.h"
#include "wellfile/bytes.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/depth_grid.h"
#include "wellfile/file_io.h"

namespace vt::wellfile {

std::int64_t depthStepCount(double start, double stop, double step) {
    // A step of zero, below zero or NaN, or a stop before the start, gives 0 steps. Example: start
    // 1000, stop 1010, step 0.5 gives floor(10.25 / 0.5) = 20, plus one, so 21 steps.
    if (!(step > 0) || !(stop >= start)) return 0;
    return clampToIndex(std::floor((stop + step / 2 - start) / step)) + 1;
}

std::vector<std::uint8_t> encodeSamples(const std::vector<float>& values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        putSingle(out, i * 4, values[i]);
    return out;
}

namespace {
void decodeInto(const std::vector<std::uint8_t>& bytes, std::vector<float>& out) {
    // Trailing bytes that do not fill a whole sample are dropped. resize keeps the vector's
    // capacity, so a reused vector that is already large enough is not reallocated.
    out.resize(bytes.size() / 4);
    // Stored as the machine's own floats where it is little-endian: copied as they are.
    if constexpr (std::endian::native == std::endian::little && sizeof(float) == 4) {
        if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 4);
    } else {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = getSingle(bytes, i * 4);
    }
}
} // namespace

std::vector<float> decodeSamples(const std::vector<std::uint8_t>& bytes) {
    std::vector<float> out;
    decodeInto(bytes, out);
    return out;
}

void createCurveFileSet(const LogPaths& log, double start, double stop, double step) {
    const std::int64_t blocks = depthStepCount(start, stop, step);
    const auto nulls = encodeSamples(std::vector<float>(std::size_t(blocks) * 10, kNullSample));
    fs::path stub = log.file(".Stub");
    // The null block is encoded once into the stub and then copied file by file; 21 steps give 210
    // samples, 840 bytes per curve.
    writeWholeFile(stub, nulls);
    try {
        const auto& cat = curveCatalogue();
        for (int i = 0; i < kCreatedCurveCount; ++i) {
            fs::path target = log.file(cat[i]);
            std::error_code ec;
            fs::copy_file(stub, target, fs::copy_options::overwrite_existing, ec);
            if (ec) throw IoError("Cannot write " + target.string() + ": " + ec.message());
        }
    } catch (...) {
        removeFile(stub);
        throw;
    }
    removeFile(stub);
}

std::vector<float> readSamples(const fs::path& file, std::int64_t first, std::size_t count) {
    if (first < 0) {
        // Samples before the start of the file do not exist; they read as 0 like those past its end.
        std::vector<float> out(count, 0.0f);
        // Example: first -3 with count 10 gives three zeros, then samples 0..6 of the file. When
        // -first is count or more, nothing is read from the file.
        std::int64_t skip = std::min<std::int64_t>(-first, std::int64_t(count));
        auto rest = readSamples(file, 0, count - std::size_t(skip));
        std::copy(rest.begin(), rest.end(), out.begin() + skip);
        return out;
    }
    return decodeSamples(readAt(file, std::uint64_t(first) * 4, count * 4));
}

void readSamples(const fs::path& file, std::int64_t first, std::size_t count, std::vector<float>& out) {
    // Only a start at or after sample 0 decodes into out's own storage. A negative start builds a
    // new vector and moves it in.
    if (first < 0)
        out = readSamples(file, first, count);
    else
        decodeInto(readAt(file, std::uint64_t(first) * 4, count * 4), out);
}

void writeSamples(const fs::path& file, std::int64_t first, const std::vector<float>& values) {
    if (first < 0) throw IoError("Sample position before the start of " + file.string());
    writeAt(file, std::uint64_t(first) * 4, encodeSamples(values));
}

std::int64_t sampleCount(const fs::path& file) {
    auto size = fileSize(file);
    return size ? std::int64_t(*size / 4) : 0;
}

void extendCurveFiles(const LogPaths& log, double stop, double newStop, double step) {
    // Example: stop 1010, newStop 1020, step 0.5 gives 10 * 10 / 0.5 = 200, plus 6, so 206 samples
    // are appended. A newStop far enough below stop makes n 0 or less, and nothing changes.
    const auto n = clampToIndex(std::round(10 * (newStop - stop) / step)) + 6;
    if (n <= 0) return;
    const auto nulls = encodeSamples(std::vector<float>(std::size_t(n), kNullSample));
    for (const auto& ext : curveCatalogue()) {
        fs::path f = log.file(ext);
        if (fileExists(f)) appendBytes(f, nulls);
    }
}

bool curveExists(const LogPaths& log, std::string_view ext) {
    return fileExists(log.file(ext));
}

} // namespace vt::wellfile
