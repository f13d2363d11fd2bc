#pragma once
#include <cstdint>
#include <vector>

#include "control/core/bitmap.h"
#include "control/core/visual.h"

namespace velmora {

// An arrow over a panel's pieces: from the middle of one place to another, in twips from
// the panel's top-left corner, with the width of its shaft and its colour (RGB).
struct PanelArrow {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0;
    std::int32_t color = 0;
    bool operator==(const PanelArrow&) const = default;
};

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
    // Draws these arrows over every piece the panel holds, translucent so what is under
    // them shows through; an empty list takes them all away.
    virtual void Arrows(const std::vector<PanelArrow>& arrows) = 0;
};

}  // namespace velmora
