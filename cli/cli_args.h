#pragma once
// A small option reader for the veltrum subcommands: positional arguments and
// "--name value" / "--flag" options, with a clear message for anything unknown.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;

    bool has(const std::string& name) const { return flags.count(name) || values.count(name); }
    std::optional<std::string> value(const std::string& name) const {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    std::string value(const std::string& name, const std::string& fallback) const {
        return value(name).value_or(fallback);
    }
    // Whole numbers only; anything else is a usage error naming the option.
    int intValue(const std::string& name, int fallback) const;
};

// The items of a comma-separated option value, blanks trimmed, empty items dropped.
std::vector<std::string> splitList(const std::string& s);

// valueOptions take a value; flagOptions do not. "--help" is always a flag.
Args parseArgs(const std::vector<std::string>& argv, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flagOptions);

} // namespace vt::cli
