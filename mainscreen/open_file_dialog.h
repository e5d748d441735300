#pragma once
// The dialog "Edit a New or Old File" (OpenNewOrOldFile): drive and directory
// lists, "Create a project directory", the well list, the index, depth range,
// scale, log type and units frames, and OK, Cancel and Apply. It shows the
// state of OpenNewOrOldFileLogic and runs its Apply into the main window's model.

#include <QDialog>

#include <functional>

#include "mainscreen/open_file.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vt::mainscreen {

class OpenNewOrOldFile : public QDialog {
    Q_OBJECT
public:
    // `model` is the main window's; `sink` shows the messages (message boxes
    // in the program). The log type selection is shown while a log is created.
    OpenNewOrOldFile(WellModel& model, MessageSink& sink, fs::path programFolder, fs::path startDirectory,
                     QWidget* parent = nullptr);

    // Sets the mode and refreshes the dialog for showing (activation).
    void prepare(OpenDialogMode mode);

    OpenNewOrOldFileLogic& logic() { return logic_; }
    // Replaces the log type selection (tests answer it from a script).
    void setLogTypeChooser(OpenNewOrOldFileLogic::LogTypeChooser chooser) { chooser_ = std::move(chooser); }
    // Asks for the name of a new project directory; replaced by tests.
    std::function<std::optional<std::string>()> askDirectoryName;

    // exec() is QDialog::Accepted when a log was opened or created while the
    // dialog was shown.
    OpenNewOrOldFileLogic::ApplyOutcome lastOutcome() const { return lastOutcome_; }

    // The buttons' work.
    void pressApply();
    void pressOk();
    void pressCreateDirectory();

    // Every control, for tests and for the main window.
    QComboBox* drive1 = nullptr;
    QListWidget* dir1 = nullptr;
    QLabel* DirPath = nullptr;
    QPushButton* CreateDirButton = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* UwiOption = nullptr;
    QLineEdit* FromText = nullptr;
    QLineEdit* ToText = nullptr;
    std::array<QRadioButton*, 4> ScaleOption{};
    QRadioButton* WellOption = nullptr;
    QRadioButton* CoreOption = nullptr;
    QComboBox* CoreNumber = nullptr;
    QRadioButton* MetersOption = nullptr;
    QRadioButton* FeetOption = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* ApplyButton = nullptr;

signals:
    // Apply opened or created a log: the main window shows the model as it is now.
    void modelChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's groups of controls.
    QVBoxLayout* buildNavigation();
    QHBoxLayout* buildFrames();
    QGroupBox* buildIndexFrame();
    QGroupBox* buildRangeFrame();
    QGroupBox* buildScaleFrame();
    QGroupBox* buildTypeFrame();
    QGroupBox* buildUnitsFrame();
    void buildWellList();
    QHBoxLayout* buildButtons();
    void connectControls();

    void fillDrives();
    void fillDirectories();
    void fillWellList();
    void showState();
    std::optional<LogTypeChecks> showLogTypeSelection(const LogPaths& paths, CurveSet& set);

    WellModel& model_;
    MessageSink& sink_;
    OpenNewOrOldFileLogic logic_;
    OpenNewOrOldFileLogic::LogTypeChooser chooser_;
    OpenNewOrOldFileLogic::ApplyOutcome lastOutcome_ = OpenNewOrOldFileLogic::ApplyOutcome::Refused;
    bool updating_ = false;
    bool opened_ = false; // a log was opened or created since prepare()
};

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
