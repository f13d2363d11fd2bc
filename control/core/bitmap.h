#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

// A picture in memory: width × height pixels, row by row from the top,
// each 0xAARRGGBB.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x of row y; throws outside the picture (a column past the
    // end of a row would otherwise read the next row).
    std::uint32_t at(int x, int y) const
    {
        if (x < 0 || x >= width || y < 0 || y >= height)
            throw std::out_of_range("no pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return pixels.at(static_cast<size_t>(y) * width + x);
    }
};

}  // namespace velmora
