/*
 * Converts between a curve's property record and the dialog's control values. It also reads
 * .DBProp as a whole, reloads the properties from .DBProp or from the older files, and stores a
 * form into the record and the log's files. storeCurveAttributes checks the display limit and the
 * read-whole state first. It then works out the track grid types and writes either .DBProp or the
 * older set. If the write fails, it puts the record back.
 */
#include "curves/curve_attributes.h"

#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::curves {

AttributeForm showCurveAttributes(const CurvePropertyRecord& rec, bool eightDisplayed) {
    AttributeForm f;
    const int track = rec.storedTrack();
    // A stored track of 1 or 2 becomes list index 0 or 1. Any other value shows no selection.
    f.track = track == 1 || track == 2 ? track - 1 : -1;
    f.label = cleanText(rec.label());
    f.linear = rec.linear();
    f.units = cleanText(rec.units());
    f.graphType = rec.pointToPoint() ? 0 : 1;
    // Style numbers outside the picker's range become -1, so the picker shows nothing instead of a
    // wrong style.
    f.lineStyle = rec.lineStyle() >= 0 && rec.lineStyle() <= 4 ? rec.lineStyle() : -1;
    f.samplesPerLine = rec.samplesPerLine() >= 0 && rec.samplesPerLine() <= 4 ? rec.samplesPerLine() : -1;
    f.plot = rec.displayed();
    // A curve that is already displayed can always be turned off. A hidden curve can be turned on
    // only while eightDisplayed is false.
    f.plotEnabled = f.plot || !eightDisplayed;
    f.plotMode = rec.plotMode() == 2 || rec.plotMode() == 3 ? rec.plotMode() : 1;
    f.wrap = rec.wrap();
    // The fill style is read as an unsigned value, so only the upper bound is checked.
    f.fillStyle = rec.fillStyle() <= 5 ? int(rec.fillStyle()) : -1;
    f.plotAnnotation = rec.plotAnnotation();
    return f;
}

namespace {

std::string cut8(const std::string& s) {
    std::string t = trimBlanks(s);
    // Eight characters of the text as typed (not eight bytes of its UTF-8).
    std::size_t chars = 0, i = 0;
    // Every byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character. The cut
    // comes before the ninth character, so "Gamma Ray" becomes "Gamma Ra", while a two-byte "ö"
    // counts once.
    for (; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
            if (chars == 8) break;
            ++chars;
        }
    }
    return t.substr(0, i);
}

} // namespace

bool readWholeProperties(const fs::path& file, CurveProperties& props, std::string& problem) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readAll(file);
    } catch (const IoError& e) {
        problem = e.what();
        return false;
    }
    const std::size_t need = std::size_t(kPropertyRecordCount) * CurvePropertyRecord::kSize;
    // A longer file is accepted. Only the first kPropertyRecordCount records are used.
    if (bytes.size() < need) {
        problem = file.filename().string() + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                  std::to_string(need);
        return false;
    }
    // The records are built in a separate vector and moved in only after they are complete, so a
    // failure leaves props as it was.
    CurveProperties fresh(kPropertyRecordCount);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        fresh[i].assign(
            std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(i * CurvePropertyRecord::kSize),
                                      bytes.begin() + std::ptrdiff_t((i + 1) * CurvePropertyRecord::kSize)));
    props = std::move(fresh);
    return true;
}

CurvePropertyRecord storedCurveAttributes(const CurvePropertyRecord& rec, const AttributeForm& form) {
    CurvePropertyRecord r = rec;
    if (form.track == 0 || form.track == 1) r.setTrack(std::int16_t(form.track + 1));
    r.setLabel(cut8(form.label));
    r.setLinear(form.linear);
    r.setUnits(cut8(form.units));
    if (form.graphType == 0 || form.graphType == 1) r.setPointToPoint(form.graphType == 0);
    // A picker without a selection (a damaged style number was shown) keeps the stored style.
    if (form.lineStyle >= 0 && form.lineStyle <= 4) r.setLineStyle(std::int16_t(form.lineStyle));
    if (form.samplesPerLine >= 0 && form.samplesPerLine <= 4)
        r.setSamplesPerLine(std::int16_t(form.samplesPerLine));
    r.setDisplayed(form.plot);
    r.setPlotMode(std::int16_t(form.plotMode == 2 || form.plotMode == 3 ? form.plotMode : 1));
    r.setWrap(form.wrap);
    if (form.fillStyle >= 0 && form.fillStyle <= 5) r.setFillStyle(std::uint8_t(form.fillStyle));
    r.setPlotAnnotation(form.plotAnnotation);
    return r;
}

PropertyReload reloadCurveProperties(const LogPaths& log, CurveSet& set, bool olderScalesToo) {
    PropertyReload out;
    // When .DBProp exists it is the only source, and the older files are not read.
    if (fs::path f = log.file(".DBProp"); fileExists(f)) {
        out.hasProperties = true;
        out.readWhole = readWholeProperties(f, set.properties, out.problem);
        if (!out.readWhole) writeErrorLog("DataCurveAttributes.Form_Load", 0, out.problem);
        return out;
    }
    try {
        if (fs::path c = log.file(".Curves"); fileExists(c)) {
            // .CustomColors is read only when .Curves exists. The older scales are read only when
            // olderScalesToo is set.
            convertOlderCurves(readAll(c), set.logList, set.properties);
            if (fs::path cc = log.file(".CustomColors"); fileExists(cc))
                convertOlderColours(readAll(cc), set.properties);
        }
        if (olderScalesToo)
            if (fs::path s = log.file(".scales"); fileExists(s))
                convertOlderScales(readAll(s), set.logList, set.properties);
    } catch (const IoError& e) {
        out.readWhole = false;
        out.problem = e.what();
        writeErrorLog("DataCurveAttributes.Form_Load", 0, out.problem);
    }
    return out;
}

AttributeStore storeCurveAttributes(WellModel& m, int position, const AttributeForm& form, bool readWhole) {
    AttributeStore out;
    // Log list entries are indexed by position directly, from 1 to kLogListSize. Any other
    // position stores nothing.
    if (position < 1 || position > kLogListSize) return out;
    const int ci = m.curves.logList.entries[std::size_t(position)].catalogueIndex;
    CurvePropertyRecord& rec = m.curves.property(ci);
    const CurvePropertyRecord old = rec;
    const CurvePropertyRecord next = storedCurveAttributes(old, form);

    // The limit applies only when this store turns display on. A curve that is already displayed
    // can be stored freely.
    if (next.displayed() && !old.displayed() && displayedCurveCount(m.curves) >= kMaxDisplayedCurves) {
        out.message = kTooManyDisplayed;
        return out;
    }
    // A log that has .DBProp is never saved over after a partial read. A log without .DBProp is
    // not affected by this check.
    if (!readWhole && fileExists(m.file(".DBProp"))) {
        out.message = kPropertiesNotSaved;
        return out;
    }

    // The track grids follow the new scale type but the displayed flags from
    // before this store (a curve switched on changes the grid at the next store).
    {
        // The record is set for a moment to its old values with the new track and scale, so that
        // trackIsLogarithmic sees the new scale types but the displayed flags from before this
        // store.
        CurvePropertyRecord gridView = old;
        gridView.setTrack(next.storedTrack());
        gridView.setLinear(next.linear());
        rec = gridView;
        out.leftLogarithmic = m.curves.trackIsLogarithmic(1);
        out.rightLogarithmic = m.curves.trackIsLogarithmic(2);
    }

    rec = next;
    try {
        // With neither file present nothing is written: stored is set true and written stays
        // false.
        if (fileExists(m.file(".DBProp"))) {
            writeCurveProperties(m.paths, m.curves.properties);
            out.written = true;
        } else if (fileExists(m.file(".Curves"))) {
            saveCurveSet(m.paths, m.curves);
            out.written = true;
        }
    } catch (const IoError& e) {
        // The record is put back so that memory matches the files that failed to be written.
        rec = old;
        writeErrorLog("DataCurveAttributes.StoreCurve", 0, e.what());
        out.message = std::string("The curve properties could not be written: ") + e.what();
        return out;
    }
    out.stored = true;
    return out;
}

} // namespace vt::curves
