/*
 * Holds the description-word dictionary as a fixed table of kRows rows, with unused rows holding
 * the sentinel abbreviation. load() clears the table, reads the file line by line through
 * parseLine and sorts it. It then keeps a copy of what it read in loaded_. changed() compares the
 * table with that copy. saveAtShutdown() writes fileText() back only when the table changed and
 * lastRead_ says the read was whole or the file was missing. Rows are addressed from 1 through
 * row().
 */
#include "editing/dictionary.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"

namespace vt {

namespace fs = std::filesystem;

const std::string& Dictionary::sentinel() {
    static const std::string s(7, char(255));
    return s;
}

const std::string& Dictionary::deletedMarker() {
    static const std::string s(10, char(127));
    return s;
}

Dictionary::Dictionary() {
    clear();
}

void Dictionary::clear() {
    // The table always holds exactly kRows rows, which row() and Sort rely on.
    rows_.assign(kRows, DictionaryRow{sentinel(), {}, {}});
    count_ = 0;
}

void Dictionary::setCount(int n) {
    if (n < 0 || n > kRows) throw std::out_of_range("dictionary count out of range");
    count_ = n;
}

std::vector<std::string> Dictionary::parseLine(const std::string& line) {
    std::vector<std::string> values;
    std::size_t pos = 0;
    const std::size_t n = line.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // The `pos <= n` test gives one more pass after a trailing comma, so "a,b," yields three
    // values with the last one empty; an empty line yields one empty value.
    while (pos <= n) {
        while (pos < n && isBlank(line[pos]))
            ++pos;
        std::string value;
        if (pos < n && line[pos] == '"') {
            // A quoted value ends at the quote that is followed (after blanks) by a
            // comma or the end of the line, so quotes inside a value survive.
            std::size_t close = std::string::npos;
            // For `"say "hi" now", x`, the quote before hi is followed by h and the one after hi
            // by blanks and n, so both are skipped. The quote after now is followed by a comma, so
            // it closes the value `say "hi" now`.
            for (std::size_t q = line.find('"', pos + 1); q != std::string::npos; q = line.find('"', q + 1)) {
                std::size_t after = q + 1;
                while (after < n && isBlank(line[after]))
                    ++after;
                if (after >= n || line[after] == ',') {
                    close = q;
                    break;
                }
            }
            if (close == std::string::npos) { // unterminated: the rest of the line
                value = line.substr(pos + 1);
                pos = n + 1;
            } else {
                value = line.substr(pos + 1, close - pos - 1);
                // Anything between the closing quote and the next comma is dropped.
                pos = line.find(',', close + 1);
                pos = pos == std::string::npos ? n + 1 : pos + 1;
            }
        } else {
            std::size_t comma = line.find(',', pos);
            std::size_t end = comma == std::string::npos ? n : comma;
            value = line.substr(pos, end - pos);
            while (!value.empty() && isBlank(value.back()))
                value.pop_back();
            pos = comma == std::string::npos ? n + 1 : comma + 1;
        }
        values.push_back(std::move(value));
    }
    return values;
}

Dictionary::ReadResult Dictionary::load(const fs::path& file) {
    clear();
    loaded_.clear();
    std::error_code ec;
    // An error from exists() means the location could not be checked, which is Failed and logged;
    // without an error the file is only Missing and nothing is logged.
    if (!fs::exists(file, ec)) {
        lastRead_ = ec ? ReadResult::Failed : ReadResult::Missing;
        if (ec)
            WriteErrorLog("Mainscreen.Form_load", 8,
                          "Cannot look for " + file.string() + ": " + ec.message());
        return lastRead_;
    }
    std::ifstream in;
    // A directory is never opened, so it falls into the Failed branch below.
    if (!fs::is_directory(file, ec)) in.open(file, std::ios::binary);
    std::string text;
    if (in.is_open()) {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    if (!in.is_open() || in.bad()) {
        WriteErrorLog("Mainscreen.Form_load", 8, "Cannot read " + file.string());
        lastRead_ = ReadResult::Failed;
        return lastRead_;
    }

    lastRead_ = ReadResult::Read;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // The check comes before a row is stored, so a file of exactly kRows non-blank lines is
        // Read; only one more non-blank line makes it Truncated.
        if (count_ == kRows) {
            lastRead_ = ReadResult::Truncated;
            WriteErrorLog("Mainscreen.Form_load", 8,
                          file.string() + " holds more than 4096 words; it will not be rewritten");
            break;
        }
        auto values = parseLine(line);
        // resize pads missing values with empty strings and drops a fourth or later value.
        values.resize(3);
        rows_[std::size_t(count_)] = DictionaryRow{values[0], values[1], values[2]};
        ++count_;
    }
    if (count_ > 0) Sort();
    // The snapshot is taken after sorting, so changed() compares sorted rows with sorted rows.
    loaded_.assign(rows_.begin(), rows_.begin() + count_);
    return lastRead_;
}

void Dictionary::Sort() {
    if (count_ <= 0) return;
    // N is the count rounded up to a power of two: for 5 the log2 is about 2.32, plus 0.999 floors
    // to 3, giving 8; for 4 it is 2.999, which floors to 2, giving 4. The rows between count and N
    // hold the sentinel.
    const int N = 1 << int(std::floor(std::log2(double(count_)) + 0.999));
    // Gaps are halved and rounded half to even; N is a power of two, so 1 halves to 0.
    auto halve = [](int g) { return int(std::nearbyint(double(g) / 2.0)); };
    // For N = 8 the gaps are 4, 2 and 1, and then 1 halves to 0 (0.5 rounds to even).
    for (int gap = halve(N); gap > 0; gap = halve(gap)) {
        for (int i = gap; i <= N - 1; ++i) {
            // This insertion over rows a gap apart stops at the first pair in strict order; equal
            // abbreviations are still swapped.
            for (int d = i - gap + 1; d >= 1; d -= gap) {
                if (row(d).abrev < row(d + gap).abrev) break;
                std::swap(row(d), row(d + gap));
            }
        }
    }
}

bool Dictionary::changed() const {
    // A change of count alone marks the table changed.
    if (std::size_t(count_) != loaded_.size()) return true;
    for (int i = 0; i < count_; ++i)
        if (!(rows_[std::size_t(i)] == loaded_[std::size_t(i)])) return true;
    return false;
}

std::string Dictionary::fileText() const {
    auto clean = [](std::string s) {
        // A line break inside a value would split its row in two.
        for (char& c : s)
            if (c == '\r' || c == '\n') c = ' ';
        return s;
    };
    std::string out;
    for (int i = 1; i <= count_; ++i) {
        const auto& r = row(i);
        out += '"' + clean(r.abrev) + "\",\"" + clean(r.longHand) + "\",\"" + clean(r.origin) + "\"\r\n";
    }
    return out;
}

void Dictionary::write(const fs::path& file) const {
    writeWholeFile(file, fileText());
}

Dictionary::SaveResult Dictionary::saveAtShutdown(const fs::path& file) const {
    if (!changed()) return SaveResult::Unchanged;
    // Missing is not blocked, so words added when no file existed are written out.
    if (lastRead_ == ReadResult::Failed || lastRead_ == ReadResult::Truncated) {
        WriteErrorLog("MainScreen.Form_unload", 6,
                      file.string() +
                          " was not read whole at start-up; the dictionary changes were not saved");
        return SaveResult::KeptUnreadFile;
    }
    try {
        write(file);
    } catch (const std::exception& e) {
        WriteErrorLog("MainScreen.Form_unload", 6, e.what());
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}

} // namespace vt
