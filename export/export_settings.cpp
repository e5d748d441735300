/*
 * Helpers the export run and its dialog share. They cover the names of the data-base formats, the
 * single ExportMemory kept for the program, rows per depth step, and the LAS output name. They
 * also build the curves offered for export. exportableCurves lists the catalogue curves the log
 * has, curveListFor turns those into a tick list that keeps earlier ticks, and exportColumns turns
 * the ticked entries back into catalogue columns for the writers.
 */
#include "export/export_settings.h"

#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"

namespace vt::exports {

std::string_view dataBaseFormatName(DataBaseFormat f) {
    static constexpr std::string_view kNames[kDataBaseFormatCount] = {
        "PPDM", "GEOLOG ASCII", "GEOLOG DAT", "SQL (DDL)", "XML", "BRISCO LITHO"};
    const int i = static_cast<int>(f);
    // A value outside the table gives an empty name.
    return i >= 0 && i < kDataBaseFormatCount ? kNames[i] : std::string_view();
}

ExportMemory& exportMemory() {
    // A function-local static: one ExportMemory for the program, built on first use.
    // runExportRequest writes to it on every run.
    static ExportMemory memory;
    return memory;
}

int rowsPerStep(int intervalIndex) {
    // Interval indexes 1, 2 and 3 give 2, 5 and 10 rows a step; any other value gives 1.
    switch (intervalIndex) {
    case 1:
        return 2;
    case 2:
        return 5;
    case 3:
        return 10;
    default:
        return 1;
    }
}

int effectiveIntervalIndex(const ExportSettings& s) {
    return s.las30 ? 1 : s.intervalIndex;
}

std::vector<ExportCurveChoice> exportableCurves(const WellModel& m) {
    std::vector<ExportCurveChoice> out;
    const auto& cat = curveCatalogue();
    for (int i = 0; i < kCatalogueSize; ++i) {
        const std::string& ext = cat[std::size_t(i)];
        if (!curveExists(m.paths, ext)) continue;
        ExportCurveChoice c{cleanText(ext), cleanText(ext)};
        // A custom curve shows its property label after the extension in the selection list.
        if (toUpperAscii(ext).find("CUSTOM") != std::string::npos)
            c.listText.append(" ").append(cleanText(m.curves.property(i).label()));
        out.push_back(std::move(c));
    }
    return out;
}

ExportCurveList curveListFor(const std::vector<ExportCurveChoice>& choices, const ExportCurveList& previous) {
    ExportCurveList list;
    for (const auto& c : choices) {
        // Entries start unticked. A previous entry with the same extension, case ignored, lends
        // its tick; with duplicates, the last one wins.
        ExportCurveEntry e{c.extension, false};
        for (const auto& p : previous)
            if (equalsNoCase(p.extension, c.extension)) e.selected = p.selected;
        list.push_back(std::move(e));
    }
    return list;
}

std::vector<ExportColumn> exportColumns(const ExportCurveList& list, const LogPaths& log, std::size_t limit) {
    std::vector<ExportColumn> out;
    // limit caps how many list entries are looked at, not how many columns come out. Unticked
    // entries, unknown extensions and curves missing from the log are skipped.
    for (std::size_t n = 0; n < list.size() && n < limit; ++n) {
        const auto& e = list[n];
        if (!e.selected) continue;
        const int idx = catalogueIndex(e.extension);
        if (idx < 0 || !curveExists(log, e.extension)) continue;
        out.push_back({curveCatalogue()[std::size_t(idx)], idx});
    }
    return out;
}

std::optional<std::string> lasOutputName(std::string_view given, const LogPaths& log) {
    // A blank name takes the depth record's file name plus ".las". Otherwise only the part after
    // the last \, : or / is kept; for example, "C:\out\A" becomes "A", then "A.las".
    std::string name = trimBlanks(given);
    if (name.empty()) {
        // The log's own name is one file name whatever characters it holds.
        name = log.depthRecord.filename().string() + ".las";
    } else {
        const auto cut = name.find_last_of("\\:/");
        if (cut != std::string::npos) name.erase(0, cut + 1);
    }
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    // ".LAS" anywhere in the name, case ignored, counts. For example, "x.las.bak" is kept as it
    // is.
    if (toUpperAscii(name).find(".LAS") == std::string::npos) name += ".las";
    return name;
}

} // namespace vt::exports
