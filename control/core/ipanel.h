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
    // The pixels of a rectangle of the panel, in pixels from its top-left corner; black
    // where the rectangle reaches past the panel. Paints only what the rectangle shows.
    // An empty bitmap when the pixels cannot be had: a rectangle too large to draw, or a
    // copy that failed.
    virtual Bitmap Grab(int left, int top, int width, int height) const = 0;
    // Each key going down on this panel or on any piece inside it, seen before that
    // piece, which still receives the key: (key code, shift state).
    virtual void OnKeyDown(std::function<void(int, int)> handler) = 0;
};

}  // namespace velmora
