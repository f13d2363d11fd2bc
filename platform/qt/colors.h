#pragma once
// Colour values of the control (red in the lowest byte, then green, then blue; the top
// bit set names a system colour by its index) as Qt colours.
#include <QColor>
#include <cstdint>

namespace velmora {

// A colour value as a Qt colour; a system colour comes from the application's palette.
QColor to_qcolor(std::int32_t color);

}  // namespace velmora
