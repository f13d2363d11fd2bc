#pragma once
#include "control/core/bitmap.h"
#include "control/core/visual.h"

namespace velmora {

// A rectangular container that holds other pieces.
class IPanel : public IVisual {
public:
    virtual void BackColor(std::int32_t color) = 0;
    virtual std::int32_t BackColor() const = 0;
    // The pixels the panel shows now, as the screen would show them.
    virtual Bitmap Grab() const = 0;
};

}  // namespace velmora
