#pragma once
// Shows a panel each key that goes down on it or on any widget inside it, before that
// widget handles the key; the key still reaches the widget. Widgets made later inside
// the panel are covered too, since the filter sits on the application.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace velmora {

class KeyPreview : public QObject {
public:
    // handler: (key code, shift state).
    KeyPreview(QWidget& root, std::function<void(int, int)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands a key going down on receiver to the handler, once per key.
    void preview(QWidget* receiver, const QKeyEvent* key);

    QPointer<QWidget> m_root;
    std::function<void(int, int)> m_handler;
    // A key the focused widget leaves alone travels on to its parents as the same
    // event; it is shown to the handler once, at the first widget.
    const QEvent* m_last_event = nullptr;
    QPointer<QWidget> m_last_receiver;
};

}  // namespace velmora
