#pragma once
#include <memory>

#include "control/core/ipanel.h"
#include "platform/qt/arrowlayer.h"
#include "platform/qt/keypreview.h"
#include "platform/qt/qtvisual.h"

namespace velmora {

// A panel: a container of other pieces. Either a widget of its own, or an existing
// widget (the control itself, a window's client area) taken over as a panel.
class QtPanel : public QtVisual<IPanel> {
public:
    // A new panel inside parent; a top-level window when parent is null.
    explicit QtPanel(QWidget* parent);
    // An existing widget as a panel; the widget stays its owner's.
    static std::unique_ptr<QtPanel> wrap(QWidget& widget);
    ~QtPanel() override;

    void BackColor(std::int32_t color) override;
    std::int32_t BackColor() const override { return m_back_color; }
    Bitmap Grab() const override;
    Bitmap Grab(int left, int top, int width, int height) const override;
    void OnKeyDown(std::function<void(int, int)> handler) override;
    void Arrows(const std::vector<PanelArrow>& arrows) override;

private:
    QtPanel(QWidget* widget, bool owns);

    std::int32_t m_back_color = static_cast<std::int32_t>(0x8000000Fu);  // button face
    std::unique_ptr<KeyPreview> m_key_preview;
    ArrowLayer* m_arrows = nullptr;  // a child of the widget, made with the first arrow
};

// The pixels of a widget as the screen shows them, as a bitmap, in the screen's device
// pixels (twice the widget's size each way at a device pixel ratio of 2).
Bitmap grab_widget(QWidget& widget);
// The pixels of a rectangle of a widget; black where the rectangle reaches past it.
// Empty when the rectangle is larger than Qt can draw or keep, or the copy failed.
Bitmap grab_widget(QWidget& widget, const QRect& rect);

}  // namespace velmora
