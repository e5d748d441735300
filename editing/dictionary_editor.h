#pragma once
// The dictionary editor "Edit Dictionary" and its search window "Select a
// Word": thin windows over vt::Dictionary, asking through DictionaryQuestions.

#include <QDialog>
#include <functional>

#include "wellfile/dictionary.h"
#include "widgets/message_box_sink.h"

class QListWidget;
class QScrollBar;
class QPushButton;

namespace vt::editing {

// The program's message boxes, and an input box for a word.
class WidgetDictionaryQuestions : public DictionaryQuestions {
public:
    explicit WidgetDictionaryQuestions(QWidget* parent) : parent_(parent), boxes_(parent) {}
    void message(std::string_view text) override;
    std::string askText(std::string_view prompt, std::string_view title, std::string_view proposal) override;
    Answer askYesNoCancel(std::string_view question) override;

private:
    QWidget* parent_;
    MessageBoxSink boxes_;
};

class SelectAWord : public QDialog {
    Q_OBJECT
public:
    explicit SelectAWord(QWidget* parent = nullptr);
    void addAWord(const std::string& abrev, const std::string& longHand);
    void clearList();
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

class EditDictionary : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLines = 11;
    EditDictionary(Dictionary& dictionary, DictionaryQuestions& ask, QWidget* parent = nullptr);

    // The first row shown (never before row 1, however few the words).
    int firstRow() const;
    int selectedLine() const { return selected_; }
    void selectLine(int line);
    // The selected word's row, or 0 when the selected line shows no word.
    int selectedWord() const;
    QScrollBar* scrollBar() const { return scroll_; }
    // The rows the list shows, top to bottom.
    std::vector<int> shownRows() const;

    void addWord();
    void editWord();
    void deleteWord();
    void findWord();
    // Shows the search window; tests replace it to read the list.
    std::function<void(SelectAWord&)> showSelect;
    SelectAWord& selectAWord() { return *select_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DictionaryList;
    void refresh();

    Dictionary& dict_;
    DictionaryQuestions& ask_;
    QWidget* listArea_;
    QScrollBar* scroll_;
    SelectAWord* select_;
    int selected_ = 0;
};

// The main window's Edit > Dictionary: shows the editor modally.
void showDictionaryEditor(QWidget* parent, Dictionary& dictionary);

} // namespace vt::editing

namespace vt {
using namespace vt::editing;
} // namespace vt
