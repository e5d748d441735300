#pragma once
// What the dialog "Edit a New or Old File" (OpenNewOrOldFile) does, without
// its window: navigation over drives and directories, the well list, the
// project directory, the log type, scale, units and depth range options, and
// Apply, which creates or opens a log into the main window's model. The
// window (open_file_dialog.h) shows this state; tests drive it directly
// with a scripted message sink.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "curves/log_type_rules.h"
#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::mainscreen {

namespace fs = std::filesystem;

enum class OpenDialogMode { Open, Create };

// The four scale options in their order on the dialog.
inline constexpr std::array<int, 4> kScaleOptions = {48, 240, 600, 1200};

class OpenNewOrOldFileLogic {
public:
    // The log type selection shown while a log is created: gets the new log's
    // paths and its (empty) curve set, returns the checked boxes, or nothing
    // when the user cancelled.
    using LogTypeChooser = std::function<std::optional<LogTypeChecks>(const LogPaths&, CurveSet&)>;

    enum class ApplyOutcome {
        Opened,         // an existing log was opened
        Created,        // a new log was created
        OpenedExisting, // create mode, "replace?" answered No: the existing log was opened
        Refused,        // a rule refused the request; nothing changed
        Cancelled,      // the log type selection was cancelled; nothing changed
        Failed,         // open or create failed; the log that was open stays open
    };

    // `programFolder` is where create refuses to go (and where blanks/ is found).
    explicit OpenNewOrOldFileLogic(fs::path programFolder, fs::path startDirectory);

    // The process's current directory follows the directory list (as the
    // program always did); tests turn that off.
    bool followProcessDirectory = false;

    void setMode(OpenDialogMode m) { mode_ = m; }
    OpenDialogMode mode() const { return mode_; }
    // "Open a new file" or "Create a new file".
    const char* title() const;

    // Enabled state of the controls in the current mode.
    bool createDirectoryEnabled() const { return mode_ == OpenDialogMode::Create; }
    bool unitsEnabled() const { return mode_ == OpenDialogMode::Create; }
    bool depthRangeEnabled() const { return mode_ == OpenDialogMode::Create; }
    bool scaleEnabled(int option) const; // option 0..3 of kScaleOptions
    bool applyEnabled() const { return applyEnabled_; }

    // Activation: the depth boxes get the model's start and stop depth, the
    // 1:48 option is disabled and the well list is rebuilt.
    void activate(const WellModel& model);

    // Navigation.
    const fs::path& directory() const { return directory_; }
    // A drive (on this system a mounted volume or the home folder): its folder
    // becomes the directory; an unreadable one is reported.
    bool chooseDrive(const fs::path& root, MessageSink& sink);
    void chooseDirectory(const fs::path& dir);
    // A line of the well list makes its subdirectory the directory.
    void chooseWellLine(std::size_t index);
    const std::vector<WellListLine>& wellList() const { return wellList_; }
    void rebuildWellList();

    // "Create a project directory" with the answer typed into its input box
    // ("Enter the name of the new directory").
    void createProjectDirectory(const std::string& answer, MessageSink& sink);
    // Why a project directory name is refused (upper-cased already), or "".
    static std::string projectDirectoryNameProblem(const std::string& name);

    // Options.
    LogKind logKind() const { return kind_; }
    int core() const { return core_; }
    int scale() const { return scale_; }
    DepthUnits units() const { return units_; }
    const std::string& fromText() const { return from_; }
    const std::string& toText() const { return to_; }
    // " well " or " core ": the word of "Please, open or create a ... file first."
    const std::string& logWord() const { return logWord_; }

    void chooseLogKind(LogKind k);
    void chooseCore(int core);
    void chooseScale(int scale);
    void chooseUnits(DepthUnits u);
    void setFromText(std::string t);
    void setToText(std::string t);

    // The depth step of the options chosen.
    double depthStep() const;

    // Apply (and OK before hiding): create or open into `model`.
    ApplyOutcome apply(WellModel& model, MessageSink& sink, const LogTypeChooser& chooseLogTypes);

private:
    void setDirectory(const fs::path& dir);
    bool refusedForCreate(const fs::path& dir) const;
    void showOpenedLog(const WellModel& model);

    fs::path programFolder_;
    fs::path directory_;
    OpenDialogMode mode_ = OpenDialogMode::Open;
    std::vector<WellListLine> wellList_;
    LogKind kind_ = LogKind::Well;
    int core_ = 1;
    int scale_ = 240;
    std::array<bool, 4> scaleOptionEnabled_ = {false, true, true, true};
    DepthUnits units_ = DepthUnits::Meter;
    std::string from_, to_;
    std::string logWord_ = " well ";
    bool applyEnabled_ = false;
};

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
