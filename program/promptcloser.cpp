/*
 * Watches every object's events through an application-wide filter and closes each modal top-level
 * window as it is shown, reporting its message-box text or its window title.
 */
#include "program/promptcloser.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace merrowin {

PromptCloser::PromptCloser(std::function<void(const std::string&)> report) : m_report(std::move(report))
{
    qApp->installEventFilter(this);
}

PromptCloser::~PromptCloser()
{
    qApp->removeEventFilter(this);
}

bool PromptCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal())
        return false;
    const auto* box = qobject_cast<QMessageBox*>(window);
    const QString text = box ? box->text() : window->windowTitle();
    ++m_closed;
    if (m_report)
        m_report(text.toStdString());
    // Closed from the window's own event loop, once it runs.
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    // False lets the show go on, so the window's exec starts the loop the queued close needs.
    return false;
}

}  // namespace merrowin
