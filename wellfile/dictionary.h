#pragma once
// The dictionary of description words: 4096 rows of abbreviation, long form
// and origin, sorted by abbreviation, loaded from vt.dic at start-up and
// written back at shutdown. Plain C++; the editor window builds on it.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/messages.h"

namespace vt::wellfile {

// What the dictionary asks the user: the editor and convertLine speak through
// it, so the window shows input and message boxes and tests answer from a
// script. Messages and questions are those of every other part of the
// program; the input box of a word is the dictionary's own.
class DictionaryQuestions : public MessageSink {
public:
    using Answer = vt::Answer;
    // An input box: the typed text, or an empty text when it was cancelled.
    virtual std::string askText(std::string_view prompt, std::string_view title,
                                std::string_view proposal) = 0;
    Answer askYesNoCancel(std::string_view question) override = 0;
    // The dictionary asks only three-way questions.
    bool askYesNo(std::string_view question) override { return askYesNoCancel(question) == Answer::Yes; }
};

// Answers without asking anyone: an unknown word stays as it was written and
// is not learned (the client litho file converts with it).
class KnownWordsOnly final : public DictionaryQuestions {
public:
    void message(std::string_view) override {}
    std::string askText(std::string_view, std::string_view, std::string_view proposal) override {
        return std::string(proposal);
    }
    Answer askYesNoCancel(std::string_view) override { return Answer::No; }
};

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
    void sort();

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

    // -- Words ------------------------------------------------------------
    // The row in use whose abbreviation is exactly `abrev`, or 0.
    int find(std::string_view abrev) const;
    enum class AddResult { Added, Blank, Known, Full };
    // Adds a user word (origin "0") after trimming both texts, tells the user
    // when it is known already or the table is full, and sorts.
    AddResult addWord(const std::string& abrev, const std::string& longHand, DictionaryQuestions& ask);
    // Replaces a user word (trimmed, both non-blank); shipped words are refused.
    bool editWord(int row, const std::string& abrev, const std::string& longHand, DictionaryQuestions& ask);
    // Removes a user word: the rows behind it move up, so the table stays in
    // order whatever bytes the words hold.
    bool deleteWord(int row, DictionaryQuestions& ask);
    // Rows whose long form contains `text`, without regard to case.
    std::vector<int> search(std::string_view text) const;
    // One line of the search list: the long form padded to 35 characters,
    // then the trimmed abbreviation.
    static std::string searchListItem(const DictionaryRow& row);

    // The description in long hand. Unknown words without a digit are asked
    // for, and may be learned; Cancel sets the abort flag and gives "".
    std::string convertLine(const std::string& description, const std::string& context,
                            DictionaryQuestions& ask);
    // A sample report line: the depths, a tab and the tidied long-hand text;
    // "" when the user cancelled a question.
    std::string formatReportLine(double top, double bottom, const std::string& description,
                                 DictionaryQuestions& ask);
    // Converted long hand as report lines show it: no leading blanks, a line
    // end or a run of blanks as one blank, a blank after each , : and ;.
    static std::string tidyLongHand(std::string_view converted);
    // The program-wide abort flag the sample expansion stops on.
    bool aborted() const { return abort_; }
    void setAborted(bool a) { abort_ = a; }

    // One line of vt.dic split into its values (quoted values may hold commas;
    // leading blanks are skipped).
    static std::vector<std::string> parseLine(const std::string& line);

private:
    std::vector<DictionaryRow> rows_;
    int count_ = 0;
    bool abort_ = false;
    ReadResult lastRead_ = ReadResult::Missing;
    std::vector<DictionaryRow> loaded_; // rows 1..count as load() left them
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
