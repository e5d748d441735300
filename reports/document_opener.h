#pragma once
// How a report is handed to the user's office application. The windows open
// documents with the desktop's default application; tests record what would
// have been opened; the command line opens nothing.

#include <filesystem>

namespace vt::reports {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Shows the document in the application the desktop chose for its type;
    // false when no application could be started.
    virtual bool open(const std::filesystem::path& document) = 0;
};

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
