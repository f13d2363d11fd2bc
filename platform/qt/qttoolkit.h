#pragma once
#include "control/core/itoolkit.h"

namespace velmora {

// The toolkit of the control and the program on Qt 6 Widgets. Pieces are made inside
// panels of this toolkit; a panel from anywhere else is refused.
class QtToolkit : public IToolkit {
public:
    std::unique_ptr<IPanel> CreatePanel(IPanel* parent) override;
    std::unique_ptr<ILabelArray> CreateLabelArray(IPanel& parent, const std::string& name) override;
    std::unique_ptr<ITextBox> CreateTextBox(IPanel& parent) override;
    std::unique_ptr<IGrid> CreateGrid(IPanel& parent) override;
    std::unique_ptr<IPopupMenu> CreatePopupMenu(IPanel& parent) override;
    std::unique_ptr<IWindow> CreateModalWindow() override;

    void MessageBox(const std::string& text) override;
    void BusyPointer(bool busy) override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    int TwipsPerPixelX() const override;
    int TwipsPerPixelY() const override;
    void DoEvents() override;

private:
    bool m_busy = false;
    int m_do_events_depth = 0;
};

}  // namespace velmora
