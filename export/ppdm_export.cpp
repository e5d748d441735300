/*
 * Writes the logs of one well as seven fixed-column text files in the `Drive` directory.
 * exportWell pads the UWI, creates the files (six of them with a column header line), runs
 * exportLog on each log of the well, then derives rock type runs from the rock component lines
 * collected along the way. exportLog walks every depth step in an upper and a lower half. For each
 * half that lies within the stop depth it writes sub-interval, major and grain-size lines. For
 * each symbol code it also keeps an open interval from the half where the code's percent turns
 * positive until it drops to zero or the log ends; closing writes it to the rock component or
 * fossil file. All seven files are prepared before any is committed.
 */
#include "export/ppdm_export.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "export/export_records.h"
#include "export/export_tables.h"
#include "export/export_text.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

using namespace exporttext;

namespace ppdm {

std::string rockType(int c) {
    // Codes with no rock class give an empty rock type.
    const auto rock = exporttables::rockClassOf(c);
    return rock ? std::string(rock->ppdm) : std::string();
}

// The last character of an entry is a digit weight used for percents; the rest is the component
// code written to the files.
std::string componentEntry(int c) {
    static const std::pair<int, const char*> kEntries[] = {
        {1, "AY1"},   {2, "AG1"},   {3, "AR1"},   {4, "BY2"},   {5, "I1"},   {7, "LY1"},   {9, "HY1"},
        {10, "HY1"},  {11, "HY1"},  {12, "DY1"},  {13, "FG1"},  {14, "NF1"}, {16, "GL1"},  {17, "GY1"},
        {18, "QC1"},  {19, "KY1"},  {20, "QC1"},  {22, "P1"},   {23, "PR1"}, {24, "TC1"},  {26, "JY1"},
        {27, "$A1"},  {28, "SL1"},  {29, "IY1"},  {30, "VY1"},  {31, "PB1"}, {32, "PC1"},  {33, "RY1"},
        {34, "M1"},   {51, "AS2"},  {52, "DS2"},  {53, "GS2"},  {54, "LS2"}, {55, "MY1"},  {56, "MY1"},
        {57, "IS2"},  {58, "JS2"},  {59, "RS2"},  {101, "%A1"}, {102, "S1"}, {103, "%B1"}, {104, "B1"},
        {105, "%Y1"}, {106, "%R1"}, {107, "%C1"}, {108, "*1"},  {109, "21"}, {110, "%F1"}, {111, "F1"},
        {112, "G1"},  {113, "%I1"}, {114, "%L1"}, {115, "$L1"}, {116, "R1"}, {117, "P1"},  {118, "%P1"},
        {119, "%K1"}, {120, "Q1"},  {121, "A1"},  {123, "%S1"}, {124, "@1"}, {126, "$A1"}, {127, "K1"}};
    for (const auto& [code, entry] : kEntries)
        if (code == c) return entry;
    return "";
}

// Each symbol slot adds 12.5 times its entry's weight digit, so code 4 ("BY2") gives 25, and the
// same code in two slots adds up (code 1 twice gives 25). Codes outside the table add nothing.
void componentPercents(const DepthRecord& r, Half half, ComponentPercents& running) {
    int sum = 0;
    for (int s = 1; s <= 3; ++s)
        sum += r.symbol(half, s);
    // A half with no symbols leaves the previous percents in place, so open intervals run on
    // through it.
    if (sum == 0) return;
    running.fill(0);
    for (int s = 1; s <= 3; ++s) {
        const int c = r.symbol(half, s);
        const std::string entry = componentEntry(c);
        if (c >= 1 && c < int(running.size()) && !trimBlanks(entry).empty())
            running[std::size_t(c)] += 12.5 * double(entry.back() - '0');
    }
}

} // namespace ppdm

namespace {

// Symbol codes tracked for open intervals run from 1 to this value; the `open` array is indexed by
// code, so it has one extra slot.
constexpr int kSymbolCodes = 200;

bool isFossil(int c) {
    for (int f : {102, 104, 108, 109, 111, 112, 116, 120, 121, 124})
        if (f == c) return true;
    return false;
}

std::string depth(double v) {
    return fixedNumber(v, 2, false);
}

std::string oilStainLetter(int c) {
    // Codes outside 1..4 give an empty string, which the major line writes as three blanks.
    return c >= 1 && c <= 4 ? std::string(1, "DQMG"[c - 1]) : "";
}
std::string porosityTypeLetter(int c) {
    return c >= 1 && c <= 9 ? std::string(1, "XLVPMRFEH"[c - 1]) : "";
}
std::string roundingDigit(int c) {
    return c >= 1 && c <= 4 ? std::string(1, char('0' + c)) : "";
}
std::string sortingLetter(int c) {
    return c >= 1 && c <= 3 ? std::string(1, "WMP"[c - 1]) : "";
}

struct Files {
    explicit Files(const fs::path& dir)
        : interval(dir / "interval.txt"), major(dir / "major_ro.txt"), sub(dir / "sub_inte.txt"),
          grain(dir / "grain_si.txt"), rockCom(dir / "rock_com.txt"), fossil(dir / "fossil.txt"),
          convert(dir / "rock_com_convert.txt") {
        interval << "UWI-----------------          -----TOP ----BASE" << kEol;
        major << "UWI------------------       -----TOP RT RN ST OS PO PT" << kEol;
        sub << "UWI------------------       -----TOP ----BASE" << kEol;
        grain << "UWI------------------       -----TOP RT GS" << kEol;
        rockCom << "UWI------------------       -----TOP RT CO PCT" << kEol;
        fossil << "UWI------------------        -----TOP RT FO PCT" << kEol;
    }
    AtomicFile interval, major, sub, grain, rockCom, fossil, convert;
    // The top and rock type of every rock component line, for the rock type runs.
    std::vector<std::pair<std::string, std::string>> componentLines;
};

struct OpenInterval {
    double top = 0;
    int lithology = 0;
    double percent = 0;
};

// `u` is the UWI already padded to 30 characters; `low` chooses the low-porosity grades.
void exportLog(const WellModel& m, const std::string& u, bool low, Files& f) {
    const double start = m.header.startDepth();
    const double stop = m.header.stopDepth();
    const double step = m.step;
    if (!(step > 0)) throw IoError("The depth step of the log cannot be determined");
    const std::int64_t steps = exportStepCount(m.paths, start, stop, step);
    // One interval line per log, covering the header's full start to stop range.
    f.interval << u << depth(start) << " " << depth(stop) << kEol;

    ppdm::ComponentPercents running{};
    std::array<std::optional<OpenInterval>, kSymbolCodes + 1> open{};
    auto closeInterval = [&](int c) {
        const OpenInterval& iv = *open[std::size_t(c)];
        const std::string entry = ppdm::componentEntry(c);
        // Drops the weight digit, so "BY2" is written as "BY".
        const std::string code = entry.substr(0, entry.size() - 1);
        const std::string rt = ppdm::rockType(iv.lithology);
        const std::string top = depth(iv.top);
        const std::string pct = fixedNumber(iv.percent, 2, false);
        // Fossil lines put two blanks before the percent and rock component lines one; only rock
        // component lines are kept for the rock type runs.
        if (isFossil(c)) {
            f.fossil << u << top << " " << rt << "  " << code << "  " << pct << kEol;
        } else {
            f.rockCom << u << top << " " << rt << "  " << code << " " << pct << kEol;
            f.componentLines.emplace_back(top, rt);
        }
        open[std::size_t(c)].reset();
    };

    ExportRecords records(m.paths);
    forEachStep({start, step, 0, steps, &records, {}}, [&](const ExportStep& st) {
        const DepthRecord& r = st.record;
        const double d = st.depth;
        int h = 0;
        for (Half half : {Half::Upper, Half::Lower}) {
            ppdm::componentPercents(r, half, running);
            for (int c = 1; c <= kSymbolCodes; ++c) {
                auto& iv = open[std::size_t(c)];
                if (running[std::size_t(c)] > 0) {
                    // The top is the top of the half step: with d = 1000 and step = 1, the upper
                    // half (h = 0) gives 1000 and the lower half gives 1000.5. The lithology and
                    // percent are overwritten in every later half, so a closed interval carries
                    // the values of its last half.
                    if (!iv) iv = OpenInterval{d + double(h) * step / 2, 0, 0};
                    iv->lithology = r.lithology(half);
                    iv->percent = running[std::size_t(c)];
                } else if (iv) {
                    closeInterval(c);
                }
            }

            // The half-step lines.
            const double top = d + double(h) * step / 2;
            const double base = top + step / 2;
            // Half steps that reach past the stop depth get no sub, major or grain lines, although
            // open intervals still follow them.
            if (!(top > stop) && !(base > stop)) {
                const std::string rt = ppdm::rockType(r.lithology(half));
                const std::string t = depth(top);
                f.sub << u << t << "   " << depth(base) << kEol;
                std::string line = u + t + " " + rt + "  ";
                for (const std::string& v :
                     {roundingDigit(r.rounding()), sortingLetter(r.sorting()), oilStainLetter(r.oilStain()),
                      std::string(exporttables::porosityGrade(r.porosity(half), low)),
                      porosityTypeLetter(r.porosityType())})
                    line += v.empty() ? std::string("   ") : v + "  ";
                f.major << line << kEol;
                // A grain line is written only when the half's grain size has a code.
                if (const std::string gs(exporttables::grainSizeCode(r.grainSize(half))); !gs.empty())
                    f.grain << u << t << " " << rt << "  " << gs << kEol;
            }
            ++h;
        }
    });
    // Intervals still open at the stop depth end there.
    for (int c = 1; c <= kSymbolCodes; ++c)
        if (open[std::size_t(c)]) closeInterval(c);
}

} // namespace

bool PpdmExport::exportWell(const fs::path& wellfile) {
    const std::string uwi = cleanText(UWI);
    // Returns false without creating any file when the UWI cleans to nothing or the directory
    // holds no well log header.
    if (uwi.empty()) return false;
    const fs::path dir = wellfile.parent_path();
    if (!fileExists(LogPaths::forDirectory(dir, LogKind::Well).resolved().header)) return false;
    // Zero bytes are dropped so every line keeps its columns.
    std::string u;
    for (char c : UWI)
        if (c != '\0') u += c;
    // The UWI is cut to 30 characters and then padded to 30, so every line starts with the same
    // width.
    u = padRight(u.substr(0, std::min<std::size_t>(u.size(), 30)), 30);

    Files f(Drive);
    // Every log appends to the same files, so componentLines holds the lines of all logs in the
    // order they were visited.
    forEachLogOfWell(dir, [&](int, const WellModel& m) { exportLog(m, u, lowPorosity_, f); });

    // Rock type runs, from the component lines as they were written.
    const auto& lines = f.componentLines;
    if (!lines.empty()) {
        std::string runTop = lines[0].first, runType = lines[0].second;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // A run ends at the top of the first line with a different rock type: tops 100 SS, 101
            // SS and 102 SH give "100 102  SS".
            if (lines[i].second != runType) {
                f.convert << runTop << " " << lines[i].first << "  " << runType << kEol;
                runTop = lines[i].first;
                runType = lines[i].second;
            }
        }
        // The last run reaches the last line's top. When that run starts at the last line's own
        // top, it is not written.
        if (lines.back().first != runTop)
            f.convert << runTop << " " << lines.back().first << "  " << lines.back().second << kEol;
    }
    // Every file is written out before the first is renamed, so a full disk
    // leaves none of the seven behind.
    const auto all = {&f.interval, &f.major, &f.sub, &f.grain, &f.rockCom, &f.fossil, &f.convert};
    for (AtomicFile* o : all)
        o->prepare();
    for (AtomicFile* o : all)
        o->commit();
    return true;
}

} // namespace vt::exports
