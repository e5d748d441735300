// Edits on a 6000-step log, each written to its depth record at once:
//   BM_RecordReadWrite   one depth record read and written back with the plain file calls (the floor)
//   BM_ClickEdit         a click: the lithology of one half row through the edit operation and its commit
//   BM_PlainPaint500     500 records read and written back one by one (the floor of a drag)
//   BM_Paint500          a drag over 500 rows, one commit per row passed as the pointer moves
//   BM_Paint500OneBatch  the same stroke gathered into one commit (as the interval import writes)
// Each change is checked against the disk under the well lock; one of more
// than one record goes through the journal (written and synced first,
// removed last). The "Unguarded" cases write the same change with the plain
// file calls, as edits were written before the lock, check and journal:
//   BM_ClickEditUnguarded      the click, one record: no journal
//   BM_TwoRecordEdit           two half rows far apart set in one commit: journalled
//   BM_TwoRecordEditUnguarded
//   BM_ShiftAllCurves          every curve (12) and the depth records of a 5000-step log shifted 2 steps:
//                              each block written in place in one write, its journal 7 KB (each block's
//                              move, the bytes that fall off its end, a check per page; for the shift
//                              down also the two steps' bytes before each page boundary: 60 KB), synced
//                              once, then renamed away; the worker of after_change.h removes it and
//                              sends the files to the disk a second later (once for all the shifts
//                              of that second)
//   BM_ShiftAllCurvesUnguarded the same shift through the same code with the journal switched off: locked,
//                              checked and written in place, unsynced (the shift as it was before the
//                              journal)
//   BM_ShiftAllCurvesPlainWrites the planned change written with the plain file calls alone
//                              (no lock, no check)
//   BM_ShiftAllCurvesSettled, BM_ShiftAllCurvesSettledUnguarded: the first two with the log's files
//                              on the disk before each shift (outside the time), as when a user shifts
//                              once: the shifts back to back above may also wait for the disk to take
//                              the bytes the shift before sent to it
//   BM_FsyncBaseline           one page written over a small file beside the logs and synced
//   BM_NewFileFsyncBaseline    a new file of one page made beside the logs, synced and removed, as the
//                              journal is (the shift's is 2 to 15 pages): the one sync the journalled shift
//                              adds, measured alone (on ext4 the sync of a new file waits for a commit of
//                              the file system's own journal)
// The logs are written under $VT_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "curves/curve_adjuster.h"
#include "editing/edit_batch.h"
#include "editing/placement.h"
#include "editing/symbol_edits.h"
#include "wellfile/atomic_file.h"
#include "wellfile/change.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/file_io.h"
#include "wellfile/journal.h"
#include "wellfile/wellfile.h"

using namespace vt;
using namespace vt::editing;

namespace {

using vt::bench::benchDir;

struct Log {
    WellModel m;
    Log() {
        const fs::path dir = benchDir() / "LONG";
        fs::create_directories(dir);
        m.paths = LogPaths::forDirectory(dir, LogKind::Well);
        m.header.setStartDepth(5);
        m.header.setStopDepth(6005);
        m.step = 1;
        writeAt(m.paths.depthRecord, 0, std::vector<std::uint8_t>(6001 * 58, 0));
    }
};

Log& log() {
    static Log l;
    return l;
}

void BM_RecordReadWrite(benchmark::State& state) {
    const fs::path& f = log().m.paths.depthRecord;
    std::uint8_t v = 0;
    for (auto _ : state) {
        auto rec = readAt(f, 58 * 3000, 58);
        rec[0] = ++v % 40;
        writeAt(f, 58 * 3000, rec);
    }
}
BENCHMARK(BM_RecordReadWrite)->Unit(benchmark::kMicrosecond);

void BM_ClickEdit(benchmark::State& state) {
    int code = 0;
    for (auto _ : state) {
        EditBatch b(log().m);
        setLithologyAt(b, 3000, Half::Upper, 1 + (++code % 30));
        benchmark::DoNotOptimize(b.commit());
    }
}
BENCHMARK(BM_ClickEdit)->Unit(benchmark::kMicrosecond);

void BM_PlainPaint500(benchmark::State& state) {
    const fs::path& f = log().m.paths.depthRecord;
    std::uint8_t v = 0;
    for (auto _ : state) {
        ++v;
        for (std::int64_t k = 1000; k < 1500; ++k) {
            auto rec = readAt(f, std::uint64_t(58 * k), 58);
            rec[0] = rec[1] = v % 40;
            writeAt(f, std::uint64_t(58 * k), rec);
        }
    }
}
BENCHMARK(BM_PlainPaint500)->Unit(benchmark::kMillisecond);

void BM_Paint500(benchmark::State& state) {
    SymbolTools tools;
    int code = 0;
    for (auto _ : state) {
        tools.choose(SymbolFamily::Lithology, 1 + (++code % 30));
        PaintStroke stroke(tools, kLithologyColumn);
        Change all;
        for (std::int64_t k = 1000; k < 1500; ++k) {
            EditBatch b(log().m);
            stroke.paintTo(b, {kLithologyColumn, k, Half::Lower});
            all.append(b.commit());
        }
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_Paint500)->Unit(benchmark::kMillisecond);

void BM_Paint500OneBatch(benchmark::State& state) {
    SymbolTools tools;
    int code = 0;
    for (auto _ : state) {
        tools.choose(SymbolFamily::Lithology, 1 + (++code % 30));
        PaintStroke stroke(tools, kLithologyColumn);
        EditBatch b(log().m);
        stroke.paintTo(b, {kLithologyColumn, 1000, Half::Upper});
        stroke.paintTo(b, {kLithologyColumn, 1499, Half::Lower});
        benchmark::DoNotOptimize(b.commit());
    }
}
BENCHMARK(BM_Paint500OneBatch)->Unit(benchmark::kMillisecond);

// A change written as edits were before the journal: each write in place,
// no lock, no check, no sync.
void writeUnguarded(const Change& c) {
    for (const auto& w : c.writes)
        writeAt(w.file, w.offset, w.after);
}

void BM_ClickEditUnguarded(benchmark::State& state) {
    int code = 0;
    for (auto _ : state) {
        EditBatch b(log().m);
        setLithologyAt(b, 3000, Half::Upper, 1 + (++code % 30));
        const Change c = b.pending();
        writeUnguarded(c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ClickEditUnguarded)->Unit(benchmark::kMicrosecond);

template <bool guarded> void twoRecordEdit(benchmark::State& state) {
    int code = 0;
    for (auto _ : state) {
        EditBatch b(log().m);
        ++code;
        setLithologyAt(b, 2000, Half::Upper, 1 + (code % 30));
        setLithologyAt(b, 4000, Half::Upper, 1 + (code % 30));
        if (guarded) {
            benchmark::DoNotOptimize(b.commit());
        } else {
            const Change c = b.pending();
            writeUnguarded(c);
            benchmark::DoNotOptimize(c);
        }
    }
}
void BM_TwoRecordEdit(benchmark::State& state) {
    twoRecordEdit<true>(state);
}
void BM_TwoRecordEditUnguarded(benchmark::State& state) {
    twoRecordEdit<false>(state);
}
BENCHMARK(BM_TwoRecordEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoRecordEditUnguarded)->Unit(benchmark::kMicrosecond);

// 5000 steps of 1 m from 1000 m, twelve curves with values, lithology in every record.
struct CurvedLog {
    WellModel m;
    std::vector<fs::path> curves;
    CurvedLog() {
        const fs::path dir = benchDir() / "CURVED";
        fs::create_directories(dir);
        m.paths = LogPaths::forDirectory(dir, LogKind::Well);
        m.header.setStartDepth(1000);
        m.header.setStopDepth(6000);
        m.step = 1;
        std::vector<std::uint8_t> records(5001 * 58, 0);
        for (std::size_t k = 0; k < 5001; ++k)
            records[k * 58] = records[k * 58 + 1] = std::uint8_t(1 + k % 30);
        writeAt(m.paths.depthRecord, 0, records);
        std::vector<std::uint8_t> samples(5001 * 40);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::uint8_t(i * 7);
        for (const char* ext :
             {".GAS", ".ROP", ".GAMMA", ".C1", ".C2", ".C3", ".C4", ".C5", ".SP", ".CAL", ".PE", ".TVD"}) {
            curves.push_back(m.file(ext));
            writeAt(curves.back(), 0, samples);
        }
    }
};

CurvedLog& curvedLog() {
    static CurvedLog l;
    return l;
}

enum class Guard { Journal, NoJournal, PlainWrites };

// Down two steps, then up again, so every run starts from the same log.
template <Guard guard> void shiftAllCurves(benchmark::State& state, bool settled = false) {
    CurvedLog& l = curvedLog();
    const auto down = shiftRange(l.m, 1100, 5900, 20), up = shiftRange(l.m, 1102, 5902, -20);
    if (!down || !up) {
        state.SkipWithError("no shift range");
        return;
    }
    bool there = false;
    for (auto _ : state) {
        if (settled) {
            state.PauseTiming();
            for (const auto& f : l.curves)
                diskFileOps().sync(f);
            diskFileOps().sync(l.m.paths.depthRecord);
            state.ResumeTiming();
        }
        const ShiftRange& r = there ? *up : *down;
        there = !there;
        if (guard != Guard::PlainWrites) {
            journalOffForTests(guard == Guard::NoJournal);
            const ShiftOutcome out = shiftData(l.m, ShiftKind::All, {}, r);
            journalOffForTests(false);
            if (!out.done) state.SkipWithError(out.message.c_str());
        } else {
            // Planned as the shift plans it, written without lock, check, journal or sync.
            Change c;
            for (const auto& ext : curveCatalogue())
                if (const fs::path f = l.m.file(ext); fileExists(f)) c.append(curveShiftChange(l.m, f, r));
            c.append(recordShiftChange(l.m, r));
            writeUnguarded(c);
        }
    }
}
void BM_ShiftAllCurves(benchmark::State& state) {
    shiftAllCurves<Guard::Journal>(state);
}
void BM_ShiftAllCurvesUnguarded(benchmark::State& state) {
    shiftAllCurves<Guard::NoJournal>(state);
}
void BM_ShiftAllCurvesPlainWrites(benchmark::State& state) {
    shiftAllCurves<Guard::PlainWrites>(state);
}
BENCHMARK(BM_ShiftAllCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftAllCurvesUnguarded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftAllCurvesPlainWrites)->Unit(benchmark::kMillisecond);
void BM_ShiftAllCurvesSettled(benchmark::State& state) {
    shiftAllCurves<Guard::Journal>(state, true);
}
void BM_ShiftAllCurvesSettledUnguarded(benchmark::State& state) {
    shiftAllCurves<Guard::NoJournal>(state, true);
}
BENCHMARK(BM_ShiftAllCurvesSettled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftAllCurvesSettledUnguarded)->Unit(benchmark::kMillisecond);

void BM_FsyncBaseline(benchmark::State& state) {
    const fs::path f = benchDir() / "fsync-baseline";
    std::vector<std::uint8_t> page(4096);
    writeAt(f, 0, page);
    for (auto _ : state) {
        ++page[0];
        writeAt(f, 0, page);
        diskFileOps().sync(f);
    }
    removeFile(f);
}
BENCHMARK(BM_FsyncBaseline)->Unit(benchmark::kMillisecond);

void BM_NewFileFsyncBaseline(benchmark::State& state) {
    const fs::path f = benchDir() / "fsync-baseline";
    const std::vector<std::uint8_t> page(4096);
    for (auto _ : state) {
        AtomicFile file(f);
        file.write(page.data(), page.size());
        file.prepare();
        file.discard();
    }
}
BENCHMARK(BM_NewFileFsyncBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
