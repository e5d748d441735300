// Picture files in and out: every format of the viewer decodes to the pixels
// it holds, damaged files are refused naming the file, and saving writes the
// format the extension names.

#include <QImageReader>

#include "imageviewer/pcx_file.h"
#include "imageviewer/picture_file.h"
#include "viewer_fixture.h"
#include "wellfile/file_io.h"

using namespace vt;
using namespace vt::imageviewer;
using namespace vt::test;
using Bytes = std::vector<std::uint8_t>;

using PictureFile = ViewerTest;

TEST_F(PictureFile, ReadsEveryFormatOfTheViewer) {
    const QImage sample = samplePicture();
    struct Case {
        const char* name;
        const char* format;
        bool exact; // lossless
    };
    // The lossless formats must come back pixel for pixel; JPEG is only held to within 12 per
    // channel at one point inside the picture.
    const Case cases[] = {
        {"s.png", "PNG", true}, {"s.bmp", "BMP", true}, {"s.tif", "TIFF", true}, {"s.jpg", "JPEG", false}};
    // Checking for TIFF first stops the test with a clear reason when the plugins are absent,
    // rather than letting s.tif fail as a damaged file.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("tiff"))
        << "Qt's image format plugins are missing";
    for (const auto& c : cases) {
        // The path returned by write is handed straight to loadPicture, so each case is a full
        // round trip through a file on disk.
        const PictureLoad load = loadPicture(write(c.name, sample, c.format));
        ASSERT_TRUE(load.ok()) << c.name << ": " << load.error;
        // Each format is expected to come back as RGB32, whatever layout it was stored in.
        EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
        ASSERT_EQ(load.image.size(), sample.size()) << c.name;
        // Only the JPEG branch reads this pixel, where it is expected to lie inside the resin
        // colour.
        const QColor inside = load.image.pixelColor(60, 60);
        if (c.exact) {
            EXPECT_EQ(load.image, sample) << c.name;
        } else {
            EXPECT_NEAR(inside.red(), kResin.red(), 12) << c.name;
            EXPECT_NEAR(inside.blue(), kResin.blue(), 12) << c.name;
        }
    }

    // GIF (Qt reads it, writes none): one red pixel, written out by hand.
    const Bytes gif = {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0,    0, 0,   0,
                       0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0, 0x3B};
    // The GIF bytes are written raw because Qt has no GIF writer.
    writeBytes(tmp / "red.gif", gif);
    const PictureLoad g = loadPicture(tmp / "red.gif");
    ASSERT_TRUE(g.ok()) << g.error;
    EXPECT_EQ(g.image.pixel(0, 0), qRgb(255, 0, 0));

    // A PCX, even under another extension, goes through our decoder; so does a DCX.
    RgbImage small(2, 1);
    small.at(0, 0) = rgb(1, 2, 3);
    small.at(1, 0) = rgb(250, 251, 252);
    // The PCX bytes carry a .jpg name, so the loader must choose its decoder from the content, not
    // the extension.
    writeBytes(tmp / "scan.jpg", encodePcx(small));
    writeBytes(tmp / "scan.dcx", encodeDcx(small));
    for (const char* name : {"scan.jpg", "scan.dcx"}) {
        const PictureLoad p = loadPicture(tmp / name);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.image.pixel(0, 0), qRgb(1, 2, 3)) << name;
        EXPECT_EQ(p.image.pixel(1, 0), qRgb(250, 251, 252)) << name;
    }

    // Transparent parts are shown over white.
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixelColor(1, 1, QColor(0, 0, 255));
    const PictureLoad c = loadPicture(write("clear.png", clear));
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(c.image.pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(PictureFile, DamagedFilesNameTheFile) {
    const std::string good = write("good.png", samplePicture());
    const Bytes png = fileBytes(good);
    // The first 60 bytes of a valid PNG keep its signature but lose the picture data.
    writeBytes(tmp / "cut.png", Bytes(png.begin(), png.begin() + 60));
    writeBytes(tmp / "words.jpg", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    writeBytes(tmp / "empty.bmp", Bytes{});
    writeBytes(tmp / "bad.pcx", Bytes{0x0A, 0x05, 0x01, 0x08, 0, 0}); // a PCX header cut short
    // missing.png is never written, so an absent file must be reported the same way as a damaged
    // one.
    for (const char* name : {"cut.png", "words.jpg", "empty.bmp", "bad.pcx", "missing.png"}) {
        const PictureLoad load = loadPicture(tmp / name);
        EXPECT_FALSE(load.ok()) << name;
        EXPECT_TRUE(load.image.isNull()) << name;
        // The message must contain the whole path exactly as tmp / name prints it.
        EXPECT_NE(load.error.find((tmp / name).string()), std::string::npos) << load.error;
    }
    // For the PCX, the reason also names the header it could not read.
    EXPECT_NE(loadPicture(tmp / "bad.pcx").error.find("PCX header"), std::string::npos);
}

// Saving writes the bytes of the format the extension names, whatever case it has.
TEST_F(PictureFile, SavingFollowsTheExtension) {
    const QImage sample = samplePicture();
    struct Case {
        const char* name;
        Bytes start;
    };
    // Each case gives the leading bytes of its format; b.JPEG shows that an upper-case extension
    // picks the same writer.
    const Case cases[] = {
        {"a.jpg", {0xFF, 0xD8, 0xFF}},       {"b.JPEG", {0xFF, 0xD8, 0xFF}},
        {"c.tif", {'I', 'I', 42, 0}},        {"d.bmp", {'B', 'M'}},
        {"e.png", {0x89, 'P', 'N', 'G'}},    {"f.pcx", {0x0A, 0x05, 0x01, 0x08}},
        {"g.dcx", {0xB1, 0x68, 0xDE, 0x3A}},
    };
    for (const auto& c : cases) {
        const auto path = tmp / c.name;
        // savePicture reports success with an empty string and failure with a message.
        EXPECT_EQ(savePicture(sample, path), "") << c.name;
        const Bytes b = fileBytes(path);
        ASSERT_GE(b.size(), c.start.size()) << c.name;
        EXPECT_EQ(Bytes(b.begin(), b.begin() + std::ptrdiff_t(c.start.size())), c.start) << c.name;
        const PictureLoad back = loadPicture(path);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.image.size(), sample.size());
    }
    // Of the saved files, only the PCX is compared whole against the sample.
    EXPECT_EQ(loadPicture(tmp / "f.pcx").image, sample) << "PCX is lossless";

    // Formats nothing writes: a message naming the file, and no file.
    for (const char* name : {"h.xyz", "i.gif", "noextension"}) {
        const std::string why = savePicture(sample, tmp / name);
        EXPECT_NE(why.find((tmp / name).string()), std::string::npos) << why;
        // A refused save must not leave any file behind.
        EXPECT_FALSE(fileExists(tmp / name)) << name;
    }
    // A null image is refused as well, and no file is created.
    EXPECT_NE(savePicture(QImage(), tmp / "j.png"), "");
    EXPECT_FALSE(fileExists(tmp / "j.png"));
}
