#pragma once
// The log type selection dialog: "Please Select Up to 8 Log Types", one check
// box per curve of the catalogue on the tabs "Wireline" and "Auxiliary", the
// count label, OK and Cancel. The rules are in log_type_rules.h.

#include <QDialog>

#include <array>
#include <functional>

#include "curves/log_type_rules.h"
#include "wellfile/messages.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vt::curves {

class LogTypeSelection : public QDialog {
    Q_OBJECT
public:
    // `set` is the curve set being chosen for (its displayed flags colour the
    // boxes and count); `log` names the log's files. Messages and the exit
    // question go through `sink`.
    LogTypeSelection(CurveSet& set, LogPaths log, LogTypeMode mode, MessageSink& sink,
                     QWidget* parent = nullptr);

    // exec() (and result()) is QDialog::Accepted when OK closed the dialog;
    // the boxes checked then.
    const LogTypeChecks& selection() const { return checks_; }

    // Ends the program when Cancel's exit question is answered Yes; by default
    // it asks the application to quit. Tests replace it.
    std::function<void()> quitProgram;
    // Set when the user chose to end the program.
    bool exitRequested() const { return exitRequested_; }

    QCheckBox* box(int catalogueIndex) const { return boxes_.at(std::size_t(catalogueIndex)); }
    QLabel* countLabel() const { return countLabel_; }
    QTabWidget* tabs() const { return tabs_; }

    // The buttons' work, callable from tests.
    void pressOk();
    void pressCancel();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void boxToggled(int catalogueIndex);
    void paintBox(int catalogueIndex);
    void updateCount();

    CurveSet& set_;
    LogPaths log_;
    LogTypeMode mode_;
    MessageSink& sink_;
    LogTypeChecks checks_{};
    std::array<QCheckBox*, kSelectableCurves> boxes_{};
    QLabel* countLabel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    bool exitRequested_ = false;
    bool closing_ = false;
};

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
