// The plot job: the state one print document carries from job to job, the
// choices of the plot dialog, and the arithmetic of rows, ranges and paper,
// free of any window so that the dialog and `veltrum print` share it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "plot/depth_column_print.h"
#include "wellfile/depth_grid.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

namespace fs = std::filesystem;

enum class Layout { Narrow, Wide };

// The dialog's choices, as the job reads them.
struct PrintSettings {
    std::string fromText;  // "From:" box
    std::string toText;    // "To:" box
    bool log = true;       // "Log"
    bool headers = true;   // "Headers"
    bool colour = true;    // "Color"
    bool cutSheet = false; // "Cut Sheet"
    bool expandedHeader = false;
    bool appendCores = false; // " Append All Cores"
    bool lowPorosityScale = false;
    int scale = 240; // 48, 200, 240, 480, 500, 600, 1200
    Layout layout = Layout::Narrow;
    bool wysiwyg = false;
    int depthIndicator = 50; // 10, 25 or 50 ("10 m", "25 m", anything else)
    bool printFilename = false;
    std::string logo;       // logo list text
    std::string clientLogo; // client logo list text
    std::string copiesText; // "Copies:" box, empty: one copy
    int quality = 0;        // 0 Draft, 1 Low, 2 Medium, 3 High
    bool gasRatios = false; // the gas ratios in the gas track, their legend above the column legend
};

inline constexpr int kPrintScales[] = {48, 200, 240, 480, 500, 600, 1200};
bool isPrintScale(int s);

struct PlotJob {
    double pagePos = 0;     // inches on the current page
    double pageHeight = 11; // inches
    double dpiX = 600, dpiY = 600;
    double leftMargin = 0.01; // 0.01 narrow, 0 wide
    double cutSheetMargin = 0;
    bool legendPrinted = false;
    bool isWellLog = true, isCoreLog = false;
    bool jobActive = false;
    bool printing = false;
    double symbolBlockX = 6.01, trackBlockX = 3.325;
    std::vector<std::uint8_t> savedDeviceSettings;
    DepthColumnWalkers depthColumn; // open intervals of the depth column

    // The length a page offers: the page, or the band between the cut-sheet margins.
    double usableLength(bool cutSheet) const {
        return cutSheet ? pageHeight - 2 * cutSheetMargin : pageHeight;
    }
    void setLayout(Layout layout, bool wysiwyg);
};

bool isMetric(const WellModel& m);

// Inches per depth step of the printed log for the wellfile's units and scale w
// and the print scale s. A wellfile printed three or more times larger than its
// own scale is not stretched.
double rowHeight(bool metric, int w, int s);
// The factor that sizes the row font to the row height.
double fontFactor(bool metric, int w, Layout layout);
// Row font size in points.
double rowFontSize(double h, double e, int s, int w);
// Rows between depth labels: 10 or 25 from the depth indicator, 50 otherwise.
int depthLabelInterval(int depthIndicator);

// The paper refusals: empty when the paper will do, else the message.
struct PaperRefusal {
    std::string text;
    std::string title; // empty: the program's own title
    explicit operator bool() const { return !text.empty(); }
};
PaperRefusal checkPaper(double paperWidth, double paperLength, Layout layout);

// The deepest depth holding data, in depth units: each curve sample at its real
// depth, texts reaching 11 steps below their row, lithologies. Capped at the
// bottom depth; none found gives the top depth.
double findEndOfData(const WellModel& m);

// The printed log's depth range: From and To snapped to the depth grid and
// held inside the log, To below From by at least a row.
struct PrintRange {
    double from = 0, to = 0;
    std::int64_t startIndex = 0;
};
PrintRange resolveRange(const WellModel& m, std::string_view fromText, std::string_view toText,
                        Layout layout);

// Dates of a wellfile in feet are shown month first: "dd/mm/yyyy" swaps its first
// two fields; any other text, and every text of a metric wellfile, is kept.
std::string presentDates(std::string_view text, bool metric);

// Core numbers 1..15 whose core header file ({name}.hdrc{i}) is in the folder.
std::vector<int> detectCoreFiles(const fs::path& wellfileDir);

// The copies of the "Copies:" box: its whole value, at least 1.
int copiesOf(std::string_view text);

// DefaultPrinter.txt: the printer whose name is the saved line exactly, else the
// first that contains it (case ignored); a blank line chooses none. -1: none.
int matchSavedPrinter(const std::vector<std::string>& names, std::string_view savedLine);
fs::path defaultPrinterFile(const fs::path& programFolder);
std::string readDefaultPrinter(const fs::path& programFolder);
bool writeDefaultPrinter(const fs::path& programFolder, std::string_view name);
// The printer settings file: the device name with "\" and "/" made "_".
fs::path docSettingsFile(const fs::path& programFolder, std::string_view deviceName);

// The wellfile scale options are shown as: 48, 240, 600 or 1200, else 240.
int defaultPrintScale(int wellScale);

} // namespace vt::plot
