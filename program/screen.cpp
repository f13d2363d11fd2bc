/*
 * Converts between twips and pixels with the primary screen's logical DPI, read again on each
 * call. With no screen, it uses 15 twips per pixel and a screen size of zero.
 */
#include "program/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace merrowin {

namespace {

QScreen* screen()
{
    return QGuiApplication::primaryScreen();
}

int twips_per_pixel(double dpi)
{
    // Rounds 1440/dpi to a whole number of at least 1: 96 DPI gives 15 and 144 DPI gives 10. A DPI
    // of zero or less gives 15.
    return dpi > 0 ? std::max(1, static_cast<int>(std::lround(1440.0 / dpi))) : 15;
}

}  // namespace

int TwipsPerPixelX()
{
    return screen() ? twips_per_pixel(screen()->logicalDotsPerInchX()) : 15;
}

int TwipsPerPixelY()
{
    return screen() ? twips_per_pixel(screen()->logicalDotsPerInchY()) : 15;
}

int ScreenWidthTwips()
{
    return screen() ? screen()->size().width() * TwipsPerPixelX() : 0;
}

int ScreenHeightTwips()
{
    return screen() ? screen()->size().height() * TwipsPerPixelY() : 0;
}

int ToPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}

int ToPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelY()));
}

int ToTwipsX(int pixels)
{
    return pixels * TwipsPerPixelX();
}

int ToTwipsY(int pixels)
{
    return pixels * TwipsPerPixelY();
}

}  // namespace merrowin
