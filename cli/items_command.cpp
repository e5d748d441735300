// veltrum items: the depth-column items of a log, for people and scripts.

#include <iostream>

#include "cli/cli_args.h"
#include "cli/cli_sink.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "wellfile/depth_item_list.h"
#include "wellfile/file_io.h"
#include "wellfile/program_folder.h"
#include "wellfile/wellfile.h"

namespace vt::cli {

// The text lines and the JSON hold the same facts.
int runItems(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum items DIR [--core N] [--json]\n"
        "Lists the depth-column items of the well log (or core log N) in DIR from the top down:\n"
        "formation tops (depth and abbreviation), cores (top, base, recovered), DSTs and slides\n"
        "(top, base), casing points, sidewall cores, faults, wireline test zones and prifted\n"
        "intervals (depth). --json writes them as one JSON array of objects.\n";
    Args a = parseArgs(argv, {"core"}, {"json"});
    if (a.flags.count("help")) {
        std::cout << usage;
        return 0;
    }
    if (a.positional.size() != 1) throw UsageError("give exactly one wellfile folder");
    const int core = a.intValue("core", 0);
    // 0, the default, means the well log.
    if (core != 0 && (core < 1 || core > 15)) throw UsageError("--core must be 1 to 15");
    ensureProgramFolder();
    CliSink sink;
    WellModel m;
    if (!openWellfile(m, OpenRequest{a.positional[0], core ? LogKind::Core : LogKind::Well, core ? core : 1},
                      sink))
        return 1;
    std::vector<depthitems::DepthItem> items;
    // A read error ends the command with 1 before anything is printed.
    try {
        items = depthitems::listDepthItems(m);
    } catch (const IoError& e) {
        sink.message(e.what());
        return 1;
    }
    // One object per line. Interval kinds get top and base, the others depth; cores add recovered
    // and formation tops add name. A number that is not finite becomes null, and an empty list
    // prints "[]".
    if (a.has("json")) {
        std::cout << "[";
        bool first = true;
        for (const auto& i : items) {
            std::cout << (first ? "\n" : ",\n")
                      << "  {\"kind\": " << jsonString(depthitems::kindName(i.kind));
            first = false;
            if (depthitems::isInterval(i.kind))
                std::cout << ", \"top\": " << jsonNumber(i.top) << ", \"base\": " << jsonNumber(i.base);
            else
                std::cout << ", \"depth\": " << jsonNumber(i.top);
            if (i.kind == depthitems::ItemKind::Core)
                std::cout << ", \"recovered\": " << jsonNumber(i.recovered);
            if (i.kind == depthitems::ItemKind::FormationTop)
                std::cout << ", \"name\": " << jsonString(i.name);
            std::cout << "}";
        }
        std::cout << (items.empty() ? "]\n" : "\n]\n");
        return 0;
    }
    for (const auto& i : items) {
        std::string l(depthitems::kindName(i.kind));
        // Pads or cuts the kind name to 20 characters, so the depths start in one column.
        l.resize(20, ' ');
        if (depthitems::isInterval(i.kind))
            l += shortestNumber(i.top) + " - " + shortestNumber(i.base);
        else
            l += shortestNumber(i.top);
        if (i.kind == depthitems::ItemKind::Core) l += ", recovered " + shortestNumber(i.recovered);
        if (i.kind == depthitems::ItemKind::FormationTop) l += "  " + i.name;
        std::cout << l << "\n";
    }
    // Only the text mode says that the list is empty.
    if (items.empty()) std::cout << "No depth-column items.\n";
    return 0;
}

} // namespace vt::cli
