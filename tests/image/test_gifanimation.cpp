// The animated GIF writer, read back with giflib: one palette, the later frames holding
// only what changed, each frame shown for its time, the whole animation looping.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/image/gifanimation.h"
#include "tests/support/gif_decode.h"

using namespace velmora;

namespace {

// Draws an 80×60 grey picture with one 10×10 dark red square at x = 10 × file, y = 20; for
// example, file 2 fills x 20 to 29. With only two colours, every frame can be kept exactly in one
// palette.
QImage board_with_man_at(int file)
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.fillRect(10 * file, 20, 10, 10, QColor(128, 0, 0));
    return image;
}

// The men stand on files 1, 2, 2 and 6. Frame 1's change spans the old square at x 10 and the new
// one at x 20, giving QRect(10, 20, 20, 10). Frame 2 repeats frame 1. Frame 3 spans x 20 to 69,
// which is 50 wide.
TEST(GifAnimations, LaterFramesHoldOnlyWhatChanged)
{
    GifAnimation animation;
    std::string error;
    const int files[] = {1, 2, 2, 6};
    for (int file : files)
        ASSERT_TRUE(animation.AddFrame(board_with_man_at(file), 50, error)) << error;
    // The last frame's delay becomes 200, while the others keep the 50 given to AddFrame, as the
    // delays check below expects.
    animation.HoldLast(200);
    // 80 × 60 is 4800, the pixel count of one whole frame, so the four frames together must be
    // stored in fewer bytes than that.
    EXPECT_LT(animation.StoredBytes(), 80u * 60) << "the changed rectangles are kept as runs, fewer than their pixels";
    QByteArray bytes;
    ASSERT_TRUE(animation.Finish(bytes, error)) << error;

    const DecodedGif decoded = DecodeGif(bytes);
    ASSERT_EQ(decoded.frames.size(), 4u);
    EXPECT_TRUE(decoded.loops);
    EXPECT_EQ(decoded.size, QSize(80, 60));
    EXPECT_EQ(decoded.rects[0], QRect(0, 0, 80, 60));
    EXPECT_EQ(decoded.rects[1], QRect(10, 20, 20, 10)) << "the man's old and new square";
    // A frame identical to the one before it is still written, as a single pixel, so the frame
    // count and the delays stay four.
    EXPECT_EQ(decoded.rects[2].size(), QSize(1, 1)) << "nothing changed";
    EXPECT_EQ(decoded.rects[3], QRect(20, 20, 50, 10));
    EXPECT_EQ(decoded.delays, (std::vector<int>{50, 50, 50, 200}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(decoded.frames[i], board_with_man_at(files[i])) << "frame " << i << ": few colours stay exact";
}

// Every (x, y) pair gives a different colour, 4096 in all, so the palette has to be reduced. The
// second frame differs in one pixel only. The third frame has the wrong size and is refused, yet
// the animation can still be finished with the two frames it took.
TEST(GifAnimations, ManyColoursShareOnePaletteAndBadFramesAreRefused)
{
    QImage rich(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            rich.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    QImage moved = rich;
    moved.setPixel(5, 5, qRgb(255, 0, 255));
    GifAnimation animation;
    std::string error;
    ASSERT_TRUE(animation.AddFrame(rich, 10, error)) << error;
    ASSERT_TRUE(animation.AddFrame(moved, 10, error)) << error;
    EXPECT_FALSE(animation.AddFrame(QImage(10, 10, QImage::Format_RGB32), 10, error));
    EXPECT_NE(error.find("first one's size"), std::string::npos) << error;
    QByteArray bytes;
    ASSERT_TRUE(animation.Finish(bytes, error)) << error;
    const DecodedGif decoded = DecodeGif(bytes);
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.rects[1], QRect(5, 5, 1, 1));
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            worst = std::max(worst, std::abs(qGreen(decoded.frames[0].pixel(x, y)) - qGreen(rich.pixel(x, y))));
    // Only green is compared, and a difference of up to 63 per pixel is accepted.
    EXPECT_LT(worst, 64) << "a median cut of 4096 colours to 256";

    GifAnimation empty;
    // An animation with no frames cannot be finished.
    EXPECT_FALSE(empty.Finish(bytes, error));
}

TEST(GifAnimations, AColourFirstShownLaterStaysExactAmongManyEdges)
{
    // A board of anti-aliased men (far more than 256 colours); the second frame highlights
    // two squares in a colour the first frame does not have.
    const QColor light(240, 217, 181), dark(181, 136, 99), highlight(205, 210, 106);
    const auto board = [&](bool highlighted) {
        QImage image(160, 80, QImage::Format_RGB32);
        QPainter p(&image);
        for (int i = 0; i < 8; ++i)
            p.fillRect(20 * i, 0, 20, 80, highlighted && (i == 2 || i == 5) ? highlight : i % 2 ? dark : light);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(QFont("DejaVu Sans", 14));
        for (int i = 0; i < 8; ++i)
            p.drawText(QRect(20 * i, 0, 20, 80), Qt::AlignCenter, QString(QChar(char16_t(0x2654 + i % 6))));
        return image;
    };
    GifAnimation animation;
    std::string error;
    ASSERT_TRUE(animation.AddFrame(board(false), 10, error)) << error;
    ASSERT_TRUE(animation.AddFrame(board(true), 10, error)) << error;
    QByteArray bytes;
    ASSERT_TRUE(animation.Finish(bytes, error)) << error;
    const DecodedGif decoded = DecodeGif(bytes);
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.rects[1], QRect(40, 0, 80, 80)) << "from the first highlighted square to the last";
    // Points at y 2 lie above the glyphs: x 42 is in column 2, x 102 in column 5 and x 82 in
    // column 4, which is light because 4 is even.
    EXPECT_EQ(decoded.frames[1].pixelColor(42, 2), highlight);
    EXPECT_EQ(decoded.frames[1].pixelColor(102, 2), highlight);
    EXPECT_EQ(decoded.frames[1].pixelColor(82, 2), light) << "an unchanged square between them shows through";
    // x 22 is in column 1, which is odd and so dark, and the first frame keeps it exactly.
    EXPECT_EQ(decoded.frames[0].pixelColor(22, 2), dark);
}

}  // namespace
