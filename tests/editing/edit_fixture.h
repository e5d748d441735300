#pragma once
// A small log written byte by byte for the edit tests: a depth-record file of
// empty records, and a model pointing at it. Pools and pictures are added by
// each test as it needs them, from bytes written out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/change.h"
#include "support/test_files.h"
#include "wellfile/file_io.h"
#include "wellfile/wellfile.h"

namespace vt::test {

using ByteList = std::vector<std::uint8_t>;

struct TestLog {
    TempDir tmp;
    fs::path dir;
    WellModel m;

    // A well log from `start` to `stop` with depth step `step` (a core log:
    // "{name}.core1").
    explicit TestLog(double start = 1000, double stop = 1100, double step = 1, LogKind kind = LogKind::Well) {
        dir = tmp / "A-12";
        fs::create_directories(dir);
        m.kind = kind;
        m.paths = LogPaths::forDirectory(dir, kind, 1);
        m.header.setStartDepth(float(start));
        m.header.setStopDepth(float(stop));
        m.step = step;
        writeBytes(m.paths.depthRecord, ByteList(std::size_t(m.steps() + 1) * 58, 0));
    }

    fs::path file(const std::string& ext) const { return m.file(ext); }
    ByteList all(const std::string& ext = "") const {
        return fileBytes(ext.empty() ? m.paths.depthRecord : file(ext));
    }

    // The 58 bytes of depth record k as they are on disk.
    ByteList record(std::int64_t k) const {
        const ByteList b = fileBytes(m.paths.depthRecord);
        return ByteList(b.begin() + k * 58, b.begin() + k * 58 + 58);
    }
    // ByteList of depth record k from `offset`, `n` of them.
    ByteList field(std::int64_t k, std::size_t offset, std::size_t n) const {
        const ByteList r = record(k);
        return ByteList(r.begin() + std::ptrdiff_t(offset), r.begin() + std::ptrdiff_t(offset + n));
    }
    void poke(std::int64_t k, std::size_t offset, const ByteList& bytes) const {
        ByteList b = fileBytes(m.paths.depthRecord);
        vt::test::poke(b, std::size_t(k) * 58 + offset, bytes);
        writeBytes(m.paths.depthRecord, b);
    }
    void pokeText(std::int64_t k, std::size_t offset, const std::string& s) const {
        poke(k, offset, ByteList(s.begin(), s.end()));
    }
};

// Fails the n-th write (counting every write, resize, remove and create from 1).
class FailingOps : public editing::FileOps {
public:
    explicit FailingOps(int failAt) : failAt_(failAt) {}
    void writeAt(const fs::path& f, std::uint64_t off, const std::vector<std::uint8_t>& b) override {
        tick();
        FileOps::writeAt(f, off, b);
    }
    void resize(const fs::path& f, std::uint64_t n) override {
        tick();
        FileOps::resize(f, n);
    }
    void remove(const fs::path& f) override {
        tick();
        FileOps::remove(f);
    }
    void create(const fs::path& f, const std::vector<std::uint8_t>& b) override {
        tick();
        FileOps::create(f, b);
    }
    int calls = 0;

private:
    void tick() {
        if (++calls == failAt_) throw IoError("Cannot write: No space left on device");
    }
    int failAt_;
};

inline ByteList blanks(std::size_t n) {
    return ByteList(n, ' ');
}
inline ByteList operator+(ByteList a, const ByteList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace vt::test
