#pragma once
#include <memory>
#include <string>
#include "control/core/igrid.h"
#include "control/core/ilabelarray.h"
#include "control/core/ipanel.h"
#include "control/core/ipopupmenu.h"
#include "control/core/itextbox.h"
#include "control/core/iwindow.h"

namespace velmora {

// Makes the visual pieces and answers the window services.
class IToolkit {
public:
    virtual ~IToolkit() = default;
    virtual std::unique_ptr<IPanel> CreatePanel(IPanel* parent) = 0;  // nullptr: a top-level panel
    virtual std::unique_ptr<ILabelArray> CreateLabelArray(IPanel& parent, const std::string& name) = 0;
    virtual std::unique_ptr<ITextBox> CreateTextBox(IPanel& parent) = 0;
    virtual std::unique_ptr<IGrid> CreateGrid(IPanel& parent) = 0;
    virtual std::unique_ptr<IPopupMenu> CreatePopupMenu(IPanel& parent) = 0;
    virtual std::unique_ptr<IWindow> CreateModalWindow() = 0;

    virtual void MessageBox(const std::string& text) = 0;  // one OK button, modal
    virtual void BusyPointer(bool busy) = 0;
    virtual int ScreenWidth() const = 0;  // twips
    virtual int ScreenHeight() const = 0;
    virtual int TwipsPerPixelX() const = 0;  // 1440 / logical DPI
    virtual int TwipsPerPixelY() const = 0;
    // Lets pending paint and timer events run; user input stays queued.
    virtual void DoEvents() = 0;
};

// The toolkit of this process (made real by the platform layer).
IToolkit& Toolkit();

}  // namespace velmora
