// The dictionary table and vt.dic: reading, the sort, writing, and the rule
// that a dictionary file which was not read whole is never rewritten.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/test_files.h"
#include "wellfile/dictionary.h"
#include "wellfile/program_folder.h"

using namespace vt;
namespace fs = std::filesystem;
using vt::test::fileText;
using vt::test::TempDir;
using vt::test::writeText;

namespace {

// Rows are numbered from 1, so the list is rows 1 to count() in table order; it holds no sentinel
// or deleted rows past the count.
std::vector<std::string> abbreviations(const Dictionary& d) {
    std::vector<std::string> out;
    for (int i = 1; i <= d.count(); ++i)
        out.push_back(d.row(i).abrev);
    return out;
}

// The count is raised first so that row(count()) names the new last row. The word stays unsorted
// until sort() is called, and its origin defaults to "0".
void add(Dictionary& d, const std::string& abrev, const std::string& longHand,
         const std::string& origin = "0") {
    d.setCount(d.count() + 1);
    d.row(d.count()) = DictionaryRow{abrev, longHand, origin};
}

} // namespace

// Each line of vt.dic: what the reader makes of it. Catches quoted commas,
// skipped blanks and quotes inside a value being lost.
TEST(DictionaryFile, ParsesLines) {
    struct Case {
        std::string line;
        std::vector<std::string> values;
    };
    // A quoted value keeps its commas, and a quote that is not followed by a comma or the line's
    // end stays in the value. Unquoted values are trimmed, and an unterminated quote takes the
    // rest of the line as one value.
    const Case cases[] = {
        {R"("Sh","Shale","1")", {"Sh", "Shale", "1"}},
        {R"(  "a,b" , "c",  "0")", {"a,b", "c", "0"}},
        {"ss, sandstone ,0", {"ss", "sandstone", "0"}},
        {R"("5" pipe","five inch "pipe"","0")", {R"(5" pipe)", R"(five inch "pipe")", "0"}},
        {R"("","","")", {"", "", ""}},
        {R"("unterminated,x)", {"unterminated,x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dictionary::parseLine(c.line), c.values) << c.line;
}

TEST(DictionaryFile, StartsWithSentinelsAndReadsSorted) {
    TempDir tmp;
    Dictionary d;
    EXPECT_EQ(d.count(), 0);
    // Every row from 1 to kRows holds the seven-byte 255 sentinel even while the count is 0.
    EXPECT_EQ(d.row(1).abrev, std::string(7, char(255)));
    EXPECT_EQ(d.row(Dictionary::kRows).abrev, std::string(7, char(255)));

    // A missing file reads as Missing and leaves the table empty.
    EXPECT_EQ(d.load(tmp / "vt.dic"), Dictionary::ReadResult::Missing);
    EXPECT_EQ(d.count(), 0);

    // The blank third line is skipped: four lines give three words.
    writeText(tmp / "vt.dic",
              "\"ss\",\"sandstone\",\"1\"\r\n\"Sh\",\"shale\",\"1\"\r\n\r\n\"bk\",\"black\",\"0\"\r\n");
    EXPECT_EQ(d.load(tmp / "vt.dic"), Dictionary::ReadResult::Read);
    ASSERT_EQ(d.count(), 3);
    // Binary order: capitals before small letters.
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"Sh", "bk", "ss"}));
    // After the sort, row 2 is "bk", and its long hand and origin moved with it.
    EXPECT_EQ(d.row(2).longHand, "black");
    EXPECT_EQ(d.row(2).origin, "0");
    EXPECT_EQ(d.row(4).abrev, Dictionary::sentinel()) << "rows past the count keep the sentinel";
    // Loading alone does not count as a change, so shutdown would not rewrite this file.
    EXPECT_FALSE(d.changed());
}

TEST(DictionarySort, AddedWordGoesBetween) {
    Dictionary d;
    add(d, "Sh", "shale");
    add(d, "ss", "sandstone");
    d.sort();
    add(d, "bk", "black");
    d.sort();
    // Bytewise order puts 'S' (0x53) before 'b' (0x62) before 's' (0x73).
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"Sh", "bk", "ss"}));
    EXPECT_TRUE(d.changed());
}

TEST(DictionarySort, DeletedWordMovesBehindTheWords) {
    Dictionary d;
    for (auto w : {"a", "b", "c", "d", "e"})
        add(d, w, w);
    d.sort();
    // A deleted row is marked in both fields. The sort moves it behind the real words but ahead of
    // the sentinels, and lowering the count then leaves it at row 5, just outside the table.
    d.row(2).abrev = Dictionary::deletedMarker();
    d.row(2).longHand = Dictionary::deletedMarker();
    d.sort();
    d.setCount(d.count() - 1);
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(d.row(5).abrev, Dictionary::deletedMarker());
    EXPECT_EQ(d.row(6).abrev, Dictionary::sentinel());
}

// Every count from 1 to 300 and a full table: the Shell sort over the power
// of two that covers the count orders the words like std::sort does.
TEST(DictionarySort, MatchesAStandardSort) {
    // The fixed seed makes each run build the same words.
    std::mt19937 rng(7);
    std::vector<int> counts;
    for (int n = 1; n <= 300; ++n)
        counts.push_back(n);
    counts.push_back(Dictionary::kRows);
    for (int n : counts) {
        Dictionary d;
        std::vector<std::string> words;
        for (int i = 0; i < n; ++i) {
            std::string w;
            for (int k = 0, len = 1 + int(rng() % 6); k < len; ++k)
                w += char("aAbBzZ09~"[rng() % 9]);
            // The index suffix makes every word unique, so only one order is correct.
            w += std::to_string(i); // unique
            words.push_back(w);
            add(d, w, "long " + w);
        }
        d.sort();
        std::sort(words.begin(), words.end());
        ASSERT_EQ(abbreviations(d), words) << n << " words";
        // Each long hand was built from its own abbreviation, so a row whose fields were split
        // apart by the sort fails here.
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(d.row(i).longHand, "long " + d.row(i).abrev) << "rows move whole";
    }
}

TEST(DictionaryFile, WritesQuotedRowsWithCrLf) {
    TempDir tmp;
    Dictionary d;
    add(d, "Sh", "shale, grey", "1");
    add(d, "ls", "lime\nstone", "0");
    d.write(tmp / "vt.dic");
    // Every field is quoted, each row ends in CR LF, and the newline inside a value is written as
    // a space.
    EXPECT_EQ(fileText(tmp / "vt.dic"), "\"Sh\",\"shale, grey\",\"1\"\r\n\"ls\",\"lime stone\",\"0\"\r\n");
    for (const auto& e : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename(), "vt.dic") << "no temporary file is left behind";

    Dictionary again;
    EXPECT_EQ(again.load(tmp / "vt.dic"), Dictionary::ReadResult::Read);
    EXPECT_EQ(again.row(1).longHand, "shale, grey");
}

// Shutdown writes vt.dic only when the table changed, and never over a file
// that start-up could not read whole.
TEST(DictionaryShutdown, SavesOnlyChangesOfAFileReadWhole) {
    TempDir tmp;
    const fs::path file = tmp / "vt.dic";
    {
        // Unchanged: the file is left exactly as it was (its LF line ends too).
        writeText(file, "\"b\",\"bb\",\"1\"\n\"a\",\"aa\",\"1\"\n");
        // The file has LF line ends and is out of order, so any rewrite would show in its bytes.
        Dictionary d;
        d.load(file);
        EXPECT_EQ(d.saveAtShutdown(file), Dictionary::SaveResult::Unchanged);
        EXPECT_EQ(fileText(file), "\"b\",\"bb\",\"1\"\n\"a\",\"aa\",\"1\"\n");
    }
    {
        // Changed: written sorted, CR LF.
        Dictionary d;
        // This reads the file the first block left alone. The added word takes origin "0", and the
        // rewrite sorts it and switches to CR LF.
        d.load(file);
        add(d, "c", "cc");
        d.sort();
        EXPECT_EQ(d.saveAtShutdown(file), Dictionary::SaveResult::Written);
        EXPECT_EQ(fileText(file), "\"a\",\"aa\",\"1\"\r\n\"b\",\"bb\",\"1\"\r\n\"c\",\"cc\",\"0\"\r\n");
    }
    {
        // No file at start-up: the first word makes one.
        const fs::path fresh = tmp / "fresh.dic";
        Dictionary d;
        EXPECT_EQ(d.load(fresh), Dictionary::ReadResult::Missing);
        // With no file and no change, nothing is created; only the first added word makes the
        // file.
        EXPECT_EQ(d.saveAtShutdown(fresh), Dictionary::SaveResult::Unchanged);
        EXPECT_FALSE(fs::exists(fresh));
        add(d, "x", "xx");
        EXPECT_EQ(d.saveAtShutdown(fresh), Dictionary::SaveResult::Written);
        EXPECT_EQ(fileText(fresh), "\"x\",\"xx\",\"0\"\r\n");
    }
}

TEST(DictionaryShutdown, NeverWipesAFileThatWasNotRead) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp.path()); // the error log goes to the test folder
    {
        // Unreadable at start-up (here: a folder stands where the file should be).
        const fs::path file = tmp / "dir.dic";
        // A folder at the file's path makes load() fail. The table stays empty, and the word added
        // later must not replace the folder.
        fs::create_directories(file / "inside");
        Dictionary d;
        EXPECT_EQ(d.load(file), Dictionary::ReadResult::Failed);
        EXPECT_EQ(d.count(), 0);
        add(d, "x", "xx");
        EXPECT_EQ(d.saveAtShutdown(file), Dictionary::SaveResult::KeptUnreadFile);
        EXPECT_TRUE(fs::is_directory(file / "inside"));
    }
    {
        // More words than the table holds: only part was read, so the file stays.
        const fs::path file = tmp / "big.dic";
        // Five lines more than kRows make load() stop at a full table and report Truncated.
        std::string text;
        for (int i = 0; i < Dictionary::kRows + 5; ++i)
            text += "\"w" + std::to_string(i) + "\",\"word\",\"1\"\r\n";
        writeText(file, text);
        Dictionary d;
        EXPECT_EQ(d.load(file), Dictionary::ReadResult::Truncated);
        EXPECT_EQ(d.count(), Dictionary::kRows);
        d.row(1).longHand = "changed";
        EXPECT_EQ(d.saveAtShutdown(file), Dictionary::SaveResult::KeptUnreadFile);
        EXPECT_EQ(fileText(file), text);
    }
}

TEST(DictionaryShutdown, AFailedWriteKeepsTheOldFile) {
    TempDir tmp;
    vt::test::ScopedHome home(tmp.path());
    const fs::path file = tmp / "ro" / "vt.dic";
    writeText(file, "\"a\",\"aa\",\"1\"\r\n");
    Dictionary d;
    d.load(file);
    add(d, "b", "bb");
    // A read-only dictionary file is never replaced.
    fs::permissions(file, fs::perms(0444));
    // The write fails on the read-only file, and the file keeps its old contents.
    EXPECT_EQ(d.saveAtShutdown(file), Dictionary::SaveResult::Failed);
    EXPECT_EQ(fileText(file), "\"a\",\"aa\",\"1\"\r\n");
}

namespace {

// Answers the dictionary's questions from a script and records what it was asked.
struct ScriptedQuestions : DictionaryQuestions {
    // texts and answers are queues consumed from the front. An empty texts queue echoes the
    // proposal, and an empty answers queue answers No; messages and prompts record each call in
    // order.
    std::vector<std::string> messages, prompts, texts;
    std::vector<Answer> answers;
    void message(std::string_view t) override { messages.emplace_back(t); }
    std::string askText(std::string_view prompt, std::string_view, std::string_view proposal) override {
        prompts.emplace_back(prompt);
        if (texts.empty()) return std::string(proposal);
        std::string t = texts.front();
        texts.erase(texts.begin());
        return t;
    }
    Answer askYesNoCancel(std::string_view q) override {
        prompts.emplace_back(q);
        if (answers.empty()) return Answer::No;
        Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// Sorted, the rows are Sh, Shy, gy, ss. Sh and gy carry origin "1", which the editor treats as a
// shipped word.
Dictionary sample() {
    Dictionary d;
    add(d, "Sh", "shale", "1");
    add(d, "gy", "grey", "1");
    add(d, "ss", "sandstone");
    add(d, "Shy", "Shaly");
    d.sort();
    return d;
}

} // namespace

// The last word of a count just above a power of two (2049) was left out of the sort.
TEST(DictionarySort, SortsTheLastWordOfEveryCount) {
    // Each count is one above a power of two, and the words are added in descending order, so the
    // last row must move all the way to the front.
    for (int n : {2049, 1025, 513}) {
        Dictionary d;
        for (int i = n; i >= 1; --i)
            add(d, "w" + std::to_string(100000 + i), "x");
        d.sort();
        for (int i = 1; i < n; ++i)
            ASSERT_LT(d.row(i).abrev, d.row(i + 1).abrev) << n << " words, row " << i;
    }
}

TEST(DictionaryEditor, AddEditDeleteAndTheirRefusals) {
    Dictionary d = sample();
    ScriptedQuestions q;
    // Both fields are trimmed before the word is stored: " bk " and "black " become "bk" and
    // "black". The word is sorted into row 3 with origin "0".
    EXPECT_EQ(d.addWord(" bk ", "black ", q), Dictionary::AddResult::Added);
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"Sh", "Shy", "bk", "gy", "ss"}));
    EXPECT_EQ(d.row(3), (DictionaryRow{"bk", "black", "0"}));

    // An existing abbreviation is refused with a message. The blank one below is refused without
    // one, so only one message is recorded.
    EXPECT_EQ(d.addWord("gy", "gray", q), Dictionary::AddResult::Known);
    EXPECT_EQ(d.addWord("  ", "x", q), Dictionary::AddResult::Blank);
    EXPECT_EQ(q.messages, (std::vector<std::string>{"Sorry, I already know:gy"}));
    EXPECT_EQ(d.count(), 5);

    // Row 1 is "Sh", origin "1", so the edit and the delete are both refused, each with its own
    // message.
    EXPECT_FALSE(d.editWord(1, "S", "s", q)) << "shipped";
    EXPECT_FALSE(d.deleteWord(1, q)) << "shipped";
    EXPECT_EQ(q.messages.at(1), "System default word, cannot edit this word.");
    EXPECT_EQ(q.messages.at(2), "System default, cannot delete this word.");
    EXPECT_FALSE(d.editWord(3, "bk", " ", q)) << "blank answer";
    // The edited row is sorted again, so "zz" moves from row 3 to the end.
    EXPECT_TRUE(d.editWord(3, "zz", "zigzag", q));
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"Sh", "Shy", "gy", "ss", "zz"}));

    // Row 4 is "ss". The table shrinks by one, and row 5 is left holding the sentinel.
    EXPECT_TRUE(d.deleteWord(4, q));
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"Sh", "Shy", "gy", "zz"}));
    EXPECT_EQ(d.row(5).abrev, Dictionary::sentinel());
}

// Deleting erases the row: a word of bytes above 127 stays in order behind it.
TEST(DictionaryEditor, DeletingKeepsHighBytesInOrder) {
    // Bytes 0xE9 and 0xFF sort after every ASCII letter, so the order compares bytes as unsigned.
    Dictionary d;
    ScriptedQuestions q;
    for (std::string w : {"a", "b", "\xe9t\xe9", "\xff"})
        d.addWord(w, "x", q);
    d.deleteWord(2, q);
    d.addWord("c", "x", q);
    // "c" is placed before the high-byte words.
    EXPECT_EQ(abbreviations(d), (std::vector<std::string>{"a", "c", "\xe9t\xe9", "\xff"}));
}

TEST(DictionaryEditor, SearchIgnoresCase) {
    Dictionary d = sample();
    std::vector<std::string> found;
    // "sha" finds rows 1 and 2 ("Sh" and "Shy") whatever their case, and the hits come back in row
    // order.
    for (int i : d.search("sha"))
        found.push_back(d.row(i).longHand);
    EXPECT_EQ(found, (std::vector<std::string>{"shale", "Shaly"}));
    // The long hand is padded to 35 characters and followed by the abbreviation. A longer long
    // hand, such as the 40 L's below, is followed by one space instead.
    EXPECT_EQ(Dictionary::searchListItem(d.row(1)), "shale" + std::string(30, ' ') + "Sh");
    EXPECT_EQ(Dictionary::searchListItem({"x", std::string(40, 'L'), "0"}), std::string(40, 'L') + " x");
}

// A typed double quote before a comma cannot split a row of vt.dic.
TEST(DictionaryFile, RoundTripsByteForByte) {
    TempDir tmp;
    Dictionary d;
    // The quote before the comma is written as an apostrophe, so the line still reads as three
    // fields. The quote in `5"` is kept because no comma follows it.
    add(d, "5\"", "five\", inch", "0");
    add(d, "a,b", "\"quoted\" word", "1");
    d.sort();
    d.write(tmp / "vt.dic");
    const std::string text = "\"5\"\",\"five', inch\",\"0\"\r\n\"a,b\",\"\"quoted\" word\",\"1\"\r\n";
    EXPECT_EQ(fileText(tmp / "vt.dic"), text);
    Dictionary again;
    again.load(tmp / "vt.dic");
    again.write(tmp / "again.dic");
    EXPECT_EQ(fileText(tmp / "again.dic"), text);
    EXPECT_EQ(again.row(1).abrev, "5\"");
}

TEST(DictionaryConvert, KeepsPunctuationDigitsAndAsksForUnknownWords) {
    Dictionary d = sample();
    ScriptedQuestions q;
    // Each known abbreviation becomes its long hand, and the punctuation between words is kept.
    EXPECT_EQ(d.convertLine("Sh, gy.", "ctx", q), "shale, grey.");
    // Words holding a digit ("3", "5mm") pass through unchanged, CR LF becomes two spaces, and
    // '-', '\', ';' and ':' are kept as separators.
    EXPECT_EQ(d.convertLine("3 5mm\r\nSh-ss\\gy;Shy:", "ctx", q), "3 5mm  shale-sandstone\\grey;Shaly:");
    EXPECT_TRUE(q.prompts.empty()) << "words with a digit are not asked for";
}

TEST(DictionaryConvert, LearnsOrDropsOrCancels) {
    Dictionary d = sample();
    ScriptedQuestions q;
    using A = DictionaryQuestions::Answer;
    // The texts and answers are used in order across the three conversions below.
    q.texts = {"very fine", "", "lost"};
    q.answers = {A::Yes, A::No, A::Cancel};
    // "vf" is unknown, so its long hand is asked for and then whether to keep it. The Yes answer
    // adds the word with origin "0".
    EXPECT_EQ(d.convertLine("vf Sh", "at 100", q), "very fine shale");
    EXPECT_EQ(q.prompts.at(0), "Please enter a longhand description for vf\r\nin at 100\r\n 'vf Sh'");
    EXPECT_EQ(q.prompts.at(1), "Do you want to add this word to the dictionary?");
    EXPECT_EQ(d.row(d.count()), (DictionaryRow{"vf", "very fine", "0"}));
    // The empty long hand drops "qq", but the space before the comma remains.
    EXPECT_EQ(d.convertLine("vf qq, gy", "c", q), "very fine , grey") << "an empty answer drops the word";
    EXPECT_EQ(d.count(), 5);
    EXPECT_FALSE(d.aborted());
    // The Cancel answer empties the result and sets aborted().
    EXPECT_EQ(d.convertLine("gy zz gy", "c", q), "");
    EXPECT_TRUE(d.aborted());
}

TEST(DictionaryConvert, FormatsReportLines) {
    Dictionary d = sample();
    ScriptedQuestions q;
    // Each depth is printed with a leading space when positive and joined by " -". The depth range
    // at the start of the text is dropped, and a space is put after the comma.
    EXPECT_EQ(d.formatReportLine(1000, 1010, "1000-1010 Sh,gy", q), " 1000 - 1010\tshale, grey");
    // 1000.125 prints as 1000.13, and -2.5 has no leading space, which gives "--2.5". The "[12.5]"
    // prefix goes, and the line breaks become spaces.
    EXPECT_EQ(d.formatReportLine(1000.125, -2.5, "[12.5] Sh ,\r\n\r\n gy;ss\r\n", q),
              " 1000.13 --2.5\tshale , grey; sandstone ");
    // A text of digits alone leaves an empty description after the tab.
    EXPECT_EQ(d.formatReportLine(5, 6, "12-13", q), " 5 - 6\t");
    q.answers = {DictionaryQuestions::Answer::Cancel};
    EXPECT_EQ(d.formatReportLine(5, 6, "Sh qq", q), "");
    EXPECT_TRUE(d.aborted());
}

// The shipped vt.dic reads whole, holds no word twice and is already in table
// order, so the first shutdown after a change rewrites only that change.
TEST(DictionaryFile, ShippedDictionaryIsInTableOrder) {
    const fs::path file = vt::installedDataPath() / "vt.dic";
    Dictionary d;
    ASSERT_EQ(d.load(file), Dictionary::ReadResult::Read) << file;
    EXPECT_GT(d.count(), 300);
    // fileText() reproduces the installed file byte for byte, so the writer's format matches the
    // shipped file.
    EXPECT_EQ(d.fileText(), fileText(file));
    for (int i = 1; i < d.count(); ++i)
        EXPECT_LT(d.row(i).abrev, d.row(i + 1).abrev);
    ScriptedQuestions q;
    // A conversion through the shipped words, including the lowercase "sh" and the hyphenated
    // pair.
    EXPECT_EQ(d.formatReportLine(10, 20, "sh, gy, f gr, w srt, sbang-sbrnd", q),
              " 10 - 20\tshale, grey, fine grained, well sorted, subangular-subrounded");
}
