#pragma once
// How the main window fits what it shows: its frame takes the size that shows the client
// area whole, no larger than the screen's free area; a client area larger than that
// scrolls. The frame moves only as far as it must to stay on the screen.
#include <QRect>
#include <QSize>

namespace merrowin {

struct WindowFrame {
    QRect frame;          // the window with its decorations, in screen coordinates
    QSize decorations;    // what the window system adds around the window
    QSize chrome;         // what the window adds around its client area (menu bar, ...)
};

// The frame that shows content whole, or as much of it as the screen's available area
// holds; scrollBar is the width a scroll bar takes when one is needed.
QRect FittedFrame(const WindowFrame& window, const QSize& content, const QRect& available, int scrollBar);

// The frame no larger than the available area and moved into it as little as it must; an
// empty area leaves the frame as it is.
QRect WithinScreen(const QRect& frame, const QRect& available);

}  // namespace merrowin
