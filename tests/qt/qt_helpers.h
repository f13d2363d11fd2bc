#pragma once
// Small helpers of the window-system tests: a shown top-level panel to put pieces on,
// mouse and key events sent to widgets, and pixel counts of grabbed pictures.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "control/core/bitmap.h"
#include "control/core/itoolkit.h"
#include "platform/qt/qtpiece.h"

namespace velmora::testing {

inline QWidget& widget_of(const IVisual& piece) { return *QtPiece::widget_of(piece); }

// A top-level panel of width × height pixels, shown (offscreen) and made active, so
// mapping to the screen and keyboard focus work as on a display.
inline std::unique_ptr<IPanel> shown_panel(int width_pixels, int height_pixels)
{
    IToolkit& toolkit = Toolkit();
    auto panel = toolkit.CreatePanel(nullptr);
    panel->Move(0, 0, width_pixels * toolkit.TwipsPerPixelX(), height_pixels * toolkit.TwipsPerPixelY());
    panel->Visible(true);
    QWidget& window = widget_of(*panel);
    window.activateWindow();
    QApplication::processEvents();
    return panel;
}

inline void send_mouse(QWidget& receiver, QEvent::Type type, QPoint local, Qt::MouseButton button,
                       QPoint global, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, modifiers);
    QApplication::sendEvent(&receiver, &event);
}

inline void send_mouse(QWidget& receiver, QEvent::Type type, QPoint local,
                       Qt::MouseButton button = Qt::LeftButton)
{
    send_mouse(receiver, type, local, button, receiver.mapToGlobal(local));
}

inline void click(QWidget& receiver, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    send_mouse(receiver, QEvent::MouseButtonPress, local, button);
    send_mouse(receiver, QEvent::MouseButtonRelease, local, button);
}

inline QPoint centre(const QWidget& widget) { return widget.rect().center(); }

inline void send_key(QWidget& receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&receiver, &release);
}

inline int red(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline int green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline int blue(std::uint32_t pixel) { return pixel & 0xFF; }

inline int count_pixels(const Bitmap& bitmap, const std::function<bool(std::uint32_t)>& wanted)
{
    int count = 0;
    for (std::uint32_t pixel : bitmap.pixels)
        count += wanted(pixel) ? 1 : 0;
    return count;
}

}  // namespace velmora::testing
