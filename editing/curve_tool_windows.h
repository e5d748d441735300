#pragma once
// How the main window opens the curve tools and the annotation dialog: each
// entry checks that a log is open, keeps the tools that exclude each other
// apart (data entry and the curve adjuster), and records every change a tool
// writes on the editor's undo list, then has the log read again.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "curves/curve_attributes_dialog.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::curves {
class CurveAdjuster;
class DataEntry;
class HfcCalibrationWindow;
} // namespace vt::curves
namespace vt {
using namespace vt::curves;
} // namespace vt

namespace vt::editing {

class EditHistory;
class AnnotateDialog;

// The files that hold a log's curve settings (Curve Attributes and Scale
// Changes write them whole): their changes are undone by reading them again.
inline constexpr const char* kCurveSettingsFiles[] = {".DBProp", ".Curves", ".CustomColors", ".scales"};

struct CurveToolHost {
    QWidget* parent = nullptr;      // the main window
    WellModel* model = nullptr;     // the open log
    MessageSink* sink = nullptr;    // the main window's messages
    EditHistory* history = nullptr; // changes are recorded here (none: not recorded)
    // The log window read again from the files and drawn (after every write).
    std::function<void()> reloadLog;
    // " well " or " core ".
    QString logWord = QStringLiteral(" well ");
};

// Edit, "Curve Attributes" (modal). `colours` is the log's curve colour
// lookup; `loadGrid` takes the track grids each store chooses.
void openCurveAttributes(const CurveToolHost& host, CurveColourLookup colours,
                         std::function<void(bool leftLogarithmic, bool rightLogarithmic)> loadGrid);
// Edit, "Scale Changes" (modal).
void openScaleChanges(const CurveToolHost& host);
// Edit, "Data Entry": modeless; closes the curve adjuster.
DataEntry* openDataEntry(const CurveToolHost& host);
// Edit, "Adjust  Curves +/-": reloads the log, then modeless; closes data entry.
CurveAdjuster* openCurveAdjuster(const CurveToolHost& host);
// Edit, "Delete Range": reloads the log, then modal.
void openDeleteRange(const CurveToolHost& host);
// Edit, "Apply HFC Calibration": modeless.
HfcCalibrationWindow* openHfcCalibration(const CurveToolHost& host);
// Edit, "Annotate": modeless, one at a time, bound to the open wellfile.
AnnotateDialog* openAnnotate(const CurveToolHost& host);

// Another wellfile was opened (or the log closed): the modeless tools of the
// old one close; the annotation dialog closes unless it edits `wellDirectory`.
void closeCurveTools(const std::filesystem::path& wellDirectory = {});

} // namespace vt::editing
