/*
 * Holds the pictures the log painter draws from. The constructor fills every grid slot with a
 * picture rendered in code. load then builds the symbol tables from the program folder and
 * replaces each grid with its bitmap file wherever that file can be read. Construction alone
 * therefore already gives usable grids when the folder lacks the files.
 */
#include "logview/log_resources.h"

#include <string>

#include "wellfile/error_log.h"
#include "wellfile/file_names.h"
#include "widgets/qt_text.h"

namespace vt::logview {
namespace {

GridKind kindOf(GridBackground g) {
    switch (g) {
    case GridBackground::LinLin:
        return GridKind::LinLin;
    case GridBackground::LogLin:
        return GridKind::LogLin;
    case GridBackground::LinLog:
        return GridKind::LinLog;
    case GridBackground::LogLog:
        return GridKind::LogLog;
    }
    return GridKind::LinLin;
}

constexpr std::array<GridBackground, 4> kAllGrids{GridBackground::LinLin, GridBackground::LogLin,
                                                  GridBackground::LinLog, GridBackground::LogLog};

} // namespace

LogResources::LogResources() : backgrounds_(ColumnBackgrounds::make()) {
    for (GridBackground g : kAllGrids)
        grids_[std::size_t(g)] = renderGridPicture(kindOf(g));
}

void LogResources::load(const QString& programFolder, bool hints) {
    ensureSymbolBitmaps(programFolder);
    own_.buildAll(programFolder, hints, [](std::string_view routine, std::string_view description) {
        writeErrorLog(routine, 0, description);
    });
    const fs::path folder = qt::toPath(programFolder);
    for (GridBackground g : kAllGrids) {
        // Program folder names compare without regard to case.
        const fs::path file = resolveNoCase(folder / gridBackgroundFile(g));
        QImage picture(qt::fromPath(file));
        // A missing or unreadable file gives a null image, which leaves the rendered grid in
        // place. A loaded picture is converted to RGB32, the format of the off-screen log image.
        if (!picture.isNull() && picture.height() > 0)
            grids_[std::size_t(g)] = picture.convertToFormat(QImage::Format_RGB32);
    }
    loaded_ = true;
}

} // namespace vt::logview
