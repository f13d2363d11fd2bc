#include "control/movelist/cmoveview.h"

#include "control/core/igrid.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {

namespace {

constexpr int kColumns = 3;

std::optional<CellAlignment> alignment_of(std::int32_t type)
{
    if (type == kCellNumber)
        return CellAlignment::RightCenter;
    if (type == kCellMove || type == kCellFiller)
        return CellAlignment::LeftCenter;
    return std::nullopt;
}

}  // namespace

void cmoveview::Relayout(const cmovetree& tree, const std::string& homeText, bool appended, bool write)
{
    const int firstRow = appended ? extend_layout(tree, m_layout) : 0;
    if (!appended)
        m_layout = layout_rows(tree);
    make_cells(tree, homeText, firstRow);
    if (!write || !m_grid)
        return;
    if (m_grid->Rows() != Rows())
        m_grid->Rows(Rows());
    for (int row = firstRow; row < Rows(); ++row)
        if (m_changed[static_cast<std::size_t>(row)])
            write_row(row);
}

void cmoveview::RelayoutFrom(const cmovetree& tree, const std::string& homeText, int first)
{
    make_cells(tree, homeText, relayout_from(tree, m_layout, first));
}

// A cell keeps its object while it shows the same thing, so only what changed is written.
void cmoveview::make_cells(const cmovetree& tree, const std::string& homeText, int firstRow)
{
    m_cells.resize(static_cast<std::size_t>(Rows()));
    m_changed.assign(static_cast<std::size_t>(Rows()), false);
    for (int row = firstRow; row < Rows(); ++row)
        for (int col = 0; col < kColumns; ++col) {
            const LayoutCell& wanted = *m_layout.cell(row, col);
            auto& cell = m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            const bool shows = wanted.type == kCellMove || wanted.type == kCellVariation;
            const std::shared_ptr<cmovedetail>* record = shows ? &tree.shown_record(wanted.place) : nullptr;
            if (!cell) {
                cell = std::make_shared<cmovecell>();
                cell->MoveList(&m_list);
            }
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

void cmoveview::WriteAll()
{
    if (!m_grid)
        return;
    m_grid->Rows(Rows());
    m_grid->Cols(kColumns);
    for (int row = 0; row < Rows(); ++row)
        write_row(row);
    m_grid->Refresh();
}

void cmoveview::write_row(int row)
{
    std::vector<GridCell> cells(kColumns);
    for (int col = 0; col < kColumns; ++col) {
        const cmovecell& cell = *m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        const bool plain = row > 0 && col > 0;
        cells[static_cast<std::size_t>(col)] = GridCell{cell.Text(), alignment_of(cell.CellType()), plain};
    }
    m_grid->SetRow(row, cells);
}

cmovecell* cmoveview::Cell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumns)
        return nullptr;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

void cmoveview::ShowSelection()
{
    if (m_grid && m_selected.row < m_grid->Rows())
        m_grid->SetCurrentCell(m_selected.row, m_selected.col);
}

void cmoveview::ScrollToTop()
{
    if (m_grid && m_grid->Rows() > 1)
        m_grid->TopRow(1);
}

// Scrolls the grid until its current row shows. A grid too small to show any row would
// never show it, so the scrolling stops at either end of the grid.
void cmoveview::MakeRowVisible()
{
    if (!m_grid)
        return;
    const int row = m_grid->Row();
    if (m_grid->RowIsVisible(row))
        return;
    const int last = m_grid->Rows() - 1;
    int top = m_grid->TopRow();
    const int step = top < row ? 1 : -1;
    while (!m_grid->RowIsVisible(row)) {
        const int next = top + step;
        if (next < 0 || next > last)
            break;
        top = next;
        m_grid->TopRow(top);
        if (m_grid->TopRow() != top)
            break;
    }
    m_grid->SetCurrentCell(row, m_grid->Col());
}

// From a white cell to the black one of its row, else to the white cell of the next row.
bool cmoveview::NextStop(CellAt& cell) const
{
    CellAt at = cell;
    for (;;) {
        if (at.col == kWhiteColumn) {
            at.col = kBlackColumn;
        } else {
            at.col = kWhiteColumn;
            ++at.row;
        }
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
    return {row, black.type == kCellMove && black.place.ply == last ? kBlackColumn : kWhiteColumn};
}

}  // namespace velmora
