#pragma once
// A small metric wellfile (1:240, 1000 to 1100 m, step 1) made through the
// store, with one displayed linear curve (.GAMMA on "0-150", one point per
// row) whose samples are set by the test, and the print settings a test job
// starts from.

#include <gtest/gtest.h>

#include "plot/print_job.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/curve_set.h"
#include "wellfile/error_log.h"
#include "wellfile/wellfile.h"

namespace vt::test {

inline std::array<bool, 32> curveChoice(std::initializer_list<const char*> exts) {
    std::array<bool, 32> c{};
    for (auto e : exts)
        c[std::size_t(catalogueIndex(e))] = true;
    return c;
}

struct PrintFixture {
    TempDir tmp;
    fs::path dir;
    WellModel model;

    explicit PrintFixture(const char* from = "1000", const char* to = "1100") {
        dir = tmp / "WELL";
        fs::create_directories(dir);
        ErrorLog::instance().setFile(tmp / "errorlog.txt");
        RecordingSink sink;
        CreateRequest r;
        r.directory = dir;
        r.scale = 240;
        r.fromText = from;
        r.toText = to;
        r.curves = curveChoice({".GAMMA"});
        EXPECT_EQ(createWellfile(model, r, sink), CreateOutcome::Created);
        setGamma(model.paths);
        reopen();
    }

    // .GAMMA: displayed, linear, track 1, one point a row (average), on "0-150".
    static void setGamma(const LogPaths& paths) {
        CurveSet set;
        loadCurveSet(paths, set);
        CurvePropertyRecord& p = set.property(catalogueIndex(".GAMMA"));
        p.setDisplayed(true);
        p.setLinear(true);
        p.setTrack(1);
        p.setSamplesPerLine(0);
        p.setPlotMode(2);
        p.setPointToPoint(true);
        p.setLineStyle(0);
        p.setWrap(false);
        for (int j = 1; j <= 10; ++j)
            p.setScaleInterval(j, "", "", "");
        p.setScaleInterval(1, "0", "99999", "0-150");
        writeCurveProperties(paths, set.properties);
        writeLogList(paths, [] {
            LogList l;
            l.clear();
            l.entries[1].extension = ".GAMMA";
            l.resolveIndices();
            return l;
        }());
    }

    void reopen() {
        RecordingSink sink;
        ASSERT_TRUE(openWellfile(model, OpenRequest{dir, LogKind::Well, 1}, sink));
    }

    void fillGamma(float value, std::int64_t samples) {
        writeSamples(model.file(".GAMMA"), 0, std::vector<float>(std::size_t(samples), value));
    }
};

inline plot::PaperGeometry letterAt(double dpi, double width = 8.5, double height = 11) {
    plot::PaperGeometry g;
    g.paperWidth = g.printableWidth = width;
    g.paperHeight = g.printableHeight = height;
    g.dpiX = g.dpiY = dpi;
    return g;
}

} // namespace vt::test
