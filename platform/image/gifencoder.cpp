#include "platform/image/gifencoder.h"

#include <gif_lib.h>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace {

struct Indexed {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
};

int output_to_bytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The picture's own palette when it has at most 256 colours.
bool exact_palette(const QImage& rgb, Indexed& out)
{
    std::unordered_map<std::uint32_t, GifByteType> index;
    out.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar* p = row + 3 * x;
            const std::uint32_t key = (p[0] << 16) | (p[1] << 8) | p[2];
            auto it = index.find(key);
            if (it == index.end()) {
                if (index.size() == 256)
                    return false;
                it = index.emplace(key, static_cast<GifByteType>(index.size())).first;
                out.palette.push_back(GifColorType{p[0], p[1], p[2]});
            }
            out.pixels.push_back(it->second);
        }
    }
    return true;
}

// Median-cut quantisation of a picture with more than 256 colours.
bool quantised_palette(const QImage& rgb, Indexed& out)
{
    const std::size_t count = static_cast<std::size_t>(rgb.width()) * rgb.height();
    std::vector<GifByteType> red(count), green(count), blue(count);
    for (int y = 0, i = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, ++i) {
            red[i] = row[3 * x];
            green[i] = row[3 * x + 1];
            blue[i] = row[3 * x + 2];
        }
    }
    int size = 256;
    out.palette.assign(256, GifColorType{0, 0, 0});
    out.pixels.assign(count, 0);
    return GifQuantizeBuffer(rgb.width(), rgb.height(), &size, red.data(), green.data(), blue.data(),
                             out.pixels.data(), out.palette.data()) == GIF_OK;
}

// The smallest power of two, at least 2, that holds n colours.
int palette_size(std::size_t n)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < n)
        size *= 2;
    return size;
}

bool write_gif(const QImage& rgb, const Indexed& indexed, QByteArray& bytes, std::string& error)
{
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, output_to_bytes, &code);
    if (!gif) {
        error = std::string("GIF encoder: ") + GifErrorString(code);
        return false;
    }
    std::vector<GifColorType> colors = indexed.palette;
    colors.resize(palette_size(colors.size()), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    bool ok = map && EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < rgb.height(); ++y) {
        auto* line = const_cast<GifByteType*>(indexed.pixels.data() + static_cast<std::size_t>(y) * rgb.width());
        ok = EGifPutLine(gif, line, rgb.width()) == GIF_OK;
    }
    if (!ok)
        error = std::string("GIF encoder: ") + GifErrorString(gif->Error);
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        error = std::string("GIF encoder: ") + GifErrorString(code);
        ok = false;
    }
    return ok;
}

}  // namespace

bool EncodeGif(const QImage& image, QByteArray& bytes, std::string& error)
{
    if (image.isNull()) {
        error = "there is no picture to write";
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Indexed indexed;
    if (!exact_palette(rgb, indexed) && !quantised_palette(rgb, indexed)) {
        error = "GIF encoder: the picture could not be reduced to 256 colours";
        return false;
    }
    bytes.clear();
    return write_gif(rgb, indexed, bytes, error);
}

}  // namespace velmora
