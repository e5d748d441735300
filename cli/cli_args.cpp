/*
 * Reads a subcommand's argument list into positional arguments, option values and flags, turning
 * any malformed or unknown option into a UsageError for the caller to report. intValue and
 * splitList then interpret option text once parseArgs has filled an Args.
 */
#include "cli/cli_args.h"

#include <charconv>
#include <sstream>

#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::cli {

int Args::intValue(const std::string& name, int fallback) const {
    auto v = value(name);
    if (!v) return fallback;
    int out = 0;
    // The whole text must be consumed: "12x" or an empty value fails, and a number outside int
    // range sets an error code.
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || p != v->data() + v->size())
        throw UsageError("--" + name + " needs a whole number, not \"" + *v + "\"");
    return out;
}

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        if (!trimBlanks(item).empty()) out.push_back(trimBlanks(item));
    return out;
}

Args parseArgs(const std::vector<std::string>& argv, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flagOptions) {
    Args a;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& s = argv[i];
        // A bare "--" and single-dash words such as "-5" stay positional.
        if (s.rfind("--", 0) == 0 && s.size() > 2) {
            std::string name = s.substr(2), val;
            bool inlineValue = false;
            // "--to=3" splits at the first '=', giving name "to" and value "3"; "--to=" gives an
            // empty value.
            if (auto eq = name.find('='); eq != std::string::npos) {
                val = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
            if (name == "help" || flagOptions.count(name)) {
                if (inlineValue) throw UsageError("--" + name + " takes no value");
                a.flags.insert(name);
            } else if (valueOptions.count(name)) {
                if (!inlineValue) {
                    if (i + 1 >= argv.size()) throw UsageError("--" + name + " needs a value");
                    // The next argument is taken verbatim even if it starts with "--"; a repeated
                    // value option keeps its last value.
                    val = argv[++i];
                }
                a.values[name] = val;
            } else {
                throw UsageError("unknown option --" + name);
            }
        } else {
            a.positional.push_back(s);
        }
    }
    return a;
}

} // namespace vt::cli
