/*
 * Turns a move tree into rows of three cells (number, white, black) through the RowLayout
 * functions, and remembers which rows were rewritten. Relayout and RelayoutFrom first update
 * m_layout, then make_cells walks the rows from the first one laid out again. Cell objects are
 * kept across calls and rewritten only when their type, record or text differ. NextStop and
 * PreviousStop walk the layout, not the cells, and stop only on move and variation cells.
 */
#include "control/movelist/cmoveview.h"

#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {

namespace {

constexpr int kColumns = 3;

}  // namespace

int cmoveview::Relayout(const cmovetree& tree, const std::string& homeText, bool appended)
{
    // After an append, the existing layout is extended from the ply before the new one; otherwise
    // it is rebuilt and every row counts as made again.
    const int firstRow = appended ? extend_layout(tree, m_layout) : 0;
    if (!appended)
        m_layout = layout_rows(tree);
    make_cells(tree, homeText, firstRow);
    return firstRow;
}

int cmoveview::RelayoutFrom(const cmovetree& tree, const std::string& homeText, int first)
{
    const int firstRow = relayout_from(tree, m_layout, first);
    make_cells(tree, homeText, firstRow);
    return firstRow;
}

// A cell keeps its object while it shows the same thing, so only what changed is written.
void cmoveview::make_cells(const cmovetree& tree, const std::string& homeText, int firstRow)
{
    // Resizing keeps the cell objects of the rows before. Every changed flag is reset, so only
    // rows from firstRow on can be marked.
    m_cells.resize(static_cast<std::size_t>(Rows()));
    m_changed.assign(static_cast<std::size_t>(Rows()), false);
    for (int row = firstRow; row < Rows(); ++row)
        for (int col = 0; col < kColumns; ++col) {
            const LayoutCell& wanted = *m_layout.cell(row, col);
            auto& cell = m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            const bool shows = wanted.type == kCellMove || wanted.type == kCellVariation;
            // Only move and variation cells carry a record; for them, the shown record's pointer
            // must also match for a cell to be left alone.
            const std::shared_ptr<cmovedetail>* record = shows ? &tree.shown_record(wanted.place) : nullptr;
            if (!cell) {
                cell = std::make_shared<cmovecell>();
                cell->MoveList(&m_list);
            }
            // Skipping here leaves the row unmarked, so a listener redraws only rows whose type,
            // record or text really differ.
            if (cell->CellType() == wanted.type && (!record || cell->MoveDetail() == *record) &&
                cell_shows(tree, wanted, col, homeText, cell->Text()))
                continue;
            cell->CellType(wanted.type);
            cell->Text(cell_text(tree, wanted, col, homeText));
            if (record)
                cell->MoveDetail(*record);
            m_changed[static_cast<std::size_t>(row)] = true;
        }
}

cmovecell* cmoveview::Cell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumns)
        return nullptr;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

bool cmoveview::RowChanged(int row) const
{
    return row >= 0 && row < static_cast<int>(m_changed.size()) && m_changed[static_cast<std::size_t>(row)];
}

// From a white cell to the black one of its row, else to the white cell of the next row.
bool cmoveview::NextStop(CellAt& cell) const
{
    CellAt at = cell;
    for (;;) {
        // Column 0 counts as not white, so from a number cell the walk goes on to the next row's
        // white cell.
        if (at.col == kWhiteColumn) {
            at.col = kBlackColumn;
        } else {
            at.col = kWhiteColumn;
            ++at.row;
        }
        // The cell passed in is changed only when a stop is found.
        if (at.row >= Rows())
            return false;
        if (m_layout.selectable(at.row, at.col)) {
            cell = at;
            return true;
        }
    }
}

bool cmoveview::PreviousStop(CellAt& cell) const
{
    CellAt at = cell;
    for (;;) {
        if (at.col == kBlackColumn) {
            at.col = kWhiteColumn;
        } else {
            at.col = kBlackColumn;
            --at.row;
        }
        // Row 0 is the header, so the walk never stops there. From (2, white) it tries (1, black),
        // then (1, white), then gives up at row 0.
        if (at.row <= 0)
            return false;
        if (m_layout.selectable(at.row, at.col)) {
            cell = at;
            return true;
        }
    }
}

// The last ply's own cell: the black cell of its row when the last ply is black's.
CellAt cmoveview::LastMove() const
{
    if (m_layout.plyRows.empty())
        return {};
    const int last = static_cast<int>(m_layout.plyRows.size()) - 1;
    const int row = m_layout.plyRows.back();
    const LayoutCell& black = *m_layout.cell(row, kBlackColumn);
    // A black last ply's cell is its row's black cell, whether it joined the white move's row or
    // has a row of its own. Otherwise the white column is used, for example after a white last ply
    // whose black cell is unset or a filler.
    return {row, black.type == kCellMove && black.place.ply == last ? kBlackColumn : kWhiteColumn};
}

}  // namespace velmora
