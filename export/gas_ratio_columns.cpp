/*
 * Adds gas ratio columns to a LAS export by reading the C1 to C5 component files alongside the
 * log's curves. The constructor records which of the five files exist and gives their paths to the
 * step walk. The header methods write the column definitions and number them on from the caller's
 * counter. For each row, values() takes the largest sample of each component over the row's
 * samples, computes the ratios and formats them; the LAS 2.0 and LAS 3.0 methods then lay them out
 * in that format's row style.
 */
#include "export/gas_ratio_columns.h"

#include "curves/gas_ratios.h"
#include "export/export_records.h"
#include "export/export_text.h"
#include "wellfile/curve_file.h"
#include "wellfile/numbers.h"

namespace vt::exports {

using namespace exporttext;

namespace {

struct GasColumn {
    const char* mnemonic;
    const char* unit;
    const char* description;
};
constexpr GasColumn kColumns[4] = {
    {"WH", "PCT", "GAS WETNESS RATIO"},
    {"BH", "", "GAS BALANCE RATIO"},
    {"CH", "", "GAS CHARACTER RATIO"},
    {"ZONE", "", "GAS ZONE CODE"},
};

// A ratio that cannot be computed becomes the LAS null value, without the leading blank that
// computed numbers get.
std::string number(const std::optional<double>& v) {
    if (!v) return "-999.25";
    return " " + fixedNumber(*v, 4);
}

} // namespace

GasRatioColumns::GasRatioColumns(const LogPaths& log, std::size_t firstWalkCurve, bool zoneColumn)
    : first_(firstWalkCurve), zone_(zoneColumn) {
    // A missing component still takes a slot, with an empty path, so component i is always walk
    // curve first_ + i.
    for (std::size_t i = 0; i < 5; ++i) {
        present_[i] = curveExists(log, kGasComponentCurves[i]);
        files_.push_back(present_[i] ? log.file(kGasComponentCurves[i]) : std::filesystem::path());
    }
}

std::string GasRatioColumns::las2CurveLines(int& n) const {
    std::string out;
    // LAS 2.0 gets only WH, BH and CH; the ZONE code column is written only by the LAS 3.0
    // methods.
    for (int c = 0; c < 3; ++c) {
        std::string l = std::string(kColumns[c].mnemonic) + "." + kColumns[c].unit;
        for (int z = 0; z < 3; ++z)
            nextZone(l);
        out += l + ":" + signedInteger(++n) + " " + kColumns[c].description + kEol;
    }
    return out;
}

std::string GasRatioColumns::las3DefinitionLines(int& n) const {
    std::string out;
    // With the zone column, c reaches 3: the code legend comment line goes before the ZONE
    // definition, which is typed {I} while the ratios are typed {F}.
    for (int c = 0; c < (zone_ ? 4 : 3); ++c) {
        if (c == 3) {
            // The codes' names, for readers that show the code curve as text.
            std::string codes = "# ZONE codes:";
            for (int z = 0; z < kGasZoneCount; ++z)
                codes += " " + integerText(gasZoneCode(GasZone(z))) + " " +
                         std::string(gasZoneName(GasZone(z))) + (z + 1 < kGasZoneCount ? "," : "");
            out += codes + kEol;
        }
        std::string l = kColumns[c].mnemonic;
        toColumn(l, 15);
        l += std::string(".") + kColumns[c].unit;
        toColumn(l, 57);
        l += padRight(": " + signedInteger(++n) + " " + kColumns[c].description, 30) +
             (c == 3 ? "{I}" : "{F}");
        out += l + kEol;
    }
    return out;
}

void GasRatioColumns::las2Mnemonics(std::string& line) const {
    for (int c = 0; c < 3; ++c) {
        nextZone(line);
        line += kColumns[c].mnemonic;
    }
}

std::vector<std::string> GasRatioColumns::values(const ExportStep& step, int first, int count) const {
    GasComponents g;
    // An absent component is passed as kNullSample rather than read, which leaves computeGasRatios
    // to decide which ratios it can still form.
    for (std::size_t i = 0; i < 5; ++i)
        g.c[i] = present_[i] ? double(step.largest(first_ + i, first, count)) : double(kNullSample);
    const GasRatios r = computeGasRatios(g);
    std::vector<std::string> out = {number(r.wh), number(r.bh), number(r.ch)};
    if (zone_) out.push_back(r.zone ? " " + integerText(gasZoneCode(*r.zone)) : "-999.25");
    return out;
}

void GasRatioColumns::las2Values(std::string& row, const ExportStep& step, int first, int count) const {
    for (const auto& v : values(step, first, count)) {
        nextZone(row);
        row += v;
        row += ' ';
    }
}

void GasRatioColumns::las3Values(std::string& row, const ExportStep& step, int first, int count) const {
    for (const auto& v : values(step, first, count)) {
        row += v;
        // Each LAS 3.0 value is followed by two blanks and a tab as its delimiter.
        row += "  \t";
    }
}

} // namespace vt::exports
