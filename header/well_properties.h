#pragma once
// WellProperties ("Well Properties"): the well header on thirteen tabs. The
// viewer shows it read-only; the editor stores every changed box into the
// field it shows and writes the header record and its two supplements on OK.
// Cancel writes nothing.

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "header/header_fields.h"
#include "header/header_store.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace vt::header {

struct WellPropertiesOptions {
    bool editor = false;                      // the editor edition; else every input is read-only
    std::filesystem::path programFolder;      // where the wireline company log lists are
    std::function<void(int page)> openManual; // F1: the manual window at a page (from 1)
    MessageSink* sink = nullptr;              // messages and questions; message boxes when empty
    CustomLogQuestions customLogQuestions;    // "Add Custom Log"; input boxes when empty
};

class WellProperties : public QDialog {
    Q_OBJECT
public:
    WellProperties(WellModel& model, WellPropertiesOptions options, QWidget* parent = nullptr);
    ~WellProperties() override;

    QTabWidget* SSTab1 = nullptr;

    // OK: in the editor stores the boxes and writes the header files; the
    // dialog stays open when they cannot be written. Cancel closes.
    void acceptProperties();
    void cancelProperties();

    // The box of a field by its object name ("Company", "SpudDate.day", ...),
    // for the window's tests and its own wiring.
    QLineEdit* lineEdit(const QString& name) const;
    QComboBox* comboBox(const QString& name) const;
    // Chooses an entry (core, sidewall core, DST, pressure point or logging run)
    // as its "Select ... No." list would.
    void selectEntry(const QString& selector, int number);
    QListWidget* wirelineLogList() const { return logList_; }
    void addCustomLog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum class Rec { H, V2, V3 };
    struct FieldRef {
        Rec rec;
        TextSpan span;
    };
    enum Group { Static = 0, CoreGroup, SidewallGroup, DstGroup, PressureGroup, RunGroup };
    struct Binding {
        int group = Static;
        std::function<std::optional<FieldRef>()> field;
        std::function<std::string()> read;
        std::function<void(const std::string& storedRaw)> write;
        std::string shown;
        std::function<void()> afterShow;
    };

    void buildTabs();
    // One builder per tab (the two size tabs share one), in the tabs' order.
    void addWellInfoTab();
    void addWellInfoContTab();
    void addServiceTab();
    void addSampleDataTab();
    void addGasDataTab();
    void addSpudDateTab();
    void addPersonnelTab();
    void addSizesTab(const QString& prefix, const QString& unitsCaption, TextSpan first5, TextSpan more,
                     int tab);
    void addMudTypeTab();
    void addCoreSummaryTab();
    void addDstTab();
    void addWirelineTab();
    // A box bound to one field of the records, whatever entry is shown.
    static std::function<std::optional<FieldRef>()> fixedField(Rec rec, TextSpan span);
    QLineEdit* fixedText(const QString& name, Rec rec, TextSpan span, bool numeric = false);
    QComboBox* ageCombo(const QString& name, TextSpan span);
    // The "Select ... No." list of an entry group, and a box of the entry it shows.
    QComboBox* entrySelector(const QString& name, int count, int group, int& current);
    QLineEdit* entryText(const QString& name, int group, std::function<std::optional<FieldRef>()> f,
                         std::size_t width, bool numeric = false);
    QLineEdit* makeBox(const QString& name, std::size_t width, bool numeric);
    QComboBox* makeCombo(const QString& name, const std::vector<std::string_view>& items);
    void bindText(QLineEdit* box, int group, std::function<std::optional<FieldRef>()> field);
    void bindCombo(QComboBox* box, int group, std::function<std::optional<FieldRef>()> field,
                   std::string blankShowsAs = {});
    // The day, month and year boxes (and hour and minute) of one stored date.
    QWidget* dateRow(const QString& name, FieldRef field, bool withTime);
    QWidget* spinner(QLineEdit* box, SpinKind kind);

    std::string rawText(const FieldRef& f) const;
    void setField(const FieldRef& f, const std::string& text);

    void showGroup(int group);
    void storeGroup(int group);
    void showAll();
    void applyRegionNames();
    void setReadOnlyProfile();
    void fillWirelineList(bool tickFromSuite);
    void rebuildSuite();
    void message(const std::string& text);
    MessageSink& sink();

    WellModel& model_;
    WellPropertiesOptions options_;
    std::unique_ptr<MessageSink> boxes_; // the message boxes, unless options_.sink is set
    HeaderRecords shownRecords_;         // the records as the dialog found them
    HeaderRecords work_;                 // the records with the boxes stored into them
    std::vector<Binding> bindings_;
    int core_ = 1, sidewall_ = 1, dst_ = 1, pressure_ = 1, run_ = 1;
    std::int16_t allShown_ = 0;
    QCheckBox* allBox_ = nullptr;
    QComboBox* region_ = nullptr;
    QLineEdit* province_ = nullptr;
    QLineEdit* country_ = nullptr;
    QLineEdit* wellType_ = nullptr;
    std::vector<QRadioButton*> wellTypeOptions_;
    QComboBox* runCompany_ = nullptr;
    QLineEdit* runSuite_ = nullptr;
    QListWidget* logList_ = nullptr;
    QPushButton* addCustomLog_ = nullptr;
    std::vector<WirelineLog> listedLogs_;
    bool listedFromFile_ = false;
    bool filling_ = false;
    std::vector<QWidget*> inputs_; // disabled or read-only in the viewer
    std::vector<QLineEdit*> numericBoxes_;
};

// Edit, Header: shows the dialog modally on the open wellfile. Returns whether
// the user pressed OK (in the editor the header files then hold the edits).
bool showWellProperties(QWidget* parent, WellModel& model, bool editor,
                        std::function<void(int page)> openManual = {});

} // namespace vt::header

namespace vt {
using namespace vt::header;
} // namespace vt
