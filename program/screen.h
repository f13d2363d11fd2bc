#pragma once
// The screen as the program measures it: lengths in twips (1440 per inch), converted to
// pixels with the primary screen's logical resolution (15 twips per pixel at 96 DPI).

namespace merrowin {

int TwipsPerPixelX();
int TwipsPerPixelY();
int ScreenWidthTwips();
int ScreenHeightTwips();

int ToPixelsX(double twips);
int ToPixelsY(double twips);
int ToTwipsX(int pixels);
int ToTwipsY(int pixels);

}  // namespace merrowin
