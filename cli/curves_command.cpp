// veltrum curves shift / erase / calibrate: the curve adjuster, the range
// eraser and the HFC calibration for batch corrections of many wells, through
// the same operations as the windows. Giving the command answers the windows'
// questions; a refused command writes nothing.

#include <algorithm>
#include <cmath>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "curves/curve_adjuster.h"
#include "curves/hfc_calibration.h"
#include "curves/range_eraser.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

constexpr const char* kUsage =
    "usage: veltrum curves shift DIR --curve .EXT|all|litho --from D --to D --by D [--core N]\n"
    "       veltrum curves erase DIR --from D --to D [--curves .EXT,...] [--kinds KIND,...] [--core N]\n"
    "       veltrum curves calibrate DIR --from D --to D [--attenuation A] [--dilution 1|5|25]\n"
    "                                [--c1 X] [--c2 X] [--c3 X] [--c4 X] [--undo] [--core N]\n"
    "Changes the curve data of the well log (or core log N) in DIR as the curve adjuster, the range\n"
    "eraser and the HFC calibration do.\n"
    "  shift      moves the range of one curve, of the depth records and their lithology descriptions\n"
    "             (litho), or of every curve and the depth records (all) by --by depth units (-20 to 20,\n"
    "             rounded to whole depth steps; positive moves down).\n"
    "  erase      nulls the samples of the --curves (displayed curves of the log) strictly between the\n"
    "             two depths and clears the --kinds from the depth records from --from up to --to:\n"
    "             engineering-text, oil-stain, porosity-type, percent-porosity, lithology (lithology and\n"
    "             accessories), grain-size, roundness, sorting, sneider-index, lithology-text, extra-text,\n"
    "             depth-column, camera.\n"
    "  calibrate  multiplies .C1 to .C4 by attenuation x dilution x calibration (ppm per chart division;\n"
    "             from .HFCCalibration where not given, and stored there), or divides them back (--undo).\n"
    "             The attenuation is 1, 2, 5, 10, 20, 50, 100, 200 or 500.\n"
    "Samples without a value stay without one. Every file is read and checked before a byte is written.\n";

// Every number option goes through here, so a missing or unreadable value throws UsageError, and
// in shift and calibrate this happens before the log is opened.
double numberArg(const Args& a, const std::string& name) {
    const auto v = a.value(name);
    if (!v) throw UsageError("give --" + name);
    const auto n = parseNumber(*v);
    if (!n) throw UsageError("--" + name + " needs a number, not \"" + *v + "\"");
    return *n;
}

// The first positional is the verb, so the folder is the second and exactly two are allowed.
bool openFor(const Args& a, WellModel& m, CliSink& sink) {
    if (a.positional.size() != 2) throw UsageError("give exactly one wellfile folder");
    const int core = a.intValue("core", 0);
    if (core < 0 || core > 15) throw UsageError("--core must be 1 to 15");
    return openWellfile(
        m, OpenRequest{a.positional[1], core ? LogKind::Core : LogKind::Well, core ? core : 1}, sink);
}

// Extension lists for error messages, joined with ", "; "none" when nothing qualifies.
std::string logListText(const WellModel& m, bool displayedOnly) {
    std::string s;
    for (const auto& e : m.curves.logList.curves())
        if (!displayedOnly || m.curves.property(e.catalogueIndex).displayed())
            s += (s.empty() ? "" : ", ") + e.extension;
    return s.empty() ? "none" : s;
}

// The log list entry named (without regard to case), or "".
std::string logListEntry(const WellModel& m, const std::string& ext, bool displayedOnly) {
    // The match ignores case, but the log list's own spelling is returned, so later calls receive
    // the stored extension.
    for (const auto& e : m.curves.logList.curves())
        if (equalsNoCase(e.extension, ext) &&
            (!displayedOnly || m.curves.property(e.catalogueIndex).displayed()))
            return e.extension;
    return {};
}

int shiftCommand(const Args& a) {
    const std::string target = a.value("curve", "");
    if (target.empty()) throw UsageError("give --curve .EXT, all or litho");
    const double from = numberArg(a, "from"), to = numberArg(a, "to"), by = numberArg(a, "by");
    // by goes back to its shortest text and is read the way the window reads a typed slider value;
    // no value means it lies outside -20 to 20.
    const auto tenths = sliderValueOfTyped(shortestNumber(by));
    if (!tenths) throw UsageError("--by must lie between -20 and 20 depth units");
    CliSink sink;
    WellModel m;
    if (!openFor(a, m, sink)) return 1;
    ShiftKind kind = ShiftKind::Curve;
    std::string ext;
    if (equalsNoCase(target, "all")) {
        kind = ShiftKind::All;
    } else if (equalsNoCase(target, "litho")) {
        kind = ShiftKind::Litho;
    } else {
        // shift accepts any curve in the log list, displayed or not; erase accepts only displayed
        // ones.
        ext = logListEntry(m, target, false);
        if (ext.empty())
            throw UsageError(target + " is not a curve of this log (" + logListText(m, false) + ")");
    }
    // shiftRange turns the depths and tenths into a range of whole depth steps; none means the
    // range is rejected with kInvalidShift.
    const auto range = shiftRange(m, from, to, *tenths);
    if (!range) {
        sink.message(kInvalidShift);
        return 1;
    }
    // ext stays empty for All and Litho, which are selected by kind alone.
    const ShiftOutcome out = shiftData(m, kind, ext, *range);
    if (!out.done) {
        sink.message(out.message);
        return 1;
    }
    std::cout << "shifted "
              << (kind == ShiftKind::Curve   ? ext
                  : kind == ShiftKind::Litho ? "the depth records"
                                             : "all curves")
              << " from " << shortestNumber(range->from) << " to " << shortestNumber(range->to) << " by "
              << range->steps << " depth steps (" << shortestNumber(range->shift) << ")";
    // File, record and description counts are printed only for All and Litho.
    if (kind != ShiftKind::Curve)
        std::cout << ": " << out.curvesShifted << " curve files, " << out.recordsMoved << " depth records, "
                  << out.textsMoved << " descriptions";
    std::cout << "\n" << kOperationDone << "\n";
    return 0;
}

int eraseCommand(const Args& a) {
    const double from = numberArg(a, "from"), to = numberArg(a, "to");
    if (!a.value("curves") && !a.value("kinds")) throw UsageError("give --curves, --kinds or both");
    EraseRequest r;
    r.fromBox = from;
    r.toBox = to;
    std::string kindsText;
    // Each word is matched without regard to case and sets the flag at that kind's index; an
    // unknown word fails before the log opens, and a word given twice is listed twice in
    // kindsText.
    for (const auto& word : splitList(a.value("kinds", ""))) {
        bool found = false;
        for (const auto& k : eraseKinds())
            if (equalsNoCase(word, k.name)) {
                r.kinds[std::size_t(k.kind)] = found = true;
                kindsText += (kindsText.empty() ? "" : ", ") + std::string(k.name);
            }
        if (!found) throw UsageError("unknown kind \"" + word + "\" (see veltrum curves --help)");
    }
    CliSink sink;
    WellModel m;
    if (!openFor(a, m, sink)) return 1;
    // The curve list is checked only after opening, since it must be matched against the log's
    // displayed curves.
    for (const auto& c : splitList(a.value("curves", ""))) {
        const std::string ext = logListEntry(m, c, true);
        if (ext.empty())
            throw UsageError(c + " is not a displayed curve of this log (" + logListText(m, true) + ")");
        r.curves.push_back(ext);
    }
    const EraseOutcome out = eraseRange(m, r);
    if (!out.done) {
        sink.message(out.message);
        return 1;
    }
    // A curve listed as missing is reported as not erased; every other curve is printed with
    // out.samplesCleared.
    for (const auto& c : r.curves) {
        if (std::find(out.curvesMissing.begin(), out.curvesMissing.end(), c) != out.curvesMissing.end())
            std::cout << "not erased (the log has no " << c << " file): " << c << "\n";
        else
            std::cout << "erased " << out.samplesCleared << " samples of " << c << "\n";
    }
    if (!kindsText.empty())
        std::cout << "cleared " << kindsText << " from " << out.recordsCleared << " depth records, "
                  << out.textsFreed << " text records freed\n";
    return 0;
}

int calibrateCommand(const Args& a) {
    HfcRequest r;
    r.from = numberArg(a, "from");
    r.to = numberArg(a, "to");
    r.undo = a.has("undo");
    // The value must equal attenuationOf of one listed item, compared exactly as doubles, so 10.0
    // passes and 7 does not.
    if (a.value("attenuation")) {
        const double v = numberArg(a, "attenuation");
        bool listed = false;
        for (const char* item : kAttenuationItems)
            listed = listed || attenuationOf(item) == v;
        if (!listed) throw UsageError("--attenuation is one of 1, 2, 5, 10, 20, 50, 100, 200, 500");
        r.attenuation = v;
    }
    if (a.value("dilution")) {
        const double v = numberArg(a, "dilution");
        // int(v) keeps the value unchanged, because only 1, 5 and 25 get this far.
        if (v != 1 && v != 5 && v != 25) throw UsageError("--dilution is 1, 5 or 25");
        r.dilution = int(v);
    }
    CliSink sink;
    WellModel m;
    if (!openFor(a, m, sink)) return 1;
    HfcCalibration stored;
    // Without a readable stored calibration, a default HfcCalibration supplies the values for any
    // cN not given.
    if (auto c = readHfcCalibration(m.paths)) stored = *c;
    // n runs 0 to 3 for --c1 to --c4 and for the matching calibration slots.
    for (int n = 0; n < 4; ++n) {
        const std::string name = "c" + std::to_string(n + 1);
        if (!a.value(name)) {
            // A stored Single is taken as the decimal it shows (0.3, not 0.30000001).
            r.calibration[std::size_t(n)] =
                readLeadingNumber(shortestSingle(stored.ppmPerDivision[std::size_t(n)]));
            continue;
        }
        // A value typed here is a calibration: 0 would leave the curve as it is
        // and say it was done.
        const double v = numberArg(a, name);
        // The negated test also rejects NaN, because every comparison with NaN is false.
        if (!(std::isfinite(v) && v > 0 && v <= kHfcMaxCalibration))
            throw UsageError("--" + name +
                             " is the calibration in ppm per chart division, above 0 and at most " +
                             shortestNumber(kHfcMaxCalibration));
        r.calibration[std::size_t(n)] = v;
    }
    // The values used are stored with the curves, as the window keeps them.
    const HfcOutcome out = runHfcCalibration(m, r);
    if (!out.done) {
        sink.message(out.message);
        return 1;
    }
    for (const auto& c : out.curvesChanged)
        std::cout << (r.undo ? "divided " : "multiplied ") << c << "\n";
    // A nonzero calibration for which hfcFactor gives nothing is reported as leaving its curve
    // unchanged.
    for (std::size_t n = 0; n < 4; ++n)
        if (r.calibration[n] != 0 && !hfcFactor(r, r.calibration[n]))
            std::cout << "left as it is (calibration " << shortestSingle(r.calibration[n]) << " is outside "
                      << (r.undo ? "0 to 2" : "0 to 5") << "): " << kHfcCurves[n] << "\n";
    std::cout << out.message << "\n";
    return 0;
}

} // namespace

// One parser accepts the options of all three verbs, so an option meant for another verb, such as
// --by with erase, is accepted and ignored.
int runCurves(const CommandArgs& argv) {
    const Args a = parseArgs(argv,
                             {"curve", "from", "to", "by", "curves", "kinds", "attenuation", "dilution", "c1",
                              "c2", "c3", "c4", "core"},
                             {"undo"});
    if (a.flags.count("help")) {
        std::cout << kUsage;
        return 0;
    }
    if (a.positional.empty()) throw UsageError("give shift, erase or calibrate");
    const std::string& what = a.positional[0];
    // Only IoError is caught, printed through a sink and turned into exit 1; a UsageError passes
    // to the caller.
    try {
        if (what == "shift") return shiftCommand(a);
        if (what == "erase") return eraseCommand(a);
        if (what == "calibrate") return calibrateCommand(a);
    } catch (const IoError& e) {
        CliSink sink;
        sink.message(e.what());
        return 1;
    }
    // Reached only for an unknown verb, because each known verb returns.
    throw UsageError("unknown curves command \"" + what + "\": give shift, erase or calibrate");
}

} // namespace vt::cli
