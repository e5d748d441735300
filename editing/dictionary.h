#pragma once
// The dictionary of description words: 4096 rows of abbreviation, long form
// and origin, sorted by abbreviation, loaded from vt.dic at start-up and
// written back at shutdown. Plain C++; the editor window builds on it.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vt {

struct DictionaryRow {
    std::string abrev;    // the sort key
    std::string longHand; // the long form
    std::string origin;   // "0" for a word the user added; anything else was shipped

    bool operator==(const DictionaryRow&) const = default;
};

class Dictionary {
public:
    static constexpr int kRows = 4096;
    // Every row not in use holds it as its abbreviation, so it sorts after every word.
    static const std::string& sentinel();      // seven characters of code 255
    static const std::string& deletedMarker(); // ten characters of code 127

    enum class ReadResult {
        Read,      // the whole file was read (possibly no row)
        Missing,   // no vt.dic: the table stays empty
        Failed,    // the file could not be read: the table stays empty
        Truncated, // more rows than the table holds: rows 1..4096 were taken
    };

    Dictionary();

    // Fills every row with the sentinel and sets the count to 0.
    void clear();
    // Start-up: clear, read the file into rows 1, 2, ... (three values a row),
    // sort when at least one row was read, and remember what was read so that
    // shutdown can tell whether the table changed.
    ReadResult load(const std::filesystem::path& file);
    ReadResult lastRead() const { return lastRead_; }

    // Shell sort on the abbreviation over rows 1..N, N the power of two that
    // covers the count (binary character order: capitals before small letters).
    void Sort();

    int count() const { return count_; }
    void setCount(int n);
    // Rows are numbered from 1 to kRows.
    DictionaryRow& row(int i) { return rows_.at(std::size_t(i - 1)); }
    const DictionaryRow& row(int i) const { return rows_.at(std::size_t(i - 1)); }

    // Rows 1..count differ from what load() left (or the table was empty before).
    bool changed() const;

    // The text of vt.dic for rows 1..count: each row's three values in double
    // quotes, separated by commas, CR LF ended.
    std::string fileText() const;
    // Replaces the file whole (temporary file and rename). Throws IoError.
    void write(const std::filesystem::path& file) const;

    enum class SaveResult { Unchanged, Written, KeptUnreadFile, Failed };
    // Shutdown: rewrites the file only when the table changed and the file was
    // read whole at start-up (or did not exist), so a failed or partial read
    // can never wipe the user's dictionary. Failures are logged, not thrown.
    SaveResult saveAtShutdown(const std::filesystem::path& file) const;

    // One line of vt.dic split into its values (quoted values may hold commas;
    // leading blanks are skipped).
    static std::vector<std::string> parseLine(const std::string& line);

private:
    std::vector<DictionaryRow> rows_;
    int count_ = 0;
    ReadResult lastRead_ = ReadResult::Missing;
    std::vector<DictionaryRow> loaded_; // rows 1..count as load() left them
};

} // namespace vt
