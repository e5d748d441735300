// veltrum pixels: the pixel count of the sample viewer without a window.

#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "imageviewer/picture_file.h"
#include "imageviewer/pixel_count.h"

namespace vt::cli {

using namespace vt::imageviewer;

namespace {

// Counts, for each picture file, the pixels whose colour lies inside one RGB range, and prints one
// count line per file. rangeOf turns the options into that range: exactly one of --preset and
// --range must be given, a range text goes through parseRangeText, and a preset is looked up by
// name and must carry a range of its own. runPixels checks the options before it loads any file.
// It then loads each picture, passes its raw 32-bit rows to countPixels and prints counted,
// visited and percentage. A file that fails to load is reported on stderr, the loop goes on, and
// the exit status is 1 if any file failed.
ColourRange rangeOf(const Args& a) {
    // Equal has() results mean both options or neither were given, and both cases are usage
    // errors.
    if (a.has("preset") == a.has("range"))
        throw UsageError("give either --preset NAME or --range R1-R2,G1-G2,B1-B2");
    if (auto text = a.value("range")) {
        auto r = parseRangeText(*text);
        if (!r)
            throw UsageError("--range needs R1-R2,G1-G2,B1-B2 with bounds from 0 to 255, not \"" + *text +
                             "\"");
        return *r;
    }
    const std::string name = *a.value("preset");
    const auto preset = presetByName(name);
    if (!preset) throw UsageError("unknown preset \"" + name + "\" (Blue)");
    const auto r = presetRange(*preset);
    if (!r)
        throw UsageError("the preset " + presetNames()[std::size_t(*preset)] +
                         " sets no colour range; give --range");
    return *r;
}

} // namespace

int runPixels(const CommandArgs& argv) {
    static const char* usage =
        "usage: veltrum pixels FILE... --preset NAME | --range R1-R2,G1-G2,B1-B2\n"
        "Counts the pixels of each picture (BMP, JPEG, PNG, GIF, TIFF, PCX, DCX) whose red, green\n"
        "and blue values all lie inside the range (bounds inclusive, in either order), as the\n"
        "sample viewer's \"Count pixels\" does for a picture at 100%. One line a file:\n"
        "  FILE: COUNT of TOTAL pixels, PERCENT%\n"
        "Presets: Blue (0-170,50-255,120-255, blue-stained pore space).\n";
    const Args a = parseArgs(argv, {"preset", "range"}, {});
    if (a.flags.count("help")) {
        std::cout << usage;
        return 0;
    }
    if (a.positional.empty()) throw UsageError("name at least one picture file");
    const ColourRange range = rangeOf(a);

    int failed = 0;
    for (const std::string& file : a.positional) {
        const PictureLoad load = loadPicture(file);
        if (!load.ok()) {
            std::cerr << "veltrum pixels: " << load.error << "\n";
            ++failed;
            continue;
        }
        const QImage& image = load.image;
        // bytesPerLine()/4 is the row stride counted in 32-bit pixels, which can be larger than
        // width when rows are padded.
        const PixelTally t = countPixels(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                         image.width(), image.height(), image.bytesPerLine() / 4, range);
        std::cout << file << ": " << t.counted << " of " << t.visited << " pixels, " << percentText(t)
                  << "%\n";
    }
    return failed == 0 ? 0 : 1;
}

} // namespace vt::cli
