// The image writers: each format decodes to the same picture, and failures are reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <filesystem>
#include <unistd.h>

#include "platform/image/imagewriter.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A small board-like picture with antialiased text, so it has more than 256 colours.
QImage diagram(int w = 120, int h = 90)
{
    // The ARGB32 source lets each writer deal with an alpha channel even though the picture is
    // opaque. The alternating squares and the grey background give flat areas that the format test
    // samples.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i)
        p.fillRect(10 + i * 12, 10, 12, 12, i % 2 ? Qt::white : QColor(128, 0, 0));
    p.setFont(QFont("DejaVu Sans", 20));
    p.drawText(QRect(0, 30, w, 60), Qt::AlignCenter, QString::fromUtf8("\u2654\u265B abc"));
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, Qt::blue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(0, h - 8, w, 8, g);
    return image;
}

// The process id in the name keeps concurrent runs of the suite from writing over each other's
// files in the shared temp directory.
std::string temp_path(const std::string& name)
{
    return (fs::temp_directory_path() / ("imagewriter_" + std::to_string(::getpid()) + "_" + name)).string();
}

// If the file cannot be opened, the read gives an empty array, so the magic comparison fails
// instead of crashing.
QByteArray head(const std::string& path, int n)
{
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    return f.read(n);
}

// Each case is an extension, the format it should map to, the file's leading bytes, and the
// allowed per-channel error when read back.
struct FormatCase {
    const char* extension;
    ImageFormat format;
    QByteArray magic;
    int tolerance;  // per channel: JPG loses detail
};

class WriteFormat : public ::testing::TestWithParam<FormatCase> {};

// The extensions "PNG" and "Jpg" are in mixed case, so the lookup is also checked to ignore letter
// case.
TEST_P(WriteFormat, WritesAFileThatDecodesToThePicture)
{
    const FormatCase& c = GetParam();
    ASSERT_EQ(ImageFormatOfExtension(c.extension), c.format);
    const QImage picture = diagram();
    const std::string path = temp_path(std::string("out.") + c.extension);
    const WriteResult result = WriteImageFile(picture, path, c.format);
    ASSERT_TRUE(result.ok) << result.error;
    // The leading bytes show that the file really is in the requested format, whatever its
    // extension says.
    EXPECT_EQ(head(path, c.magic.size()), c.magic);
    const QImage back = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), picture.size());
    // The flat areas keep their colours.
    for (QPoint at : {QPoint(14, 14), QPoint(26, 14), QPoint(2, 2)}) {
        // (14, 14) lies in the first square (dark red), (26, 14) in the second (white), and (2, 2)
        // on the grey background, all away from the text and the gradient.
        const QColor want = picture.pixelColor(at), got = back.pixelColor(at);
        EXPECT_NEAR(got.red(), want.red(), c.tolerance) << c.extension;
        EXPECT_NEAR(got.green(), want.green(), c.tolerance) << c.extension;
        EXPECT_NEAR(got.blue(), want.blue(), c.tolerance) << c.extension;
    }
    fs::remove(path);
}

// Only JPG gets a tolerance of 24. BMP, PNG and GIF must return the flat colours exactly, GIF
// because they are few enough to keep.
INSTANTIATE_TEST_SUITE_P(Formats, WriteFormat,
                         ::testing::Values(FormatCase{"bmp", ImageFormat::Bmp, "BM", 0},
                                           FormatCase{"PNG", ImageFormat::Png, "\x89PNG", 0},
                                           FormatCase{"Jpg", ImageFormat::Jpg, "\xFF\xD8\xFF", 24},
                                           FormatCase{"gif", ImageFormat::Gif, "GIF8", 0}));

TEST(ImageFormat, OnlyTheFourExtensionsNameAFormat)
{
    // A near name ("jpeg"), an empty string, other formats, and "png" with a trailing blank all
    // map to no format, so the lookup does no trimming and has no aliases.
    for (const char* ext : {"jpeg", "", "tif", "svg", "png "})
        EXPECT_FALSE(ImageFormatOfExtension(ext)) << ext;
}

// With two colours, the GIF palette holds both exactly.
TEST(GifWriter, KeepsAFewColoursExactly)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(12, 34, 56));
    image.setPixelColor(3, 4, QColor(250, 1, 2));
    const std::string path = temp_path("exact.gif");
    ASSERT_TRUE(WriteImageFile(image, path, ImageFormat::Gif).ok);
    const QImage back(QString::fromStdString(path));
    EXPECT_EQ(back.pixelColor(0, 0), QColor(12, 34, 56));
    EXPECT_EQ(back.pixelColor(3, 4), QColor(250, 1, 2));
    fs::remove(path);
}

// The glyph edges and the 256 blues together exceed 256 colours. Even so, the four flat square
// colours must come back exactly, and no pixel may drift by more than 24 in any channel.
TEST(GifWriter, ManyColoursKeepTheFlatOnesExactlyAndEdgesTakeTheirNearest)
{
    // Anti-aliased men over four square colours, and a gradient of 256 blues besides.
    QImage image(256, 96, QImage::Format_RGB32);
    const QColor squares[] = {QColor(240, 217, 181), QColor(181, 136, 99), QColor(46, 94, 62), Qt::white};
    QPainter p(&image);
    for (int i = 0; i < 4; ++i)
        p.fillRect(64 * i, 0, 64, 64, squares[i]);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(QFont("DejaVu Sans", 40));
    p.drawText(QRect(0, 0, 256, 64), Qt::AlignCenter, QString::fromUtf8("\u265A\u2655\u265E\u2656"));
    for (int x = 0; x < 256; ++x)
        p.fillRect(x, 64, 1, 32, QColor(0, 0, x));
    p.end();
    const std::string path = temp_path("flat.gif");
    ASSERT_TRUE(WriteImageFile(image, path, ImageFormat::Gif).ok);
    const QImage back = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back.pixelColor(64 * i + 2, 2), squares[i]) << "square colour " << i;
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 24) << "each edge pixel takes a palette colour near its own";
    fs::remove(path);
}

TEST(ImageWriter, AFailedWriteSaysWhyAndLeavesTheOldFileWhole)
{
    const std::string path = temp_path("keep.png");
    ASSERT_TRUE(WriteImageFile(diagram(), path, ImageFormat::Png).ok);
    const auto size = fs::file_size(path);

    // Writing an empty image must fail in both PNG and GIF. The file size is then checked to show
    // the earlier PNG was not truncated or replaced.
    const WriteResult empty = WriteImageFile(QImage(), path, ImageFormat::Png);
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(WriteImageFile(QImage(), path, ImageFormat::Gif).ok);
    EXPECT_NE(empty.error, "");
    EXPECT_EQ(fs::file_size(path), size);

    // /proc/version is a file, so a path beneath it cannot be created, and the error must name the
    // path.
    const WriteResult nowhere = WriteImageFile(diagram(), "/proc/version/x.png", ImageFormat::Png);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_NE(nowhere.error.find("/proc/version/x.png"), std::string::npos) << nowhere.error;
    fs::remove(path);
}

}  // namespace
