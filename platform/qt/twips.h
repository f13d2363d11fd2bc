#pragma once
// Lengths cross the toolkit's interfaces in twips (1440 per inch) and reach the widgets
// in pixels; these convert at that boundary with the screen's logical resolution.

namespace velmora {

// Twips per pixel: 1440 / the primary screen's logical DPI (15 at 96 DPI).
int twips_per_pixel_x();
int twips_per_pixel_y();

int to_pixels_x(int twips);
int to_pixels_y(int twips);
int to_twips_x(int pixels);
int to_twips_y(int pixels);

}  // namespace velmora
