#include "platform/qt/dragcontroller.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/qtpiece.h"

namespace velmora {

DragController& DragController::instance()
{
    static DragController controller;
    return controller;
}

void DragController::begin(QtPiece& source)
{
    DragController& self = instance();
    if (self.m_source)
        self.end();
    self.m_source = &source;
    self.m_source_widget = source.widget();
    const QPixmap image = source.drag_image();
    if (image.isNull())
        QApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
    else
        QApplication::setOverrideCursor(QCursor(image, image.width() / 2, image.height() / 2));
    // The release may reach any widget (the source holds the mouse grab on a real
    // display; a test may send it elsewhere), so the whole application is watched.
    qApp->installEventFilter(&self);
}

bool DragController::active() { return instance().m_source != nullptr; }

QtPiece* DragController::source() { return instance().m_source; }

void DragController::finish(const QPoint& global_position)
{
    DragController& self = instance();
    QtPiece* source = self.m_source;
    QWidget* source_widget = self.m_source_widget;
    self.end();
    if (!source || !source_widget)
        return;
    const DragSource dragged = source->drag_source();
    if (QtPiece* target = piece_at(source_widget, global_position))
        target->receive_drop(dragged);
}

void DragController::cancel() { instance().end(); }

void DragController::forget(const QtPiece* piece)
{
    if (instance().m_source == piece)
        instance().end();
}

// Disabled pieces take no drops; the drop falls through to the enabled piece that
// holds them, as the mouse would.
QtPiece* DragController::piece_at(QWidget* inside, const QPoint& global_position)
{
    QWidget* window = inside->window();
    const QPoint position = window->mapFromGlobal(global_position);
    if (!window->rect().contains(position))
        return nullptr;
    QWidget* under = window->childAt(position);
    if (!under)
        under = window;
    QtPiece* piece = QtPiece::nearest(under);
    while (piece && !piece->widget()->isEnabled())
        piece = QtPiece::nearest(piece->widget()->parentWidget());
    return piece;
}

// Only events on their way to a widget are taken: the window-level event before them
// must reach Qt, which keeps its mouse grab with it.
bool DragController::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_source || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            finish(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;  // other buttons do nothing while a man is carried
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DragController::end()
{
    if (!m_source)
        return;
    m_source = nullptr;
    m_source_widget = nullptr;
    if (qApp) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace velmora
