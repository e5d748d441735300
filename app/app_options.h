#pragma once
// The command line of VT_Viewer, read without any window:
//
//   VT_Viewer [--editor] [--open DIR [--core N] [--scroll-depth D]] [--picture FILE]
//             [--screenshot FILE.png [--show-menu MENU[/SUBMENU...]]] [ARCHIVE]
//
// Any other word is the path of an archive to restore (the whole rest of the
// command line, as the program always took it); a command line of blanks only
// is no archive.

#include <optional>
#include <string>
#include <vector>

namespace vt::app {

struct AppOptions {
    bool help = false;
    bool editor = false;
    std::string openDir;               // "" when not asked
    int core = 0;                      // 0: the well log; 1..15: that core
    std::optional<double> scrollDepth; // depth to bring into the top row
    std::string picture;               // picture to show in the sample viewer at start-up
    std::string screenshot;            // PNG to save after start-up, then exit
    std::string showMenu;              // menus to open for the screenshot, '/'-separated control names
    std::string archive;               // "" when none
    std::string error;                 // why the command line was refused
};

AppOptions parseAppOptions(const std::vector<std::string>& args);
std::string appUsage();

} // namespace vt::app
