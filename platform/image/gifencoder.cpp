/*
 * Encodes a single still picture as a GIF. The picture is indexed into a palette of at most 256
 * colours, and its index rows go to giflib as one full-size image.
 */
#include "platform/image/gifencoder.h"

#include "platform/image/gifpalette.h"

namespace velmora {

bool EncodeGif(const QImage& image, QByteArray& bytes, std::string& error)
{
    if (image.isNull()) {
        error = "there is no picture to write";
        return false;
    }
    const IndexedPicture indexed = IndexPicture(image);
    const int width = image.width(), height = image.height();
    // False turns off GIF89a: a still picture uses no extension blocks.
    return WriteGif(bytes, image.size(), indexed.palette, false, [&](GifFileType* gif) {
        if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK)
            return false;
        for (int y = 0; y < height; ++y) {
            // Each row starts width indices into the indexed pixels, which are stored row by row.
            auto* line = const_cast<GifByteType*>(indexed.pixels.data() + static_cast<std::size_t>(y) * width);
            if (EGifPutLine(gif, line, width) != GIF_OK)
                return false;
        }
        return true;
    }, error);
}

}  // namespace velmora
