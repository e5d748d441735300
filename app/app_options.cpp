/*
 * Turns the program's argument list into AppOptions without touching any window. parseAppOptions
 * walks the words once and takes each option's value from the word after it. It checks numbers
 * with the locale-free readers below and stops at the first refusal, leaving the reason in error.
 * Words that are not options, and every word after "--", are joined with single blanks into the
 * archive path. appUsage gives the text printed for help or after a refusal.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstring>

namespace vt::app {
namespace {

// True for the empty string too, so an archive made of no words, or of blanks only, is dropped.
bool isBlank(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// Numbers on the command line are read the same whatever the locale says.
bool readNumber(const std::string& text, double& out) {
    // The whole text must be a number. std::from_chars takes no leading blanks or '+', and ptr ==
    // last rejects trailing text, so "12.5" passes while "12.5m", " 12" and "" fail.
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// Same rule for whole numbers: "7" passes, "7.0" stops at the point and fails, and a value beyond
// the range of int gives an error code and fails.
bool readInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

} // namespace

std::string appUsage() {
    return "usage: VT_Viewer [--editor] [--open DIR [--core N] [--scroll-depth D]] [--picture FILE]\n"
           "                 [--screenshot FILE.png [--show-menu MENU[/SUBMENU...]]] [ARCHIVE]\n"
           "\n"
           "  --editor           show every command (the editor) instead of the viewer's\n"
           "  --open DIR         open the well log of the wellfile folder DIR at start-up\n"
           "  --core N           with --open: open core log N (1 to 15) instead\n"
           "  --scroll-depth D   with --open: scroll so that depth D is in the top row\n"
           "  --picture FILE     show a picture file in the sample viewer at start-up\n"
           "  --screenshot FILE  save the window as shown after start-up as a PNG and exit\n"
           "                     (with --picture: the sample viewer's window)\n"
           "  --show-menu NAMES  with --screenshot: open these menus first (control names,\n"
           "                     e.g. MnuSymbols/MnuLitho)\n"
           "  ARCHIVE            a backup archive (*.zip.Viewer) to restore into the program folder and\n"
           "                     open at start-up\n";
}

AppOptions parseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option as its value and moves i past it; when the list has
        // ended, it sets error and the caller returns at once.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                o.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--editor") {
            o.editor = true;
        } else if (a == "--open") {
            auto v = value("--open");
            if (!v) return o;
            o.openDir = *v;
        } else if (a == "--core") {
            auto v = value("--core");
            if (!v) return o;
            // 0 and 16 are refused, so core stays 0 only when --core was not given.
            if (!readInt(*v, o.core) || o.core < 1 || o.core > 15) {
                o.error = "--core needs a core number from 1 to 15";
                return o;
            }
        } else if (a == "--scroll-depth") {
            auto v = value("--scroll-depth");
            if (!v) return o;
            double d = 0;
            if (!readNumber(*v, d)) {
                o.error = "--scroll-depth needs a depth";
                return o;
            }
            o.scrollDepth = d;
        } else if (a == "--picture") {
            auto v = value("--picture");
            if (!v) return o;
            o.picture = *v;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return o;
            o.screenshot = *v;
        } else if (a == "--show-menu") {
            auto v = value("--show-menu");
            if (!v) return o;
            o.showMenu = *v;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            o.error = "unknown option " + a;
            return o;
        } else if (a == "--") {
            rest.insert(rest.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        } else {
            rest.push_back(a);
        }
    }
    // These checks run after the loop, so the options may come in any order.
    if (o.openDir.empty() && (o.core != 0 || o.scrollDepth)) {
        o.error = "--core and --scroll-depth need --open";
        return o;
    }
    if (!o.showMenu.empty() && o.screenshot.empty()) {
        o.error = "--show-menu needs --screenshot";
        return o;
    }
    // The archive is the rest of the command line as one path.
    std::string archive;
    // For example, the words "My" and "Well.zip.Viewer" give "My Well.zip.Viewer", so an unquoted
    // path with blanks still arrives whole.
    for (const auto& r : rest) {
        if (!archive.empty()) archive += ' ';
        archive += r;
    }
    if (!isBlank(archive)) o.archive = archive;
    return o;
}

} // namespace vt::app
