#include "export/witsml_writer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "export/export_records.h"
#include "export/xml_export.h"
#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/depth_items.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/symbol_vocabulary.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

namespace {

// Our lithology codes and the standard names of the lithology type list. A
// code that names a variety (grey or black shale, primary or secondary
// dolomite) takes the name of its rock; the variety stays in the lithology's
// description. Codes that name no rock (karst, unconformity, a sample that
// cannot be read) are "unknown", the list's own word for them.
constexpr std::array<WitsmlLithologyName, 41> kLithologyNames{{
    {1, "Breccia", "breccia"},
    {2, "Conglomerate", "conglomerate"},
    {3, "Sandstone", "sandstone"},
    {4, "Siltstone", "siltstone"},
    {5, "Shale Gray", "shale"},
    {6, "Shale Black", "shale"},
    {7, "Shale Light", "shale"},
    {8, "Shale Dark", "shale"},
    {9, "Shale Colored", "shale"},
    {10, "Claystone Gray", "claystone"},
    {11, "Claystone Colored", "claystone"},
    {12, "Bentonite", "clay"},
    {13, "Chert Light", "chert"},
    {14, "Chert Dark", "chert"},
    {15, "Marlstone Calcareous", "marl"},
    {16, "Marlstone Dolomitic", "marl"},
    {17, "Limestone mud supported", "lime mudstone"},
    {18, "Limestone grain supported", "limestone"},
    {19, "Dolomite Primary", "dolomite"},
    {20, "Dolomite Secondary", "dolomite"},
    {21, "Siderite", "iron rich sedimentary rock"},
    {22, "Anhydrite Primary", "anhydrite"},
    {23, "Anhydrite Secondary", "anhydrite"},
    {24, "Gypsum", "gypsum"},
    {25, "Salt", "salt"},
    {26, "Coal", "coal"},
    {27, "Coal interbedded", "coal"},
    {28, "Igneous Basic", "igneous rock"},
    {29, "Igneous Acidic", "igneous rock"},
    {30, "Tuff", "tuff"},
    {31, "Welded Tuff", "tuff"},
    {32, "Metamorphic", "metamorphic rock"},
    {33, "Karst", "unknown"},
    {34, "No Sample", "no sample"},
    {35, "Not Interpretable", "unknown"},
    {36, "Questionable", "unknown"},
    {38, "Unconformity", "unknown"},
    {39, "Shale Colored", "shale"},
    {40, "Shale Brown", "shale"},
    {41, "Claystone Colored", "claystone"},
    {42, "Claystone Brown", "claystone"},
}};

// The oil-stain codes as show ratings: a live stain is a good show, a spotty
// one fair, a questionable one very poor; a dead stain is residue, no show.
constexpr std::array<std::string_view, 5> kShowRatings{"", "none", "very poor", "fair", "good"};
constexpr std::array<std::string_view, 5> kStainWords{"", "Dead", "Questionable", "Spotty", "Live"};

// The chromatograph components C1..C5 and the elements of their averages.
struct Component {
    const char* extension;
    const char* element;
};
constexpr std::array<Component, 5> kComponents{
    {{".C1", "methAv"}, {".C2", "ethAv"}, {".C3", "propAv"}, {".C4", "nbutAv"}, {".C5", "npentAv"}}};

// Samples below -15 hold no data, as on the log.
constexpr float kNoData = -15.0f;

bool holdsLithology(int code) {
    return code > 0 && code != 37;
}

// The first `n` characters of a UTF-8 text (the schema counts characters).
std::string firstChars(std::string_view s, std::size_t n) {
    std::size_t chars = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == n) break;
            ++chars;
        }
    }
    return std::string(s.substr(0, i));
}

// Text for an element: control characters dropped (a line break between
// words leaves one blank), trimmed, cut to the schema's length, escaped.
// Empty when nothing is left: the schema wants at least one character, so the
// caller leaves the element out.
// Plain text, short enough, with nothing to drop, trim or escape: most names
// and descriptions, written as they are.
bool plainText(std::string_view utf8, std::size_t maxChars) {
    if (utf8.empty() || utf8.size() > maxChars || utf8.front() == ' ' || utf8.back() == ' ') return false;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '&' || c == '<' || c == '>') return false;
    }
    return true;
}

std::string text(std::string_view utf8, std::size_t maxChars) {
    if (plainText(utf8, maxChars)) return std::string(utf8);
    std::string kept;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r' || c == '\n' || c == '\t') {
            if (!kept.empty() && kept.back() != ' ') kept += ' ';
        } else if (c >= 0x20 && c != 0x7F) {
            kept += ch;
        }
    }
    return xmltext::escape(firstChars(trimBlanks(kept), maxChars));
}

// Attribute values: also the quote escaped.
std::string attribute(std::string_view utf8, std::size_t maxChars) {
    std::string s = text(utf8, maxChars);
    for (std::size_t p = 0; (p = s.find('"', p)) != std::string::npos; p += 6)
        s.replace(p, 1, "&quot;");
    return s;
}

// A uid: blanks (which the schema forbids) and markup characters become '_'.
std::string uidOf(std::string_view utf8) {
    std::string s;
    for (char ch : trimBlanks(utf8)) {
        const auto c = static_cast<unsigned char>(ch);
        s += (c <= ' ' || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '&' || c == '\'') ? '_' : ch;
    }
    s = firstChars(s, 48);
    return s.empty() ? std::string("well") : s;
}

void witsmlElement(std::string& out, std::string_view indent, std::string_view name, std::string_view value) {
    if (value.empty()) return;
    out.append(indent).append("<").append(name).append(">").append(value).append("</").append(name).append(
        ">");
    out.append(kEol);
}

void measure(std::string& out, std::string_view indent, std::string_view name, std::string_view uom,
             std::string_view value) {
    out.append(indent).append("<").append(name).append(" uom=\"").append(uom).append("\">").append(value);
    out.append("</").append(name).append(">").append(kEol);
}

// A measure whose value is a depth or an average, in its shortest form.
// Made in a line of its own and appended once: a mud log has tens of
// thousands of them.
void measureNumber(std::string& out, std::string_view indent, std::string_view name, std::string_view uom,
                   double value) {
    constexpr std::size_t kNames = 96;
    if (indent.size() + 2 * name.size() + uom.size() > kNames) {
        out.append(indent).append("<").append(name).append(" uom=\"").append(uom).append("\">");
        appendShortestNumber(out, value);
        out.append("</").append(name).append(">").append(kEol);
        return;
    }
    char line[kNames + 16 + kShortestRoom];
    char* at = line;
    auto put = [&at](std::string_view s) { at = std::copy(s.begin(), s.end(), at); };
    put(indent);
    *at++ = '<';
    put(name);
    put(" uom=\"");
    put(uom);
    put("\">");
    at = writeShortestNumber(at, value);
    put("</");
    put(name);
    put(">");
    put(kEol);
    out.append(line, std::size_t(at - line));
}

struct Names {
    std::string well, wellbore, uidWell, uidWellbore; // escaped
    std::string rawWell;
    // The name of an object of the well: the well's name and what it is.
    std::string object(std::string_view what) const { return text(rawWell + " " + std::string(what), 64); }
};
Names namesOf(const WellModel& m) {
    Names n;
    n.rawWell = trimBlanks(cleanText(m.header.text(hdr::WellName)));
    if (n.rawWell.empty()) n.rawWell = trimBlanks(m.wellName);
    if (n.rawWell.empty()) n.rawWell = "Well";
    n.well = text(n.rawWell, 64);
    if (n.well.empty()) n.well = "Well"; // a name of control characters alone
    const std::string uwi = trimBlanks(cleanText(m.header.text(hdr::Uwi)));
    // One bore per wellfile: the bore is named by the well's identifier when
    // it has one, else after the well.
    n.wellbore = uwi.empty() ? n.well : text(uwi, 64);
    n.uidWell = uidOf(uwi.empty() ? m.wellName : uwi);
    n.uidWellbore = n.uidWell + "-WB1";
    return n;
}

std::string objectOpen(const char* tag, const Names& n, const std::string& uid, const std::string& name) {
    std::string s;
    s += std::string("\t<") + tag + " uidWell=\"" + n.uidWell + "\" uidWellbore=\"" + n.uidWellbore +
         "\" uid=\"" + uid + "\">" + kEol;
    witsmlElement(s, "\t\t", "nameWell", n.well);
    witsmlElement(s, "\t\t", "nameWellbore", n.wellbore);
    witsmlElement(s, "\t\t", "name", name);
    return s;
}

std::string documentOpen(const char* root) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEol + "<" + root + " xmlns=\"" +
           kWitsmlNamespace + "\" version=\"" + kWitsmlVersion + "\">" + kEol;
}

std::string listItem(std::string_view s) {
    std::string t(s);
    for (char& c : t)
        if (c == ',' || static_cast<unsigned char>(c) <= ' ') c = '_';
    return t;
}

} // namespace

namespace {
// Whole millionths of a value that is one, within the range where a double
// holds every millionth apart.
std::optional<long long> wholeMillionths(double v) {
    if (!(std::fabs(v) < 1e8)) return std::nullopt;
    const double m = std::nearbyint(v * 1e6);
    if (m / 1e6 != v) return std::nullopt;
    return static_cast<long long>(m);
}
} // namespace

StepDepths::StepDepths(double start, double step) : start_(start), step_(step) {
    const auto a = wholeMillionths(start), b = wholeMillionths(step);
    counted_ = a && b;
    if (counted_) {
        startMillionths_ = *a;
        stepMillionths_ = *b;
    }
}

double StepDepths::operator()(std::int64_t k) const {
    // Far down a log the count would leave the range where it is exact.
    if (counted_ && std::fabs(double(startMillionths_) + double(k) * double(stepMillionths_)) < 1e14) {
        const double d = double(startMillionths_ + k * stepMillionths_) / 1e6;
        return d == 0 ? 0.0 : d;
    }
    return roundHalfAway(start_ + double(k) * step_, 6);
}

std::span<const WitsmlLithologyName> witsmlLithologyNames() {
    return kLithologyNames;
}

std::string_view witsmlLithologyType(int code) {
    if (!holdsLithology(code)) return "";
    for (const auto& n : kLithologyNames)
        if (n.code == code) return n.witsml;
    return "unknown";
}

std::string_view witsmlShowRating(int oilStainCode) {
    return oilStainCode >= 1 && oilStainCode <= 4 ? kShowRatings[std::size_t(oilStainCode)] : "";
}

std::string witsmlDepthUnit(const WellModel& m) {
    return toUpperAscii(m.header.depthUnits()) == "METER" ? "m" : "ft";
}

std::string sharedFileStem(const WellModel& m) {
    std::string s;
    for (char ch : trimBlanks(m.wellName)) {
        const auto c = static_cast<unsigned char>(ch);
        s += (c < ' ' || c == '/' || c == '\\' || c == ':' || c == 0x7F) ? '_' : ch;
    }
    return s.empty() || s == "." || s == ".." ? std::string("well") : s;
}

std::vector<WitsmlCurve> witsmlCurves(const WellModel& m) {
    std::vector<WitsmlCurve> out;
    for (const auto& e : m.curves.logList.curves()) {
        const std::string ext = trimBlanks(e.extension);
        const int index = catalogueIndex(ext);
        if (index < 0) continue;
        const auto& p = m.curves.property(index);
        if (!p.displayed() || !fileExists(m.paths.file(ext))) continue;
        WitsmlCurve c;
        c.extension = ext;
        c.catalogueIndex = index;
        c.label = trimBlanks(cleanText(p.label()));
        std::string bare = toUpperAscii(ext);
        if (!bare.empty() && bare[0] == '.') bare.erase(0, 1);
        c.mnemonic = firstChars(listItem(c.label.empty() ? bare : c.label), 24);
        // The index is DEPT; a label used twice takes its extension along.
        bool taken = equalsNoCase(c.mnemonic, "DEPT");
        for (const auto& o : out)
            taken = taken || equalsNoCase(o.mnemonic, c.mnemonic);
        if (taken) c.mnemonic = firstChars(c.mnemonic, 16) + "_" + bare;
        c.units = firstChars(listItem(trimBlanks(cleanText(p.units()))), 24);
        out.push_back(std::move(c));
    }
    return out;
}

namespace {

// The walk of an export over its depth steps, reported as progress.
std::function<void(std::int64_t)> walkProgress(const ExportProgressFn& progress, std::int64_t steps) {
    return [&progress, steps](std::int64_t done) {
        if (progress) progress(double(done) / double(std::max<std::int64_t>(1, steps)));
    };
}

// The log document: its head when made, a data row per step, the tail at the end.
class LogDocument {
public:
    LogDocument(const WellModel& m, AtomicFile& out)
        : out_(out), start_(m.header.startDepth()), step_(m.step), depthOf_(start_, step_),
          steps_(exportStepCount(m.paths, start_, m.header.stopDepth(), step_)) {
        const Names names = namesOf(m);
        const std::string u = witsmlDepthUnit(m);
        const auto curves = witsmlCurves(m);
        const std::string first = shortestNumber(depthOf_(0));
        const std::string last = shortestNumber(depthOf_(std::max<std::int64_t>(0, steps_ - 1)));

        std::string s = documentOpen("logs");
        s += objectOpen("log", names, names.uidWellbore + "-LOG", names.object("depth log"));
        witsmlElement(s, "\t\t", "serviceCompany", text(m.header.text(hdr::ConsultingFirm), 64));
        s += "\t\t<indexType>measured depth</indexType>";
        s += kEol;
        measure(s, "\t\t", "startIndex", u, first);
        measure(s, "\t\t", "endIndex", u, last);
        measure(s, "\t\t", "stepIncrement", u, shortestNumber(step_));
        witsmlElement(s, "\t\t", "direction", "increasing");
        witsmlElement(s, "\t\t", "indexCurve", "DEPT");
        auto curveInfo = [&](const std::string& mnemonic, const std::string& units,
                             const std::string& description) {
            s += "\t\t<logCurveInfo uid=\"" + attribute(mnemonic, 64) + "\">" + kEol;
            witsmlElement(s, "\t\t\t", "mnemonic", text(mnemonic, 32));
            witsmlElement(s, "\t\t\t", "unit", text(units, 24));
            measure(s, "\t\t\t", "minIndex", u, first);
            measure(s, "\t\t\t", "maxIndex", u, last);
            witsmlElement(s, "\t\t\t", "curveDescription", text(description, 256));
            witsmlElement(s, "\t\t\t", "typeLogData", "double");
            s += std::string("\t\t</logCurveInfo>") + kEol;
        };
        curveInfo("DEPT", u, "Measured depth");
        for (const auto& c : curves)
            curveInfo(c.mnemonic, c.units, c.label.empty() ? c.extension : c.label);
        std::string mnemonics = "DEPT", units = u;
        for (const auto& c : curves) {
            mnemonics += "," + c.mnemonic;
            units += "," + c.units;
        }
        s += std::string("\t\t<logData>") + kEol;
        witsmlElement(s, "\t\t\t", "mnemonicList", text(mnemonics, 100000));
        s += "\t\t\t<unitList>" + text(units, 100000) + "</unitList>" + kEol;
        out_ << s;

        for (const auto& c : curves)
            files_.push_back(m.paths.file(c.extension));
        rowRoom_ = kOpen.size() + kClose.size() + (files_.size() + 1) * (kShortestRoom + 1);
        block_ = std::make_unique_for_overwrite<char[]>(kBlock + rowRoom_);
        at_ = block_.get();
    }

    // The walk of the log alone: the curve files are its first columns.
    StepWalk walk() const { return {start_, step_, 0, steps_, nullptr, files_}; }
    std::int64_t steps() const { return steps_; }

    // Rows are written straight into one block that goes out whole when full:
    // a long log has millions of values.
    void row(const ExportStep& st) {
        char* at = std::copy(kOpen.begin(), kOpen.end(), at_);
        at = writeShortestNumber(at, depthOf_(st.index));
        for (std::size_t c = 0; c < files_.size(); ++c) {
            *at++ = ',';
            const float v = st.largest(c);
            if (v >= kNoData) at = writeShortestSingle(at, v);
        }
        at_ = std::copy(kClose.begin(), kClose.end(), at);
        if (std::size_t(at_ - block_.get()) >= kBlock) flushRows();
    }

    void finish() {
        flushRows();
        out_ << std::string("\t\t</logData>") + kEol + "\t</log>" + kEol + "</logs>" + kEol;
    }

private:
    void flushRows() {
        out_.write(block_.get(), std::size_t(at_ - block_.get()));
        at_ = block_.get();
    }

    static constexpr std::string_view kOpen = "\t\t\t<data>", kClose = "</data>\r\n";
    static constexpr std::size_t kBlock = 64 << 10; // written without a copy (see AtomicFile)
    AtomicFile& out_;
    double start_, step_;
    StepDepths depthOf_;
    std::int64_t steps_;
    std::vector<fs::path> files_;
    std::size_t rowRoom_ = 0;
    std::unique_ptr<char[]> block_;
    char* at_ = nullptr;
};

// A run of rows of the same content (the same pair of lithologies, in either
// half, or the same one rock), gathered for its interval.
struct Run {
    std::pair<int, int> key{0, 0};
    std::int64_t first = 0, count = 0;
    int stain = 0;
    std::array<double, 5> sum{};
    std::array<std::int64_t, 5> samples{};
    std::string texts;     // the descriptions of its rows, one blank between two
    std::string formation; // escaped

    // A new run; the room of its texts is kept.
    void restart(std::pair<int, int> k, std::int64_t at, const std::string& formationText) {
        key = k;
        first = at;
        count = 0;
        stain = 0;
        sum = {};
        samples = {};
        texts.clear();
        formation = formationText;
    }
    void addText(std::string_view t) {
        if (!texts.empty()) texts += ' ';
        texts += t;
    }
};

// Adds the ten samples of a step of each of `n` components (`N` when not 0)
// to their sums and counts, each sum in the order of its samples.
template <std::size_t N, std::size_t M>
void addSamples(const std::array<const float*, M>& values, std::array<double, M>& sums,
                std::array<std::int64_t, M>& counts, std::size_t n = N) {
    std::array<double, M> s = sums;
    std::array<std::int64_t, M> c = counts;
    for (std::size_t i = 0; i < 10; ++i) {
#pragma GCC unroll 5
        for (std::size_t f = 0; f < (N != 0 ? N : n); ++f) {
            const float v = values[f][i];
            const bool held = v >= kNoData;
            s[f] += held ? double(v) : 0.0; // adding +0 leaves a sum that began at +0 as it is
            c[f] += held;
        }
    }
    sums = s;
    counts = c;
}

// The mud log document: its head when made, the rows gathered into runs, one
// geology interval per run, the tail at the end.
class MudLogDocument {
public:
    MudLogDocument(const WellModel& m, AtomicFile& out)
        : out_(out), start_(m.header.startDepth()), step_(m.step), depthOf_(start_, step_),
          steps_(exportStepCount(m.paths, start_, m.header.stopDepth(), step_)), u_(witsmlDepthUnit(m)),
          ppmUnits_(kComponents.size(), "ppm") {
        const Names names = namesOf(m);
        std::string s = documentOpen("mudLogs");
        s += objectOpen("mudLog", names, names.uidWellbore + "-MUDLOG", names.object("mud log"));
        witsmlElement(s, "\t\t", "mudLogCompany", text(m.header.text(hdr::ConsultingFirm), 64));
        measure(s, "\t\t", "startMd", u_, shortestNumber(depthOf_(0)));
        measure(s, "\t\t", "endMd", u_, shortestNumber(depthOf_(steps_)));
        out_ << s;

        // The components whose curve files the log holds.
        for (std::size_t k = 0; k < kComponents.size(); ++k) {
            const fs::path f = m.paths.file(kComponents[k].extension);
            if (fileExists(f)) {
                present_.push_back(k);
                files_.push_back(f);
            }
        }
        for (std::size_t k = 0; k < kComponents.size(); ++k) {
            const int index = catalogueIndex(kComponents[k].extension);
            if (index >= 0 && trimBlanks(cleanText(m.curves.property(index).units())) == "%")
                ppmUnits_[k] = "%";
        }
        room(kBlock + (16 << 10));
    }

    StepWalk walk(ExportRecords& records) const { return {start_, step_, 0, steps_, &records, files_}; }
    std::int64_t steps() const { return steps_; }

    void step(const ExportStep& st, const ExportRecords& records) {
        const DepthRecord& r = st.record;
        if (const std::string top = trimBlanks(depthitems::formationTopText(r.formationTopBytes()));
            !top.empty() && top != formation_) {
            formation_ = top;
            formationText_ = text(formation_, 64);
        }
        const std::string said = r.lithoText() != 0 ? trimBlanks(records.lithoText(r)) : std::string();
        int a = r.lithology(Half::Upper), b = r.lithology(Half::Lower);
        a = holdsLithology(a) ? a : 0;
        b = holdsLithology(b) ? b : 0;
        // A half without a lithology leaves the row to the other: the
        // same content as a row of that rock alone.
        if (a == 0) a = b;
        if (b == 0) b = a;
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        if (key != run_.key || run_.count == 0) {
            flushRun();
            run_.restart(key, st.index, formationText_);
            if (!description_.empty() && said.empty()) run_.addText(description_);
        }
        if (!said.empty()) {
            description_ = said;
            run_.addText(said);
        }
        ++run_.count;
        run_.stain = std::max(run_.stain, r.oilStain() <= 4 ? int(r.oilStain()) : 0);
        // The components side by side, each summed in the order of its
        // samples: five sums that do not wait for each other.
        std::array<const float*, kComponents.size()> values{};
        std::array<double, kComponents.size()> sums{};
        std::array<std::int64_t, kComponents.size()> counts{};
        const std::size_t n = present_.size();
        for (std::size_t f = 0; f < n; ++f) {
            values[f] = st.samples(f).data();
            sums[f] = run_.sum[present_[f]];
            counts[f] = run_.samples[present_[f]];
        }
        if (n == kComponents.size())
            addSamples<kComponents.size()>(values, sums, counts); // sums held in registers
        else
            addSamples<0>(values, sums, counts, n);
        for (std::size_t f = 0; f < n; ++f) {
            run_.sum[present_[f]] = sums[f];
            run_.samples[present_[f]] = counts[f];
        }
    }

    void finish() {
        flushRun();
        const std::string_view tail = "\t</mudLog>\r\n</mudLogs>\r\n";
        used_ = std::size_t(std::copy(tail.begin(), tail.end(), room(tail.size())) - block_.get());
        out_.write(block_.get(), used_);
        used_ = 0;
    }

private:
    void flushRun() {
        if (run_.count == 0 || run_.key == std::pair<int, int>{0, 0}) return;
        interval(++intervals_);
        // Large blocks go out without a copy.
        if (used_ >= kBlock) {
            out_.write(block_.get(), used_);
            used_ = 0;
        }
    }

    // The markup of interval `number`, the current run, written straight into
    // the block: a long log has thousands of intervals. Lines end CR LF (kEol).
    void interval(int number) {
        // Each half of a row is half of its cuttings; a half without a
        // lithology leaves the row to the other.
        const bool whole = run_.key.first == run_.key.second;
        const std::string& upper = lithologyMarkup(run_.key.first, whole ? 100 : 50);
        const std::string& lower = whole ? upper : lithologyMarkup(run_.key.second, 50);
        const std::string_view show = run_.stain >= 1 && run_.stain <= 4
                                          ? std::string_view(showMarkup(run_.stain))
                                          : std::string_view();
        // Runs under one description repeat it: it is made into markup once.
        if (run_.texts != lastTexts_) {
            lastTexts_ = run_.texts;
            lastDescription_ = text(lastTexts_, 4000);
        }
        // The tags and names of an interval take well under 1024 characters.
        constexpr std::size_t kNumbers = 2 + kComponents.size();
        char* at = room(1024 + kNumbers * kShortestRoom + 2 * upper.size() + lower.size() + show.size() +
                        run_.formation.size() + lastDescription_.size());
        auto put = [&at](std::string_view t) { at = std::copy(t.begin(), t.end(), at); };
        // A measure's line around the number the caller writes between the two.
        auto openMeasure = [&](std::string_view indent, std::string_view name, std::string_view uom) {
            put(indent);
            put("<");
            put(name);
            put(" uom=\"");
            put(uom);
            put("\">");
        };
        auto closeMeasure = [&](std::string_view name) {
            put("</");
            put(name);
            put(">\r\n");
        };
        auto measureLine = [&](std::string_view indent, std::string_view name, std::string_view uom,
                               double v) {
            openMeasure(indent, name, uom);
            at = writeShortestNumber(at, v);
            closeMeasure(name);
        };
        // An average rounded to hundredths in its shortest form: the signed
        // hundredths form without its blank for a plus sign is that text
        // (the rounding of roundHundredths, trailing zeros dropped, never
        // "-0") without a shortest search; far from zero through the search.
        auto measureHundredths = [&](std::string_view indent, std::string_view name, std::string_view uom,
                                     double v) {
            if (!(std::fabs(v) < 1e7)) return measureLine(indent, name, uom, roundHundredths(v));
            openMeasure(indent, name, uom);
            char* const from = at;
            at = writeSignedHundredths(at, v);
            if (*from == ' ') at = std::copy(from + 1, at, from);
            closeMeasure(name);
        };
        auto element = [&](std::string_view name, std::string_view value) {
            if (value.empty()) return;
            put("\t\t\t<");
            put(name);
            put(">");
            put(value);
            put("</");
            put(name);
            put(">\r\n");
        };
        char uid[24];
        const std::string_view uidText(uid,
                                       std::size_t(std::to_chars(uid, uid + sizeof uid, number).ptr - uid));
        put("\t\t<geologyInterval uid=\"GI");
        put(uidText);
        put("\">\r\n\t\t\t<typeLithology>cuttings</typeLithology>\r\n");
        measureLine("\t\t\t", "mdTop", u_, depthOf_(run_.first));
        measureLine("\t\t\t", "mdBottom", u_, depthOf_(run_.first + run_.count));
        for (int n = 1; n <= (whole ? 1 : 2); ++n) {
            put("\t\t\t<lithology uid=\"GI");
            put(uidText);
            put(n == 1 ? "-L1\">\r\n" : "-L2\">\r\n");
            put(n == 1 ? upper : lower);
        }
        put(show);
        const bool chromatograph =
            std::any_of(run_.samples.begin(), run_.samples.end(), [](std::int64_t s) { return s > 0; });
        if (chromatograph) put("\t\t\t<chromatograph>\r\n");
        for (std::size_t k = 0; k < kComponents.size(); ++k)
            if (run_.samples[k] > 0)
                measureHundredths("\t\t\t\t", kComponents[k].element, ppmUnits_[k],
                                  run_.sum[k] / double(run_.samples[k]));
        if (chromatograph) put("\t\t\t</chromatograph>\r\n");
        element("nameFormation", run_.formation);
        element("description", lastDescription_);
        put("\t\t</geologyInterval>\r\n");
        used_ = std::size_t(at - block_.get());
    }

    // Room for `n` more characters in the block; returns where they go.
    char* room(std::size_t n) {
        if (used_ + n > size_) {
            const std::size_t size = std::max(2 * size_, used_ + n);
            auto grown = std::make_unique_for_overwrite<char[]>(size);
            std::copy(block_.get(), block_.get() + used_, grown.get());
            block_ = std::move(grown);
            size_ = size;
        }
        return block_.get() + used_;
    }

    // A lithology of an interval after its opening line, the same for every
    // interval of the rock and share.
    const std::string& lithologyMarkup(int code, int percent) {
        std::string& l = lithologies_[std::size_t(code) & 0xFF][percent == 100 ? 1 : 0];
        if (l.empty()) {
            witsmlElement(l, "\t\t\t\t", "type", witsmlLithologyType(code));
            l.append("\t\t\t\t<codeLith>");
            appendInteger(l, code);
            l.append("</codeLith>").append(kEol);
            measureNumber(l, "\t\t\t\t", "lithPc", "%", percent);
            witsmlElement(l, "\t\t\t\t", "description", text(lithologyName(code), 4000));
            l.append("\t\t\t</lithology>").append(kEol);
        }
        return l;
    }

    const std::string& showMarkup(int stain) {
        std::string& g = shows_[std::size_t(stain)];
        if (g.empty()) {
            g = std::string("\t\t\t<show>") + kEol;
            witsmlElement(g, "\t\t\t\t", "showRat", witsmlShowRating(stain));
            if (stain == 3) witsmlElement(g, "\t\t\t\t", "stainDistr", "spotty");
            witsmlElement(g, "\t\t\t\t", "showDesc",
                          std::string("Oil stain: ") + std::string(kStainWords[std::size_t(stain)]));
            g += std::string("\t\t\t</show>") + kEol;
        }
        return g;
    }

    static constexpr std::size_t kBlock = 64 << 10; // written without a copy (see AtomicFile)
    AtomicFile& out_;
    double start_, step_;
    StepDepths depthOf_;
    std::int64_t steps_;
    std::string u_;
    std::vector<std::string> ppmUnits_;
    std::vector<std::size_t> present_; // the components with a file
    std::vector<fs::path> files_;      // their files
    Run run_;
    std::string description_;   // the latest description: it holds down to the next one
    std::string formation_;     // the formation whose top was passed last
    std::string formationText_; // the same as markup
    std::string lastTexts_, lastDescription_;
    std::array<std::array<std::string, 2>, 256> lithologies_; // by code, of half or all the cuttings
    std::array<std::string, 5> shows_;
    int intervals_ = 0;
    std::unique_ptr<char[]> block_; // the intervals not yet written
    std::size_t used_ = 0, size_ = 0;
};

} // namespace

void createWitsmlLog(const WellModel& m, AtomicFile& out, const ExportProgressFn& progress) {
    LogDocument log(m, out);
    forEachStep(
        log.walk(), [&](const ExportStep& st) { log.row(st); }, walkProgress(progress, log.steps()));
    log.finish();
}

void createWitsmlMudLog(const WellModel& m, AtomicFile& out, const ExportProgressFn& progress) {
    MudLogDocument mud(m, out);
    ExportRecords records(m.paths);
    forEachStep(
        mud.walk(records), [&](const ExportStep& st) { mud.step(st, records); },
        walkProgress(progress, mud.steps()));
    mud.finish();
}

WitsmlFiles writeWitsmlFiles(const WellModel& m, const fs::path& folder, const ExportProgressFn& progress) {
    WitsmlFiles f;
    const std::string stem = sharedFileStem(m);
    f.log = folder / (stem + ".log.xml");
    f.mudLog = folder / (stem + ".mudlog.xml");
    // The folder is the user's, no wellfile: no journal (see AtomicFileSet).
    AtomicFileSet set(false);
    AtomicFile& logFile = set.add(f.log);
    AtomicFile& mudFile = set.add(f.mudLog);
    LogDocument log(m, logFile);
    MudLogDocument mud(m, mudFile);
    ExportRecords records(m.paths);
    // The two documents on two threads, each with its own walk: neither
    // waits for the other, and the mud log (the larger) reports the progress
    // from the caller's thread. On a busy machine the second thread may not
    // have begun the log by the time the mud log is done: it is then written
    // here, and the thread finds nothing left to do.
    std::atomic<bool> logTaken{false};
    std::exception_ptr logFailed;
    auto writeLog = [&] {
        forEachStep(log.walk(), [&](const ExportStep& st) { log.row(st); });
        log.finish();
    };
    {
        const std::jthread logWriter([&] {
            try {
                if (!logTaken.exchange(true)) writeLog();
            } catch (...) {
                logFailed = std::current_exception();
            }
        });
        forEachStep(
            mud.walk(records), [&](const ExportStep& st) { mud.step(st, records); },
            walkProgress(progress, mud.steps()));
        mud.finish();
        if (!logTaken.exchange(true)) writeLog();
    } // the log's thread is joined here, also when the mud log failed
    if (logFailed) std::rethrow_exception(logFailed);
    f.bytes = logFile.bytesWritten() + mudFile.bytesWritten();
    set.commit();
    return f;
}

} // namespace vt::exports
