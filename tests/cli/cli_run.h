#pragma once
// Runs a veltrum command the way main() does, with its output captured and
// usage errors turned into exit code 2.

#include <iostream>
#include <sstream>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "wellfile/after_change.h"

namespace vt::test {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun runCli(int (*command)(const vt::cli::CommandArgs&), vt::cli::CommandArgs args) {
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    int code = 0;
    try {
        code = command(args);
    } catch (const vt::cli::UsageError& e) {
        err << e.what();
        code = 2;
    }
    vt::wellfile::waitForWorkAfterChanges(); // as the program's end does
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

} // namespace vt::test
