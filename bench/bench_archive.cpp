// Backup and restore of a long well with pictures, against Info-ZIP zip and
// unzip on the same folder in the same run:
//   BM_BackupVeltrum    the editor archive of the well (deflate, traditional
//                       encryption), written under a temporary name, read back
//                       with every CRC checked, synced and renamed into place
//   BM_ReadBackVeltrum  the read-back of that archive alone
//   BM_BackupZip        zip -q -r -P of the same folder (no read-back, no sync)
//   BM_RestoreVeltrum   the members checked, unpacked into a fresh folder, synced
//   BM_RestoreUnzip     unzip -q -P of the same archive
//   BM_BackupMemory/N   the peak memory of making the archive with N pictures
//                       (a fresh process each): flat whatever the archive size
// The well: 100 to 6100 m at 1:240 (6001 depth steps), 32 curve files of data,
// texts, and pictures of 150 KB that do not compress (as photographs do not).
// The folder is made under $VT_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/backup.h"
#include "archive/zip_archive.h"
#include "bench/bench_folder.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_copy.h"
#include "wellfile/file_io.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

using namespace vt;

namespace {

const std::string kPassword = "0123456789ABCDEF";
constexpr int kPictures = 40;

using bench::benchDir;

// The well, made once per number of pictures.
fs::path well(int pictures) {
    const fs::path dir = benchDir() / ("P" + std::to_string(pictures)) / "LONG";
    if (fs::exists(dir / "LONG.well")) return dir;
    fs::create_directories(dir);
    CreateRequest r;
    r.directory = dir;
    r.fromText = "100";
    r.toText = "6100";
    for (int i = 0; i < kCreatedCurveCount; ++i)
        r.curves[std::size_t(i)] = true;
    RecordingSink sink;
    WellModel m;
    if (createWellfile(m, r, sink) != CreateOutcome::Created) {
        for (const auto& s : sink.messages)
            std::fprintf(stderr, "%s\n", s.c_str());
        std::abort();
    }
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0, 1);
    for (int c = 0; c < kCreatedCurveCount; ++c) {
        std::vector<float> v(std::size_t(m.steps()) * 10);
        float x = 50;
        for (auto& s : v)
            s = std::round((x += noise(rng) * 0.5f) * 100) / 100; // a wandering reading, two decimals
        writeSamples(m.file(curveCatalogue()[std::size_t(c)]), 0, v);
    }
    for (int t = 1; t <= 600; ++t) {
        TextRecord text(TextKind::Lithology);
        text.storeText("Sh gy-dk gy, sft-frm, sl calc, tr pyr, sl slty " + std::to_string(t));
        writeTextRecord(m.file(".ltxt"), t, text);
    }
    std::uniform_int_distribution<int> byte(0, 255);
    for (int p = 0; p < pictures; ++p) {
        std::string bytes(150 * 1024, '\0');
        for (auto& b : bytes)
            b = char(byte(rng));
        writeWholeFile(dir / "Bitmaps" / ("core" + std::to_string(p) + ".bmp"), bytes);
    }
    return dir;
}

std::uint64_t folderBytes(const fs::path& dir) {
    std::uint64_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) n += e.file_size();
    return n;
}

int sh(const std::string& cmd) {
    return std::system((cmd + " >/dev/null 2>&1").c_str());
}

void BM_BackupVeltrum(benchmark::State& state) {
    const fs::path dir = well(kPictures);
    const fs::path out = benchDir() / "veltrum.zip";
    for (auto _ : state) {
        const ArchiveStatus s = makeArchive(dir, out, kPassword, backupContents(BackupKind::Editor, true));
        if (!s.ok()) state.SkipWithError(s.message().c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * folderBytes(dir)));
    state.counters["archive_MB"] = double(fs::file_size(out)) / 1e6;
}
BENCHMARK(BM_BackupVeltrum)->Unit(benchmark::kMillisecond)->UseRealTime();

// The read-back part of a backup alone: every member inflated and its CRC checked.
void BM_ReadBackVeltrum(benchmark::State& state) {
    const fs::path archive = benchDir() / "veltrum.zip";
    if (!fs::exists(archive))
        makeArchive(well(kPictures), archive, kPassword, backupContents(BackupKind::Editor, true));
    for (auto _ : state) {
        const ArchiveStatus s = verifyArchive(archive, kPassword);
        if (!s.ok()) state.SkipWithError(s.message().c_str());
    }
}
BENCHMARK(BM_ReadBackVeltrum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackupZip(benchmark::State& state) {
    const fs::path dir = well(kPictures);
    const fs::path out = benchDir() / "infozip.zip";
    for (auto _ : state) {
        fs::remove(out);
        if (sh("cd '" + dir.string() + "' && zip -q -r -P " + kPassword + " '" + out.string() +
               "' . -x '*.tmp' '*.pdf' '*.zip'") != 0)
            state.SkipWithError("zip failed (is it installed?)");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * folderBytes(dir)));
    if (fs::exists(out)) state.counters["archive_MB"] = double(fs::file_size(out)) / 1e6;
}
BENCHMARK(BM_BackupZip)->Unit(benchmark::kMillisecond)->UseRealTime();

fs::path archiveOfWell() {
    const fs::path out = benchDir() / "restore-from.zip";
    if (!fs::exists(out) &&
        !makeArchive(well(kPictures), out, kPassword, backupContents(BackupKind::Editor, true)).ok())
        std::abort();
    return out;
}

void BM_RestoreVeltrum(benchmark::State& state) {
    const fs::path archive = archiveOfWell();
    const fs::path target = benchDir() / "restored";
    for (auto _ : state) {
        state.PauseTiming();
        removeTree(target);
        fs::create_directories(target);
        state.ResumeTiming();
        ExtractOptions o;
        o.passwords = {kPassword};
        const ArchiveStatus s = extractArchive(archive, target, o);
        if (!s.ok()) state.SkipWithError(s.message().c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * folderBytes(target)));
}
BENCHMARK(BM_RestoreVeltrum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestoreUnzip(benchmark::State& state) {
    const fs::path archive = archiveOfWell();
    const fs::path target = benchDir() / "unzipped";
    for (auto _ : state) {
        state.PauseTiming();
        removeTree(target);
        state.ResumeTiming();
        if (sh("unzip -q -P " + kPassword + " '" + archive.string() + "' -d '" + target.string() + "'") != 0)
            state.SkipWithError("unzip failed (is it installed?)");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * folderBytes(target)));
}
BENCHMARK(BM_RestoreUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of a fresh process making the archive, less that of
// the same process before it started.
void BM_BackupMemory(benchmark::State& state) {
    const int pictures = int(state.range(0));
    const fs::path dir = well(pictures);
    const fs::path out = benchDir() / ("memory" + std::to_string(pictures) + ".zip");
    long before = 0, after = 0;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t child = ::fork();
        if (child == 0) {
            rusage u{};
            ::getrusage(RUSAGE_SELF, &u);
            long peak[2] = {u.ru_maxrss, 0};
            makeArchive(dir, out, kPassword, backupContents(BackupKind::Editor, true));
            ::getrusage(RUSAGE_SELF, &u);
            peak[1] = u.ru_maxrss;
            if (::write(fds[1], peak, sizeof peak) != sizeof peak) ::_exit(1);
            ::_exit(0);
        }
        long peak[2] = {0, 0};
        if (::read(fds[0], peak, sizeof peak) != sizeof peak) state.SkipWithError("no answer from the child");
        ::waitpid(child, nullptr, 0);
        ::close(fds[0]);
        ::close(fds[1]);
        before = peak[0];
        after = peak[1];
    }
    state.counters["archive_MB"] = double(fs::file_size(out)) / 1e6;
    state.counters["peak_rss_growth_MB"] = double(after - before) / 1024;
}
BENCHMARK(BM_BackupMemory)
    ->Arg(10)
    ->Arg(40)
    ->Arg(160)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
