#include "import/las_import.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "import/curve_buffers.h"
#include "import/depth_units.h"
#include "import/row_coverage.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_grid.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_lock.h"

namespace vt::import {
namespace {

// Mnemonics service companies commonly give their curves, and the curve of
// the log each usually goes into.
constexpr std::pair<std::string_view, std::string_view> kCommon[] = {
    {"DEPT", "Depth"},   {"DEPTH", "Depth"},  {"MD", "Depth"},     {"GR", ".GAMMA"},   {"GRC", ".GAMMA"},
    {"SGR", ".GAMMA"},   {"GAMMA", ".GAMMA"}, {"SP", ".SP"},       {"CALI", ".CAL"},   {"CAL", ".CAL"},
    {"CALX", ".CAL"},    {"HCAL", ".CAL"},    {"DT", ".SONIC"},    {"DTC", ".SONIC"},  {"DTCO", ".SONIC"},
    {"AC", ".SONIC"},    {"RHOB", ".BLKDEN"}, {"RHOZ", ".BLKDEN"}, {"DEN", ".BLKDEN"}, {"DRHO", ".DENCOR"},
    {"HDRA", ".DENCOR"}, {"PEF", ".PE"},      {"PE", ".PE"},       {"PEFZ", ".PE"},    {"ILD", ".DILD"},
    {"RILD", ".DILD"},   {"ILM", ".DILM"},    {"RILM", ".DILM"},   {"SFLU", ".DILS"},  {"SFL", ".DILS"},
    {"LL8", ".DILS"},    {"LLD", ".DUALLL"},  {"NPHI", ".CNT"},    {"TNPH", ".CNT"},   {"CNC", ".CNT"},
    {"TVD", ".TVD"},     {"ROP", ".ROP"},     {"TGAS", ".GAS"},    {"GAS", ".GAS"},    {"TORQ", ".TRQ"},
    {"TRQ", ".TRQ"},     {"C1", ".C1"},       {"C2", ".C2"},       {"C3", ".C3"},      {"C4", ".C4"},
    {"C5", ".C5"},       {"PR", ".PR"},       {"HD", ".HD"},
};

// A curve with a mnemonic of its own naming is known by its unit and the
// words of its description: the unit (any case) must be one of `units` and
// the description hold one of `words` (any case) and none of `unless`.
struct UnitAndDescription {
    std::initializer_list<std::string_view> units;
    std::initializer_list<std::string_view> words;
    std::string_view target;
    std::initializer_list<std::string_view> unless = {};
    // The words must stand alone in the description ("C4" in "iC4 Out" does not).
    bool wholeWords = false;
};
const UnitAndDescription kByUnitAndDescription[] = {
    {{"GAPI", "API"}, {"gamma"}, ".GAMMA"},
    {{"US/F", "US/FT", "US/M"}, {"sonic", "transit"}, ".SONIC"},
    {{"G/C3", "G/CC", "G/CM3", "K/M3", "KG/M3"}, {"density"}, ".BLKDEN", {"correction"}},
    {{"V/V", "PU", "%"}, {"neutron"}, ".CNT"},
    {{"OHMM", "OHM.M", "OHM-M"}, {"deep"}, ".DILD"},
    {{"OHMM", "OHM.M", "OHM-M"}, {"medium"}, ".DILM"},
    {{"OHMM", "OHM.M", "OHM-M"}, {"shallow", "RXO"}, ".DILS"},
    {{"MV"}, {"spontaneous"}, ".SP"},
    {{"IN", "MM"}, {"caliper"}, ".CAL"},
    {{"B/E"}, {"photoelectric"}, ".PE"},
    {{"M", "F", "FT", "FEET"}, {"vertical depth"}, ".TVD"},
    {{"U", "UNITS"}, {"total gas"}, ".GAS"},
    {{"PPM"}, {"C1", "methane"}, ".C1", {}, true},
    {{"PPM"}, {"C2", "ethane"}, ".C2", {}, true},
    {{"PPM"}, {"C3", "propane"}, ".C3", {}, true},
    {{"PPM"}, {"C4", "iC4", "nC4", "butane", "isobutane"}, ".C4", {}, true},
    {{"PPM"}, {"C5", "iC5", "nC5", "pentane", "isopentane"}, ".C5", {}, true},
};

bool containsNoCase(std::string_view text, std::string_view word, bool whole = false) {
    const std::string t = toUpperAscii(text), w = toUpperAscii(word);
    auto isWordChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    for (auto at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        const std::size_t end = at + w.size();
        if (!whole || ((at == 0 || !isWordChar(t[at - 1])) && (end == t.size() || !isWordChar(t[end]))))
            return true;
    }
    return false;
}

// The first `width` characters of UTF-8 text, blank-padded to `width`.
std::string fitWidth(std::string_view s, std::size_t width) {
    std::string out;
    std::size_t chars = 0, i = 0;
    while (i < s.size() && chars < width) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.append(s.substr(i, n));
        i += n;
        ++chars;
    }
    out.append(width - chars, ' ');
    return out;
}

// Without a depth column a file indexed by time is told so.
std::string noDepthColumnMessage(const fs::path& file) {
    try {
        const las::Header h = readLasHeader(file);
        if (h.versionProblem().empty() && lasIndexedByTime(h)) return lasIndexedByTimeMessage(h);
    } catch (const IoError&) {
    }
    return kNoDepthColumn;
}

// The depth column must hold depths in a unit the log can take: the same as
// the log's, or the other one when the depths are to be converted.
bool checkDepthUnits(const las::Header& h, int depthCurve, DepthUnits logUnits, bool convertDepth,
                     ImportResult& r, double& factor) {
    const las::CurveLine& index = h.curves[std::size_t(depthCurve)];
    const FileDepth unit = lasDepthUnit(h, depthCurve);
    if (unit.unit == FileDepthUnit::Time || isTimeIndex(index.mnemonic, index.unit)) {
        r.message = indexedByTimeMessage(index.mnemonic, unit.written.empty() ? index.unit : unit.written);
        return false;
    }
    if (unit.unit == FileDepthUnit::Other) {
        r.message = unknownDepthUnitMessage(unit.written);
        return false;
    }
    const DepthConversion c{unit, logUnits};
    if (c.differs() && !convertDepth) {
        r.message = c.mismatch();
        r.depthQuestion = c.question();
        return false;
    }
    factor = c.factor();
    return true;
}

// How the values of a row become samples of the log.
struct SampleRules {
    double start = 0, stop = 0, step = 0; // the log's depths
    double depthFactor = 1;               // of the file's depths to the log's units
    bool nullActive = false;              // the file's null value, when it has one
    float nullValue = 0;
    las::NearHundredths nullNear;
    std::vector<double> factors; // of each curve's values
    bool scaled = false;         // some factor is not 1
};

// The rows of a LAS file put into the log's curves, counted as written or
// skipped (outside the log's depths, or without a depth). Rows read ahead on
// the helper thread gather in a block of their own, put into the curves when
// they are taken, after the rows before them.
class LasRows final : public las::SplitRowSink {
public:
    LasRows(CurveBuffers& buffers, const std::vector<int>& slots, SampleRules rules)
        : buffers_(buffers), rules_(std::move(rules)), block_(buffers, slots), ahead_(buffers, slots, true) {}

    void row(std::span<const las::DataValue> v, std::int64_t) override {
        if (const std::int64_t s = place(v, block_, counts_); s != kSkipped) reached(s);
    }
    void makeRoomAhead(std::size_t rows) override {
        if (rows > ahead_.capacity()) ahead_.reserve(rows);
    }
    void rowAhead(std::span<const las::DataValue> v, std::int64_t) override {
        place(v, ahead_, aheadCounts_);
    }
    void takeAhead() override {
        for (const auto& p : ahead_.places())
            reached(p.sample);
        block_.put();
        ahead_.put();
        counts_.written += aheadCounts_.written;
        counts_.skipped += aheadCounts_.skipped;
        aheadCounts_ = {};
    }
    void dropAhead() override {
        ahead_.clear();
        aheadCounts_ = {};
    }

    // Between chunks, while the rows come in depth order: the new curve
    // files are written up to the last row's sample, whose samples no later
    // row changes, and their samples there that no row wrote become null now
    // rather than at the end. Rows that go back stop it: their samples would
    // be written twice.
    void writeAhead() {
        if (!inOrder_ || coverage_.empty()) return;
        block_.put();
        const std::int64_t from = nulledTo_ < 0 ? coverage_.first() : nulledTo_;
        nullUnwrittenSamples(buffers_, coverage_, from, last_);
        if (nulledTo_ < 0) nulledFrom_ = from;
        nulledTo_ = std::max(nulledTo_, last_);
        buffers_.writeAhead(last_);
    }
    // After the last row: puts the rows still gathered into the curves, and
    // nulls the samples between the first and the last row that no row wrote.
    void finish() {
        block_.put();
        if (nulledTo_ < 0) return nullUnwrittenSamples(buffers_, coverage_);
        nullUnwrittenSamples(buffers_, coverage_, INT64_MIN, nulledFrom_);
        nullUnwrittenSamples(buffers_, coverage_, nulledTo_, INT64_MAX);
    }
    std::int64_t written() const { return counts_.written; }
    std::int64_t skipped() const { return counts_.skipped; }

private:
    struct Counts {
        std::int64_t written = 0, skipped = 0;
    };
    static constexpr std::int64_t kSkipped = INT64_MIN;

    // A row was put at `sample`, after every row before it.
    void reached(std::int64_t sample) {
        coverage_.add(sample);
        inOrder_ = inOrder_ && sample >= last_;
        last_ = sample;
    }

    // Adds a row to `block`; its sample, or kSkipped.
    std::int64_t place(std::span<const las::DataValue> v, RowBlock& block, Counts& counts) const {
        const SampleRules& k = rules_;
        float d = float(v[0].value());
        if (k.nullActive && d == k.nullValue) {
            ++counts.skipped;
            return kSkipped;
        }
        if (k.depthFactor != 1) d = float(v[0].value() * k.depthFactor);
        if (!(double(d) >= k.start && double(d) <= k.stop)) {
            ++counts.skipped;
            return kSkipped;
        }
        const std::int64_t s = sampleIndexOf(d, k.start, k.step);
        // Held in locals: the stores of the samples could otherwise alias them.
        const double* factor = k.factors.data();
        const std::size_t n = k.factors.size();
        const bool anyScaled = k.scaled, hasNull = k.nullActive;
        const float nullAt = k.nullValue;
        const las::NearHundredths nearNull = k.nullNear;
        float* const out = block.add(double(d), s);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& x = v[i + 1];
            // A value within a hundredth of the null value is the only kind that can equal it.
            const bool isNull =
                hasNull && x.withinHundredthOf(double(nullAt), nearNull) && float(x.value()) == nullAt;
            const float stored = isNull ? kNullSample
                                 : !anyScaled || factor[i] == 1.0
                                     ? x.roundedSingle()
                                     : float(roundHundredths(x.value() * factor[i]));
            out[i] = stored;
        }
        ++counts.written;
        return s;
    }

    CurveBuffers& buffers_;
    SampleRules rules_;
    RowBlock block_;
    RowBlock ahead_;
    Counts counts_, aheadCounts_;
    RowCoverage coverage_;
    std::int64_t last_ = INT64_MIN; // the sample of the last row
    bool inOrder_ = true;           // no row went back so far
    std::int64_t nulledFrom_ = -1, nulledTo_ = -1;
};

} // namespace

bool hasLasName(const fs::path& file) {
    return toUpperAscii(file.filename().string()).find(".LAS") != std::string::npos;
}

las::Header readLasHeader(const fs::path& file) {
    TextStream in(file);
    LineReader lines(in);
    return las::readHeader(lines);
}

std::string_view commonTargetOf(std::string_view mnemonic) {
    const std::string m = toUpperAscii(trimBlanks(mnemonic));
    for (const auto& [mn, target] : kCommon)
        if (m == mn) return target;
    return {};
}

std::string_view unitAndDescriptionTargetOf(std::string_view unit, std::string_view description) {
    const std::string u = toUpperAscii(trimBlanks(unit));
    for (const auto& row : kByUnitAndDescription) {
        if (std::find(row.units.begin(), row.units.end(), u) == row.units.end()) continue;
        auto holds = [&](std::string_view w) { return containsNoCase(description, w, row.wholeWords); };
        if (std::any_of(row.words.begin(), row.words.end(), holds) &&
            std::none_of(row.unless.begin(), row.unless.end(), holds))
            return row.target;
    }
    return {};
}

void LasPairing::setLogCurves(const LogList& list) {
    logCurves_.assign(1, "Depth");
    for (const auto& e : list.curves())
        logCurves_.push_back(e.extension);
    used_.assign(logCurves_.size(), false);
    for (auto& c : lasCurves_)
        c.paired = -1;
}

void LasPairing::setLasCurves(const las::Header& header) {
    lasCurves_.clear();
    for (const auto& c : header.curves)
        lasCurves_.push_back({c.mnemonic, -1, c.unit, c.description});
    // An index without a unit of its own has that of STRT.
    if (!lasCurves_.empty() && lasCurves_[0].unit.empty()) lasCurves_[0].unit = header.startUnit;
    clear();
}

void LasPairing::clear() {
    used_.assign(logCurves_.size(), false);
    for (auto& c : lasCurves_)
        c.paired = -1;
}

std::vector<int> LasPairing::freeLogCurves() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < logCurves_.size(); ++i)
        if (!used_[i] && !cleanText(logCurves_[i]).empty()) out.push_back(int(i));
    return out;
}

std::vector<std::string> LasPairing::freeLogCurveTexts() const {
    std::vector<std::string> out;
    for (int i : freeLogCurves())
        out.push_back(logCurves_[std::size_t(i)]);
    return out;
}

std::vector<std::string> LasPairing::lasCurveTexts() const {
    std::vector<std::string> out;
    for (const auto& c : lasCurves_) {
        std::string t = fitWidth(c.mnemonic, kListWidth);
        if (c.paired >= 0) t += "into-> " + logCurves_[std::size_t(c.paired)];
        out.push_back(std::move(t));
    }
    return out;
}

void LasPairing::pair(int las, int entry) {
    if (las < 0 || std::size_t(las) >= lasCurves_.size() || entry < 0 ||
        std::size_t(entry) >= logCurves_.size())
        return;
    unpair(las);
    for (std::size_t k = 0; k < lasCurves_.size(); ++k)
        if (lasCurves_[k].paired == entry) unpair(int(k));
    lasCurves_[std::size_t(las)].paired = entry;
    used_[std::size_t(entry)] = true;
}

void LasPairing::unpair(int las) {
    if (las < 0 || std::size_t(las) >= lasCurves_.size()) return;
    int& p = lasCurves_[std::size_t(las)].paired;
    if (p >= 0) used_[std::size_t(p)] = false;
    p = -1;
}

int LasPairing::depthCurve() const {
    for (std::size_t k = 0; k < lasCurves_.size(); ++k)
        if (lasCurves_[k].paired == kDepth) return int(k);
    return -1;
}

int LasPairing::entryOf(std::string_view name) const {
    const std::string n = trimBlanks(name);
    for (std::size_t i = 0; i < logCurves_.size(); ++i)
        if (equalsNoCase(logCurves_[i], n)) return int(i);
    return -1;
}

void LasPairing::proposeCommon() {
    for (std::size_t k = 0; k < lasCurves_.size(); ++k) {
        if (lasCurves_[k].paired >= 0) continue;
        const auto target = isDepthIndex(lasCurves_[k].mnemonic, lasCurves_[k].unit, k == 0)
                                ? std::string_view("Depth")
                                : commonTargetOf(lasCurves_[k].mnemonic);
        if (target.empty()) continue;
        const int entry = entryOf(target);
        if (entry >= 0 && !used_[std::size_t(entry)]) pair(int(k), entry);
    }
    // Then the curves whose mnemonic says nothing, by unit and description.
    for (std::size_t k = 0; k < lasCurves_.size(); ++k) {
        const LasCurve& c = lasCurves_[k];
        if (c.paired >= 0 || !commonTargetOf(c.mnemonic).empty()) continue;
        const auto target = unitAndDescriptionTargetOf(c.unit, c.description);
        if (target.empty()) continue;
        const int entry = entryOf(target);
        if (entry >= 0 && !used_[std::size_t(entry)]) pair(int(k), entry);
    }
}

ImportResult importLas(const WellModel& m, const fs::path& file, const LasPairing& pairing,
                       ImportProgress* progress, bool convertDepth) {
    ImportResult r;
    const int depthCurve = pairing.depthCurve();
    if (depthCurve < 0) {
        r.message = noDepthColumnMessage(file);
        return r;
    }
    try {
        // One writer at a time, from reading the curve files to the last rename.
        const WellLock lock(m.paths.depthRecord.parent_path());
        TextStream in(file);
        LineReader lines(in);
        const las::Header h = las::readHeader(lines);
        if (auto problem = h.versionProblem(); !problem.empty()) {
            r.message = problem;
            return r;
        }
        const auto& lasCurves = pairing.lasCurves();
        bool same = h.curves.size() == lasCurves.size();
        for (std::size_t k = 0; same && k < lasCurves.size(); ++k)
            same = h.curves[k].mnemonic == lasCurves[k].mnemonic;
        if (!same) {
            r.message = "The curves of " + file.filename().string() +
                        " have changed since it was read; select the file again.";
            return r;
        }
        if (!h.versionNote.empty()) {
            std::stringstream notes(h.versionNote);
            for (std::string n; std::getline(notes, n);)
                r.notes.push_back(n);
        }
        double depthFactor = 1;
        if (!checkDepthUnits(h, depthCurve, m.units, convertDepth, r, depthFactor)) return r;
        // Real-time files are often indexed by time with the bit depth beside it.
        if (depthCurve != 0 && lasIndexedByTime(h))
            r.notes.push_back("The file is indexed by time (" + h.curves[0].mnemonic +
                              "): each row is placed at the depth of " +
                              h.curves[std::size_t(depthCurve)].mnemonic + ".");

        // The null value belongs to this file alone; without a NULL line (or
        // with one that holds no number) nothing is taken for null.
        bool nullActive = false;
        float nullValue = 0;
        if (h.hasNull) {
            const LeadingNumber n = scanLeadingNumber(h.nullText, h.las30);
            nullActive = n.digits() && fitsSingle(n.value);
            nullValue = float(n.value);
        }

        CurveBuffers buffers(m.step);
        std::vector<int> columns{depthCurve};
        std::vector<int> slots;
        std::vector<double> factors; // of each slot's values
        std::vector<CurveBuffers::File> files;
        std::vector<std::size_t> paired; // the LAS curve of each file
        for (std::size_t k = 0; k < lasCurves.size(); ++k) {
            const int entry = lasCurves[k].paired;
            if (entry <= LasPairing::kDepth) continue;
            const std::string& ext = pairing.logCurves()[std::size_t(entry)];
            files.push_back({m.file(ext), ext});
            paired.push_back(k);
        }
        const std::vector<int> loaded = buffers.load(files);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::size_t k = paired[i];
            const std::string& ext = files[i].ext;
            const int slot = loaded[i];
            if (slot < 0) {
                r.curvesMissing.push_back(ext);
                continue;
            }
            columns.push_back(int(k));
            slots.push_back(slot);
            // True vertical depths are depths: they go to the log's units
            // with the index (or from their own unit when they name one).
            double f = 1;
            if (equalsNoCase(ext, ".TVD")) {
                const FileDepthUnit u = depthUnitOf(lasCurves[k].unit);
                f = u == FileDepthUnit::Meter || u == FileDepthUnit::Feet
                        ? DepthConversion{FileDepth{u, lasCurves[k].unit}, m.units}.factor()
                        : depthFactor;
            }
            factors.push_back(f);
            r.curvesWritten.push_back(ext);
        }
        if (slots.empty()) {
            r.message = nothingToImport(r);
            return r;
        }
        if (!h.hasData) {
            r.ok = true;
            return r;
        }

        SampleRules rules;
        rules.start = m.start();
        rules.stop = m.stop();
        rules.step = m.step;
        rules.depthFactor = depthFactor;
        rules.nullActive = nullActive;
        rules.nullValue = nullValue;
        rules.nullNear = las::nearHundredthsOf(double(nullValue));
        rules.scaled = std::any_of(factors.begin(), factors.end(), [](double f) { return f != 1; });
        rules.factors = std::move(factors);
        LasRows rows(buffers, slots, std::move(rules));
        // Between chunks the files are written as far as they are known, so
        // that the disk is busy while the rest is read.
        const las::ProgressSink onProgress = [&rows, progress](std::uint64_t c, std::uint64_t t) {
            rows.writeAhead();
            if (progress) progress->reading(c, t);
        };
        try {
            const las::DataStats stats = las::readData(lines, h, columns, rows, onProgress);
            r.rowsRead = stats.rows;
            r.rowsWritten = rows.written();
            r.rowsSkipped = rows.skipped();
            for (auto note :
                 {stats.textNullNote(), stats.decimalCommaNote(), stats.overflowNote(), stats.shortRowNote()})
                if (!note.empty()) r.notes.push_back(std::move(note));
        } catch (const las::DataError& e) {
            r.message = e.what();
            r.failedLine = e.line();
            r.rowsWritten = r.rowsSkipped = 0;
            r.notes.clear();
            return r;
        }
        rows.finish();
        if (progress) progress->writing();
        buffers.commit();
        r.ok = true;
    } catch (const IoError& e) {
        writeErrorLog("LASImport.ImportButton_Click", 0, e.what());
        r.message = e.what();
        r.rowsWritten = r.rowsSkipped = 0;
    }
    return r;
}

std::string nothingToImport(const ImportResult& r) {
    if (r.curvesMissing.empty()) return kNothingPaired;
    std::string names;
    for (const auto& c : r.curvesMissing)
        names += (names.empty() ? "" : ", ") + c;
    return "The log has no file for the paired curves (" + names + "); nothing was imported.";
}

std::string lasImportSummary(const ImportResult& r) {
    std::string out = "LAS import finished: " + integerText(r.rowsRead) + " rows read, " +
                      integerText(r.rowsWritten) + " written inside the log, " + integerText(r.rowsSkipped) +
                      " skipped (outside the log's depths or without a depth).";
    if (r.curvesWritten.empty()) {
        out += "\nNo curve was filled.";
    } else {
        out += "\nCurves filled:";
        for (const auto& c : r.curvesWritten)
            out += " " + c;
    }
    if (!r.curvesMissing.empty()) {
        out += "\nNot written, the log has no file for:";
        for (const auto& c : r.curvesMissing)
            out += " " + c;
    }
    for (const auto& n : r.notes)
        out += "\n" + n;
    return out;
}

} // namespace vt::import
