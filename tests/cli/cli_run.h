#pragma once
// Runs a veltrum command the way main() does, with its output caught and a
// usage error turned into exit code 2.

#include <iostream>
#include <sstream>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"

namespace vt::cli {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

inline CommandRun run(int (*command)(const CommandArgs&), CommandArgs args) {
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    int code = 0;
    try {
        code = command(args);
    } catch (const UsageError& e) {
        err << e.what();
        code = 2;
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

} // namespace vt::cli
