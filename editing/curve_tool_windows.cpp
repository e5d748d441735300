/*
 * Opens the curve tool windows for the log of a CurveToolHost and puts their changes on its undo
 * history. Modal dialogs run with exec. The three modeless windows and the annotation dialog are
 * held in QPointers, which turn null once the window is deleted, so opening one again raises the
 * existing window. Dialogs that store the curve settings themselves are bracketed by a
 * SettingsSnapshot, whose difference becomes one command; windows that signal a Change record it
 * and reload the log. closeCurveTools closes the modeless windows and lets the annotation dialog
 * close by well directory.
 */
#include "editing/curve_tool_windows.h"

#include "curves/curve_adjuster_window.h"
#include "curves/data_entry_window.h"
#include "curves/hfc_calibration_window.h"
#include "curves/range_eraser_dialog.h"
#include "curves/scale_change_dialog.h"
#include "editing/annotate_dialog.h"
#include "editing/edit_commands.h"
#include "wellfile/file_io.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::editing {

namespace {

QPointer<DataEntry> gDataEntry;
QPointer<CurveAdjuster> gAdjuster;
QPointer<HfcCalibrationWindow> gHfc;
QPointer<AnnotateDialog> gAnnotate;

// Without a model, a sink or an open log, nothing opens, and the openers that return a window give
// nullptr.
bool usable(const CurveToolHost& h) {
    return h.model && h.sink && h.model->isOpen();
}

template <class Command> void recordAndReload(const CurveToolHost& h, const Change& c) {
    // Both the history and reloadLog may be absent.
    if (h.history) h.history->record<Command>(c);
    if (h.reloadLog) h.reloadLog();
}

// The files of the curve settings, as they are before a dialog stores them,
// so that what it stores can go on the undo list like every other edit.
struct SettingsSnapshot {
    std::vector<std::pair<fs::path, std::vector<std::uint8_t>>> files;

    static SettingsSnapshot of(const WellModel& m) {
        SettingsSnapshot s;
        // Only settings files that exist and can be read now are compared afterwards.
        for (const char* ext : kCurveSettingsFiles) {
            const fs::path f = m.file(ext);
            if (!fileExists(f)) continue;
            try {
                s.files.emplace_back(f, readAll(f));
            } catch (const IoError&) {
                // Unreadable now: the dialog reports it, and its change stays off the list.
            }
        }
        return s;
    }
    // The rewritten bytes of each file, whole (these files are small).
    Change changeSince() const {
        Change c;
        for (const auto& [file, before] : files) {
            std::vector<std::uint8_t> after;
            try {
                after = readAll(file);
            } catch (const IoError&) {
                continue;
            }
            if (after == before) continue;
            // A changed file becomes one write at offset 0 covering the whole file, with the old
            // size as its old length, so an undo can restore both the old bytes and the old
            // length.
            c.writes.push_back(RecordWrite{Target::CurveSamples, 0, file, 0, before, after, before.size()});
        }
        return c;
    }
};

void closeModeless() {
    if (gDataEntry) gDataEntry->close();
    if (gAdjuster) gAdjuster->close();
    if (gHfc) gHfc->close();
}

} // namespace

void openCurveAttributes(const CurveToolHost& h, CurveColourLookup colours,
                         std::function<void(bool, bool)> loadGrid) {
    if (!usable(h)) return;
    // The annotation dialog also closes before this dialog opens.
    closeModeless(); // every other form closes first
    if (gAnnotate) gAnnotate->close();
    DataCurveAttributes dlg(*h.model, *h.sink, std::move(colours), h.parent);
    // loadGrid may be empty, so it is checked before each call.
    QObject::connect(&dlg, &DataCurveAttributes::gridsChosen, [loadGrid](bool left, bool right) {
        if (loadGrid) loadGrid(left, right);
    });
    QObject::connect(&dlg, &DataCurveAttributes::propertiesStored, [h] {
        if (h.reloadLog) h.reloadLog();
    });
    const SettingsSnapshot before = SettingsSnapshot::of(*h.model);
    dlg.exec();
    // The snapshot brackets exec, so everything stored while the dialog was open becomes one
    // command; no change records nothing.
    if (const Change c = before.changeSince(); !c.empty() && h.history)
        h.history->record<CurveAttributesCommand>(c);
}

void openScaleChanges(const CurveToolHost& h) {
    if (!usable(h)) return;
    ScaleChange dlg(*h.model, *h.sink, h.parent);
    QObject::connect(&dlg, &ScaleChange::scalesSaved, [h] {
        if (h.reloadLog) h.reloadLog();
    });
    const SettingsSnapshot before = SettingsSnapshot::of(*h.model);
    dlg.exec();
    if (const Change c = before.changeSince(); !c.empty() && h.history)
        h.history->record<ScaleChangesCommand>(c);
}

DataEntry* openDataEntry(const CurveToolHost& h) {
    if (!usable(h)) return nullptr;
    // Data entry and the curve adjuster exclude each other: opening one closes the other.
    if (gAdjuster) gAdjuster->close();
    if (gDataEntry) {
        gDataEntry->raise();
        gDataEntry->activateWindow();
        return gDataEntry;
    }
    auto* w = new DataEntry(*h.model, *h.sink, DataEntryPositions::program(), h.parent);
    w->logWord = h.logWord;
    // It opens where the log is, not at its top.
    w->showDepth(h.model->start() + double(h.model->scrollValue) * h.model->step);
    // With w as the context, the connection ends when the window is deleted.
    QObject::connect(w, &DataEntry::stored, w,
                     [h](const Change& c) { recordAndReload<DataEntryCommand>(h, c); });
    gDataEntry = w;
    w->show();
    return w;
}

CurveAdjuster* openCurveAdjuster(const CurveToolHost& h) {
    if (!usable(h)) return nullptr;
    if (h.reloadLog) h.reloadLog();
    if (gDataEntry) gDataEntry->close();
    if (gAdjuster) {
        gAdjuster->raise();
        gAdjuster->activateWindow();
        return gAdjuster;
    }
    auto* w = new CurveAdjuster(*h.model, *h.sink, h.parent);
    QObject::connect(w, &CurveAdjuster::shifted, w, [h](const Change& c, ShiftKind kind) {
        // Any kind other than Curve or Litho is recorded as a shift of everything.
        if (kind == ShiftKind::Curve)
            recordAndReload<ShiftCurveCommand>(h, c);
        else if (kind == ShiftKind::Litho)
            recordAndReload<ShiftLithologyCommand>(h, c);
        else
            recordAndReload<ShiftAllCommand>(h, c);
    });
    gAdjuster = w;
    w->show();
    return w;
}

void openDeleteRange(const CurveToolHost& h) {
    if (!usable(h)) return;
    if (h.reloadLog) h.reloadLog();
    DeleteRange dlg(*h.model, *h.sink, h.parent);
    QObject::connect(&dlg, &DeleteRange::erased,
                     [h](const Change& c) { recordAndReload<EraseRangeCommand>(h, c); });
    dlg.exec();
}

HfcCalibrationWindow* openHfcCalibration(const CurveToolHost& h) {
    if (!usable(h)) return nullptr;
    // The calibration window does not close the other tools, and they do not close it.
    if (gHfc) {
        gHfc->raise();
        gHfc->activateWindow();
        return gHfc;
    }
    auto* w = new HfcCalibrationWindow(*h.model, *h.sink, h.parent);
    QObject::connect(w, &HfcCalibrationWindow::calibrated, w, [h](const Change& c, bool undo) {
        if (undo)
            recordAndReload<UndoCalibrationCommand>(h, c);
        else
            recordAndReload<CalibrateCommand>(h, c);
    });
    gHfc = w;
    w->show();
    return w;
}

AnnotateDialog* openAnnotate(const CurveToolHost& h) {
    if (!usable(h)) return nullptr;
    const std::filesystem::path dir = directoryOfPath(h.model->paths.depthRecord.string());
    // The dialog belongs to one well directory: the same well raises it, and another well first
    // rejects it, dropping its unsaved edits.
    if (gAnnotate && gAnnotate->wellDirectory() == dir) {
        gAnnotate->raise();
        gAnnotate->activateWindow();
        return gAnnotate;
    }
    if (gAnnotate) gAnnotate->reject();
    auto* w = new AnnotateDialog(dir, *h.sink, h.parent);
    gAnnotate = w;
    w->show();
    return w;
}

void closeCurveTools(const std::filesystem::path& wellDirectory) {
    closeModeless();
    // The annotation dialog closes only when it edits a different well.
    if (gAnnotate) gAnnotate->logOpened(wellDirectory);
}

} // namespace vt::editing
