/*
 * The Qt windows for editing the dictionary. EditDictionary shows kLines rows through
 * DictionaryList, a painted child that reads the editor's shownRows() and selectedLine(). The
 * scroll bar's value picks the first row shown, and arrow and page keys move it. The buttons ask
 * for text through DictionaryQuestions and pass the answers to the Dictionary, then refresh. Find
 * fills the SelectAWord list and shows it through the replaceable showSelect hook.
 */
#include "editing/dictionary_editor.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "widgets/qt_text.h"

namespace vt::editing {

void WidgetDictionaryQuestions::message(std::string_view text) {
    boxes_.message(text);
}

std::string WidgetDictionaryQuestions::askText(std::string_view prompt, std::string_view title,
                                               std::string_view proposal) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, qt::fromUtf8(title), qt::fromUtf8(prompt),
                                                 QLineEdit::Normal, qt::fromUtf8(proposal), &ok);
    // A cancelled box gives an empty string, which addWord and editWord take as no word.
    return ok ? qt::toUtf8(answer) : std::string();
}

Answer WidgetDictionaryQuestions::askYesNoCancel(std::string_view question) {
    return boxes_.askYesNoCancel(question);
}

SelectAWord::SelectAWord(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName("SelectAWord");
    setWindowTitle("Select a Word");
    QFont mono("Courier");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSizeF(9.75);
    list_->setFont(mono);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both only close the window: the search shows the matches and changes nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        hide();
        clearList();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        hide();
        clearList();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(420, 300);
}

void SelectAWord::addAWord(const std::string& abrev, const std::string& longHand) {
    list_->addItem(qt::fromUtf8(Dictionary::searchListItem(DictionaryRow{abrev, longHand, {}})));
}

void SelectAWord::clearList() {
    list_->clear();
}

// The list area: eleven rows, the abbreviation and the long form, a blue box
// round the selected line.
class DictionaryList : public QWidget {
public:
    explicit DictionaryList(EditDictionary& editor) : QWidget(&editor), editor_(editor) {
        // The height holds kLines rows of 11 pixels plus a margin: 11 × 11 + 4 = 125.
        setFixedSize(230, EditDictionary::kLines * 11 + 4);
        QFont f("Arial");
        f.setPixelSize(11);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        const auto rows = editor_.shownRows();
        for (std::size_t s = 0; s < rows.size(); ++s) {
            const auto& r = editor_.dict_.row(rows[s]);
            // One pixel down, so the first row's letters are not cut by the top edge;
            // each text stays centred in its row's blue box.
            const int y = int(s) * 11 + 1;
            p.drawText(QRect(2, y, 46, 12), Qt::AlignLeft | Qt::AlignVCenter, qt::fromUtf8(r.abrev));
            p.drawText(QRect(50, y, width() - 52, 12), Qt::AlignLeft | Qt::AlignVCenter,
                       qt::fromUtf8(r.longHand));
        }
        p.setPen(QColor(0, 0, 255));
        const int s = editor_.selectedLine();
        p.drawRect(QRect(QPoint(0, 11 * s + 2), QPoint(225, 11 * s + 12)));
    }
    void mousePressEvent(QMouseEvent* e) override { editor_.selectLine(int(e->position().y()) / 11); }

private:
    EditDictionary& editor_;
};

EditDictionary::EditDictionary(Dictionary& dictionary, DictionaryQuestions& ask, QWidget* parent)
    : QDialog(parent), dict_(dictionary), ask_(ask) {
    setObjectName("EditDictionary");
    setWindowTitle("Edit Dictionary");
    listArea_ = new DictionaryList(*this);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setMinimum(0);
    scroll_->setPageStep(15);
    scroll_->setFixedHeight(listArea_->height());
    select_ = new SelectAWord(this);
    showSelect = [](SelectAWord& w) { w.exec(); };

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(0);
    listRow->addWidget(listArea_);
    listRow->addWidget(scroll_);
    auto* buttons = new QHBoxLayout;
    // Makes a named button wired to a member slot. Find is the default button, so Enter runs a
    // search.
    auto button = [&](const char* name, const char* caption, void (EditDictionary::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("cmdAdd", "Add Word", &EditDictionary::addWord);
    button("cmdDelete", "Delete Word", &EditDictionary::deleteWord);
    button("cmdEdit", "Edit Word", &EditDictionary::editWord);
    button("cmdFind", "Find", &EditDictionary::findWord)->setDefault(true);
    auto* exit = new QPushButton("Exit", this);
    exit->setObjectName("cmdExit");
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addLayout(buttons);
    // Scrolling only repaints; each paint reads the scroll value again through shownRows.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { listArea_->update(); });
    refresh();
}

int EditDictionary::firstRow() const {
    const int count = dict_.count();
    const int v = scroll_->value();
    // A scroll value v shows rows from v+1 until the last eleven rows are reached. With 30 words,
    // value 5 starts at row 6 and value 25 starts at row 20 (rows 20 to 30). With fewer than
    // eleven words, count−10 is at most 0 and the max gives row 1.
    return std::max(1, v < count - 10 ? v + 1 : count - 10);
}

std::vector<int> EditDictionary::shownRows() const {
    std::vector<int> rows;
    for (int r = firstRow(); r <= dict_.count() && int(rows.size()) < kLines; ++r)
        rows.push_back(r);
    return rows;
}

void EditDictionary::selectLine(int line) {
    selected_ = std::clamp(line, 0, kLines - 1);
    listArea_->update();
}

int EditDictionary::selectedWord() const {
    const int r = firstRow() + selected_;
    // A line past the last word, in a list shorter than kLines, gives 0.
    return r <= dict_.count() ? r : 0;
}

void EditDictionary::refresh() {
    // The maximum is the count, not count−10; firstRow absorbs the extra range.
    scroll_->setMaximum(dict_.count());
    listArea_->update();
}

void EditDictionary::keyPressEvent(QKeyEvent* e) {
    const int v = scroll_->value(), max = scroll_->maximum();
    switch (e->key()) {
    case Qt::Key_Up:
        scroll_->setValue(std::max(0, v - 1));
        break;
    case Qt::Key_Down:
        scroll_->setValue(std::min(max, v + 1));
        break;
    case Qt::Key_PageUp:
        // PageUp and PageDown move ten rows only when ten are available; near either end they do
        // nothing rather than stopping at the limit.
        if (v > 10) scroll_->setValue(v - 10);
        break;
    case Qt::Key_PageDown:
        if (v < max - 10) scroll_->setValue(v + 10);
        break;
    default:
        QDialog::keyPressEvent(e);
        return;
    }
    refresh();
}

void EditDictionary::addWord() {
    const std::string title = "Add a word to the dictionary";
    const std::string abrev = ask_.askText("Enter shorthand description", title, "");
    // An empty or all-blank abbreviation, including a cancelled box, ends the add with nothing
    // changed; the long form may be empty.
    if (abrev.find_first_not_of(' ') == std::string::npos) return;
    const std::string longHand = ask_.askText("Enter the longhand conversion", title, "");
    dict_.addWord(abrev, longHand, ask_);
    refresh();
}

void EditDictionary::editWord() {
    const int r = selectedWord();
    if (!r) return;
    if (dict_.row(r).origin != "0") {
        dict_.editWord(r, {}, {}, ask_); // tells the user why
        return;
    }
    const std::string abrev = ask_.askText("Edit the word below", "Edit dictionary", dict_.row(r).abrev);
    if (abrev.find_first_not_of(' ') == std::string::npos) return;
    const std::string longHand =
        ask_.askText("Edit the word below", "Edit dictionary", dict_.row(r).longHand);
    dict_.editWord(r, abrev, longHand, ask_);
    refresh();
}

void EditDictionary::deleteWord() {
    // The Dictionary is asked to delete only when the selected line shows a word; refresh runs
    // either way.
    if (const int r = selectedWord()) dict_.deleteWord(r, ask_);
    refresh();
}

void EditDictionary::findWord() {
    // The box proposes "nothing", and only the first five characters are searched for.
    const std::string text = ask_.askText("Enter sequence of characters to find", "", "nothing");
    select_->clearList();
    for (int r : dict_.search(text.substr(0, 5)))
        select_->addAWord(dict_.row(r).abrev, dict_.row(r).longHand);
    showSelect(*select_);
    // The list is cleared again here because a replaced showSelect may never reach the OK or
    // Cancel handlers that clear it.
    select_->clearList();
}

void showDictionaryEditor(QWidget* parent, Dictionary& dictionary) {
    // Both objects live on this stack frame; exec blocks until the editor closes.
    WidgetDictionaryQuestions ask(parent);
    EditDictionary editor(dictionary, ask, parent);
    editor.exec();
}

} // namespace vt::editing
