// veltrum gas: the gas ratios and the fluid zone of every sample holding gas,
// read from the log's C1 to C5 curves, as a table or as comma-separated lines.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "curves/gas_ratios.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

// The usage text states that a ratio which cannot be computed is left empty; ratio() below turns
// such a ratio into an empty cell.
constexpr const char* kUsage =
    "usage: veltrum gas DIR [--from D] [--to D] [--csv] [--core N]\n"
    "Shows the gas ratios of the well log (or core log N) in DIR for every sample from D to D (default\n"
    "the whole log) whose chromatograph components .C1 to .C5 hold gas: wetness Wh (percent), balance\n"
    "Bh, character Ch, the Pixler ratios C1/C2 to C1/C5, the fluid zone and the flags \"Pixler slope\n"
    "falls\" and \"negative reading\". A ratio that cannot be computed (a component without data or\n"
    "negative, a zero denominator) is left empty. --csv writes comma-separated lines under a header line.\n";

// Fifteen headers in the order fieldsOf builds a row: depth, five components, Wh, Bh, Ch, four
// Pixler ratios, zone, flags.
const char* const kColumns[] = {"depth", "C1",    "C2",    "C3",    "C4",    "C5",   "Wh",   "Bh",
                                "Ch",    "C1/C2", "C1/C3", "C1/C4", "C1/C5", "zone", "flags"};
constexpr std::size_t kColumnCount = std::size(kColumns);
// Widths of the readable table: numbers right-aligned, the zone and the flags
// left-aligned after them.
constexpr std::size_t kZoneColumn = 13;
// Index-aligned with kColumns. Flags get 0 because the last column is never padded. kZoneColumn
// (13) is the zone's index.
constexpr int kWidths[kColumnCount] = {10, 10, 10, 10, 10, 10, 9, 11, 8, 10, 10, 10, 10, 23, 0};

// A ratio that could not be computed becomes an empty cell; any other is written with four
// decimals.
std::string ratio(const std::optional<double>& v) {
    return v ? fixedNumber(*v, 4) : std::string();
}

// A component equal to kNullSample means no data and becomes an empty cell. Other values are
// written through shortestSingle as floats.
std::string component(double v) {
    return v == double(kNullSample) ? std::string() : shortestSingle(float(v));
}

// The fields must come out in kColumns order, or the rows no longer line up with the header and
// the widths.
std::vector<std::string> fieldsOf(const GasSample& s) {
    const GasRatios& r = s.ratios;
    std::vector<std::string> f;
    f.push_back(fixedNumber(s.depth, 2));
    for (double c : s.components.c)
        f.push_back(component(c));
    f.push_back(ratio(r.wh));
    f.push_back(ratio(r.bh));
    f.push_back(ratio(r.ch));
    for (const auto& p : r.pixler)
        f.push_back(ratio(p));
    f.push_back(r.zone ? std::string(gasZoneName(*r.zone)) : std::string());
    f.push_back(r.flagsText());
    return f;
}

// In CSV the fields are joined by commas with no padding or quoting. In the table, the fields
// before the zone are right-aligned to their width with one space between them; the zone follows
// two spaces, left-aligned and padded; the flags are appended as they are. A field wider than its
// column gets no pad and pushes later columns right: "C1" in width 10 gets eight leading spaces.
void writeLine(const std::vector<std::string>& fields, bool csv) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (csv) {
            line += (i ? "," : "") + fields[i];
            continue;
        }
        const std::size_t width = std::size_t(kWidths[i]);
        const std::string pad(fields[i].size() < width ? width - fields[i].size() : 0, ' ');
        if (i < kZoneColumn)
            line += (i ? " " : "") + pad + fields[i];
        else if (i == kZoneColumn)
            line += "  " + fields[i] + pad;
        else
            line += fields[i];
    }
    // Strips the zone padding left over when the flags are empty, so table lines never end in
    // blanks.
    while (!csv && !line.empty() && line.back() == ' ')
        line.pop_back();
    std::cout << line << "\n";
}

// A missing option gives the fallback; text that is not a number is a usage error.
double depthArg(const Args& a, const std::string& name, double fallback) {
    const auto v = a.value(name);
    if (!v) return fallback;
    const auto n = parseNumber(*v);
    if (!n) throw UsageError("--" + name + " needs a depth, not \"" + *v + "\"");
    return *n;
}

} // namespace

int runGas(const CommandArgs& argv) {
    const Args a = parseArgs(argv, {"from", "to", "core"}, {"csv"});
    if (a.has("help")) {
        std::cout << kUsage;
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");
    // Core 0 means the well log; any other value from 1 to 15 opens that core log.
    const int core = a.intValue("core", 0);
    if (core < 0 || core > 15) throw UsageError("--core must be 1 to 15");
    ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (!openWellfile(m, OpenRequest{a.positional[0], core ? LogKind::Core : LogKind::Well, core ? core : 1},
                      sink))
        return 1;
    const double from = depthArg(a, "from", m.start());
    // Goes 0.9 step past the stop depth: stop 1500 and step 0.5 give 1500.45.
    const double to = depthArg(a, "to", m.stop() + 0.9 * m.step);
    // from equal to to is allowed.
    if (to < from) throw UsageError("--to must not lie above --from");
    const bool csv = a.has("csv");
    // The header is printed even when no sample holds gas.
    writeLine(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)), csv);
    try {
        // An IoError can come after some rows were printed; the output then ends early and the
        // exit code is 1.
        forEachGasSample(m, from, to, false, [&](const GasSample& s) { writeLine(fieldsOf(s), csv); });
    } catch (const IoError& e) {
        sink.message(e.what());
        return 1;
    }
    return 0;
}

} // namespace vt::cli
