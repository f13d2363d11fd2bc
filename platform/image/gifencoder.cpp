#include "platform/image/gifencoder.h"

#include "platform/image/gifpalette.h"

namespace velmora {

bool EncodeGif(const QImage& image, QByteArray& bytes, std::string& error)
{
    if (image.isNull()) {
        error = "there is no picture to write";
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    IndexedPicture indexed;
    if (!IndexPicture(rgb, indexed)) {
        error = "GIF encoder: the picture could not be reduced to 256 colours";
        return false;
    }
    return WriteGif(bytes, rgb.size(), indexed.palette, false, [&](GifFileType* gif) {
        if (EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) != GIF_OK)
            return false;
        for (int y = 0; y < rgb.height(); ++y) {
            auto* line = const_cast<GifByteType*>(indexed.pixels.data() + static_cast<std::size_t>(y) * rgb.width());
            if (EGifPutLine(gif, line, rgb.width()) != GIF_OK)
                return false;
        }
        return true;
    }, error);
}

}  // namespace velmora
