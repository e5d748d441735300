/*
 * Turns the path into a local file URL and asks the desktop to open it; the result is whether that
 * call succeeded.
 */
#include "reports/desktop_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "widgets/qt_text.h"

namespace vt::reports {

bool DesktopOpener::open(const std::filesystem::path& document) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qt::fromPath(document)));
}

} // namespace vt::reports
