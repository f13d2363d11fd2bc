#pragma once
// What the layout table needs of the control that holds it: the control's size, and the
// step that fits the table panel around the laid-out pieces at the end of every layout.
#include <cstdint>

namespace velmora {

class ILayoutHost {
public:
    virtual ~ILayoutHost() = default;
    // The control's current width and height in twips, rounded to whole twips.
    virtual std::int32_t ctlWidth() const = 0;
    virtual std::int32_t ctlHeight() const = 0;
    // Sizes the table panel after a layout and records the control's minimum size.
    virtual void ShrinkTable() = 0;
};

}  // namespace velmora
