#pragma once
#include <QFont>

#include <limits>
#include <memory>

#include "control/core/igrid.h"
#include "platform/qt/gridwidget.h"
#include "platform/qt/qtvisual.h"

class QTableWidgetItem;

namespace velmora {

// The move grid on a table widget (see GridWidget for how rows map). Cells are
// addressed through the current cell; an address outside the grid is a run-time error.
class QtGrid : public QtVisual<IGrid> {
public:
    explicit QtGrid(QWidget& parent);
    ~QtGrid() override;

    void Rows(int count) override;
    int Rows() const override;
    void Cols(int count) override;
    int Cols() const override;
    void Row(int row) override;
    int Row() const override { return m_row; }
    void Col(int col) override;
    int Col() const override { return m_col; }

    void Text(const std::string& text) override;
    std::string Text() const override;
    std::string TextMatrix(int row, int col) const override;
    void CellAlignment(::velmora::CellAlignment alignment) override;
    ::velmora::CellAlignment CellAlignment() const override;
    void CellBold(bool bold) override;
    bool CellBold() const override;
    void FontBold(bool bold) override;
    bool FontBold() const override;

    void ColWidth(int col, int twips) override;
    int ColWidth(int col) const override;
    void UniformRowHeight(int twips) override;
    int RowHeight(int row) const override;

    void TopRow(int row) override;
    int TopRow() const override;
    bool RowIsVisible(int row) const override;

    void SetRow(int row, const std::vector<GridCell>& cells) override;
    void SetCurrentCell(int row, int col) override;

    int MouseRow() const override;
    int MouseCol() const override;

    void OnGotFocus(std::function<void()> handler) override { m_got_focus = std::move(handler); }
    void OnClick(std::function<void()> handler) override;
    void OnDblClick(std::function<void()> handler) override;
    void OnMouseDown(std::function<void(MouseButton)> handler) override;

    void Refresh() override;

protected:
    void focus_changed(bool gained) override;

private:
    GridWidget& grid() const;
    void check_cell(int row, int col) const;
    // The item of a grid cell: a header item for row 0; made on first use.
    QTableWidgetItem* item(int row, int col) const;
    QTableWidgetItem* existing_item(int row, int col) const;
    // Makes the table's current cell the grid's current cell.
    void show_current();
    void apply_cell_font(QTableWidgetItem& item) const;
    // Makes the two fonts when the grid's font is new.
    void make_fonts() const;
    // A new plain body cell with the text, copied from a ready-made one.
    QTableWidgetItem* new_plain_cell(const QString& text) const;
    void row_written(int tableRow);
    void show_rows();
    // The last row that can be the top row: the one that keeps the last row in view.
    int last_top_row() const;

    int m_row = 0;
    int m_col = 0;
    bool m_showing_current = false;
    bool m_current_pending = false;  // the table shows another cell until the event loop runs
    int m_header_pixels;
    // Body rows written whose news the table has not had yet (table rows, 0 first).
    bool m_rows_pending = false;
    int m_written_first = std::numeric_limits<int>::max();
    int m_written_last = -1;
    mutable bool m_fonts_made = false;
    mutable QFont m_grid_font;
    mutable QFont m_plain_font;
    mutable QFont m_bold_font;
    // A plain, selectable body cell in the plain font, copied for each new plain cell: one
    // copy shares its values, where setting them one by one costs a search and a change each.
    mutable std::unique_ptr<QTableWidgetItem> m_plain_cell;
    std::function<void()> m_got_focus;
};

}  // namespace velmora
