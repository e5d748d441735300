#include "export/geolog_export.h"

#include <algorithm>
#include <array>
#include <optional>

#include "export/export_records.h"
#include "export/export_text.h"
#include "export/ppdm_export.h"
#include "header/well_location.h"
#include "wellfile/convert_string_to_num.h"
#include "wellfile/cp1252.h"
#include "wellfile/curve_file.h"
#include "wellfile/file_io.h"
#include "wellfile/messages.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt {

using namespace exporttext;

namespace geologtext {

namespace {
std::string clean(std::string_view s, bool keepDoubleQuote) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 12) continue;
        if (c == '\r') out += " \\n ";
        else if (c == '"' && !keepDoubleQuote) out += "'' ";
        else if (c == '\'') out += "''"; // the text is quoted with apostrophes
        else out += ch;
    }
    // The loader files are Windows-1252 like every text file the program writes.
    return utf8ToCp1252(TrimBlanks(out));
}
} // namespace

std::string commentText(std::string_view s) { return clean(s, false); }

std::string descriptionText(std::string_view s) {
    const auto first = s.find_first_not_of("[]0123456789.- ");
    return clean(first == std::string_view::npos ? std::string_view() : s.substr(first), true);
}

std::string rockType(int c) {
    if (c == 1) return "BR";
    if (c == 2) return "CG";
    if (c == 3) return "SS";
    if (c == 4) return "ST";
    if ((c >= 5 && c <= 9) || c == 39 || c == 40) return "SH";
    if (c == 10 || c == 11 || c == 41 || c == 42) return "C";
    if (c == 12) return "B";
    if (c == 13 || c == 14) return "CH";
    if (c == 15 || c == 16) return "M";
    if (c == 17 || c == 18) return "LS";
    if (c == 19 || c == 20) return "DOL";
    if (c == 21) return "SD";
    if (c == 22 || c == 23) return "ANHY";
    if (c == 24) return "GYP";
    if (c == 25) return "HAL";
    if (c == 26 || c == 27) return "CO";
    if (c == 28 || c == 29) return "X";
    if (c == 30 || c == 31) return "VR";
    if (c >= 32 && c <= 36) return " ";
    return "";
}

} // namespace geologtext

namespace {

constexpr const char* kEol = "\r\n";
constexpr std::int64_t kBlockSteps = 4096;
constexpr int kSymbolCodes = 200;

std::string d2(double v) { return fixed2(v, false); }

std::string letter(int c, std::string_view letters) {
    return c >= 1 && c <= int(letters.size()) ? std::string(1, letters[std::size_t(c - 1)]) : "";
}

std::string porosityDigit(int bits, bool low) {
    const double v = double(bits) / (low ? 2.0 : 1.0);
    if (v >= 16 && v <= 31) return "8";
    if (v >= 8 && v <= 15) return "7";
    if (v >= 4 && v <= 7) return "4";
    if (v >= 2 && v <= 3) return "2";
    if (v == 1) return "1";
    return "";
}

std::string grainSizeCode(int b) {
    if (b >= 32 && b < 64) return "C";
    if (b >= 16 && b < 32) return "9";
    if (b >= 8 && b <= 15) return "8";
    if (b >= 4 && b <= 7) return "6";
    if (b >= 2 && b <= 3) return "4";
    if (b == 1) return "2";
    return "";
}

struct OpenInterval {
    double top = 0, bottom = 0, percent = 0;
};

std::string quotedOrEmpty(const std::string& v) { return v.empty() ? " '' " : "'" + v + "'  "; }

void exportLog(const WellModel& m, const std::string& uwi, const std::string& U, bool low, const fs::path& target) {
    const double start = m.header.startDepth();
    const double stop = m.header.stopDepth();
    const double step = m.step;
    if (!(step > 0)) throw IoError("The depth step of the log cannot be determined");
    const std::int64_t steps = exportStepCount(m.paths, start, stop, step);

    std::string access = "*CONSTANTS\r\nSET = LITH_ACCESSORY\r\n*NAMES\r\nDEPTH_FROM        " + U +
                         " Real\r\nDEPTH_TO          " + U +
                         " Real\r\nACCESSORY         text   Alpha*12\r\nACCESSORY_PERCENT DECMAL Real\r\n*DATA\r\n";
    std::string lith = "*CONSTANTS\r\nSET = LITH\r\n*NAMES\r\nDEPTH_FROM      " + U + "  Real\r\nDEPTH_TO        " + U +
                       "  Real\r\nROCK_TYPE       Text    ALPHA*12\r\nGRAIN_SIZE      DECMAL  Real\r\n"
                       "ROUNDNESS       Text    Alpha*5\r\nSORTING         Text    Alpha*5\r\n"
                       "OILSTAIN        Text    Alpha*5\r\nPOROS_GRADE     DECMAL  Real\r\n"
                       "POROS_TYPE      Text    Alpha*12\r\n*DATA\r\n";
    std::string eng = "*CONSTANTS\r\nSET = DRILL_COMMENTS\r\n*NAMES\r\nDEPTH             " + U +
                      " Real\r\nDRILL_TEXT        text   Alpha*100\r\n*DATA\r\n";
    std::string xtra = "*CONSTANTS\r\nSET = EXTRA_COMMENTS\r\n*NAMES\r\nDEPTH           " + U +
                       " Real\r\nEXTRA_COMMENTS  text   Alpha*300\r\n*DATA\r\n";
    std::string litho = "*CONSTANTS\r\nSET = LITH_COMMENTS\r\n*NAMES\r\nDEPTH_FROM          " + U +
                        " Real\r\nDEPTH_TO            " + U + " Real\r\nLITH_COMMENTS       text   Alpha*600\r\n*DATA\r\n";
    auto curveSet = [&](const char* ext, const char* set, const char* nameLine) -> std::string {
        const fs::path file = m.paths.file(ext);
        if (!fileExists(file)) return {};
        std::string s = std::string("*CONSTANTS\r\nSET = ") + set + "\r\n*NAMES\r\nDEPTH                " + U +
                        "   Real\r\n" + nameLine + "\r\n*DATA\r\n";
        for (std::int64_t k0 = 0; k0 < steps; k0 += kBlockSteps) {
            const std::int64_t n = std::min(kBlockSteps, steps - k0);
            const auto v = readSamples(file, k0 * 10, std::size_t(n) * 10);
            for (std::int64_t i = 0; i < n; ++i) {
                float best = kNullSample;
                for (int j = 0; j < 10; ++j)
                    best = std::max(best, v[std::size_t(i * 10 + j)]);
                s += d2(start + double(k0 + i) * step) + "  " + fixed2(double(best), false) + kEol;
            }
        }
        return s;
    };
    const std::string gas = curveSet(".GAS", "MUD_LOG", "GAS                  Units    Real");
    const std::string rop = curveSet(".ROP", "LITH_ROP", "ROP                  Min      Real");

    std::array<double, kSymbolCodes + 1> running{};
    std::array<std::optional<OpenInterval>, kSymbolCodes + 1> open{};
    auto closeInterval = [&](int c, double bottomLimit) {
        const OpenInterval& iv = *open[std::size_t(c)];
        const std::string entry = ppdm::componentEntry(c);
        access += d2(iv.top) + " " + d2(std::min(iv.bottom, bottomLimit)) + "  '" + entry.substr(0, entry.size() - 1) +
                  "'  " + fixed2(iv.percent, false) + kEol;
        open[std::size_t(c)].reset();
    };

    ExportRecords records(m.paths);
    const fs::path lithoFile = m.paths.file(".ltxt");
    for (std::int64_t k0 = 0; k0 < steps; k0 += kBlockSteps) {
        const std::int64_t n = std::min(kBlockSteps, steps - k0);
        const auto recs = records.read(k0, std::size_t(n));
        for (std::int64_t i = 0; i < n; ++i) {
            const DepthRecord& r = recs[std::size_t(i)];
            const double d = start + double(k0 + i) * step;
            int h = 0;
            for (Half half : {Half::Upper, Half::Lower}) {
                const double top = d + double(h) * step / 2;
                const double base = top + step / 2;
                int sum = 0;
                for (int s = 1; s <= 3; ++s)
                    sum += r.symbol(half, s);
                if (sum != 0) {
                    running.fill(0);
                    for (int s = 1; s <= 3; ++s) {
                        const int c = r.symbol(half, s);
                        const std::string entry = ppdm::componentEntry(c);
                        if (c >= 1 && c <= kSymbolCodes && !TrimBlanks(entry).empty())
                            running[std::size_t(c)] += 12.5 * double(entry.back() - '0');
                    }
                }
                for (int c = 1; c <= kSymbolCodes; ++c) {
                    auto& iv = open[std::size_t(c)];
                    if (running[std::size_t(c)] > 0) {
                        if (!iv) iv = OpenInterval{top, base, 0};
                        iv->bottom = base;
                        iv->percent = running[std::size_t(c)];
                    } else if (iv) {
                        closeInterval(c, iv->bottom);
                    }
                }

                std::string line = d2(top) + "  " + d2(base) + "  '" + geologtext::rockType(r.lithology(half)) + "'  ";
                const std::string gs = grainSizeCode(r.grainSize(half));
                line += gs.empty() ? std::string("-  ") : gs + "  ";
                line += quotedOrEmpty(letter(r.rounding(), "1234"));
                line += quotedOrEmpty(letter(r.sorting(), "WMP"));
                line += quotedOrEmpty(letter(r.oilStain(), "DQMG"));
                const std::string po = porosityDigit(r.porosity(half), low);
                line += po.empty() ? std::string(" - ") : po + "  ";
                line += quotedOrEmpty(letter(r.porosityType(), "XLVPMRFEH"));
                lith += line + kEol;
                ++h;
            }
            const std::string depth = d2(d);
            for (int e = 1; e <= 4; ++e)
                if (r.engText(e) > 0)
                    eng += depth + "  '" + geologtext::commentText(records.engText(r, e)) + "' " + kEol;
            if (r.extraText() > 0)
                xtra += depth + "  '" + geologtext::commentText(records.extraText(r)) + "' " + kEol;
            if (r.lithoText() > 0) {
                const TextRecord t = readTextRecord(lithoFile, TextKind::Lithology, r.lithoText());
                litho += d2(t.intervalTop()) + "  " + d2(t.intervalBottom()) + "  '" +
                         geologtext::descriptionText(records.lithoText(r)) + "'  " + kEol;
            }
        }
    }
    // Intervals still open after the last step end at the stop depth.
    for (int c = 1; c <= kSymbolCodes; ++c)
        if (open[std::size_t(c)]) closeInterval(c, stop);

    OutputFile out(target);
    out << "*HEADER GEOLOG LOG GEOLOG DUMP FILE" << kEol << "*CONSTANTS" << kEol;
    out << "HOLE = " << utf8ToCp1252(CleanText(WellLocationText(m.header))) << kEol;
    out << "PROJECT = OPERATIONS" << kEol;
    out << "UWI =" << utf8ToCp1252(uwi) << kEol;
    out << access << gas << lith << rop << eng << litho << xtra;
    out.commit();
}

} // namespace

std::vector<fs::path> clsExportGeologASCII::ExportWell(const fs::path& wellfile) {
    const fs::path dir = wellfile.parent_path();
    std::vector<fs::path> written;
    if (!fileExists(LogPaths::forDirectory(dir, LogKind::Well).resolved().header)) return written;
    RecordingSink quiet;
    for (int n = 0; n <= 15; ++n) {
        const LogKind kind = n == 0 ? LogKind::Well : LogKind::Core;
        if (n > 0 && !fileExists(LogPaths::forDirectory(dir, kind, n).resolved().header)) continue;
        WellModel m;
        if (!OpenWellfile(m, OpenRequest{dir, kind, n == 0 ? 1 : n}, quiet))
            throw IoError("Cannot open " + std::string(n == 0 ? "the well log" : "core log " + std::to_string(n)));
        // Every file carries the well's identifier, the core logs' too.
        const std::string uwi = CleanText(n == 0 ? m.header.text(hdr::Uwi) : UWI);
        const fs::path target = Drive / (m.paths.depthRecord.filename().string() + ".GASC");
        exportLog(m, uwi, units, lowPorosity_, target);
        written.push_back(target);
    }
    return written;
}

} // namespace vt
