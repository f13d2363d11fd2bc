#include "control/display/ctblgrid.h"

#include <array>

#include "control/core/cdebug.h"
#include "control/core/igrid.h"
#include "control/core/procedure.h"
#include "control/display/ctbl.h"

namespace velmora {

namespace {

// Column 0 holds the move numbers, columns 1 and 2 White's and Black's moves.
constexpr std::array<const char*, 3> kHeaderTexts = {"[Home]", "White", "Black"};

}  // namespace

ctblgrid::ctblgrid() : m_trace(TracingOn()) {}

void ctblgrid::Setup(ctbl* table)
{
    run_void(m_trace, "ctblgrid", "Setup", [&] {
        m_table = table;
        m_game = table ? table->Game() : nullptr;
    });
}

void ctblgrid::kMoveGrid(IGrid* grid)
{
    run_void(m_trace, "ctblgrid", "Let_kMoveGrid", [&] {
        m_grid = grid;
        write_header_row();
    });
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
