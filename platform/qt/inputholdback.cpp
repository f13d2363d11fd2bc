/*
 * Filters the whole application from construction to destruction, swallowing each posted user
 * input event and keeping a copy with its receiver; the destructor lifts the filter and posts the
 * copies again in arrival order, dropping those whose receiver is gone.
 */
#include "platform/qt/inputholdback.h"

#include <QCoreApplication>
#include <QEvent>

namespace velmora {

namespace {

bool is_user_input(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

}  // namespace

InputHoldback::InputHoldback() { QCoreApplication::instance()->installEventFilter(this); }

InputHoldback::~InputHoldback()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // A null QPointer means the receiver was destroyed; its event is then deleted with the vector
    // instead of posted.
    for (auto& [receiver, event] : m_held)
        if (receiver)
            QCoreApplication::postEvent(receiver, event.release());
}

// Spontaneous input comes from the window system, which Qt already keeps queued; the
// rest arrives here from the posted-event queue.
bool InputHoldback::eventFilter(QObject* watched, QEvent* event)
{
    if (event->spontaneous() || !is_user_input(*event))
        return QObject::eventFilter(watched, event);
    // The event itself stays with Qt, so a clone is kept; returning true stops its delivery now.
    m_held.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

}  // namespace velmora
