#pragma once
// Drag and drop inside the control, made of the mouse's own press, move and release
// rather than the desktop's drag protocol, so that it needs no display: the drag starts
// on a piece's left-button press, the pointer shows the dragged man, and the release
// hands the dragged piece to the piece under the pointer.
#include <QObject>
#include <QPoint>
#include <QPointer>

namespace velmora {

class QtPiece;

class DragController : public QObject {
public:
    // Starts dragging source; the pointer shows its drag image until the drag ends.
    static void begin(QtPiece& source);
    static bool active();
    // The piece being dragged, or nullptr.
    static QtPiece* source();
    // Ends the drag at a screen position: the piece there receives the drop.
    static void finish(const QPoint& global_position);
    // Ends the drag without a drop.
    static void cancel();
    // Ends the drag quietly when its source goes away.
    static void forget(const QtPiece* piece);
    // The piece under a screen position within the window of a widget, or nullptr.
    static QtPiece* piece_at(QWidget* inside, const QPoint& global_position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static DragController& instance();
    void end();

    QtPiece* m_source = nullptr;
    QPointer<QWidget> m_source_widget;
};

}  // namespace velmora
