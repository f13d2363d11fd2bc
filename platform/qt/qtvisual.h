#pragma once
// The members of IVisual, made once for every kind of piece: a piece class derives
// from QtVisual<its interface> and adds what is its own.
#include <QWidget>
#include <functional>

#include "control/core/visual.h"
#include "platform/qt/qtpiece.h"

namespace velmora {

template <class Interface>
class QtVisual : public Interface, public QtPiece {
public:
    QtVisual(QWidget* widget, bool owns) : QtPiece(widget, owns) {}

    void Move(int left, int top, int width, int height) override
    {
        move_twips(left, top, width, height);
    }
    int Left() const override { return left_twips(); }
    int Top() const override { return top_twips(); }
    int Width() const override { return width_twips(); }
    int Height() const override { return height_twips(); }

    // Visible and Enabled are the piece's own settings, whatever its parents say.
    void Visible(bool visible) override
    {
        if (widget())
            widget()->setVisible(visible);
    }
    bool Visible() const override { return widget() && !widget()->isHidden(); }
    void Enabled(bool enabled) override
    {
        if (widget())
            widget()->setEnabled(enabled);
    }
    bool Enabled() const override { return widget() && !widget()->testAttribute(Qt::WA_ForceDisabled); }

    void Refresh() override
    {
        if (widget())
            widget()->repaint();
    }
    void SetFocus() override
    {
        if (widget())
            widget()->setFocus(Qt::OtherFocusReason);
    }
    bool HasFocus() const override { return has_focus(); }

    void OnDragDrop(std::function<void(const DragSource&)> handler) override
    {
        drop_handler(std::move(handler));
    }
    void OnMouseUp(std::function<void(const MouseUp&)> handler) override
    {
        mouse_up_handler(std::move(handler));
    }
};

}  // namespace velmora
