/*
 * Checks Bitmap::at: pixels are stored row after row, so (x, y) reads element y × width + x, and
 * any point outside width × height throws std::out_of_range.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "control/core/bitmap.h"

using namespace velmora;

TEST(Bitmap, PixelsAreReadRowByRowAndOnlyInsideThePicture)
{
    const Bitmap picture{3, 2, {1, 2, 3, 4, 5, 6}};
    EXPECT_EQ(picture.at(0, 0), 1u);
    EXPECT_EQ(picture.at(2, 0), 3u);
    EXPECT_EQ(picture.at(0, 1), 4u);
    EXPECT_EQ(picture.at(2, 1), 6u);
    const struct { int x, y; } outside[] = {{3, 0}, {-1, 1}, {0, 2}, {0, -1}};
    for (const auto& p : outside)
        EXPECT_THROW(picture.at(p.x, p.y), std::out_of_range) << p.x << ", " << p.y;
}
