#pragma once
// Shared by the viewer's Qt tests: the application object (offscreen), and a
// sample picture of known coloured areas written to a test folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <string>

#include "support/test_files.h"

namespace vt::test {

inline QApplication& viewerApp() {
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Resin blue of a stained sample, and a grain colour.
inline const QColor kResin(30, 100, 200);
inline const QColor kGrain(200, 10, 0);

// 300 x 200: grain colour, with a 60 x 50 block of resin blue at (30, 40)
// (3000 pixels, 5% of the picture) and a white strip 10 pixels wide on the right.
inline QImage samplePicture() {
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(kGrain);
    QPainter p(&img);
    p.fillRect(30, 40, 60, 50, kResin);
    p.fillRect(290, 0, 10, 200, Qt::white);
    return img;
}
inline constexpr int kResinPixels = 60 * 50;

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { viewerApp(); }
    std::string write(const std::string& name, const QImage& img, const char* format = "PNG") {
        const std::string path = (tmp / name).string();
        EXPECT_TRUE(img.save(QString::fromStdString(path), format)) << path;
        return path;
    }
    TempDir tmp;
};

} // namespace vt::test
