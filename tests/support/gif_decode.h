/*
 * Decodes GIF bytes held in memory through giflib into a DecodedGif. read_gif_bytes feeds DGifOpen
 * from a byte array and a read offset, DGifSlurp reads every frame at once, and DecodeGif then
 * paints them one after another on a single canvas of the screen's size. Each frame is drawn over
 * what the earlier frames left, skipping its transparent index, and a copy is stored along with
 * the frame's rectangle and delay and whether a NETSCAPE2.0 looping block appears. When opening or
 * reading fails, an empty result with no frames comes back.
 */
#pragma once
// Decodes a GIF, still or animated, with giflib: each frame as it is shown, the frames
// before it left in place and its transparent pixels letting them show through.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <utility>
#include <vector>

inline int read_gif_bytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* source = static_cast<std::pair<const QByteArray*, int>*>(gif->UserData);
    // Copies at most what is left past the offset, so a request beyond the end gets fewer bytes,
    // and zero once the array is used up.
    const int n = std::min(length, static_cast<int>(source->first->size()) - source->second);
    std::memcpy(into, source->first->constData() + source->second, n);
    source->second += n;
    return n;
}

struct DecodedGif {
    QSize size;
    std::vector<QRect> rects;
    std::vector<int> delays;
    std::vector<QImage> frames;  // each frame as shown, the ones before left in place
    bool loops = false;
};

inline DecodedGif DecodeGif(const QByteArray& bytes)
{
    std::pair<const QByteArray*, int> source{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read_gif_bytes, &error);
    DecodedGif out;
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
        // The transparent index and the delay come from the frame's graphics control block.
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        out.delays.push_back(control.DelayTime);
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // giflib gives TransparentColor as -1 when a frame has no transparent index, so no
                // index matches and every pixel is painted.
                if (index == control.TransparentColor)
                    continue;  // the frame before shows through
                const GifColorType c = map->Colors[index];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        // copy() detaches the stored frame, so frames painted over the canvas later leave it
        // unchanged.
        out.frames.push_back(canvas.copy());
    }
    DGifCloseFile(gif, &error);
    return out;
}
