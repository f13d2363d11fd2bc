#include "platform/qt/qtgrid.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/qt/twips.h"

namespace velmora {

namespace {

// Marks a cell whose boldness was set on its own, not taken from the grid's font.
constexpr int kBoldRole = Qt::UserRole + 1;

Qt::Alignment to_qt(CellAlignment alignment)
{
    switch (alignment) {
    case CellAlignment::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlignment::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

CellAlignment from_qt(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return CellAlignment::CenterCenter;
    if (alignment & Qt::AlignRight)
        return CellAlignment::RightCenter;
    return CellAlignment::LeftCenter;
}

}  // namespace

QtGrid::QtGrid(QWidget& parent) : QtVisual<IGrid>(new GridWidget(&parent), true)
{
    m_header_pixels = grid().horizontalHeader()->height();
    grid().setRowCount(0);
    grid().setColumnCount(0);
    grid().setVisible(true);
    // The user moving the current cell (by mouse or keys) moves the grid's.
    QObject::connect(&grid(), &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (m_showing_current || row < 0 || col < 0)
            return;
        m_row = row + 1;
        m_col = col;
        m_current_pending = false;
    });
    // A paint before the event loop comes round (a picture of the control) shows the
    // current cell too.
    grid().before_paint = [this] {
        show_rows();
        if (m_current_pending)
            show_current();
    };
}

// The widget is deleted only once the event in hand is over, and its handlers reach
// into the grid's owner: they go with the grid, so no later event can call them.
QtGrid::~QtGrid()
{
    if (auto* table = dynamic_cast<GridWidget*>(widget())) {
        table->on_mouse_down = nullptr;
        table->on_click = nullptr;
        table->on_double_click = nullptr;
        table->before_paint = nullptr;
    }
}

GridWidget& QtGrid::grid() const
{
    auto* table = static_cast<GridWidget*>(widget());
    if (!table)
        throw std::runtime_error("the grid's widget is gone");
    return *table;
}

void QtGrid::check_cell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw std::out_of_range("no grid cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
}

void QtGrid::Rows(int count)
{
    if (count < 1)
        throw std::out_of_range("a grid keeps its header row");
    show_rows();
    m_showing_current = true;
    if (grid().rowCount() != count - 1) {
        grid().setRowCount(count - 1);
        grid().geometry_changed();
    }
    m_showing_current = false;
    if (m_row >= count) {
        m_row = count - 1;
        show_current();
    } else if (!m_current_pending) {
        show_current();
    }
}

int QtGrid::Rows() const { return grid().rowCount() + 1; }

void QtGrid::Cols(int count)
{
    if (count < 0)
        throw std::out_of_range("a negative column count");
    m_showing_current = true;
    if (grid().columnCount() != count) {
        grid().setColumnCount(count);
        grid().geometry_changed();
    }
    m_showing_current = false;
    // Without items of their own, header sections would show their numbers.
    for (int col = 0; col < count; ++col)
        item(0, col);
    m_col = std::max(0, std::min(m_col, count - 1));
    show_current();
}

int QtGrid::Cols() const { return grid().columnCount(); }

void QtGrid::Row(int row)
{
    if (row < 0 || row >= Rows())
        throw std::out_of_range("no grid row " + std::to_string(row));
    m_row = row;
    show_current();
}

void QtGrid::Col(int col)
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("no grid column " + std::to_string(col));
    m_col = col;
    show_current();
}

// Making a cell current again costs the table a round of selection signals and a layout,
// so a cell that is current and selected already is left as it is.
void QtGrid::show_current()
{
    m_current_pending = false;
    GridWidget& table = grid();
    if (m_row >= 1 && m_col < Cols() && table.currentRow() == m_row - 1 && table.currentColumn() == m_col
        && table.selectionModel()->isSelected(table.currentIndex()))
        return;
    m_showing_current = true;
    if (m_row >= 1 && m_col < Cols())
        grid().setCurrentCell(m_row - 1, m_col);
    else
        grid().setCurrentCell(-1, -1);  // the header row is never selected
    m_showing_current = false;
}

QTableWidgetItem* QtGrid::existing_item(int row, int col) const
{
    return row == 0 ? grid().horizontalHeaderItem(col) : grid().item(row - 1, col);
}

QTableWidgetItem* QtGrid::item(int row, int col) const
{
    if (QTableWidgetItem* found = existing_item(row, col))
        return found;
    auto* made = new QTableWidgetItem();
    made->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    made->setTextAlignment(to_qt(CellAlignment::LeftCenter));
    if (row == 0)
        grid().setHorizontalHeaderItem(col, made);
    else
        grid().setItem(row - 1, col, made);
    return made;
}

void QtGrid::Text(const std::string& text)
{
    check_cell(m_row, m_col);
    item(m_row, m_col)->setText(QString::fromStdString(text));
}

std::string QtGrid::Text() const { return TextMatrix(m_row, m_col); }

// Writes straight into the items, without moving the current cell, and touches only what
// differs. A new item is made whole before the table gets it. The table hears of a body
// row's change once, with the other rows written before the event loop runs or the table
// paints (show_rows): told of every item on its own, it spends more on the news than the
// writing costs.
void QtGrid::SetRow(int row, const std::vector<GridCell>& cells)
{
    std::optional<QSignalBlocker> quiet;
    if (row > 0)
        quiet.emplace(grid().model());
    for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
        check_cell(row, col);
        const GridCell& cell = cells[col];
        const QString text = QString::fromStdString(cell.text);
        QTableWidgetItem* target = existing_item(row, col);
        if (!target && cell.text.empty())
            continue;  // an empty cell shows nothing, whatever its look
        if (!target) {
            // A body item without an alignment of its own is drawn left and centred.
            const velmora::CellAlignment alignment = cell.alignment.value_or(CellAlignment::LeftCenter);
            const bool aligned = row == 0 || alignment != CellAlignment::LeftCenter;
            QTableWidgetItem* made = nullptr;
            if (row > 0 && cell.plain && !aligned) {
                made = new_plain_cell(text);
            } else {
                made = new QTableWidgetItem(text);
                made->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (aligned)
                    made->setTextAlignment(to_qt(alignment));
                if (cell.plain) {
                    made->setData(kBoldRole, false);
                    apply_cell_font(*made);
                }
            }
            if (row == 0)
                grid().setHorizontalHeaderItem(col, made);
            else
                grid().setItem(row - 1, col, made);
            continue;
        }
        if (cell.plain && target->data(kBoldRole) != QVariant(false)) {
            target->setData(kBoldRole, false);
            apply_cell_font(*target);
        }
        if (cell.alignment && from_qt(Qt::Alignment(target->textAlignment())) != *cell.alignment)
            target->setTextAlignment(to_qt(*cell.alignment));
        if (target->text() != text)
            target->setText(text);
    }
    if (row > 0)
        row_written(row - 1);
}

void QtGrid::row_written(int tableRow)
{
    m_written_first = std::min(m_written_first, tableRow);
    m_written_last = std::max(m_written_last, tableRow);
    if (m_rows_pending)
        return;
    m_rows_pending = true;
    QMetaObject::invokeMethod(this, [this] { show_rows(); }, Qt::QueuedConnection);
}

// Tells the table of the rows written since it last heard.
void QtGrid::show_rows()
{
    if (!m_rows_pending)
        return;
    m_rows_pending = false;
    GridWidget& table = grid();
    const int last = std::min(m_written_last, table.rowCount() - 1);
    if (m_written_first <= last && table.columnCount() > 0)
        emit table.model()->dataChanged(table.model()->index(m_written_first, 0),
                                        table.model()->index(last, table.columnCount() - 1));
    m_written_first = std::numeric_limits<int>::max();
    m_written_last = -1;
}

// The grid's current cell changes at once; the table shows it at the next pass of the
// event loop, with the paint it needs anyway, so a run of selections (a game read move by
// move) moves the table's highlight and lays out its rows once rather than every time.
void QtGrid::SetCurrentCell(int row, int col)
{
    check_cell(row, col);
    m_row = row;
    m_col = col;
    if (m_current_pending)
        return;
    m_current_pending = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_current_pending)
            show_current();
    }, Qt::QueuedConnection);
}

std::string QtGrid::TextMatrix(int row, int col) const
{
    check_cell(row, col);
    const QTableWidgetItem* found = existing_item(row, col);
    return found ? found->text().toStdString() : "";
}

void QtGrid::CellAlignment(velmora::CellAlignment alignment)
{
    check_cell(m_row, m_col);
    item(m_row, m_col)->setTextAlignment(to_qt(alignment));
}

CellAlignment QtGrid::CellAlignment() const
{
    check_cell(m_row, m_col);
    const QTableWidgetItem* found = existing_item(m_row, m_col);
    return found ? from_qt(Qt::Alignment(found->textAlignment())) : CellAlignment::LeftCenter;
}

// The two fonts a cell can have are made once for each font the grid has.
void QtGrid::make_fonts() const
{
    if (m_fonts_made && m_grid_font == grid().font())
        return;
    m_grid_font = grid().font();
    m_plain_font = m_grid_font;
    m_plain_font.setBold(false);
    m_bold_font = m_grid_font;
    m_bold_font.setBold(true);
    m_fonts_made = true;
    m_plain_cell.reset();
}

void QtGrid::apply_cell_font(QTableWidgetItem& cell) const
{
    make_fonts();
    cell.setFont(cell.data(kBoldRole).toBool() ? m_bold_font : m_plain_font);
}

QTableWidgetItem* QtGrid::new_plain_cell(const QString& text) const
{
    make_fonts();
    if (!m_plain_cell) {
        m_plain_cell = std::make_unique<QTableWidgetItem>();
        m_plain_cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_plain_cell->setData(kBoldRole, false);
        m_plain_cell->setFont(m_plain_font);
    }
    QTableWidgetItem* made = m_plain_cell->clone();
    made->setText(text);
    return made;
}

void QtGrid::CellBold(bool bold)
{
    check_cell(m_row, m_col);
    QTableWidgetItem* cell = item(m_row, m_col);
    cell->setData(kBoldRole, bold);
    apply_cell_font(*cell);
}

bool QtGrid::CellBold() const
{
    check_cell(m_row, m_col);
    const QTableWidgetItem* found = existing_item(m_row, m_col);
    if (found && found->data(kBoldRole).isValid())
        return found->data(kBoldRole).toBool();
    return FontBold();
}

// Cells made bold or plain on their own keep that; the others follow the grid's font.
void QtGrid::FontBold(bool bold)
{
    QFont font = grid().font();
    font.setBold(bold);
    grid().setFont(font);
    grid().horizontalHeader()->setFont(font);
    grid().geometry_changed();
    for (int row = 0; row < Rows(); ++row)
        for (int col = 0; col < Cols(); ++col)
            if (QTableWidgetItem* cell = existing_item(row, col); cell && cell->data(kBoldRole).isValid())
                apply_cell_font(*cell);
}

bool QtGrid::FontBold() const { return grid().font().bold(); }

void QtGrid::ColWidth(int col, int twips)
{
    check_cell(0, col);
    grid().setColumnWidth(col, std::max(0, to_pixels_x(twips)));
    grid().geometry_changed();
}

int QtGrid::ColWidth(int col) const
{
    check_cell(0, col);
    return to_twips_x(grid().columnWidth(col));
}

void QtGrid::UniformRowHeight(int twips)
{
    const int pixels = std::max(1, to_pixels_y(twips));
    QHeaderView* rows = grid().verticalHeader();
    rows->setDefaultSectionSize(pixels);
    for (int row = 0; row < grid().rowCount(); ++row)
        rows->resizeSection(row, pixels);
    grid().horizontalHeader()->setFixedHeight(pixels);
    m_header_pixels = pixels;
    grid().geometry_changed();
}

int QtGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        throw std::out_of_range("no grid row " + std::to_string(row));
    return to_twips_y(row == 0 ? m_header_pixels : grid().rowHeight(row - 1));
}

// With one scroll step per row, the vertical scroll bar's value is the table row at
// the top of the view.
int QtGrid::TopRow() const
{
    grid().settle();
    return grid().verticalScrollBar()->value() + 1;
}

int QtGrid::last_top_row() const
{
    grid().settle();
    const int last_table_row = std::max(0, grid().rowCount() - 1);
    return std::min(grid().verticalScrollBar()->maximum(), last_table_row) + 1;
}

void QtGrid::TopRow(int row)
{
    if (row < 0 || row >= Rows())
        throw std::out_of_range("no grid row " + std::to_string(row));
    const int top = std::clamp(row, 1, last_top_row());
    grid().verticalScrollBar()->setValue(top - 1);
}

// The header row is always in view. A row is visible when it lies wholly inside the
// view; the top row counts as visible even when the view is too low to hold it, so that
// moving the top row towards any row makes that row visible in the end.
bool QtGrid::RowIsVisible(int row) const
{
    if (row == 0)
        return true;
    if (row < 0 || row >= Rows())
        return false;
    const int top = TopRow();
    if (row < top)
        return false;
    if (row == top)
        return true;
    const GridWidget& table = grid();
    const int bottom = table.rowViewportPosition(row - 1) + table.rowHeight(row - 1);
    return bottom <= table.viewport()->height();
}

int QtGrid::MouseRow() const { return grid().mouse_row(); }

int QtGrid::MouseCol() const { return grid().mouse_col(); }

void QtGrid::OnClick(std::function<void()> handler) { grid().on_click = std::move(handler); }

void QtGrid::OnDblClick(std::function<void()> handler) { grid().on_double_click = std::move(handler); }

void QtGrid::OnMouseDown(std::function<void(MouseButton)> handler)
{
    if (!handler) {
        grid().on_mouse_down = nullptr;
        return;
    }
    grid().on_mouse_down = [handler = std::move(handler)](Qt::MouseButton button) {
        handler(to_mouse_button(button));
    };
}

void QtGrid::Refresh()
{
    show_rows();
    grid().horizontalHeader()->viewport()->repaint();
    grid().viewport()->repaint();
}

void QtGrid::focus_changed(bool gained)
{
    if (gained)
        if (auto handler = m_got_focus)
            handler();
}

}  // namespace velmora
