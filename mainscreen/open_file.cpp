/*
 * Holds the state and rules of the open-or-create log dialog without any widgets: the directory,
 * log kind, core, scale, units, depth-range texts, the directory's well list and whether Apply is
 * enabled. The choose and set calls record one choice each, and most of them enable Apply. apply
 * opens or creates the log in a separate model and moves it into the caller's model only on
 * success. It then reloads the fields from that log and disables Apply.
 */
#include "mainscreen/open_file.h"

#include <algorithm>
#include <cmath>

#include "wellfile/depth_grid.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::mainscreen {
namespace {

// ReplaceAnsweredSink recognises this question only by its exact text.
constexpr const char* kReplaceQuestion = "Do you want to replace the file that exists?";

// The replace question has been answered Yes by the time the store creates the
// log, so it is not asked a second time; everything else passes through.
class ReplaceAnsweredSink : public MessageSink {
public:
    explicit ReplaceAnsweredSink(MessageSink& inner) : inner_(inner) {}
    void message(std::string_view text) override { inner_.message(text); }
    bool askYesNo(std::string_view q) override { return q == kReplaceQuestion ? true : inner_.askYesNo(q); }

private:
    MessageSink& inner_;
};

// Returns the position of scale in kScaleOptions, or -1 when it is not one of them. chooseScale
// and showOpenedLog use -1 to reject a scale.
int optionIndex(int scale) {
    auto it = std::find(kScaleOptions.begin(), kScaleOptions.end(), scale);
    return it == kScaleOptions.end() ? -1 : int(it - kScaleOptions.begin());
}

} // namespace

OpenNewOrOldFileLogic::OpenNewOrOldFileLogic(fs::path programFolder, fs::path startDirectory)
    : programFolder_(std::move(programFolder)), directory_(std::move(startDirectory)) {}

const char* OpenNewOrOldFileLogic::title() const {
    return mode_ == OpenDialogMode::Create ? "Create a new file" : "Open a new file";
}

bool OpenNewOrOldFileLogic::scaleEnabled(int option) const {
    // Scale options are only enabled when creating, and option must be 0 to 3 to index the
    // four-entry table.
    return mode_ == OpenDialogMode::Create && option >= 0 && option < 4 &&
           scaleOptionEnabled_[std::size_t(option)];
}

void OpenNewOrOldFileLogic::activate(const WellModel& model) {
    from_ = shortestNumber(model.isOpen() ? model.start() : 0);
    to_ = shortestNumber(model.isOpen() ? model.stop() : 0);
    // Option 0 is switched off, as chooseLogKind does for a well log; the other three keep their
    // last setting.
    scaleOptionEnabled_[0] = false;
    rebuildWellList();
}

void OpenNewOrOldFileLogic::setDirectory(const fs::path& dir) {
    directory_ = dir;
    // With followProcessDirectory set, the process's working directory moves too. A failure there
    // is ignored, and the dialog's directory still changes.
    if (followProcessDirectory) {
        std::error_code ec;
        fs::current_path(dir, ec);
    }
}

bool OpenNewOrOldFileLogic::chooseDrive(const fs::path& root, MessageSink& sink) {
    // Apply is enabled before the drive is probed, so it stays enabled even when the drive cannot
    // be read.
    applyEnabled_ = true;
    std::error_code ec;
    fs::directory_iterator probe(root, ec);
    if (ec) {
        sink.message(ec.message());
        return false;
    }
    setDirectory(root);
    rebuildWellList();
    return true;
}

void OpenNewOrOldFileLogic::chooseDirectory(const fs::path& dir) {
    setDirectory(dir);
    rebuildWellList();
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::chooseWellLine(std::size_t index) {
    // An index past the list is ignored. The list is not rebuilt, so it keeps showing the parent's
    // wells.
    if (index >= wellList_.size()) return;
    setDirectory(wellList_[index].directory);
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::rebuildWellList() {
    wellList_ = directory_.empty() ? std::vector<WellListLine>{} : wellListIn(directory_);
}

std::string OpenNewOrOldFileLogic::projectDirectoryNameProblem(const std::string& name) {
    return wellNameProblem(name);
}

void OpenNewOrOldFileLogic::createProjectDirectory(const std::string& answer, MessageSink& sink) {
    if (mode_ != OpenDialogMode::Create) return;
    // The name is trimmed and upper-cased, e.g. " north 7 " becomes "NORTH 7". A blank answer does
    // nothing.
    const std::string name = toUpperAscii(trimBlanks(answer));
    if (name.empty()) return;
    if (std::string problem = projectDirectoryNameProblem(name); !problem.empty()) {
        sink.message(problem);
        return;
    }
    const fs::path dir = directory_ / name;
    std::error_code ec;
    // An existing directory is simply entered. A failed create is logged and reported, and the
    // directory stays as it was.
    if (!fs::is_directory(dir, ec)) {
        fs::create_directory(dir, ec);
        if (ec) {
            writeErrorLog("OpenNewOrOldFile.Command4_Click", 1, dir.string() + ": " + ec.message());
            sink.message("The directory " + dir.string() + " could not be made: " + ec.message());
            return;
        }
    }
    setDirectory(dir);
    rebuildWellList();
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::chooseLogKind(LogKind k) {
    kind_ = k;
    if (k == LogKind::Well) {
        scale_ = 240;
        // A well log starts at scale 240 with options 1 to 3 available; a core log starts at 48
        // with only option 0.
        scaleOptionEnabled_ = {false, true, true, true};
        logWord_ = " well ";
    } else {
        scale_ = 48;
        scaleOptionEnabled_ = {true, false, false, false};
        logWord_ = " core ";
    }
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::chooseCore(int core) {
    // The core number is held to 1–15, so 0 becomes 1 and 20 becomes 15. The scale is reset to 48
    // each time.
    core_ = std::clamp(core, 1, 15);
    scale_ = 48;
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::chooseScale(int scale) {
    // A scale outside kScaleOptions is ignored, but Apply is still enabled.
    if (optionIndex(scale) >= 0) scale_ = scale;
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::chooseUnits(DepthUnits u) {
    units_ = u;
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::setFromText(std::string t) {
    from_ = std::move(t);
    applyEnabled_ = true;
}

void OpenNewOrOldFileLogic::setToText(std::string t) {
    to_ = std::move(t);
    applyEnabled_ = true;
}

double OpenNewOrOldFileLogic::depthStep() const {
    return depthStepFor(kind_, units_, scale_);
}

bool OpenNewOrOldFileLogic::refusedForCreate(const fs::path& dir) const {
    return isRefusedCreateDirectory(dir, programFolder_);
}

void OpenNewOrOldFileLogic::showOpenedLog(const WellModel& model) {
    units_ = model.units;
    kind_ = model.kind;
    const int stored = model.header.scale();
    // A stored scale that is not an option is shown as 240. Depths are cut to whole numbers, so
    // 1523.7 shows as 1523.
    scale_ = optionIndex(stored) >= 0 ? stored : 240;
    from_ = shortestNumber(std::trunc(model.start()));
    to_ = shortestNumber(std::trunc(model.stop()));
}

OpenNewOrOldFileLogic::ApplyOutcome OpenNewOrOldFileLogic::apply(WellModel& model, MessageSink& sink,
                                                                 const LogTypeChooser& chooseLogTypes) {
    std::error_code ec;
    if (directory_.empty() || !fs::is_directory(directory_, ec)) {
        sink.message("Please select a directory.");
        return ApplyOutcome::Refused;
    }
    if (mode_ == OpenDialogMode::Create && refusedForCreate(directory_)) {
        sink.message("Cannot create a well in this directory.\nPlease use the 'Create a project directory'\n"
                     "button to create another subdirectory.");
        return ApplyOutcome::Refused;
    }

    // The resolved paths are used only to test for an existing header. The log-type chooser gets
    // the unresolved newPaths.
    const LogPaths paths = LogPaths::forDirectory(directory_, kind_, core_).resolved();
    bool create = mode_ == OpenDialogMode::Create;
    // Answering No turns the create into opening the existing log, which is returned as
    // OpenedExisting.
    if (create && fileExists(paths.header) && !sink.askYesNo(kReplaceQuestion)) create = false;

    // The log is opened or made in a model of its own and only then takes the
    // place of the open one, so a failure leaves the open log as it was.
    WellModel next;
    next.cacheUpperBound = model.cacheUpperBound;
    if (!create) {
        const bool opened = openWellfile(next, OpenRequest{directory_, kind_, core_}, sink);
        applyEnabled_ = false;
        if (!opened) return ApplyOutcome::Failed;
        model = std::move(next);
        showOpenedLog(model);
        return mode_ == OpenDialogMode::Create ? ApplyOutcome::OpenedExisting : ApplyOutcome::Opened;
    }

    const double from = readLeadingNumber(from_), to = readLeadingNumber(to_);
    // Both depths must be above 0, with from below to. For example, 100 to 50 or 0 to 500 is
    // refused, and Apply stays enabled.
    if (!(from > 0 && to > 0 && from < to)) {
        sink.message("Please enter a valid depth range first.");
        return ApplyOutcome::Refused;
    }

    // The selection starts from what a new log has: no curves, nothing displayed.
    CurveSet fresh;
    fresh.logList.clear();
    fresh.properties.assign(kPropertyRecordCount, CurvePropertyRecord{});
    const LogPaths newPaths = LogPaths::forDirectory(directory_, kind_, core_);
    // With no chooser, or when it returns nothing, the create is cancelled before anything is
    // written.
    std::optional<LogTypeChecks> checks = chooseLogTypes ? chooseLogTypes(newPaths, fresh) : std::nullopt;
    if (!checks) return ApplyOutcome::Cancelled;

    CreateRequest req;
    req.directory = directory_;
    req.kind = kind_;
    req.core = core_;
    req.units = units_;
    req.scale = scale_;
    req.fromText = from_;
    req.toText = to_;
    req.curves = *checks;
    req.programFolder = programFolder_;
    // The replace question was already answered above, so this sink answers it Yes instead of
    // asking again.
    ReplaceAnsweredSink answered(sink);
    const CreateOutcome outcome = createWellfile(next, req, answered);
    applyEnabled_ = false;
    switch (outcome) {
    case CreateOutcome::Created:
        model = std::move(next);
        showOpenedLog(model);
        return ApplyOutcome::Created;
    case CreateOutcome::OpenedExisting:
        model = std::move(next);
        showOpenedLog(model);
        return ApplyOutcome::OpenedExisting;
    // Refused and Failed leave the caller's model untouched, and next is discarded.
    case CreateOutcome::Refused:
        return ApplyOutcome::Refused;
    case CreateOutcome::Failed:
        return ApplyOutcome::Failed;
    }
    return ApplyOutcome::Failed;
}

} // namespace vt::mainscreen
