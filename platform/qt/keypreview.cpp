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

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease)
        m_last_event = nullptr;
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_root)
        return QObject::eventFilter(watched, event);
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver != m_root && !m_root->isAncestorOf(receiver))
        return QObject::eventFilter(watched, event);
    const bool passed_on = event == m_last_event && m_last_receiver
                           && receiver->isAncestorOf(m_last_receiver);
    m_last_event = event;
    m_last_receiver = receiver;
    if (!passed_on) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto handler = m_handler;
        handler(virtual_key_code(key->key(), key->modifiers()), shift_state(key->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
