#pragma once
// Runs an outside tool (xmllint, chromium) through the shell and keeps what
// it printed, for the tests that check our files with real peers.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vt::test {

struct ToolRun {
    int code = -1; // the exit status; -1 when the tool did not end by itself
    std::string out;
};

// `command` runs under /bin/sh; add "2>&1" to keep its messages too.
inline ToolRun runTool(const std::string& command) {
    ToolRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[8192];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline bool haveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace vt::test
