// Every LAS file of the shared examples folder either imports, with each row
// in the log's range written as the file's value rounded to two decimals, or
// is refused with a message that names the reason. The expected values are
// worked out here from the file's text, apart from the importer.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>

#include "import/depth_units.h"
#include "import/text_stream.h"
#include "import_fixture.h"
#include "wellfile/file_names.h"

using namespace vt;
using namespace vt::test;

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The leading number of a value's text and the value rounded to two decimals
// on its decimal digits (halves away from zero).
struct Expected {
    double value = 0;
    float rounded = 0;
};
Expected expectedOf(std::string text, bool exponent) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '"'; });
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsFrom = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    const std::size_t point = i;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));)
            ++i;
    std::size_t end = i;
    bool hasExp = false;
    if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            end = j;
            hasExp = true;
        }
    }
    std::string num = text.substr(0, end);
    if (!num.empty() && num[0] == '+') num.erase(0, 1);
    Expected e;
    if (end == digitsFrom || num == "-" || num == "." || num == "-.") return e;
    std::from_chars(num.data(), num.data() + num.size(), e.value);
    if (hasExp) {
        e.rounded = float(std::round(e.value * 100) / 100);
        return e;
    }
    // Hundredths from the digits themselves.
    const std::string whole = text.substr(digitsFrom, point - digitsFrom);
    std::string frac = point < end ? text.substr(point + 1, end - point - 1) : "";
    frac.resize(3, '0');
    long double h = 0;
    for (char c : whole)
        h = h * 10 + (c - '0');
    h = h * 100 + (frac[0] - '0') * 10 + (frac[1] - '0') + (frac[2] >= '5' ? 1 : 0);
    const double r = double(h) / 100.0;
    e.rounded = float(text[0] == '-' && r != 0 ? -r : r);
    return e;
}

// The words files write for a missing value, any case, a sign before the
// spelled-out ones allowed, digits after the #-forms.
bool isNullWord(std::string w) {
    w.erase(std::remove(w.begin(), w.end(), '"'), w.end());
    if (w == "-") return true;
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
    w = toUpperAscii(w);
    for (std::string_view n : {"(NULL)", "NULL", "NAN", "#N/A", "ERR", "INF", "1.#INF", "1.#IND"}) {
        if (w == n) return true;
        if (n[0] == '1' && w.size() > n.size() && w.compare(0, n.size(), n) == 0 &&
            std::all_of(w.begin() + std::ptrdiff_t(n.size()), w.end(), ::isdigit))
            return true;
    }
    return false;
}

// digits,digits
bool isDecimalComma(std::string_view w) {
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.remove_prefix(1);
    const auto c = w.find(',');
    if (c == std::string_view::npos || c == 0 || c + 1 == w.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (i != c && !std::isdigit(static_cast<unsigned char>(w[i]))) return false;
    return true;
}

// The data rows of a file as text values, split here by the file's rules.
std::vector<std::vector<std::string>> dataRows(const fs::path& file, const las::Header& h) {
    TextStream in(file);
    LineReader lines(in);
    std::string line;
    while (lines.lineNumber() < h.dataLine && lines.next(line)) {
    }
    const bool v3 = h.las30;
    // What a null word reads as: the file's null value, else -999.25.
    const bool numericNull = h.hasNull && std::any_of(h.nullText.begin(), h.nullText.end(), ::isdigit);
    const std::string nullText = numericNull ? h.nullText : "-999.25";
    std::vector<std::string> values;
    const bool wrapNo = h.wrap && !*h.wrap;
    while (lines.next(line)) {
        const auto t = trimmed(line);
        if (!t.empty() && t[0] == '~') break;
        if (t.empty() || t[0] == '#') continue;
        const std::size_t lineStart = values.size();
        if (!v3) {
            // Blank-separated words: a null word is the null value, a decimal
            // comma a point; otherwise each run of number characters is a value.
            std::string word;
            auto endWord = [&] {
                if (word.empty()) return;
                if (isNullWord(word) || word.find_first_not_of('*') == std::string::npos) {
                    values.push_back(nullText);
                } else if (word.find_first_of(":/") != std::string::npos ||
                           std::count_if(word.begin(), word.end(), ::isalpha) == 3) {
                    values.push_back(word); // a date or a time: one value
                } else if (isDecimalComma(word)) {
                    std::replace(word.begin(), word.end(), ',', '.');
                    values.push_back(word);
                } else {
                    std::string cur;
                    for (char c : word) {
                        if (std::string_view("+-.0123456789").find(c) != std::string_view::npos)
                            cur += c;
                        else if (!cur.empty())
                            values.push_back(std::exchange(cur, ""));
                    }
                    if (!cur.empty()) values.push_back(cur);
                }
                word.clear();
            };
            for (char c : line) {
                if (c == ' ' || c == '\t' || c == '\r')
                    endWord();
                else
                    word += c;
            }
            endWord();
        } else if (h.delimiter == ' ') {
            std::string cur;
            for (char c : line) {
                if (c == ' ') {
                    if (!cur.empty()) values.push_back(std::exchange(cur, ""));
                } else {
                    cur += c;
                }
            }
            if (!cur.empty()) values.push_back(cur);
        } else {
            std::string_view rest = t;
            for (;;) {
                auto d = rest.find(h.delimiter);
                values.emplace_back(rest.substr(0, d));
                if (d == std::string_view::npos) break;
                rest.remove_prefix(d + 1);
            }
            if (!t.empty() && t.back() == h.delimiter) values.pop_back();
        }
        // A short line of a one-line-per-row file: its missing last values are null.
        if (wrapNo && values.size() > lineStart)
            while (values.size() - lineStart < h.curves.size())
                values.push_back(nullText);
    }
    if (v3)
        for (auto& v : values) {
            if (isNullWord(v))
                v = nullText;
            else if (h.delimiter != ',' && isDecimalComma(v))
                std::replace(v.begin(), v.end(), ',', '.');
        }
    std::vector<std::vector<std::string>> rows;
    const std::size_t n = h.curves.size();
    for (std::size_t i = 0; n && i + n <= values.size(); i += n)
        rows.emplace_back(values.begin() + std::ptrdiff_t(i), values.begin() + std::ptrdiff_t(i + n));
    return rows;
}

// The factor that brings the file's depths to metres, from the unit of STRT,
// else of the depth column.
double toMetres(const las::Header& h, std::size_t depthColumn) {
    std::string unit(trimmed(h.startUnit));
    if (unit.empty()) unit = std::string(trimmed(h.curves[depthColumn].unit));
    unit = toUpperAscii(unit);
    if (unit == ".1IN") return 0.00254;
    return unit == "F" || unit == "FT" || unit == "FEET" || unit == "FOOT" ? 0.3048 : 1.0;
}

} // namespace

using LasExamples = ImportFixture;

TEST_F(LasExamples, EveryFileImportsOrIsRefusedWithItsReason) {
    // A checkout elsewhere names the folder in VT_LAS_EXAMPLES_DIR.
    const char* given = std::getenv("VT_LAS_EXAMPLES_DIR");
    const fs::path root = given ? fs::path(given) : fs::path(VT_LAS_EXAMPLES);
    if (!fs::is_directory(root)) GTEST_SKIP() << "no examples folder at " << root;
    // A deep metric log, so most of the files' depths fall inside it; files in
    // feet are imported converted, as a user answering Yes would.
    fs::remove_all(tmp / "W");
    openLog("5", "8000");

    std::vector<std::string> targets;
    for (const auto& e : model.curves.logList.curves())
        if (e.extension != ".TVD") targets.push_back(e.extension);

    int imported = 0, checkedValues = 0, checkedNulls = 0;
    std::map<std::string, int> importedByVersion;
    std::map<std::string, int> refused;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !hasLasName(entry.path())) continue;
        const fs::path file = entry.path();
        SCOPED_TRACE(file.string());
        const las::Header h = readLasHeader(file);
        LasPairing pairing;
        pairing.setLogCurves(model.curves.logList);
        pairing.setLasCurves(h);
        // The depth column is the one the window proposes; every other
        // column goes, in order, into the next curve of the log.
        pairing.proposeCommon();
        const int depth = pairing.depthCurve();
        pairing.clear();
        std::vector<std::size_t> columns; // file columns of targets[0], targets[1], ...
        if (depth >= 0) {
            pairing.pair(depth, LasPairing::kDepth);
            for (std::size_t k = 0; k < h.curves.size() && columns.size() < targets.size(); ++k) {
                if (int(k) == depth) continue;
                pairing.pair(int(k), pairing.entryOf(targets[columns.size()]));
                columns.push_back(k);
            }
        }

        std::string problem = h.versionProblem();
        ImportResult r;
        if (problem.empty()) {
            r = importLas(model, file, pairing, nullptr, true);
            problem = r.ok ? "" : r.message;
        }
        if (!problem.empty()) {
            const std::string reason = problem.substr(0, problem.find('\n'));
            const bool known = reason == las::kNoVersion || reason == las::kNoDelimiter ||
                               reason == las::kAlignment || reason == kNoDepthColumn ||
                               reason == kIndexedByTime || reason == kUnknownDepthUnit ||
                               reason == kNothingPaired;
            EXPECT_TRUE(known) << problem;
            if (reason == las::kAlignment) {
                EXPECT_GT(r.failedLine, 0) << "the message names the line";
            }
            if (h.las12) {
                EXPECT_NE(reason, las::kNoVersion) << "1.2 is read";
            }
            ++refused[reason];
            continue;
        }
        ++imported;
        ++importedByVersion[h.las12 ? "1.2" : h.las20 ? "2.0" : "3.0"];
        // Rebuild what each touched sample must hold: the last row at that sample wins.
        const auto rows = dataRows(file, h);
        EXPECT_EQ(std::int64_t(rows.size()), r.rowsRead);
        Expected nullValue;
        const bool hasNull = h.hasNull && std::any_of(h.nullText.begin(), h.nullText.end(), ::isdigit);
        if (hasNull) nullValue = expectedOf(h.nullText, h.las30);
        const double factor = toMetres(h, std::size_t(depth));
        std::map<std::int64_t, std::vector<float>> expected;
        std::int64_t inRange = 0;
        for (const auto& row : rows) {
            const double written = expectedOf(row[std::size_t(depth)], h.las30).value;
            if (hasNull && float(written) == float(nullValue.value)) continue;
            const float d = float(factor == 1 ? written : written * factor);
            if (!(d >= model.start() && d <= model.stop())) continue;
            ++inRange;
            std::vector<float> v;
            for (std::size_t k : columns) {
                const Expected x = expectedOf(row[k], h.las30);
                v.push_back(hasNull && float(x.value) == float(nullValue.value) ? kNullSample : x.rounded);
            }
            expected[sampleIndexOf(d, model.start(), model.step)] = v;
        }
        EXPECT_EQ(inRange, r.rowsWritten);
        for (std::size_t t = 0; t < columns.size(); ++t) {
            const auto samples =
                readSamples(model.file(targets[t]), 0, std::size_t(sampleCount(model.file(targets[t]))));
            for (const auto& [s, v] : expected) {
                ASSERT_EQ(samples[std::size_t(s)], v[t]) << targets[t] << " sample " << s;
                ++checkedValues;
            }
            // Between the first and the last row only the file's values: no old data in between.
            if (expected.empty()) continue;
            for (std::int64_t s = expected.begin()->first; s <= expected.rbegin()->first; ++s) {
                if (expected.count(s)) continue;
                ASSERT_EQ(samples[std::size_t(s)], kNullSample) << targets[t] << " sample " << s;
                ++checkedNulls;
            }
        }
    }
    std::cout << "[ examples ] imported " << imported << " files (";
    for (const auto& [version, n] : importedByVersion)
        std::cout << "LAS " << version << ": " << n << ", ";
    std::cout << checkedValues << " values and " << checkedNulls << " nulls checked)";
    for (const auto& [reason, n] : refused)
        std::cout << "; refused " << n << ": " << reason;
    std::cout << "\n";
    EXPECT_GT(imported, 60);
}
