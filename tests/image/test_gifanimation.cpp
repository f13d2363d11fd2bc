// The animated GIF writer, read back with giflib: one palette, the later frames holding
// only what changed, each frame shown for its time, the whole animation looping.
#include <gtest/gtest.h>

#include <QPainter>
#include <gif_lib.h>

#include "platform/image/gifanimation.h"

using namespace velmora;

namespace {

int read_bytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* source = static_cast<std::pair<const QByteArray*, int>*>(gif->UserData);
    const int n = std::min(length, static_cast<int>(source->first->size()) - source->second);
    std::memcpy(into, source->first->constData() + source->second, n);
    source->second += n;
    return n;
}

struct Decoded {
    QSize size;
    std::vector<QRect> rects;
    std::vector<int> delays;
    std::vector<QImage> frames;  // each frame as shown, the ones before left in place
    bool loops = false;
};

Decoded decode(const QByteArray& bytes)
{
    std::pair<const QByteArray*, int> source{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read_bytes, &error);
    Decoded out;
    if (!gif || DGifSlurp(gif) != GIF_OK)
        return out;
    out.size = QSize(gif->SWidth, gif->SHeight);
    QImage canvas(out.size, QImage::Format_RGB32);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        out.rects.emplace_back(d.Left, d.Top, d.Width, d.Height);
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE
                && std::memcmp(image.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0)
                out.loops = true;
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        out.delays.push_back(control.DelayTime);
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        out.frames.push_back(canvas.copy());
    }
    DGifCloseFile(gif, &error);
    return out;
}

QImage board_with_man_at(int file)
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.fillRect(10 * file, 20, 10, 10, QColor(128, 0, 0));
    return image;
}

TEST(GifAnimations, LaterFramesHoldOnlyWhatChanged)
{
    GifAnimation animation;
    std::string error;
    const int files[] = {1, 2, 2, 6};
    for (int file : files)
        ASSERT_TRUE(animation.AddFrame(board_with_man_at(file), 50, error)) << error;
    animation.HoldLast(200);
    EXPECT_EQ(animation.StoredBytes(), 80u * 60 + 20 * 10 + 1 + 50 * 10) << "only the changed rectangles are kept";
    QByteArray bytes;
    ASSERT_TRUE(animation.Finish(bytes, error)) << error;

    const Decoded decoded = decode(bytes);
    ASSERT_EQ(decoded.frames.size(), 4u);
    EXPECT_TRUE(decoded.loops);
    EXPECT_EQ(decoded.size, QSize(80, 60));
    EXPECT_EQ(decoded.rects[0], QRect(0, 0, 80, 60));
    EXPECT_EQ(decoded.rects[1], QRect(10, 20, 20, 10)) << "the man's old and new square";
    EXPECT_EQ(decoded.rects[2].size(), QSize(1, 1)) << "nothing changed";
    EXPECT_EQ(decoded.rects[3], QRect(20, 20, 50, 10));
    EXPECT_EQ(decoded.delays, (std::vector<int>{50, 50, 50, 200}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(decoded.frames[i], board_with_man_at(files[i])) << "frame " << i << ": few colours stay exact";
}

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
    const Decoded decoded = decode(bytes);
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.rects[1], QRect(5, 5, 1, 1));
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            worst = std::max(worst, std::abs(qGreen(decoded.frames[0].pixel(x, y)) - qGreen(rich.pixel(x, y))));
    EXPECT_LT(worst, 64) << "a median cut of 4096 colours to 256";

    GifAnimation empty;
    EXPECT_FALSE(empty.Finish(bytes, error));
}

}  // namespace
