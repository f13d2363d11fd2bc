#include "platform/qt/qtpiece.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QVariant>
#include <stdexcept>

#include "platform/qt/dragcontroller.h"
#include "platform/qt/keycodes.h"
#include "platform/qt/twips.h"

namespace velmora {

namespace {

// The widget property that leads from a widget back to its piece.
constexpr const char* kPieceProperty = "velmora_piece";

int checked_pixels(int pixels)
{
    if (pixels < 0)
        throw std::invalid_argument("a negative width or height");
    return pixels;
}

}  // namespace

MouseButton to_mouse_button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

QtPiece::QtPiece(QWidget* widget, bool owns) : m_widget(widget), m_owns(owns)
{
    widget->setProperty(kPieceProperty, QVariant::fromValue(static_cast<void*>(this)));
    widget->installEventFilter(this);
    if (QWidget* target = mouse_target(); target != widget)
        target->installEventFilter(this);
}

// An owned widget is hidden at once and deleted once the event it may be handling is
// over: a drop or click handler may unload the very piece that delivered the event.
QtPiece::~QtPiece()
{
    DragController::forget(this);
    if (!m_widget)
        return;
    m_widget->setProperty(kPieceProperty, QVariant());
    if (m_owns) {
        m_widget->hide();
        m_widget->deleteLater();
    }
}

QtPiece* QtPiece::of(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return static_cast<QtPiece*>(widget->property(kPieceProperty).value<void*>());
}

QtPiece* QtPiece::nearest(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (QtPiece* piece = of(w))
            return piece;
    return nullptr;
}

QWidget* QtPiece::widget_of(const IVisual& piece)
{
    const auto* qt = dynamic_cast<const QtPiece*>(&piece);
    if (!qt)
        throw std::invalid_argument("a piece made by another toolkit");
    if (!qt->widget())
        throw std::runtime_error("the piece's widget is gone");
    return qt->widget();
}

void QtPiece::drop_handler(std::function<void(const DragSource&)> handler)
{
    m_drop = std::move(handler);
}

void QtPiece::mouse_up_handler(std::function<void(const MouseUp&)> handler)
{
    m_mouse_up = std::move(handler);
}

bool QtPiece::receive_drop(const DragSource& source)
{
    if (!m_drop)
        return false;
    auto handler = m_drop;  // the handler may unload this piece
    handler(source);
    return true;
}

void QtPiece::move_twips(int left, int top, int width, int height)
{
    if (m_widget)
        m_widget->setGeometry(to_pixels_x(left), to_pixels_y(top), checked_pixels(to_pixels_x(width)),
                              checked_pixels(to_pixels_y(height)));
}

int QtPiece::left_twips() const { return m_widget ? to_twips_x(m_widget->geometry().x()) : 0; }
int QtPiece::top_twips() const { return m_widget ? to_twips_y(m_widget->geometry().y()) : 0; }
int QtPiece::width_twips() const { return m_widget ? to_twips_x(m_widget->width()) : 0; }
int QtPiece::height_twips() const { return m_widget ? to_twips_y(m_widget->height()) : 0; }

// The focus inside the piece's window, whether or not that window is the active one.
bool QtPiece::has_focus() const
{
    if (!m_widget)
        return false;
    const QWidget* focus = m_widget->window()->focusWidget();
    return focus && (focus == m_widget || m_widget->isAncestorOf(focus));
}

QWidget* QtPiece::mouse_target() const
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_widget.data()))
        return area->viewport();
    return m_widget;
}

// Nothing of the piece is touched after a handler has run: the handler may have
// unloaded it, and the event then goes on to its widget as usual.
bool QtPiece::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return watched == mouse_target() && mouse_pressed(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (watched == mouse_target())
            mouse_released(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == m_widget)
            focus_changed(event->type() == QEvent::FocusIn);
        return false;
    default:
        return false;
    }
}

// The left button going down on a piece that drags starts the drag; the press is then
// the drag's, not the widget's.
bool QtPiece::mouse_pressed(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !starts_drag() || !m_widget->isEnabled()
        || DragController::active())
        return false;
    DragController::begin(*this);
    return true;
}

void QtPiece::mouse_released(QMouseEvent* event)
{
    if (!m_mouse_up || !m_widget->isEnabled())
        return;
    auto handler = m_mouse_up;  // the handler may unload this piece
    const QPoint at = event->position().toPoint();
    handler(MouseUp{to_mouse_button(event->button()), to_twips_x(at.x()), to_twips_y(at.y()),
                    shift_state(event->modifiers())});
}

}  // namespace velmora
