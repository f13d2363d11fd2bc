#include "control/display/ctblgrid.h"

#include <array>

#include "control/core/cdebug.h"
#include "control/core/igrid.h"
#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/core/procedure.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ilayouthost.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovelist.h"

namespace velmora {

namespace {

// Column 0 holds the move numbers, columns 1 and 2 White's and Black's moves.
constexpr std::array<const char*, 3> kHeaderTexts = {"[Home]", "White", "Black"};
// Room for the vertical scroll bar beside the columns.
constexpr int kScrollBarPixels = 20;

std::optional<CellAlignment> alignment_of(std::int32_t type)
{
    if (type == kCellNumber)
        return CellAlignment::RightCenter;
    if (type == kCellMove || type == kCellFiller)
        return CellAlignment::LeftCenter;
    return std::nullopt;
}

}  // namespace

ctblgrid::ctblgrid() : m_trace(TracingOn()) {}

void ctblgrid::Setup(ctbl* table)
{
    run_void(m_trace, "ctblgrid", "Setup", [&] { m_table = table; });
}

void ctblgrid::kMoveGrid(IGrid* grid)
{
    run_void(m_trace, "ctblgrid", "Let_kMoveGrid", [&] {
        m_grid = grid;
        write_header_row();
    });
}

void ctblgrid::DrawGrid()
{
    run_void(m_trace, "ctblgrid", "DrawGrid", [&] {
        if (!m_table)
            throw run_time_error("the move grid has no table");
        IGrid& moves = grid();
        int width = kScrollBarPixels * m_table->TwipsPerPixelX();
        for (int col = 0; col < static_cast<int>(kHeaderTexts.size()); ++col)
            width += moves.ColWidth(col);
        if (!m_table->ShowMoveGrid()) {
            moves.Visible(false);
            return;
        }
        moves.Visible(true);
        const int left = host().ctlWidth() - width;
        const int rowHeight = moves.RowHeight(0);
        if (rowHeight <= 0)
            throw run_time_error("the move grid's rows have no height");
        const int rows = available_height() / rowHeight;
        moves.Move(left, 0, width, rows * rowHeight);
    });
}

// Only rows that show something else are written.
void ctblgrid::WriteRows(const cmovelist& list, int firstRow)
{
    if (!m_grid)
        return;
    if (m_grid->Rows() != list.Rows())
        m_grid->Rows(list.Rows());
    for (int row = firstRow; row < list.Rows(); ++row)
        if (list.RowChanged(row))
            write_row(list, row);
}

void ctblgrid::WriteAll(const cmovelist& list)
{
    if (!m_grid)
        return;
    m_grid->Rows(list.Rows());
    m_grid->Cols(cmovelist::kColumns);
    for (int row = 0; row < list.Rows(); ++row)
        write_row(list, row);
    m_grid->Refresh();
}

void ctblgrid::write_row(const cmovelist& list, int row)
{
    std::vector<GridCell> cells(cmovelist::kColumns);
    for (int col = 0; col < cmovelist::kColumns; ++col) {
        const cmovecell& cell = *list.MoveCell(row, col);
        const bool plain = row > 0 && col > 0;
        cells[static_cast<std::size_t>(col)] = GridCell{cell.Text(), alignment_of(cell.CellType()), plain};
    }
    m_grid->SetRow(row, cells);
}

void ctblgrid::ShowSelection(const cmovelist& list, Reveal reveal)
{
    if (!m_grid)
        return;
    const int row = list.SelectedRow();
    if (row < m_grid->Rows())
        m_grid->SetCurrentCell(row, list.SelectedCol());
    if (reveal == Reveal::None)
        return;
    if (reveal == Reveal::FromTop && m_grid->Rows() > 1)
        m_grid->TopRow(1);
    make_row_visible();
}

// Scrolls the grid until its current row shows. A grid too small to show any row would
// never show it, so the scrolling stops at either end of the grid.
void ctblgrid::make_row_visible()
{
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

// Gets the height the grid may fill from the control's top. Wide comments take the
// whole width below the board and its captured men, so the grid ends there; normal
// comments sit left of the grid, which then runs down the control unless the captured
// men are hidden, when it ends with the board.
int ctblgrid::available_height() const
{
    const std::int32_t format = m_table->EffectiveCommentFormat();
    if (format <= 0)
        return host().ctlHeight();
    if (!m_table->ShowCapturedMen()) {
        const IPanel* board = m_table->TblBoard().kBoard();
        if (!board)
            throw run_time_error("the board panel is not wired yet");
        return board->Top() + board->Height();
    }
    if (format == 1)
        return host().ctlHeight();
    const ILabel* lower = m_table->LowerTakenLabel();
    if (!lower)
        throw run_time_error("the captured-men labels are not wired yet");
    return lower->Top() + lower->Height();
}

ILayoutHost& ctblgrid::host() const
{
    if (!m_table->LayoutHost())
        throw run_time_error("the move grid has no control to lay out in");
    return *m_table->LayoutHost();
}

IGrid& ctblgrid::grid() const
{
    if (!m_grid)
        throw run_time_error("no move grid");
    return *m_grid;
}

// Cuts the grid down to its header row and writes the three header cells.
void ctblgrid::write_header_row()
{
    if (!m_grid)
        throw run_time_error("no move grid");
    IGrid& grid = *m_grid;
    grid.Rows(1);
    grid.Cols(static_cast<int>(kHeaderTexts.size()));
    grid.Row(0);
    grid.Col(0);
    for (int col = 0; col < static_cast<int>(kHeaderTexts.size()); ++col) {
        grid.Col(col);
        grid.CellAlignment(CellAlignment::CenterCenter);
        grid.CellBold(true);
        grid.Text(kHeaderTexts[col]);
    }
}

}  // namespace velmora
