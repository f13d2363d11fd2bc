/*
 * Computes the main window's frame. FittedFrame adds the window's chrome to the client size, adds
 * room for any scroll bar that is needed, clamps to the free screen area less the decorations, and
 * hands the result to WithinScreen. WithinScreen moves the frame only as far as it must to stay
 * inside that area.
 */
#include "program/windowfit.h"

#include <algorithm>

namespace merrowin {

QRect FittedFrame(const WindowFrame& window, const QSize& content, const QRect& available, int scrollBar)
{
    const QSize room = available.size() - window.decorations;
    QSize size = content + window.chrome;
    // A scroll bar along one side takes room from the other.
    if (size.height() > room.height())
        size.rwidth() += scrollBar;
    if (size.width() > room.width())
        size.rheight() += scrollBar;
    // Clamped before the decorations are added back, so the frame never exceeds the available
    // size.
    size = size.boundedTo(room) + window.decorations;

    return WithinScreen(QRect(window.frame.topLeft(), size), available);
}

QRect WithinScreen(const QRect& frame, const QRect& available)
{
    if (available.isEmpty())
        return frame;
    const QSize size = frame.size().boundedTo(available.size());
    QPoint at = frame.topLeft();
    // right() + 1 is the area's exclusive edge, because QRect's right() is one less than left +
    // width.
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
    return QRect(at, size);
}

}  // namespace merrowin
