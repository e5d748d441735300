#include "plot/html_page.h"

#include "export/witsml_writer.h"
#include "wellfile/atomic_file.h"
#include "wellfile/wellfile.h"

namespace vt::plot {

void CreateHtmlPage(const WellModel& m, AtomicFile& out) { (void)m; out << "<!DOCTYPE html>\n"; }

fs::path writeHtmlPage(const WellModel& m, const fs::path& folder) {
    const fs::path file = folder / (sharedFileStem(m) + ".html");
    AtomicFile out(file);
    CreateHtmlPage(m, out);
    out.commit();
    return file;
}

} // namespace vt::plot
