// Arbitrary bytes read as an imported file: as LAS text in memory (cut into
// chunks whose size the first byte picks, so the seams move; read again on two
// threads, every chunk split, which must give the same rows, statistics and
// refusal), then written to
// a file and imported into a small log as LAS with the usual pairing (again
// with the depths converted when their unit differs), its LAS 3.0 item data
// sets read, as ASCII columns and as single- and dual-filament gas detector
// dumps.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "fuzz_folder.h"
#include "import/ascii_import.h"
#include "import/las_import.h"
#include "import/las_items.h"
#include "import/las_reader.h"
#include "import/qdump_import.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

// What a reading of the data gave.
struct Reading {
    std::vector<double> values; // every value of every row, rounded
    std::string error;
    std::int64_t errorLine = 0;
    vt::las::DataStats stats;
};

struct TwoThreadRows final : vt::las::SplitRowSink {
    Reading& out;
    std::vector<double> ahead;
    explicit TwoThreadRows(Reading& o) : out(o) {}
    void row(std::span<const vt::las::DataValue> v, std::int64_t) override {
        for (const auto& x : v)
            out.values.push_back(x.rounded());
    }
    void makeRoomAhead(std::size_t) override {}
    void rowAhead(std::span<const vt::las::DataValue> v, std::int64_t) override {
        for (const auto& x : v)
            ahead.push_back(x.rounded());
    }
    void takeAhead() override {
        out.values.insert(out.values.end(), ahead.begin(), ahead.end());
        ahead.clear();
    }
    void dropAhead() override { ahead.clear(); }
};

Reading readAll(std::string_view in, std::size_t chunk, bool twoThreads) {
    Reading out;
    vt::TextStream text(vt::TextStream::Memory{}, in, chunk);
    vt::LineReader lines(text);
    vt::las::Header h = vt::las::readHeader(lines);
    std::vector<int> all;
    for (std::size_t k = 0; k < h.curves.size() && k < 64; ++k)
        all.push_back(int(k));
    if (!h.hasData) return out;
    try {
        if (twoThreads) {
            TwoThreadRows rows(out);
            out.stats = vt::las::readData(lines, h, all, rows, {}, 1, true);
        } else {
            out.stats =
                vt::las::readData(lines, h, all, [&](std::span<const vt::las::DataValue> v, std::int64_t) {
                    for (const auto& x : v)
                        out.values.push_back(x.rounded());
                });
        }
    } catch (const vt::las::DataError& e) {
        out.error = e.what();
        out.errorLine = e.line();
    }
    return out;
}

bool same(double a, double b) {
    return a == b || (a != a && b != b);
}

struct Log {
    fs::path dir;
    vt::WellModel model;
};

Log& log() {
    static Log l = [] {
        Log x;
        x.dir = vt::fuzz::makeFuzzFolder("fuzz-import");
        fs::create_directories(x.dir / "FZ");
        vt::CreateRequest r;
        r.directory = x.dir / "FZ";
        r.fromText = "1000";
        r.toText = "1010";
        for (const char* e : {".ROP", ".GAS", ".GAS2", ".GAMMA", ".TVD", ".SP", ".SONIC"})
            r.curves[std::size_t(vt::catalogueIndex(e))] = true;
        vt::RecordingSink sink;
        vt::createWellfile(x.model, r, sink);
        return x;
    }();
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t chunk = size ? 1 + data[0] % 64 : 1;

    {
        const Reading one = readAll(in, chunk, false), two = readAll(in, chunk, true);
        const auto& a = one.stats;
        const auto& b = two.stats;
        if (one.error != two.error || one.errorLine != two.errorLine) __builtin_trap();
        if (one.error.empty() &&
            (a.rows != b.rows || a.textNulls != b.textNulls || a.decimalComma != b.decimalComma ||
             a.decimalCommaLine != b.decimalCommaLine || a.overflows != b.overflows ||
             a.shortRows != b.shortRows || one.values.size() != two.values.size() ||
             !std::equal(one.values.begin(), one.values.end(), two.values.begin(), same)))
            __builtin_trap();
    }

    Log& l = log();
    if (!l.model.isOpen()) return 0;
    const fs::path file = l.dir / "input.las";
    vt::fuzz::putInput(file, in);

    vt::las::Header h = vt::readLasHeader(file);
    vt::LasPairing pairing;
    pairing.setLogCurves(l.model.curves.logList);
    pairing.setLasCurves(h);
    pairing.proposeCommon();
    if (pairing.depthCurve() < 0 && !h.curves.empty()) pairing.pair(0, vt::LasPairing::kDepth);
    // Depths in another unit: the import is asked again with them converted.
    if (const auto r = vt::importLas(l.model, file, pairing); !r.depthQuestion.empty())
        (void)vt::importLas(l.model, file, pairing, nullptr, true);
    // The data sets of tops, cores, tests and markers, read as --items reads them.
    for (const bool convert : {false, true})
        (void)vt::readLasItems(file, l.model.units, convert);

    vt::AsciiAssignment cols;
    cols.setLog(l.model.curves);
    cols.assign(0, 1);
    for (int e = 1; e < cols.entryCount(); ++e)
        cols.assign(e, e + 1);
    const int headerLines = size ? data[size - 1] % 3 : 0;
    if (const auto r = vt::importAscii(l.model, file, headerLines, cols); !r.depthQuestion.empty())
        (void)vt::importAscii(l.model, file, headerLines, cols, nullptr, true);

    (void)vt::importQdump(l.model, file, vt::QdumpKind::Single);
    (void)vt::importQdump(l.model, file, vt::QdumpKind::Dual);
    return 0;
}
