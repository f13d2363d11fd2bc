#pragma once
// A picture of the board, as BoardPicture hands it to the host.
#include "control/core/bitmap.h"

namespace velmora {

// The host that receives one owns it; two calls give two pictures.
struct Picture {
    Bitmap image;
};

}  // namespace velmora
