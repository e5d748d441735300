/*
 * Loads and saves a log's curve set. The log list comes from .dbases or the older eight-line
 * .LogTypes, and the 151 property records come from .DBProp or are built from the older .Curves,
 * .scales and .CustomColors. Those older files are fixed tables keyed by list positions 1..8, so
 * conversion in either direction maps a position through its entry's catalogue index to a record.
 * A log type selection replaces the list, hides unlisted curves and writes both files as one
 * Change. Defaults and the HFC calibration file are handled here too.
 */
#include "wellfile/curve_set.h"

#include "wellfile/change.h"

#include <sstream>

#include "wellfile/atomic_file.h"
#include "wellfile/bytes.h"
#include "wellfile/change.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_names.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {
namespace {

// Reads up to maxLines lines, never more than 34, into positions 1.. of a fresh list, then
// resolves catalogue indices. A file with fewer lines leaves the later positions blank.
LogList readListFile(const fs::path& file, int maxLines) {
    auto bytes = readAll(file);
    std::string text(bytes.begin(), bytes.end());
    LogList list;
    std::istringstream in(text);
    std::string line;
    int i = 1;
    bool ended = false;
    while (i <= maxLines && i <= kLogListSize && std::getline(in, line)) {
        // The writer ends lines in CRLF, so the CR is dropped before trimming.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string ext = trimBlanks(line);
        // The list ends at its first blank line; every entry before it names
        // a file of the log, so anything but a curve extension is refused
        // before a path is built from it.
        ended = ended || ext.empty();
        if (!ended && !isCurveExtension(ext)) {
            // Control characters are shown as '?' and the text is cut to 40 characters, so the
            // message stays one readable line whatever the file holds.
            for (char& c : ext)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
            if (ext.size() > 40) ext = ext.substr(0, 40) + "...";
            throw IoError(file.filename().string() + " line " + std::to_string(i) + ": \"" + ext +
                          "\" is not a curve extension");
        }
        // A blank line is stored as a blank entry, which ends the list for curves() and
        // resolveIndices.
        list.entries[i++].extension = ext;
    }
    list.resolveIndices();
    return list;
}

} // namespace

// A track counts as logarithmic when any listed curve drawn on it uses the logarithmic scale;
// curves that are not displayed do not count.
bool CurveSet::trackIsLogarithmic(int track) const {
    for (const auto& e : logList.curves()) {
        const auto& p = property(e.catalogueIndex);
        if (p.displayed() && p.track() == track && !p.linear()) return true;
    }
    return false;
}

void loadCurveSet(const LogPaths& log, CurveSet& set) {
    // The start-up list stays when neither list file exists. .dbases wins over .LogTypes, which is
    // read for at most eight lines.
    set.logList = LogList::defaults();
    set.olderFileSet = false;
    if (fs::path f = log.file(".dbases"); fileExists(f)) {
        set.logList.clear();
        set.logList = readListFile(f, kLogListSize);
    } else if (fs::path f = log.file(".LogTypes"); fileExists(f)) {
        set.logList.clear();
        set.logList = readListFile(f, 8);
    }

    // When neither .DBProp nor .Curves exists, the properties are left as the caller passed them.
    if (fs::path f = log.file(".DBProp"); fileExists(f)) {
        set.properties.assign(kPropertyRecordCount, CurvePropertyRecord{});
        auto bytes = readAll(f);
        for (int i = 0; i < kPropertyRecordCount; ++i) {
            std::vector<std::uint8_t> rec;
            // Record i starts at byte i * 1512. The record that straddles the end of a short file
            // gets only the bytes present, and every record past the end gets an empty byte
            // vector.
            const std::size_t from = std::size_t(i) * CurvePropertyRecord::kSize;
            if (from < bytes.size())
                rec.assign(bytes.begin() + std::ptrdiff_t(from),
                           bytes.begin() +
                               std::ptrdiff_t(std::min(bytes.size(), from + CurvePropertyRecord::kSize)));
            set.properties[std::size_t(i)].assign(rec);
        }
    } else if (fs::path f = log.file(".Curves"); fileExists(f)) {
        set.olderFileSet = true;
        // The list must be loaded before this point, because the older files place each curve's
        // definition by list position and the conversion finds the record through the entry's
        // catalogue index.
        convertOlderCurves(readAll(f), set.logList, set.properties);
        if (fs::path s = log.file(".scales"); fileExists(s))
            convertOlderScales(readAll(s), set.logList, set.properties);
        if (fs::path c = log.file(".CustomColors"); fileExists(c))
            convertOlderColours(readAll(c), set.properties);
    }
}

namespace {
std::vector<std::uint8_t> logListBytes(const LogList& list) {
    std::string text;
    // Only entries up to the first blank are written, each ending in CRLF.
    for (const auto& e : list.curves())
        text += e.extension + "\r\n";
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> curvePropertiesBytes(const CurveProperties& props) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(kPropertyRecordCount) * CurvePropertyRecord::kSize);
    // 151 records of 1512 bytes make 228312 bytes. at() throws std::out_of_range when the set
    // holds fewer records.
    for (int i = 0; i < kPropertyRecordCount; ++i) {
        const auto& raw = props.at(std::size_t(i)).raw;
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    return bytes;
}
} // namespace

void writeLogList(const LogPaths& log, const LogList& list) {
    writeWholeFile(log.file(".dbases"), logListBytes(list));
}

void writeCurveProperties(const LogPaths& log, const CurveProperties& props) {
    writeWholeFile(log.file(".DBProp"), curvePropertiesBytes(props));
}

void saveCurveSet(const LogPaths& log, const CurveSet& set, bool scalesToo) {
    // With .DBProp present, only the property records are written; the log list is stored
    // separately by writeLogList. When neither .DBProp nor .Curves exists, nothing is written.
    if (fileExists(log.file(".DBProp"))) {
        writeCurveProperties(log, set.properties);
        return;
    }
    if (!fileExists(log.file(".Curves"))) return;
    writeWholeFile(log.file(".Curves"), olderCurvesBytes(set.logList, set.properties));
    // .CustomColors is rewritten only when it already exists, and .scales only when scalesToo asks
    // for it.
    if (fs::path c = log.file(".CustomColors"); fileExists(c))
        writeWholeFile(c, olderColoursBytes(set.properties));
    if (scalesToo) writeWholeFile(log.file(".scales"), olderScalesBytes(set.logList, set.properties));
}

void fillDefaultProperties(CurveProperties& props, DepthUnits units) {
    const bool m = units == DepthUnits::Meter;
    struct Default {
        const char* ext;
        const char* label; // nullptr: the extension without its dot
        const char* units;
        std::int16_t track;
        bool linear;
        bool pointToPoint;
        std::int16_t lineStyle;
        bool displayed;
        std::int32_t colour;
    };
    // Colours keep red in the low byte, so red is 255 and blue is 255 << 16 = 16711680.
    const std::int32_t red = CurvePropertyRecord::rgb(255, 0, 0);
    const std::int32_t blue = CurvePropertyRecord::rgb(0, 0, 255);
    const std::vector<Default> table = {
        {".ROP", "ROP", m ? "min/m" : "ft/hr", 1, true, false, 0, true, red},
        {".GAS", "TGAS", "Units", 1, true, true, 2, true, blue},
        {".GAS2", "GAS2", "Units", 1, true, true, 0, false, 0},
        {".GAMMA", "GAMMA", "API", 1, true, true, 0, false, 0},
        {".TVD", "TVD", m ? "M" : "FT", 2, true, true, 0, false, 0},
        {".SONIC", "SONIC", "DeltaT", 2, true, true, 0, false, 0},
        {".SP", "SP", "mV", 2, true, true, 0, false, 0},
        {".OI", "OI", "", 2, false, true, 0, false, 0},
        {".CNL", "CNL", "%", 2, true, true, 0, false, 0},
        {".DILS", nullptr, m ? "OHM-M" : "OHM-FT", 2, false, true, 0, false, 0},
        {".DILM", nullptr, m ? "OHM-M" : "OHM-FT", 2, false, true, 0, false, 0},
        {".DILD", nullptr, m ? "OHM-M" : "OHM-FT", 2, false, true, 0, false, 0},
        {".C1", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C2", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C3", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C4", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C5", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C6", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C7", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".C8", nullptr, "PPM", 2, false, true, 0, false, 0},
        {".CAL", "CAL", m ? "mm" : "inch", 1, true, true, 0, false, 0},
    };
    // Every record is reset first, so the 21 curves in the table are the only ones given a track,
    // label, units or colour.
    props.assign(kPropertyRecordCount, CurvePropertyRecord{});
    for (const auto& d : table) {
        auto& p = props[std::size_t(catalogueIndex(d.ext))];
        p.setTrack(d.track);
        // A null label takes the extension past its dot, so .DILS is labelled DILS.
        p.setLabel(d.label ? d.label : d.ext + 1);
        p.setLinear(d.linear);
        p.setUnits(d.units);
        p.setPointToPoint(d.pointToPoint);
        p.setLineStyle(d.lineStyle);
        p.setDisplayed(d.displayed);
        p.setColour(d.colour);
        p.setPlotMode(1);
        p.setSamplesPerLine(0);
    }
}

void fillDefaultScales(CurveProperties& props, DepthUnits units, double start, double stop) {
    const std::pair<const char*, const char*> ranges[] = {
        {".GAS", "0-100"},     {".GAS2", "0-100"},
        {".ROP", "0-20"},      {".GAMMA", "0-150"},
        {".SONIC", "300-100"}, {".SP", "0-200"},
        {".CNL", "0-60"},      {".CAL", units == DepthUnits::Meter ? "125-375" : "5-15"},
    };
    // Only interval 1 is set, spanning the whole log from start to stop. .SONIC's range runs from
    // 300 down to 100.
    const std::string from = shortestNumber(start), to = shortestNumber(stop);
    for (const auto& [ext, range] : ranges)
        props[std::size_t(catalogueIndex(ext))].setScaleInterval(1, from, to, range);
}

void convertOlderCurves(const std::vector<std::uint8_t>& curves, const LogList& list,
                        CurveProperties& props) {
    // The older .Curves holds one 32-byte definition block per list position, with block n at n *
    // 32; block 0 is not read. For example, position 3 is bytes 96..127. Bytes missing at the end
    // read as 0.
    for (int n = 1; n <= 8; ++n) {
        const auto& e = list.entries[n];
        if (trimBlanks(e.extension).empty()) continue;
        auto& raw = props[std::size_t(e.catalogueIndex)].raw;
        for (std::size_t i = 0; i < CurvePropertyRecord::kDefinitionSize; ++i) {
            std::size_t at = std::size_t(n) * CurvePropertyRecord::kDefinitionSize + i;
            raw[i] = at < curves.size() ? curves[at] : 0;
        }
    }
}

void convertOlderScales(const std::vector<std::uint8_t>& scales, const LogList& list,
                        CurveProperties& props) {
    // Reads 15-byte field n of .scales, padding with NUL where the file ends.
    auto field = [&](int n) {
        std::string s;
        for (std::size_t i = 0; i < 15; ++i) {
            std::size_t at = std::size_t(n) * 15 + i;
            s += at < scales.size() ? char(scales[at]) : '\0';
        }
        return s;
    };
    for (int slot = 1; slot <= 8; ++slot) {
        const auto& e = list.entries[slot];
        if (trimBlanks(e.extension).empty()) continue;
        auto& raw = props[std::size_t(e.catalogueIndex)].raw;
        for (int j = 1; j <= 10; ++j) {
            const TextSpan spans[3] = {CurvePropertyRecord::ScaleFrom.at(std::size_t(j - 1)),
                                       CurvePropertyRecord::ScaleTo.at(std::size_t(j - 1)),
                                       CurvePropertyRecord::ScaleRange.at(std::size_t(j - 1))};
            for (int kind = 0; kind < 3; ++kind) {
                // The field number is kind + 3(j - 1) + 30 * slot. Slot 1, interval 1, from-depth
                // is field 30 at byte 450; slot 8, interval 10, range is field 269, the last of
                // 270.
                std::string f = field(kind + 3 * (j - 1) + 30 * slot);
                std::copy(f.begin(), f.end(), raw.begin() + std::ptrdiff_t(spans[kind].offset));
            }
        }
    }
}

void convertOlderColours(const std::vector<std::uint8_t>& colours, CurveProperties& props) {
    std::vector<std::uint8_t> padded = colours;
    // Eight 4-byte colours for the custom curves, catalogue indices 32..39. A short file is padded
    // with zeros, and bytes past 32 are ignored.
    padded.resize(32, 0);
    for (int n = 0; n < 8; ++n)
        props[std::size_t(32 + n)].setColour(getInt32(padded, std::size_t(n) * 4));
}

std::vector<std::uint8_t> olderCurvesBytes(const LogList& list, const CurveProperties& props) {
    // Nine blocks, so list position n keeps offset n * 32 in the written file. Block 0 and blank
    // positions stay zero.
    std::vector<std::uint8_t> out(9 * CurvePropertyRecord::kDefinitionSize, 0);
    for (int n = 1; n <= 8; ++n) {
        const auto& e = list.entries[n];
        if (trimBlanks(e.extension).empty()) continue;
        const auto& raw = props[std::size_t(e.catalogueIndex)].raw;
        std::copy(raw.begin(), raw.begin() + CurvePropertyRecord::kDefinitionSize,
                  out.begin() + std::ptrdiff_t(n * CurvePropertyRecord::kDefinitionSize));
    }
    return out;
}

std::vector<std::uint8_t> olderScalesBytes(const LogList& list, const CurveProperties& props) {
    // 270 fields, so the field numbers match those read by convertOlderScales. Fields 0..29 belong
    // to no slot and stay zero.
    std::vector<std::uint8_t> out(270 * 15, 0);
    for (int slot = 1; slot <= 8; ++slot) {
        const auto& e = list.entries[slot];
        if (trimBlanks(e.extension).empty()) continue;
        const auto& raw = props[std::size_t(e.catalogueIndex)].raw;
        for (int j = 1; j <= 10; ++j) {
            const TextSpan spans[3] = {CurvePropertyRecord::ScaleFrom.at(std::size_t(j - 1)),
                                       CurvePropertyRecord::ScaleTo.at(std::size_t(j - 1)),
                                       CurvePropertyRecord::ScaleRange.at(std::size_t(j - 1))};
            for (int kind = 0; kind < 3; ++kind) {
                std::size_t n = std::size_t(kind + 3 * (j - 1) + 30 * slot);
                std::copy(raw.begin() + std::ptrdiff_t(spans[kind].offset),
                          raw.begin() + std::ptrdiff_t(spans[kind].offset + 15),
                          out.begin() + std::ptrdiff_t(n * 15));
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> olderColoursBytes(const CurveProperties& props) {
    std::vector<std::uint8_t> out(32, 0);
    for (int n = 0; n < 8; ++n)
        putInt32(out, std::size_t(n) * 4, props[std::size_t(32 + n)].colour());
    return out;
}

// Counts only the 32 boxes for catalogue indices 0..31. Example: three checked, one displayed
// gives "Log count:3  ,Displayed:1".
std::string logTypeCountLabel(const std::array<bool, 32>& checked, const CurveSet& set) {
    int count = 0, displayed = 0;
    for (int i = 0; i < 32; ++i)
        if (checked[std::size_t(i)]) {
            ++count;
            if (set.property(i).displayed()) ++displayed;
        }
    return "Log count:" + std::to_string(count) + "  ,Displayed:" + std::to_string(displayed);
}

LogTypeSelectionResult applyLogTypeSelection(const LogPaths& log, const std::array<bool, 32>& checked,
                                             CurveSet& set) {
    int count = 0;
    for (bool c : checked)
        count += c ? 1 : 0;
    // Zero boxes, or more than 34, are refused before the set is touched.
    if (count == 0) return {false, "Please select at least 1 log."};
    if (count > kLogListSize) return {false, "Please no more than 34 logs at a time."};
    set.logList.clear();
    int pos = 1, displayed = 0;
    // The new list follows catalogue order, not the order the boxes were checked in, and each
    // entry's index is set directly.
    for (int i = 0; i < 32; ++i) {
        if (!checked[std::size_t(i)]) continue;
        set.logList.entries[pos].extension = curveCatalogue()[std::size_t(i)];
        set.logList.entries[pos].catalogueIndex = i;
        ++pos;
        if (set.property(i).displayed()) ++displayed;
    }
    // The displayed count uses the property records as they stood before this selection, so at
    // most eight of the selected curves may be drawn.
    if (displayed > 8) return {false, "Sorry, you cannot display more than 8 curves simultaneously."};
    // Taken before unlisted curves are hidden: these are the bytes the set held before this
    // selection, which the change compares with the file.
    const std::vector<std::uint8_t> planned = curvePropertiesBytes(set.properties);
    // Every catalogue curve missing from the new list is marked not displayed; for example,
    // unchecking .GAMMA hides record 3.
    for (int i = 0; i < kCatalogueSize; ++i) {
        bool inList = false;
        for (const auto& e : set.logList.curves())
            inList = inList || e.catalogueIndex == i;
        if (!inList) set.property(i).setDisplayed(false);
    }
    // Both files in one change under the well lock: a kill leaves the list
    // and the properties of one selection, never a list of one and the
    // properties of the other. The list comes from the boxes alone; the
    // properties from those the set holds, which the change checks are still
    // on disk (another program's edit since is refused, not overwritten).
    Change c;
    if (auto w = wholeFileWrite(log.file(".dbases"), logListBytes(set.logList)))
        c.writes.push_back(std::move(*w));
    const fs::path props = log.file(".DBProp");
    std::vector<std::uint8_t> bytes = curvePropertiesBytes(set.properties);
    // When the file has exactly the planned length, the write carries both the planned and the new
    // bytes. Otherwise wholeFileWrite builds it, and nothing is added when it returns no write.
    if (const auto length = fileSize(props); length == planned.size()) {
        // Written even when the same, so that it is checked.
        c.writes.push_back({Target::WholeFile, 0, props, 0, planned, std::move(bytes), length});
    } else if (auto w = wholeFileWrite(props, std::move(bytes))) {
        c.writes.push_back(std::move(*w));
    }
    applyChange(c);
    return {true, {}};
}

std::optional<HfcCalibration> readHfcCalibration(const LogPaths& log) {
    fs::path f = log.file(".HFCCalibration");
    if (!fileExists(f)) return std::nullopt;
    // The calibration is the first 16 bytes: four floats placed into ppmPerDivision in file order.
    auto bytes = readAt(f, 0, 16);
    HfcCalibration c;
    for (std::size_t i = 0; i < 4; ++i)
        c.ppmPerDivision[i] = getSingle(bytes, i * 4);
    return c;
}

void writeHfcCalibration(const LogPaths& log, const HfcCalibration& c) {
    // Always exactly 16 bytes, the layout readHfcCalibration reads back.
    std::vector<std::uint8_t> bytes(16);
    for (std::size_t i = 0; i < 4; ++i)
        putSingle(bytes, i * 4, c.ppmPerDivision[i]);
    writeWholeFile(log.file(".HFCCalibration"), bytes);
}

} // namespace vt::wellfile
