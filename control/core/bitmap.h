#pragma once
#include <cstdint>
#include <vector>

namespace velmora {

// A picture in memory: width × height pixels, row by row from the top,
// each 0xAARRGGBB.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

}  // namespace velmora
