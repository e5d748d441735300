#pragma once
// Commands that change a wellfile as a whole: Save As (a copy of the open
// wellfile in a new folder of the program folder), saveViewerCopy (the same copy under
// the first free name of a list, for the viewer backup), Extend Depth (a later
// stop depth, every file lengthened) and Expand Samples (the lithology texts of
// an interval written out in long hand into the sample lists .SPL1 and .SPL2).
//
// The windows ask the questions; these functions take the answers, speak
// through the message sink and leave the files either changed completely or
// as they were.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "wellfile/messages.h"
#include "wellfile/wellfile.h"

namespace vt::wellfile {

namespace fs = std::filesystem;

// ---- Copies ----------------------------------------------------------------

// The name a file takes in a copy: the part before the first occurrence of the
// old name (compared in upper case), the new name, and at most 100 characters
// of what follows; a name without the old name is kept.
std::string copiedFileName(std::string_view fileName, std::string_view oldName, std::string_view newName);

// Copies the files of `source` (hidden files and links left out) into
// `target`, renamed by copiedFileName and replacing files of equal names, and
// the subfolders Bitmaps and Records the same way; other subfolders (ann) are
// not copied. Contents are copied unchanged. Throws IoError at the first
// failure (what was copied so far stays: callers copy into a fresh folder).
void copyWellTree(const fs::path& source, const fs::path& target, std::string_view oldName,
                  std::string_view newName);

enum class SaveAsOutcome { Copied, Refused, Failed };
struct SaveAsResult {
    SaveAsOutcome outcome = SaveAsOutcome::Refused;
    fs::path folder; // the copy, when made
};

// "Save As" once the user has typed a name (an empty answer is no command: the
// window ends before calling). The name is taken in upper case and must be one
// plain folder name that is not an entry of the program folder; the copy goes
// to {program folder}/{name}, never onto the wellfile itself. It is made in a
// fresh folder first and moved into place only when complete, so a failure
// leaves nothing behind. An existing well of that name is replaced only after
// the question (No: Refused), as a whole, by swapping the two folders; the
// source's lock is held while copying and the replaced well's until it is
// gone (either held by another program: the busy message, Failed). The open
// wellfile stays open.
SaveAsResult saveWellfileAs(const WellModel& m, const fs::path& programFolder, std::string_view answer,
                            MessageSink& sink);

// The question asked before Save As replaces an existing well.
std::string saveAsReplaceQuestion(const std::string& name);

// The random numbers behind the fallback names, between 0 and 1 (tests fix them).
using RandomSource = std::function<double()>;

// The names saveViewerCopy tries, in order: the proposed name, the header's unique well
// identifier and well name (cleaned), then eleven "Generic_Viewer_No" names
// with four random digits. Empty candidates are left out.
std::vector<std::string> viewerCopyCandidates(const WellModel& m, std::string_view proposed,
                                              const RandomSource& random);

// Copies the open wellfile into {program folder}/{name} for the first
// candidate whose name ('/' turned into '-') is free, makes a folder name
// Windows takes too and is not an entry of the program folder. Returns the
// name used, or "" when no copy was made: when every candidate failed the user
// is told the header information is incomplete; a copy that fails part-way is
// removed and reported, never handed on as good.
// With `into` the copy is made in {into}/{name} instead, the name still
// being one that is free in the program folder.
std::string saveViewerCopy(const WellModel& m, const fs::path& programFolder, std::string_view proposed,
                           MessageSink& sink, const RandomSource& random = {}, const fs::path& into = {});

// Removes the temporary viewer copy made by saveViewerCopy (and the temporary folder
// it was staged in).
void deleteViewerFiles(const fs::path& folder);

// ---- Extend Depth ----------------------------------------------------------

struct ExtendResult {
    bool extended = false;
    double newStop = 0;
    std::int64_t recordsAppended = 0;
};

// What the user is told after an extension: the new end depth and, when it
// differs from the answer, that it was set on the grid of five depth steps.
std::string extendedMessage(std::string_view answer, const ExtendResult& r);
// What the user is asked after Save As: where the copy is, and whether to open it.
std::string savedAsQuestion(const SaveAsResult& r);

// The new stop depth for an answer: the answer rounded to a whole number,
// then the multiple of five depth steps at or below it plus half a step.
double extendedStop(double answer, double step);

// "&Extend Depth" with the user's answer to "Enter new ending depth": appends
// zero depth records and null samples for the depths E .. E', writes E' into
// the header and moves every scale interval that ended at the old stop depth to
// the new one. A failure takes the files back to their old lengths and keeps
// the old stop depth. The model's stop depth and scroll range follow.
ExtendResult extendDepth(WellModel& m, std::string_view answer, MessageSink& sink);

// ---- Expand Samples --------------------------------------------------------

// An answer to "Enter start/end of interval to report": rounded to a whole
// number, truncated to a multiple of the depth step, rounded again.
double expandAnswer(std::string_view answer, double step);
// S <= start <= E, S <= end <= E and start < end.
bool expandRangeValid(const WellModel& m, double start, double end);

// One report line of a lithology text (its interval and its description), or
// nothing when the user cancelled a question (the dictionary's formatReportLine).
using ReportLineFormatter =
    std::function<std::optional<std::string>(double top, double bottom, const std::string& description)>;

enum class ExpandOutcome { Finished, Cancelled, Failed };

// Writes one line per lithology text of the depths start .. end: .SPL1 is
// replaced by the new list and the lines are appended to .SPL2, both only once
// every line is made, so a cancelled expansion leaves both files as they were.
ExpandOutcome expandSamples(const WellModel& m, double start, double end, const ReportLineFormatter& format,
                            MessageSink& sink);

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
