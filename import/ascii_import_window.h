#pragma once
// The ASCII column import window "Import file": a preview of the file, the
// number of header lines, the log's curves with the column each comes from,
// and the free column numbers. The assignment and the import live in
// ascii_import.h.

#include <QDialog>

#include <functional>
#include <memory>

#include "import/ascii_import.h"
#include "wellfile/messages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vt::import {

class AsciiImport : public QDialog {
    Q_OBJECT
public:
    AsciiImport(WellModel& model, QWidget* parent = nullptr);
    ~AsciiImport() override;

    QPlainTextEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QListWidget* List1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* assignButton = nullptr; // "<<"
    QPushButton* removeButton = nullptr; // ">>"
    QPushButton* Command1 = nullptr;     // "Import"
    QPushButton* anotherFile = nullptr;  // "Import Another File"
    QPushButton* exitButton = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void setSink(MessageSink* sink) { sink_ = sink; }
    std::function<QString()> chooseFile;
    std::function<void()> imported;

    // The buttons' work, callable from tests.
    bool askForFile();
    bool openFile(const QString& path);
    void assign();
    void remove();
    void runImport();

    const AsciiAssignment& assignment() const { return columns_; }
    QString status() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void refresh();
    bool busy_ = false;

    WellModel& model_;
    AsciiAssignment columns_;
    QString path_;
    std::unique_ptr<MessageSink> ownSink_;
    MessageSink* sink_ = nullptr;
    QLabel* statusPanel_ = nullptr;
};

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
