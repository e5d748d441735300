#pragma once
// Opens documents with the desktop's default application (the office suite
// the user chose for .xlsx and .docx files).
//
// Closing the office application again at shutdown is not done here: on a
// Linux desktop the application belongs to the user's session, and quitting it
// would close documents the user opened elsewhere.

#include "reports/document_opener.h"

namespace vt::reports {

class DesktopOpener : public DocumentOpener {
public:
    bool open(const std::filesystem::path& document) override;
};

} // namespace vt::reports

namespace vt {
using namespace vt::reports;
} // namespace vt
