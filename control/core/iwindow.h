#pragma once
#include <string>
#include "control/core/ipanel.h"

namespace velmora {

// A top-level window shown modally; its client panel holds its pieces.
class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void Caption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
    virtual void Move(int left, int top, int width, int height) = 0;  // twips, screen coordinates
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual IPanel& Client() = 0;
    virtual void ShowModal() = 0;  // returns once the window is hidden or closed
    virtual void Hide() = 0;
};

}  // namespace velmora
