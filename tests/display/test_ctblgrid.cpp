// The move grid's header row, written when the control hands the grid over.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "control/core/igrid.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

TEST(MoveGridHeader, WiringCutsTheGridToOneRowOfBoldCentredHeaderCells)
{
    test::DisplayHost host;
    IGrid& grid = *host.grid;
    // A grid that already shows moves, as after a game, comes back to the header alone.
    grid.Rows(6);
    grid.Cols(4);
    grid.Row(3);
    grid.Col(1);
    grid.Text("e4");
    host.tbl.TblGrid().kMoveGrid(&grid);

    EXPECT_EQ(host.tbl.TblGrid().kMoveGrid(), &grid);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 3);
    const std::array<std::string, 3> texts = {"[Home]", "White", "Black"};
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid.TextMatrix(0, col), texts[col]);
        grid.Row(0);
        grid.Col(col);
        EXPECT_EQ(grid.CellAlignment(), CellAlignment::CenterCenter) << col;
        EXPECT_TRUE(grid.CellBold()) << col;
    }
}

}  // namespace
}  // namespace velmora
