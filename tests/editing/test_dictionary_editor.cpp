// The dictionary editor's window: the rows it shows, the selected word, and
// what the buttons do, answered from a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "editing/dictionary_editor.h"
#include "support/test_app.h"

using namespace vt;

namespace {

// Tests the dictionary editor window, which shows the rows of a Dictionary and asks its questions
// through a DictionaryQuestions object. Script stands in for the user: it hands out queued text
// answers in order, records each message, and always answers No to yes/no/cancel questions. add
// appends a row to the dictionary and click presses a button found by its object name. The tests
// check which rows the window shows and which word is selected as it scrolls, and what the add,
// edit, delete and find buttons do.
void app() {
    vt::test::testApp();
}

struct Script : DictionaryQuestions {
    std::vector<std::string> messages, texts;
    void message(std::string_view t) override { messages.emplace_back(t); }
    std::string askText(std::string_view, std::string_view, std::string_view) override {
        // Each ask takes the front answer, so an abbreviation prompt and then a long-form prompt
        // get consecutive entries; once the queue is empty every ask returns an empty string.
        std::string t = texts.empty() ? std::string() : texts.front();
        if (!texts.empty()) texts.erase(texts.begin());
        return t;
    }
    Answer askYesNoCancel(std::string_view) override { return Answer::No; }
};

// The count grows first, so row(count()) is the new last row; rows are numbered from 1.
void add(Dictionary& d, const std::string& a, const std::string& l, const std::string& origin = "0") {
    d.setCount(d.count() + 1);
    d.row(d.count()) = DictionaryRow{a, l, origin};
}

void click(EditDictionary& e, const char* name) {
    e.findChild<QPushButton*>(name)->click();
}

} // namespace

// Fewer words than lines: the list starts at row 1 and a line below the last
// word selects nothing, so no button reaches outside the words.
TEST(EditDictionaryWindow, FewWordsStayInsideTheTable) {
    app();
    Dictionary d;
    add(d, "Sh", "shale", "1");
    add(d, "ss", "sandstone");
    Script s;
    EditDictionary e(d, s);
    EXPECT_EQ(e.firstRow(), 1);
    EXPECT_EQ(e.shownRows(), (std::vector<int>{1, 2}));
    e.selectLine(7);
    EXPECT_EQ(e.selectedWord(), 0);
    click(e, "cmdDelete");
    click(e, "cmdEdit");
    EXPECT_EQ(d.count(), 2);
    e.selectLine(40);
    EXPECT_EQ(e.selectedLine(), 10);

    Dictionary empty;
    EditDictionary e2(empty, s);
    EXPECT_TRUE(e2.shownRows().empty());
    EXPECT_EQ(e2.selectedWord(), 0);
}

TEST(EditDictionaryWindow, ScrollsAndSelects) {
    app();
    Dictionary d;
    for (int i = 0; i < 30; ++i)
        add(d, "w" + std::to_string(10 + i), "x");
    Script s;
    EditDictionary e(d, s);
    e.scrollBar()->setValue(5);
    EXPECT_EQ(e.firstRow(), 6);
    e.selectLine(2);
    EXPECT_EQ(e.selectedWord(), 8);
    e.scrollBar()->setValue(25); // past count - 10: the last eleven words
    EXPECT_EQ(e.firstRow(), 20);
    EXPECT_EQ(e.shownRows().back(), 30);
}

TEST(EditDictionaryWindow, ButtonsAddEditDeleteAndFind) {
    app();
    Dictionary d;
    add(d, "Sh", "shale", "1");
    add(d, "Shy", "Shaly");
    add(d, "ss", "sandstone");
    Script s;
    EditDictionary e(d, s);

    s.texts = {"bk", "black"};
    click(e, "cmdAdd");
    EXPECT_EQ(d.count(), 4);
    EXPECT_EQ(d.row(3).abrev, "bk");
    s.texts = {"ss", "sand"};
    click(e, "cmdAdd");
    // The duplicate abbreviation is refused, so the count stays at 4.
    EXPECT_EQ(s.messages.back(), "Sorry, I already know:ss");

    e.selectLine(0); // Sh, shipped
    click(e, "cmdEdit");
    EXPECT_EQ(s.messages.back(), "System default word, cannot edit this word.");
    e.selectLine(2); // bk
    s.texts = {"bkk", "blackish"};
    click(e, "cmdEdit");
    EXPECT_EQ(d.row(3).longHand, "blackish");
    click(e, "cmdDelete");
    EXPECT_EQ(d.count(), 3);
    EXPECT_EQ(d.row(3).abrev, "ss");

    std::vector<std::string> listed;
    // showSelect takes the place of showing the selection window, so the test can read its list.
    e.showSelect = [&](SelectAWord& w) {
        for (int i = 0; i < w.list()->count(); ++i)
            listed.push_back(w.list()->item(i)->text().toStdString());
    };
    s.texts = {"sha"};
    click(e, "cmdFind");
    // "sha" matches both shale and Shaly whatever their case; each item is the long form, 30
    // spaces, then the abbreviation.
    EXPECT_EQ(listed, (std::vector<std::string>{"shale" + std::string(30, ' ') + "Sh",
                                                "Shaly" + std::string(30, ' ') + "Shy"}));
    EXPECT_EQ(e.selectAWord().list()->count(), 0);
    EXPECT_EQ(d.count(), 3);
}
