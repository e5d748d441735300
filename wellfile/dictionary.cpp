/*
 * Keeps a fixed table of 4096 word rows (abbreviation, long form, origin) whose first count rows
 * are in use and the rest hold the sentinel. load fills it from a comma-separated text file, sorts
 * it and keeps a copy; saveAtShutdown compares against that copy and rewrites the file only after
 * a whole read or none. The editing methods keep user words sorted by abbreviation. convertLine
 * replaces each word of a description with its long form, asking about unknown words through
 * DictionaryQuestions and possibly learning them, and formatReportLine puts the depths before the
 * tidied result.
 */
#include "wellfile/dictionary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "wellfile/atomic_file.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::wellfile {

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
    rows_.assign(kRows, DictionaryRow{sentinel(), {}, {}});
    count_ = 0;
}

void Dictionary::setCount(int n) {
    // Only the boundary moves; rows are left as they are, so rows past a lowered count keep their
    // words.
    if (n < 0 || n > kRows) throw std::out_of_range("dictionary count out of range");
    count_ = n;
}

std::vector<std::string> Dictionary::parseLine(const std::string& line) {
    std::vector<std::string> values;
    std::size_t pos = 0;
    const std::size_t n = line.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // pos <= n lets a line ending in a comma give a final empty value: "x ," gives "x" and "";
    // each branch sets pos past n when no comma follows, ending the loop.
    while (pos <= n) {
        while (pos < n && isBlank(line[pos]))
            ++pos;
        std::string value;
        if (pos < n && line[pos] == '"') {
            // A quoted value ends at the quote that is followed (after blanks) by a
            // comma or the end of the line, so quotes inside a value survive.
            std::size_t close = std::string::npos;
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
                pos = line.find(',', close + 1);
                pos = pos == std::string::npos ? n + 1 : pos + 1;
            }
        } else {
            std::size_t comma = line.find(',', pos);
            std::size_t end = comma == std::string::npos ? n : comma;
            value = line.substr(pos, end - pos);
            // Unquoted values lose trailing blanks; leading blanks were skipped above.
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
    // An error while checking counts as Failed, not Missing, so saveAtShutdown will not overwrite
    // a file that may exist.
    if (!fs::exists(file, ec)) {
        lastRead_ = ec ? ReadResult::Failed : ReadResult::Missing;
        if (ec)
            writeErrorLog("Mainscreen.Form_load", 8,
                          "Cannot look for " + file.string() + ": " + ec.message());
        return lastRead_;
    }
    std::ifstream in;
    // A directory is not opened, so it ends as Failed below.
    if (!fs::is_directory(file, ec)) in.open(file, std::ios::binary);
    std::string text;
    if (in.is_open()) {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    if (!in.is_open() || in.bad()) {
        writeErrorLog("Mainscreen.Form_load", 8, "Cannot read " + file.string());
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
        // CR LF line ends lose their CR; blank lines take no row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // A non-blank line left over a full table marks the read Truncated, which later blocks the
        // rewrite.
        if (count_ == kRows) {
            lastRead_ = ReadResult::Truncated;
            writeErrorLog("Mainscreen.Form_load", 8,
                          file.string() + " holds more than 4096 words; it will not be rewritten");
            break;
        }
        auto values = parseLine(line);
        // Missing values become empty texts; values past the third are dropped.
        values.resize(3);
        rows_[std::size_t(count_)] = DictionaryRow{values[0], values[1], values[2]};
        ++count_;
    }
    if (count_ > 0) sort();
    // The sorted rows are the copy changed() compares against.
    loaded_.assign(rows_.begin(), rows_.begin() + count_);
    return lastRead_;
}

void Dictionary::sort() {
    if (count_ <= 0) return;
    // The smallest power of two that covers every word: rounding the logarithm
    // up by 0.999 would leave out the last word of a count such as 2049.
    int N = 1;
    // Example: count 5 gives N 8 and gaps 4, 2, 1.
    while (N < count_)
        N *= 2;
    // Gaps are halved and rounded half to even; N is a power of two, so 1 halves to 0.
    auto halve = [](int g) { return int(std::nearbyint(double(g) / 2.0)); };
    for (int gap = halve(N); gap > 0; gap = halve(gap)) {
        // Rows up to N are sorted, sentinel rows past count included, which stay behind since the
        // sentinel sorts last; row(d + gap) is at most row(N), within the table.
        for (int i = gap; i <= N - 1; ++i) {
            for (int d = i - gap + 1; d >= 1; d -= gap) {
                // Walks back by gap while the pair is out of order; equal abbreviations still
                // swap.
                if (row(d).abrev < row(d + gap).abrev) break;
                std::swap(row(d), row(d + gap));
            }
        }
    }
}

bool Dictionary::changed() const {
    if (std::size_t(count_) != loaded_.size()) return true;
    for (int i = 0; i < count_; ++i)
        if (!(rows_[std::size_t(i)] == loaded_[std::size_t(i)])) return true;
    return false;
}

std::string Dictionary::fileText() const {
    auto clean = [](std::string s) {
        // A line break inside a value would split its row in two, and a double
        // quote followed by a comma would end the value early on reading.
        for (char& c : s)
            if (c == '\r' || c == '\n') c = ' ';
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '"') continue;
            std::size_t after = i + 1;
            while (after < s.size() && (s[after] == ' ' || s[after] == '\t'))
                ++after;
            // Example: the value a" ,b is written as a' ,b so it reads back as one value.
            if (after < s.size() && s[after] == ',') s[i] = '\'';
        }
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
    // Missing is let through: a table built from nothing may create the file.
    if (lastRead_ == ReadResult::Failed || lastRead_ == ReadResult::Truncated) {
        writeErrorLog("MainScreen.Form_unload", 6,
                      file.string() +
                          " was not read whole at start-up; the dictionary changes were not saved");
        return SaveResult::KeptUnreadFile;
    }
    try {
        write(file);
    } catch (const std::exception& e) {
        writeErrorLog("MainScreen.Form_unload", 6, e.what());
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}

// A linear search, so it also finds words learned by convertLine, which are not sorted in.
int Dictionary::find(std::string_view abrev) const {
    for (int i = 1; i <= count_; ++i)
        if (row(i).abrev == abrev) return i;
    return 0;
}

Dictionary::AddResult Dictionary::addWord(const std::string& abrev, const std::string& longHand,
                                          DictionaryQuestions& ask) {
    const std::string a = trimBlanks(abrev), l = trimBlanks(longHand);
    if (a.empty() || l.empty()) return AddResult::Blank;
    if (find(a)) {
        ask.message("Sorry, I already know:" + a);
        return AddResult::Known;
    }
    // Additions stop at 4095 words, though a file may load 4096.
    if (count_ + 1 >= kRows) {
        ask.message("Dictionary is full");
        return AddResult::Full;
    }
    ++count_;
    // The new word goes into the first free row and the sort moves it into place.
    row(count_) = DictionaryRow{a, l, "0"};
    sort();
    return AddResult::Added;
}

bool Dictionary::editWord(int i, const std::string& abrev, const std::string& longHand,
                          DictionaryQuestions& ask) {
    if (i < 1 || i > count_) return false;
    // Only origin "0" words change; after the sort the word may sit at another row number.
    if (row(i).origin != "0") {
        ask.message("System default word, cannot edit this word.");
        return false;
    }
    const std::string a = trimBlanks(abrev), l = trimBlanks(longHand);
    if (a.empty() || l.empty()) return false;
    row(i).abrev = a;
    row(i).longHand = l;
    sort();
    return true;
}

bool Dictionary::deleteWord(int i, DictionaryQuestions& ask) {
    if (i < 1 || i > count_) return false;
    if (row(i).origin != "0") {
        ask.message("System default, cannot delete this word.");
        return false;
    }
    // Erasing and appending a sentinel keeps kRows rows and the order of what remains.
    rows_.erase(rows_.begin() + (i - 1));
    rows_.push_back(DictionaryRow{sentinel(), {}, {}});
    --count_;
    return true;
}

std::vector<int> Dictionary::search(std::string_view text) const {
    std::vector<int> out;
    // Both sides are upper-cased; an empty text matches every word in use.
    const std::string t = toUpperAscii(text);
    for (int i = 1; i <= count_; ++i)
        if (toUpperAscii(row(i).longHand).find(t) != std::string::npos) out.push_back(i);
    return out;
}

std::string Dictionary::searchListItem(const DictionaryRow& r) {
    std::string item = r.longHand;
    // A long form of 35 characters or more still keeps a blank before the abbreviation.
    item.append(item.size() < 35 ? 35 - item.size() : 1, ' ');
    return item + trimBlanks(r.abrev);
}

std::string Dictionary::convertLine(const std::string& description, const std::string& context,
                                    DictionaryQuestions& ask) {
    // Each of these characters ends a word and is copied to the output, line breaks as blanks,
    // after the word before it is converted.
    static constexpr std::string_view separators = "\n\r ,:;-.\\";
    abort_ = false; // a cancel of an earlier line does not stop this one
    std::string out, word;
    auto finish = [&]() -> bool {
        const std::string w = trimBlanks(word);
        word.clear();
        if (w.empty()) return true;
        // Lookup order: a known abbreviation gives its long form, a word with a digit stays as
        // typed, and only the rest reach the user.
        if (int i = find(w)) {
            out += row(i).longHand;
            return true;
        }
        if (w.find_first_of("0123456789") != std::string::npos) {
            out += w;
            return true;
        }
        const std::string answer = ask.askText("Please enter a longhand description for " + w + "\r\nin " +
                                                   context + "\r\n '" + description + "'",
                                               "", w);
        // The answer goes into the output whether or not it is learned; an empty answer from a
        // cancelled input box leaves the word out.
        out += answer;
        const auto yes = ask.askYesNoCancel("Do you want to add this word to the dictionary?");
        abort_ = false;
        // Cancel stops the whole line: finish returns false and convertLine gives an empty text
        // with the abort flag set.
        if (yes == DictionaryQuestions::Answer::Cancel) {
            abort_ = true;
            return false;
        }
        // A blank answer teaches nothing: the editor refuses blank words too.
        if (yes == DictionaryQuestions::Answer::Yes && !trimBlanks(answer).empty()) {
            // The learned row joins the end of the rows in use without a sort.
            if (count_ + 1 < kRows) {
                ++count_;
                row(count_) = DictionaryRow{w, trimBlanks(answer), "0"};
            } else {
                ask.message("Dictionary is full");
            }
        }
        return true;
    };
    for (char c : description) {
        if (separators.find(c) == std::string_view::npos) {
            word += c;
            continue;
        }
        if (!finish()) return {};
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    // The last word has no separator after it, so it is finished here.
    if (!finish()) return {};
    return out;
}

std::string Dictionary::formatReportLine(double top, double bottom, const std::string& description,
                                         DictionaryQuestions& ask) {
    // limit counts the characters other than newline, form feed and NUL; the scan below looks at
    // that many leading characters.
    std::size_t limit = 0;
    for (char c : description)
        if (c != '\n' && c != '\f' && c != '\0') ++limit;
    limit = std::min(limit, description.size());
    std::string text;
    for (std::size_t i = 0; i < limit; ++i) {
        // Skips leading blanks, brackets, digits, dashes and dots and keeps up to 512 characters
        // from the first other one: "[12.5-13] sandst" gives "sandst"; with no such character the
        // text stays empty.
        if (std::string_view(" []-0123456789.").find(description[i]) == std::string_view::npos) {
            text = description.substr(i, 512);
            break;
        }
    }
    // Also the context shown in the question for unknown words.
    const std::string depths = signedHundredths(top) + " -" + signedHundredths(bottom) + "\t";
    const std::string converted = convertLine(text, depths, ask);
    // abort_ is set only by a Cancel in this conversion, since convertLine clears it first.
    if (abort_) return {};
    return depths + tidyLongHand(converted);
}

std::string Dictionary::tidyLongHand(std::string_view converted) {
    const auto first = converted.find_first_not_of(' ');
    converted.remove_prefix(first == std::string_view::npos ? converted.size() : first);
    std::string tidy;
    for (char c : converted) {
        // Example: "  a,b\r\n c" becomes "a, b c": leading blanks go, the comma gains a blank, and
        // the line end and blank merge into one.
        if (c == '\r' || c == '\n' || c == '\f') {
            if (!tidy.empty() && tidy.back() != ' ') tidy += ' ';
        } else if (c == ' ') {
            if (tidy.empty() || tidy.back() != ' ') tidy += ' ';
        } else {
            tidy += c;
            if (c == ',' || c == ':' || c == ';') tidy += ' ';
        }
    }
    return tidy;
}

} // namespace vt::wellfile
