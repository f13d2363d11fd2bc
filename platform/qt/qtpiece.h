#pragma once
// The Qt side that every visual piece shares: the widget it drives, its place in twips,
// and the mouse events every piece answers (button released over it, a man dropped on
// it, a drag starting from it). A piece is found again from its widget, which is how a
// drop finds its target.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "control/core/visual.h"

namespace velmora {

class QtPiece : public QObject {
public:
    // owns: the piece disposes of the widget when it goes; a wrapped widget stays.
    QtPiece(QWidget* widget, bool owns);
    ~QtPiece() override;
    QtPiece(const QtPiece&) = delete;
    QtPiece& operator=(const QtPiece&) = delete;

    QWidget* widget() const { return m_widget; }

    // The piece of exactly this widget, or nullptr.
    static QtPiece* of(const QWidget* widget);
    // The piece of this widget or of its nearest parent that has one.
    static QtPiece* nearest(QWidget* widget);
    // The widget behind an interface object made by this toolkit; throws for others.
    static QWidget* widget_of(const IVisual& piece);

    void drop_handler(std::function<void(const DragSource&)> handler);
    void mouse_up_handler(std::function<void(const MouseUp&)> handler);
    // Hands a dropped piece to the drop handler; false when there is none.
    bool receive_drop(const DragSource& source);

    // A drag starts from this piece when the left button goes down on it.
    virtual bool starts_drag() const { return false; }
    virtual DragSource drag_source() { return {}; }
    // What the mouse pointer shows while this piece is dragged.
    virtual QPixmap drag_image() const { return {}; }

    void move_twips(int left, int top, int width, int height);
    int left_twips() const;
    int top_twips() const;
    int width_twips() const;
    int height_twips() const;
    bool has_focus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void focus_changed(bool /*gained*/) {}

private:
    // The widget that receives this piece's mouse events: a scroll area's viewport.
    QWidget* mouse_target() const;
    bool mouse_pressed(QMouseEvent* event);
    void mouse_released(QMouseEvent* event);

    QPointer<QWidget> m_widget;
    bool m_owns;
    std::function<void(const DragSource&)> m_drop;
    std::function<void(const MouseUp&)> m_mouse_up;
};

MouseButton to_mouse_button(Qt::MouseButton button);

}  // namespace velmora
