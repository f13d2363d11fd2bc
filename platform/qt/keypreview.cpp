#include "platform/qt/keypreview.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/keycodes.h"

namespace velmora {

KeyPreview::KeyPreview(QWidget& root, std::function<void(int, int)> handler)
    : m_root(&root), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

// Returns false whatever happens: the key always goes on to its widget, and the handler
// may have dropped this preview, so nothing of it is touched after the call.
bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease)
        m_last_event = nullptr;
    else if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        preview(static_cast<QWidget*>(watched), static_cast<const QKeyEvent*>(event));
    return false;
}

void KeyPreview::preview(QWidget* receiver, const QKeyEvent* key)
{
    if (!m_root || !m_root->isAncestorOf(receiver))  // the root counts as its own ancestor
        return;
    // The widget a key was passed on from is always a strict descendant; the same event
    // seen again at the same widget is a new key that the window system delivered in the
    // same event object, before any key came up.
    const bool passed_on = key == m_last_event && m_last_receiver && receiver != m_last_receiver
                           && receiver->isAncestorOf(m_last_receiver);
    m_last_event = key;
    m_last_receiver = receiver;
    if (passed_on)
        return;
    auto handler = m_handler;
    handler(virtual_key_code(key->key(), key->modifiers()), shift_state(key->modifiers()));
}

}  // namespace velmora
