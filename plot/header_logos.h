#pragma once
// The logo pictures of the printed header. The logo list names five logos;
// their pictures are simple lettering of our own, drawn into the program
// folder when missing, and never replace a picture the user put there.
// Client logos are the user's own bitmaps in the ClientLogos folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QImage>

namespace vt::plot {

namespace fs = std::filesystem;

struct LogoPlacement {
    std::string file; // in the program folder; empty: no logo
    double x = 0.18, y = 0.18;
};

// The logo list's text (trimmed, any case): "NONE" none, the five listed logos
// their pictures, anything else the first logo.
LogoPlacement logoFor(std::string_view listText);

// Draws the missing logo pictures into the program folder.
void ensureLogoPictures(const fs::path& programFolder);

// A picture file, or nothing when it is missing or unreadable.
std::optional<QImage> loadPicture(const fs::path& file);
// The client logo of the list's text from the ClientLogos folder (names
// without regard to case); nothing for a blank text or a missing file.
std::optional<QImage> clientLogo(const fs::path& programFolder, std::string_view listText);

// The picture's size in inches at its own resolution (96 dots per inch when
// the file names none).
double pictureWidthInches(const QImage& image);
double pictureHeightInches(const QImage& image);

} // namespace vt::plot

namespace vt {
using namespace vt::plot;
} // namespace vt
