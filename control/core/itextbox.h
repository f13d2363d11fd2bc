#pragma once
#include <functional>
#include <string>
#include "control/core/visual.h"

namespace velmora {

// A multi-line text box with a vertical scroll bar.
class ITextBox : public IVisual {
public:
    virtual void Text(const std::string& text) = 0;  // UTF-8
    virtual std::string Text() const = 0;
    virtual void OnChange(std::function<void()> handler) = 0;
    virtual void OnGotFocus(std::function<void()> handler) = 0;
    virtual void OnLostFocus(std::function<void()> handler) = 0;
};

}  // namespace velmora
