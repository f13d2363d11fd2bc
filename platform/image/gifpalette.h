#pragma once
// A picture as a GIF holds it: at most 256 colours and an index for each pixel. A picture
// with no more colours than that keeps them exactly. Any other keeps its flat colours (the
// ones that cover many pixels: squares, frame, labels, the men's bodies) exactly, and a
// median cut of the rest (the anti-aliased edges) fills the palette; each edge pixel takes
// its nearest palette colour. Shared by the still and the animated GIF writers.
#include <QByteArray>
#include <QImage>
#include <gif_lib.h>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

// How many pixels have each colour (opaque RGB).
using ColorCounts = std::unordered_map<QRgb, std::uint64_t>;

// A palette of at most entries colours (2 to 256) for colours counted so.
std::vector<QRgb> MakePalette(const ColorCounts& counts, int entries);

// Finds a colour's palette index: its own entry when the palette holds it, else the
// nearest. Answers are remembered, so a picture's many equal pixels cost one search.
class PaletteIndex {
public:
    explicit PaletteIndex(const std::vector<QRgb>& palette);
    std::uint8_t operator()(QRgb color);

private:
    std::uint8_t nearest(QRgb color) const;

    std::vector<QRgb> m_palette;
    std::unordered_map<QRgb, std::uint8_t> m_known;
};

struct IndexedPicture {
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> pixels;  // row by row
};

// The picture's palette and its pixels' indices.
IndexedPicture IndexPicture(const QImage& image);

// Writes a GIF of this size and palette into bytes: giflib's file is opened, given its screen
// and colour table, handed to put for the images, and closed. False with a reason.
bool WriteGif(QByteArray& bytes, QSize size, const std::vector<QRgb>& palette, bool gif89,
              const std::function<bool(GifFileType*)>& put, std::string& error);

}  // namespace velmora
