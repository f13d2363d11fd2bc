/*
 * Converts between twips and pixels with the primary screen's logical DPI, read afresh on each
 * call, assuming 96 DPI when there is no screen or the DPI is not positive.
 */
#include "platform/qt/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

int twips_per_pixel(double dpi)
{
    if (dpi <= 0)
        dpi = kFallbackDpi;
    // 1440 / 96 gives 15 and 1440 / 144 gives 10; the floor of 1 keeps round_div from dividing by
    // zero.
    return std::max(1, static_cast<int>(std::lround(kTwipsPerInch / dpi)));
}

// The primary screen's logical resolution along one axis (a QScreen reader).
double screen_dpi(qreal (QScreen::*dots_per_inch)() const)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? (screen->*dots_per_inch)() : kFallbackDpi;
}

int round_div(int twips, int per_pixel)
{
    // Rounds to nearest: 20 twips at 15 per pixel is 1.33, so 1 pixel.
    return static_cast<int>(std::lround(static_cast<double>(twips) / per_pixel));
}

}  // namespace

int twips_per_pixel_x() { return twips_per_pixel(screen_dpi(&QScreen::logicalDotsPerInchX)); }
int twips_per_pixel_y() { return twips_per_pixel(screen_dpi(&QScreen::logicalDotsPerInchY)); }

int to_pixels_x(int twips) { return round_div(twips, twips_per_pixel_x()); }
int to_pixels_y(int twips) { return round_div(twips, twips_per_pixel_y()); }
int to_twips_x(int pixels) { return pixels * twips_per_pixel_x(); }
int to_twips_y(int pixels) { return pixels * twips_per_pixel_y(); }

}  // namespace velmora
