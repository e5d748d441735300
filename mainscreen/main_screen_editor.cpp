// The editor edition's part of the main window: drawing on the log, the undo
// list in the Edit menu, and the curve tools that share it.

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "curves/curve_plotting.h"
#include "curves/data_entry_window.h"
#include "editing/curve_tool_windows.h"
#include "editing/depth_column_items.h"
#include "editing/edit_commands.h"
#include "logview/log_view.h"
#include "mainscreen/log_editor.h"
#include "mainscreen/main_screen.h"
#include "mainscreen/symbol_menus.h"
#include "wellfile/curve_set.h"
#include "wellfile/error_log.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

void MainScreen::buildEditor() {
    mainscreen::LogEditor::Context context;
    context.window = this;
    context.view = logView_;
    context.model = &model_;
    context.tools = &tools_;
    context.history = history_;
    context.sink = [this]() -> MessageSink& { return sink(); };
    context.logWord = [this] { return logWord_; };
    logEditor_ = new mainscreen::LogEditor(context, this);
    connect(logEditor_, &mainscreen::LogEditor::toolStatus, statusTool_, &QLabel::setText);

    // Undo and Redo, at the head of the Edit menu, are made from the command table.
    // An undo or redo shows on the log at once; data entry reads its curve again.
    history_->onChanged = [this](const Change& c, bool applied) {
        // Curve settings undone or redone: the curves are read again with them.
        for (const RecordWrite& w : c.writes)
            for (const char* ext : editing::kCurveSettingsFiles)
                if (model_.isOpen() && w.file == model_.file(ext)) {
                    try {
                        loadCurveSet(model_.paths, model_.curves);
                    } catch (const std::exception& e) {
                        writeErrorLog("MainScreen.Undo", 0, e.what());
                    }
                    reloadIfOpen();
                    if (dataEntry_) dataEntry_->reload();
                    return;
                }
        logEditor_->showChange(c, applied);
        if (dataEntry_) dataEntry_->reload();
    };
    connect(history_, &editing::EditHistory::changedElsewhere, this, [this](const QString& why) {
        reloadIfOpen();
        if (dataEntry_) dataEntry_->reload();
        sink().message(qt::toUtf8(why));
    });
    connect(history_, &editing::EditHistory::failed, this, [this](const QString& why) {
        sink().message(
            qt::toUtf8("The wellfile could not be written, so the log and the undo list are as they "
                       "were.\n" +
                       why));
    });
}

void MainScreen::editorLogShown() {
    if (model_.paths.depthRecord != shownLog_) {
        // Another log: its edits cannot be undone here, and the tools of the old one close.
        shownLog_ = model_.paths.depthRecord;
        history_->clear();
        editing::closeCurveTools(model_.isOpen() ? model_.paths.depthRecord.parent_path()
                                                 : std::filesystem::path());
        if (logEditor_) logEditor_->logOpened();
    }
    // The slide goes with core logs only.
    if (symbolMenus_)
        if (QAction* slide = symbolMenus_->item(SymbolFamily::DepthRight, editing::kSlideTool))
            slide->setEnabled(!model_.isOpen() || editing::slideAllowed(model_));
}

editing::CurveToolHost MainScreen::curveHost() {
    editing::CurveToolHost h;
    h.parent = this;
    h.model = &model_;
    h.sink = &sink();
    h.history = history_;
    h.reloadLog = [this] { reloadIfOpen(); };
    h.logWord = logWord_;
    return h;
}

// The curve tools of the Edit menu; the command table runs them only on an open log.
void MainScreen::annotate() {
    editing::openAnnotate(curveHost());
}

void MainScreen::deleteRange() {
    editing::openDeleteRange(curveHost());
}

void MainScreen::enterData() {
    dataEntry_ = editing::openDataEntry(curveHost());
}

void MainScreen::adjustCurves() {
    editing::openCurveAdjuster(curveHost());
}

void MainScreen::applyHfcCalibration() {
    editing::openHfcCalibration(curveHost());
}

void MainScreen::editScaleChanges() {
    editing::openScaleChanges(curveHost());
}

void MainScreen::editCurveAttributes() {
    editing::openCurveAttributes(
        curveHost(),
        [](const std::string& ext, std::int32_t field) {
            const curveplot::CurveColour c = curveplot::curveColor(ext, field);
            return CurveColourChoice{QColor(c.r, c.g, c.b), !c.fromPalette};
        },
        [this](bool, bool) { reloadIfOpen(); });
}

} // namespace vt::mainscreen
