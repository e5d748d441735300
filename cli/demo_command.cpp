// veltrum demo: writes the demo well log into a wellfile folder.

#include <iostream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "demo/demo_well.h"
#include "wellfile/numbers.h"
#include "wellfile/program_folder.h"

namespace vt::cli {

// Writes the demo well into DIR and prints a summary of what was written, or explains why an
// existing log was kept.
int runDemo(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum demo DIR [--replace]\n"
        "Writes the demo well (a fictitious metric well log at 1:240 from 1000 to 2500 m, drilled to\n"
        "2487 m, with lithology, symbols, formation tops, two cores, a DST, a casing point, sample\n"
        "descriptions, notes, a filled header and its curves) into the wellfile folder DIR; the\n"
        "folder is made when missing. A well log already in DIR is kept unless --replace is given.\n";
    Args a = parseArgs(argv, {}, {"replace"});
    if (a.flags.count("help")) {
        std::cout << usage;
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");

    demo::DemoOptions options;
    // The program folder is made when missing before the demo is written.
    options.programFolder = ensureProgramFolder();
    // Without --replace, an existing log in DIR yields Kept instead of being overwritten.
    options.replace = a.has("replace");
    CliSink sink;
    const demo::DemoWellReport r = demo::writeDemoWell(fs::path(a.positional[0]), sink, options);
    switch (r.outcome) {
    case demo::DemoOutcome::Written:
        std::cout << "Wrote the demo well " << r.paths.depthRecord.string() << ": "
                  << shortestNumber(demo::kStart) << " to " << shortestNumber(demo::kStop) << " meter, TD "
                  << shortestNumber(demo::kTotalDepth) << ", " << r.formationTops << " formation tops, "
                  << r.lithologyTexts << " lithology texts, " << r.engineeringTexts << " engineering texts, "
                  << r.extraTexts << " extra texts\n";
        return 0;
    case demo::DemoOutcome::Kept:
        std::cerr << a.positional[0] << " holds a well log already (give --replace to replace it).\n";
        return 1;
    // A failure prints nothing more here; any message went through the sink.
    case demo::DemoOutcome::Failed:
        return 1;
    }
    // Reached only for an outcome outside the three cases handled above.
    return 1;
}

} // namespace vt::cli
