#include "platform/image/gifpalette.h"

#include <unordered_map>

namespace velmora {

namespace {

// The picture's own palette when it has at most 256 colours.
bool exact_palette(const QImage& rgb, IndexedPicture& out)
{
    std::unordered_map<QRgb, std::uint8_t> index;
    out.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar* p = row + 3 * x;
            const QRgb key = qRgb(p[0], p[1], p[2]);
            auto it = index.find(key);
            if (it == index.end()) {
                if (index.size() == 256)
                    return false;
                it = index.emplace(key, static_cast<std::uint8_t>(index.size())).first;
                out.palette.push_back(key);
            }
            out.pixels.push_back(it->second);
        }
    }
    return true;
}

// Median-cut quantisation of a picture with more than 256 colours.
bool quantised_palette(const QImage& rgb, IndexedPicture& out)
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
    std::vector<GifColorType> colors(256, GifColorType{0, 0, 0});
    out.pixels.assign(count, 0);
    if (GifQuantizeBuffer(rgb.width(), rgb.height(), &size, red.data(), green.data(), blue.data(), out.pixels.data(),
                          colors.data())
        != GIF_OK)
        return false;
    out.palette.clear();
    for (const GifColorType& c : colors)
        out.palette.push_back(qRgb(c.Red, c.Green, c.Blue));
    return true;
}

// A GIF colour table of the palette, padded to a power of two; giflib's to free.
ColorMapObject* color_map(const std::vector<QRgb>& palette)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < palette.size())
        size *= 2;
    std::vector<GifColorType> colors(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colors[i] = GifColorType{static_cast<GifByteType>(qRed(palette[i])), static_cast<GifByteType>(qGreen(palette[i])),
                                 static_cast<GifByteType>(qBlue(palette[i]))};
    return GifMakeMapObject(size, colors.data());
}

int append_bytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

bool IndexPicture(const QImage& image, IndexedPicture& indexed)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    indexed = IndexedPicture();
    if (exact_palette(rgb, indexed))
        return true;
    indexed = IndexedPicture();
    return quantised_palette(rgb, indexed);
}

bool WriteGif(QByteArray& bytes, QSize size, const std::vector<QRgb>& palette, bool gif89,
              const std::function<bool(GifFileType*)>& put, std::string& error)
{
    bytes.clear();
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, append_bytes, &code);
    if (!gif) {
        error = std::string("GIF encoder: ") + GifErrorString(code);
        return false;
    }
    EGifSetGifVersion(gif, gif89);
    ColorMapObject* map = color_map(palette);
    bool ok = map && EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, map) == GIF_OK && put(gif);
    if (!ok)
        error = std::string("GIF encoder: ") + GifErrorString(gif->Error);
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        error = std::string("GIF encoder: ") + GifErrorString(code);
        ok = false;
    }
    return ok;
}

}  // namespace velmora
