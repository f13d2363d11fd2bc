#pragma once
// A picture as a GIF holds it: at most 256 colours and an index for each pixel. A picture
// with no more colours than that keeps them exactly; any other is reduced by giflib's
// median cut. Shared by the still and the animated GIF writers.
#include <QByteArray>
#include <QImage>
#include <gif_lib.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

struct IndexedPicture {
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> pixels;  // row by row
};

// False when the picture could not be reduced to 256 colours.
bool IndexPicture(const QImage& image, IndexedPicture& indexed);

// Writes a GIF of this size and palette into bytes: giflib's file is opened, given its screen
// and colour table, handed to put for the images, and closed. False with a reason.
bool WriteGif(QByteArray& bytes, QSize size, const std::vector<QRgb>& palette, bool gif89,
              const std::function<bool(GifFileType*)>& put, std::string& error);

}  // namespace velmora
