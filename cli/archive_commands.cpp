// veltrum backup / restore / xmt / saveas / extend: the archive and
// maintenance commands of the File menu without a window. The command line
// asks no question: its options are the answers.

#include <iostream>

#include "archive/archive_passwords.h"
#include "archive/backup.h"
#include "archive/xmt.h"
#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "wellfile/maintenance.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "wellfile/well_location.h"
#include "wellfile/wellfile.h"

namespace vt::cli {
namespace {

// Only "--help" parsed as a flag counts; parseArgs has already run, so an unknown option still
// fails before the usage text is shown, while wrong positionals do not matter once help is asked
// for.
bool wantsHelp(const Args& a, const char* usage) {
    if (!a.flags.count("help")) return false;
    std::cout << usage;
    return true;
}

// Opens the well log (or core log N) of DIR.
bool openLog(const std::string& dir, const Args& a, WellModel& m, CliSink& sink) {
    // A missing --core yields 0, which selects the well log; text that is not a whole number
    // throws from intValue.
    const int core = a.intValue("core", 0);
    // An explicit --core 0 passes this check and opens the well log, the same as giving no option;
    // negatives and anything above 15 are rejected.
    if (core < 0 || core > 15) throw UsageError("--core must be 1 to 15");
    // The log number is never 0: the well log is requested as number 1, and --core 3 becomes core
    // log 3.
    return openWellfile(m, OpenRequest{dir, core ? LogKind::Core : LogKind::Well, core ? core : 1}, sink);
}

} // namespace

// Checks every option before opening the log, builds an editor or viewer archive, and prints
// exactly one path: the archive's, or the copy's when --to is given.
int runBackup(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum backup DIR --editor|--viewer [--to FOLDER] [--no-pictures]\n"
        "Makes a backup archive of the wellfile folder DIR in the program folder's send folder and\n"
        "prints its path. --editor: the whole folder (less *.tmp, *.pdf and *.zip), opened only by this\n"
        "installation (N.zip); --viewer: a copy named after the well's location, without the records\n"
        "folder (and without the pictures with --no-pictures), opened by every viewer (N.zip.Viewer).\n"
        "--to copies the archive into FOLDER as well and prints the copy's path.\n";
    Args a = parseArgs(argv, {"to"}, {"editor", "viewer", "no-pictures"});
    if (wantsHelp(a, usage)) return 0;
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");
    // Equal answers mean both flags or neither were given, and either case is refused.
    if (a.has("editor") == a.has("viewer")) throw UsageError("give one of --editor and --viewer");
    if (a.has("editor") && a.has("no-pictures")) throw UsageError("--no-pictures is for --viewer");
    // The program folder is where the archive is made and what both password helpers are given.
    const fs::path program = ensureProgramFolder();
    CliSink sink;
    WellModel m;
    // A failed open returns 1 without its own message; whatever was reported went through the
    // sink.
    if (!openLog(a.positional[0], a, m, sink)) return 1;

    BackupResult made;
    if (a.has("editor")) {
        // The editor archive is made from the folder holding the depth record file; the fourth
        // argument, which the viewer branch takes from --no-pictures, is always true here.
        made = makeBackupArchive(m.paths.depthRecord.parent_path(), program, BackupKind::Editor, true,
                                 editorPassword(program));
    } else {
        // The viewer archive is made from a separate copy named from the header's location text;
        // no copy means exit 1.
        const auto copy = makeViewerCopy(m, program, wellLocationText(m.header), sink);
        if (!copy) return 1;
        made = makeBackupArchive(*copy, program, BackupKind::Viewer, !a.has("no-pictures"),
                                 viewerPassword(program));
        // The copy is deleted before the status is checked, so it is removed whether or not the
        // archive was made.
        deleteViewerFiles(*copy);
    }
    if (!made.status.ok()) {
        std::cerr << "Error creating backup: " << made.status.message() << "\n";
        return 1;
    }
    // When copying fails the archive's own path is still printed on stderr, because the archive
    // itself exists and is not removed.
    if (auto to = a.value("to")) {
        const BackupCopy copied = copyBackup(made.archive, *to);
        if (copied.outcome != CopyOutcome::Copied) {
            std::cerr << copied.message << " (the backup is " << made.archive.string() << ")\n";
            return 1;
        }
        std::cout << copied.copy.string() << "\n";
        return 0;
    }
    std::cout << made.archive.string() << "\n";
    return 0;
}

// The sink's fixed answer is --replace, so the restore's question about an existing well is
// answered Yes only with that flag.
int runRestore(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum restore ARCHIVE [--into FOLDER] [--replace]\n"
        "Restores a backup archive (N.zip or N.zip.Viewer) into FOLDER/N (FOLDER: the program folder\n"
        "unless given) and prints the restored wellfile's path. An existing well N is replaced only\n"
        "with --replace, and only once the archive has been unpacked and checked.\n";
    Args a = parseArgs(argv, {"into"}, {"replace"});
    if (wantsHelp(a, usage)) return 0;
    if (a.positional.size() != 1) throw UsageError("give exactly one archive");
    const fs::path program = ensureProgramFolder();
    CliSink sink(a.has("replace"));
    const RestoreResult r = restoreArchive(a.positional[0], program, a.value("into", ""), sink);
    // A refused replace is not counted by the sink, since askYesNo does not count, so an ok status
    // with no messages means the existing well was kept and the hint is added; other failures exit
    // 1 without it.
    if (!r.restored) {
        if (r.status.ok() && sink.messageCount() == 0)
            std::cerr << "The existing well was kept (give --replace to replace it).\n";
        return 1;
    }
    // The restored wellfile's path is printed absolute, whatever form the archive path or --into
    // had.
    std::cout << fs::absolute(r.wellfile).string() << "\n";
    return 0;
}

// The first positional picks send or receive; each branch checks its own arguments before opening
// the log named by the second positional.
int runXmt(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum xmt send DIR --from F --to T --out FILE [--core N]\n"
        "       veltrum xmt receive DIR ARCHIVE [--core N] [--keep-reports]\n"
        "send: packs the depth interval F to T of the log in DIR (depth records, their texts and\n"
        "pictures, the displayed curves, the sample list) into the transfer archive FILE.\n"
        "receive: replaces that interval of the log of the same name in DIR with the archive's; the\n"
        "archive is checked against the log first and nothing changes when it does not fit.\n"
        "--keep-reports copies the hub report spreadsheets it carries into the Records folder.\n";
    Args a = parseArgs(argv, {"from", "to", "out", "core"}, {"keep-reports"});
    if (wantsHelp(a, usage)) return 0;
    if (a.positional.empty()) throw UsageError("give send or receive");
    const std::string verb = a.positional[0];
    const fs::path program = ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (verb == "send") {
        if (a.positional.size() != 2) throw UsageError("give exactly one wellfile folder");
        if (!a.value("from") || !a.value("to") || !a.value("out"))
            throw UsageError("--from, --to and --out are needed");
        if (!openLog(a.positional[1], a, m, sink)) return 1;
        // The --from and --to texts are checked against the opened log; no interval means exit 1
        // before any password is made or file written.
        const auto interval = xmtSendInterval(m, *a.value("from"), *a.value("to"));
        if (!interval) {
            std::cerr << "Please select a valid depth range.\n";
            return 1;
        }
        // The password comes from the program folder and the depth record's file name, so
        // receiving uses the same derivation and needs a log of the same file name.
        const std::string password = transferPassword(program, m.paths.depthRecord.filename().string());
        const XmtResult r = sendXmt(m, program, *interval, *a.value("out"), password);
        if (!r.ok) {
            std::cerr << r.message << "\n";
            return 1;
        }
        std::cout << fs::absolute(*a.value("out")).string() << "\n";
        return 0;
    }
    if (verb == "receive") {
        if (a.positional.size() != 3) throw UsageError("give the wellfile folder and the archive");
        if (!openLog(a.positional[1], a, m, sink)) return 1;
        const std::string password = transferPassword(program, m.paths.depthRecord.filename().string());
        XmtReceived got;
        // On success got carries the hub report spreadsheets found in the archive.
        const XmtResult r = receiveXmt(m, program, a.positional[2], password, &got);
        if (!r.ok) {
            std::cerr << r.message << "\n";
            return 1;
        }
        // The spreadsheets are either kept or discarded, so each received one is dealt with on
        // both paths.
        if (a.has("keep-reports"))
            keepHubReports(m, got.spreadsheets, sink);
        else
            discardHubReports(got.spreadsheets);
        std::cout << fs::absolute(m.paths.depthRecord).string() << "\n";
        return 0;
    }
    // Only reached for a verb other than send or receive, since both branches return.
    throw UsageError("give send or receive, not \"" + verb + "\"");
}

// Always opens the well log, never a core log, then copies the whole folder under the new name.
int runSaveAs(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum saveas DIR NAME [--replace]\n"
        "Copies the wellfile folder DIR into the program folder as NAME (in upper case): every file\n"
        "whose name holds the old well name gets the new one; the records and Bitmaps folders come\n"
        "along. Prints the copy's folder. An existing well NAME is replaced, as a whole, only with\n"
        "--replace.\n";
    Args a = parseArgs(argv, {}, {"replace"});
    if (wantsHelp(a, usage)) return 0;
    if (a.positional.size() != 2) throw UsageError("give the wellfile folder and the new name");
    // A name of only blanks is refused before the program folder is made or anything opened.
    if (trimBlanks(a.positional[1]).empty()) throw UsageError("the new name is empty");
    const fs::path program = ensureProgramFolder();
    // The sink answers Yes to replacing an existing well only when --replace was given.
    CliSink sink(a.has("replace"));
    WellModel m;
    if (!openWellfile(m, OpenRequest{a.positional[0], LogKind::Well, 1}, sink)) return 1;
    const SaveAsResult r = saveWellfileAs(m, program, a.positional[1], sink);
    // A Refused outcome with no message printed means the answer was No, so the hint explains how
    // to replace; other outcomes exit 1 without it.
    if (r.outcome != SaveAsOutcome::Copied) {
        if (r.outcome == SaveAsOutcome::Refused && sink.messageCount() == 0)
            std::cerr << "The existing well was kept (give --replace to replace it).\n";
        return 1;
    }
    std::cout << fs::absolute(r.folder).string() << "\n";
    return 0;
}

// Checks that --to reads as a number before opening, so bad text fails without touching the log;
// extendDepth still receives the original text.
int runExtend(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum extend DIR --to DEPTH [--core N]\n"
        "Extends the log in DIR down to DEPTH (rounded to the multiple of five depth steps at or\n"
        "below it): zero depth records and null curve samples are appended, the stop depth written,\n"
        "and scale intervals that ended at the old stop depth end at the new one.\n";
    Args a = parseArgs(argv, {"to", "core"}, {});
    if (wantsHelp(a, usage)) return 0;
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");
    if (!a.value("to")) throw UsageError("--to is needed");
    if (!parseNumber(*a.value("to"))) throw UsageError("--to needs a depth, not \"" + *a.value("to") + "\"");
    ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (!openLog(a.positional[0], a, m, sink)) return 1;
    // The stop depth is read before extendDepth changes the model, so the report can show where
    // the log ended before.
    const double old = m.stop();
    const ExtendResult r = extendDepth(m, *a.value("to"), sink);
    // A refused or failed extension returns 1; its messages went through the sink.
    if (!r.extended) return 1;
    std::cout << "Extended " << fs::absolute(m.paths.depthRecord).string() << " from " << shortestNumber(old)
              << " to " << shortestNumber(r.newStop) << " (" << r.recordsAppended
              << " depth records appended)\n";
    return 0;
}

} // namespace vt::cli
