#pragma once
// The LAS import window "LAS import module": the file's NULL and curve lines,
// the log's free curves (List1) and the LAS curves with their pairing (List2),
// paired by dragging from one list to the other. The reading, pairing and
// writing live in las_import.h; this window only shows them.

#include <QWidget>

#include <functional>
#include <memory>

#include "import/las_import.h"
#include "wellfile/depth_item_list.h"
#include "wellfile/messages.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vt::import {

class DragList;

class LasImportWindow : public QWidget {
    Q_OBJECT
public:
    LasImportWindow(WellModel& model, QWidget* parent = nullptr);
    ~LasImportWindow() override;

    QPlainTextEdit* text1 = nullptr;
    DragList* List1 = nullptr;
    DragList* List2 = nullptr;
    QPushButton* SelectInput = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* ReselectCurves = nullptr;
    QPushButton* ExitButton = nullptr;
    QCheckBox* ImportItems = nullptr; // also the tops, cores and tests of the file's data sets
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Where messages go (message boxes unless a test sets its own).
    void setSink(MessageSink* sink) { sink_ = sink; }
    // The file dialog (CommonDialog1); tests answer it. Empty: cancelled.
    std::function<QString()> chooseFile;
    // The log type selection shown by Select VT Curve (modal).
    std::function<void()> selectCurves;
    // Called after an import that wrote curve files or items.
    std::function<void()> imported;
    // Enters depth-column items into the log as one change (the editor below
    // this window does the writing); returns what it did, for the summary.
    std::function<std::string(const std::vector<depthitems::DepthItem>&)> enterItems;

    // The buttons' and drops' work, callable from tests.
    void selectFile();
    bool readFile(const QString& path);
    void dropOnList2(int list1Row, int list2Row);
    void dropOnList1(int list2Row);
    void reselectCurves();
    void runImport();

    const LasPairing& pairing() const { return pairing_; }
    QString status() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void clearPairing();
    void refillLists();
    void setStatus(const QString& s);
    std::string importItems(bool convert);

    WellModel& model_;
    LasPairing pairing_;
    QString path_;
    std::unique_ptr<MessageSink> ownSink_;
    MessageSink* sink_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    bool busy_ = false;
};

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
