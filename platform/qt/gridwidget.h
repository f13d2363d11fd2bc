#pragma once
// The table behind the move grid. The grid's row 0 is the table's horizontal header, so
// it looks like a header, is never selected and never scrolls away; grid row r > 0 is
// table row r - 1. The widget reports the grid's mouse events with the cell under the
// mouse already known and, for a press, the clicked cell already current.
#include <QTableWidget>
#include <functional>

namespace velmora {

class GridWidget : public QTableWidget {
public:
    explicit GridWidget(QWidget* parent);

    std::function<void(Qt::MouseButton)> on_mouse_down;
    std::function<void()> on_click;
    std::function<void()> on_double_click;
    // Called before the cells are painted, so what is due to show shows in this paint.
    std::function<void()> before_paint;

    // The grid cell under the mouse at its last event; -1 where there is no cell.
    int mouse_row() const { return m_mouse_row; }
    int mouse_col() const { return m_mouse_col; }

    // Lays out rows, sizes and scroll bars now rather than at the next paint, so that
    // scroll positions read and written right after a change are the real ones. Only
    // after a change of rows, sizes or font is there anything to lay out.
    void settle();
    // Says that rows, columns, sizes or the font changed.
    void geometry_changed() { m_geometry_changed = true; }
    void doItemsLayout() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The keys that would move the current cell leave it where it is: the grid's current
    // cell follows the move list's selection, which the control steps on those keys.
    void keyPressEvent(QKeyEvent* event) override;
    // Typing does not jump to a cell whose text starts with the letters typed, either.
    void keyboardSearch(const QString&) override {}
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The header row's mouse events.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void track_cell(const QPoint& viewport_position);
    void track_header(const QPoint& header_position);
    static void call(const std::function<void()>& handler);
    // A button going down, coming up or double-clicked on a cell or on the header row.
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void double_clicked(Qt::MouseButton button);

    int m_mouse_row = -1;
    int m_mouse_col = -1;
    bool m_pressed = false;
    bool m_geometry_changed = true;
};

}  // namespace velmora
