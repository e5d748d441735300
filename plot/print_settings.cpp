/*
 * Collects the small rules the print job applies: allowed scales, row heights and font sizes, the
 * paper checks, and depth ranges resolved from typed text. It also finds appended core files,
 * reads the copy count, and keeps the saved default printer and per-device settings files in the
 * program folder. The functions share no state; the job calls checkPaper before drawing and
 * resolveRange before each log body.
 */
#include "plot/print_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/present_dates.h"
#include "wellfile/text_fields.h"

namespace vt::plot {

bool isPrintScale(int s) {
    return std::find(std::begin(kPrintScales), std::end(kPrintScales), s) != std::end(kPrintScales);
}

void PlotJob::setLayout(Layout layout, bool wysiwyg) {
    leftMargin = layout == Layout::Narrow ? 0.01 : 0;
    symbolBlockX = wysiwyg ? 3.325 : 6.01;
    trackBlockX = wysiwyg ? 7.72 : 3.325;
}

bool isMetric(const WellModel& m) {
    // The comparison is exact and case-sensitive after trimming blanks, so any other spelling of
    // the unit counts as feet.
    return trimBlanks(m.header.depthUnits()) == "meter";
}

double rowHeight(bool metric, int w, int s) {
    double h;
    if (metric)
        h = (w == 1200 || w == 48 || w == 240) ? 0.164042 : 0.13123;
    else
        h = w == 48 ? 0.25 : 0.1;
    // Example: feet, w 240, s 120 gives w/s = 2, under 3, so the row height is 0.1*2 = 0.2 inch;
    // an s of 0 or less leaves the base height.
    if (s > 0 && double(w) / s < 3) h *= double(w) / s;
    return h;
}

double fontFactor(bool metric, int w, Layout layout) {
    if (metric) return 1;
    if (w == 48) return 0.68;
    return layout == Layout::Narrow ? 1.33 : 1.38;
}

double rowFontSize(double h, double e, int s, int w) {
    if (w <= 0 || s <= 0) return h * e * 0.683 * 72;
    // h*72 is the height in points. Example: h 0.1, e 1.38 and s equal to w give about 6.79 pt; s
    // a quarter of w halves that.
    return h * e * 0.683 * 72 * std::sqrt(double(s) / w);
}

int depthLabelInterval(int depthIndicator) {
    // Only 10 and 25 are kept; any other value, 0 included, labels every 50.
    return depthIndicator == 10 || depthIndicator == 25 ? depthIndicator : 50;
}

PaperRefusal checkPaper(double paperWidth, double paperLength, Layout layout) {
    // The first failing check wins, and only the wide-width refusal carries a caption; an empty
    // PaperRefusal means the paper is accepted.
    if (paperLength < 3) return {"paper length should be greater than 3 inches.", {}};
    if (layout == Layout::Narrow && paperWidth < 8.4)
        return {"Paper width should be 8.5 inches or greater.", {}};
    if (layout == Layout::Wide && paperWidth < 10.8)
        return {"Paper width should be greater than 11.5 inch wide.", "Paper Size Error"};
    return {};
}

double findEndOfData(const WellModel& m) {
    double end = deepestData(m);
    if (end > m.stop()) end = m.stop();
    // A deepest depth of zero falls back to the log's start.
    if (end == 0) end = m.start();
    return end;
}

PrintRange resolveRange(const WellModel& m, std::string_view fromText, std::string_view toText,
                        Layout layout) {
    // A step of zero or less is taken as 1, so the divisions below are always defined.
    const double top = m.start(), bottom = m.stop(), step = m.step > 0 ? m.step : 1;
    // Depths the user types are taken to the nearest row of the log.
    auto snap = [&](double v) { return top + std::round((v - top) / step) * step; };
    PrintRange r;
    r.from = readLeadingNumber(fromText);
    if (r.from < top) r.from = top;
    if (r.from > bottom) r.from = bottom - step;
    r.from = std::max(top, snap(r.from));
    r.to = readLeadingNumber(toText);
    // A to depth that is too shallow (below the top, or on the wide layout below top plus a step)
    // becomes one step below the top; if snapping pushes it past the bottom, it comes back a step.
    if (r.to < top + (layout == Layout::Wide ? step : 0)) r.to = top + step;
    if (r.to > bottom) r.to = bottom;
    r.to = snap(r.to);
    if (r.to > bottom) r.to -= step;
    // The row index of from, never below 0.
    r.startIndex = std::max<std::int64_t>(0, clampToIndex(std::round((r.from - top) / step)));
    return r;
}

std::string presentDates(std::string_view text, bool metric) {
    if (metric) return std::string(text);
    // Anything a user typed into a date field that is not a day-first date stays as typed.
    return monthFirstDate(text).value_or(std::string(text));
}

std::vector<int> detectCoreFiles(const fs::path& dir) {
    std::vector<int> cores;
    std::error_code ec;
    std::vector<std::string> names;
    // A folder that cannot be read leaves no names, so no cores are found; the numbers come out in
    // ascending order, each once.
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    for (int i = 1; i <= 15; ++i) {
        const std::string suffix = ".hdrc" + std::to_string(i);
        for (const auto& n : names) {
            if (endsWithNoCase(n, suffix)) {
                cores.push_back(i);
                break;
            }
        }
    }
    return cores;
}

int copiesOf(std::string_view text) {
    const double v = readLeadingNumber(text);
    // Values under 1 give one copy and values above 999 give 999; fractions are cut, so 2.7 gives
    // 2.
    return v < 1 ? 1 : int(std::min(v, 999.0));
}

int matchSavedPrinter(const std::vector<std::string>& names, std::string_view savedLine) {
    // Three passes: exact match, then case-insensitive, then an upper-cased substring; the first
    // index in the first pass that matches wins, and -1 means a blank saved line or no match.
    const std::string want = trimBlanks(savedLine);
    if (want.empty()) return -1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == want) return int(i);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equalsNoCase(names[i], want)) return int(i);
    const std::string upperWant = toUpperAscii(want);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (toUpperAscii(names[i]).find(upperWant) != std::string::npos) return int(i);
    return -1;
}

fs::path defaultPrinterFile(const fs::path& programFolder) {
    return programFolder / "DefaultPrinter.txt";
}

std::string readDefaultPrinter(const fs::path& programFolder) {
    std::ifstream in(defaultPrinterFile(programFolder), std::ios::binary);
    std::string line;
    // A missing or empty file gives an empty name; the line's trailing CR and LF are dropped.
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

bool writeDefaultPrinter(const fs::path& programFolder, std::string_view name) {
    // A blank name is refused; otherwise the name is written with CRLF, and an exception from the
    // write gives false.
    if (trimBlanks(name).empty()) return false;
    const std::string line = std::string(name) + "\r\n";
    try {
        writeWholeFile(defaultPrinterFile(programFolder),
                       std::vector<std::uint8_t>(line.begin(), line.end()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

fs::path docSettingsFile(const fs::path& programFolder, std::string_view deviceName) {
    std::string n(deviceName);
    // Slashes become underscores, so a device name such as a network path stays a single file name
    // in the program folder.
    std::replace(n.begin(), n.end(), '\\', '_');
    std::replace(n.begin(), n.end(), '/', '_');
    return programFolder / (n + ".DocSettings");
}

int defaultPrintScale(int wellScale) {
    // The scales 48, 240, 600 and 1200 are kept; any other well scale gives 240.
    return (wellScale == 48 || wellScale == 240 || wellScale == 600 || wellScale == 1200) ? wellScale : 240;
}

} // namespace vt::plot
