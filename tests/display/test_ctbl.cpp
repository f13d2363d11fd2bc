// The layout table: the components it creates, and the square labels the line on show is
// drawn on.
#include <gtest/gtest.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/ilabel.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/ctblbox.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

// Initialize must bind every component it creates back to this table; squares 0 and 63 are the two
// ends of the square range, and the men's font starts as Courier New.
TEST(LayoutTable, InitializeCreatesTheComponentsBoundToTheTable)
{
    ctbl table;
    table.Initialize();
    EXPECT_EQ(table.TblBoard().Table(), &table);
    EXPECT_EQ(table.TblTaken().Table(), &table);
    EXPECT_EQ(table.TblBox().Table(), &table);
    EXPECT_EQ(table.TblComments().Table(), &table);
    EXPECT_EQ(table.TblGrid().Table(), &table);
    for (int i : {0, 63})
        EXPECT_EQ(table.TblBoard().TblSquare(i).Table(), &table);
    EXPECT_EQ(table.ChessFont().FontName(), "Courier New");
}

// Before Initialize, even the component accessors throw. After it, the indexes -1 and 64 for
// squares, 8 for a rank label, -1 for a file label, 2 for a captured-men label and 12 for a box
// cell are each out of range.
TEST(LayoutTable, ComponentsAndIndexesOutsideTheirRangeAreRunTimeErrors)
{
    ctbl table;
    EXPECT_THROW(table.TblBoard(), run_time_error);
    EXPECT_THROW(table.TblGrid(), run_time_error);
    table.Initialize();
    ctblboard& board = table.TblBoard();
    for (int i : {-1, 64})
        EXPECT_THROW(board.TblSquare(i), run_time_error) << i;
    EXPECT_THROW(board.kRankLabel(8), run_time_error);
    EXPECT_THROW(board.kFileLabel(-1), run_time_error);
    EXPECT_THROW(table.TblTaken().kTakenLabel(2), run_time_error);
    EXPECT_THROW(table.TblBox().kBoxSquare(12), run_time_error);
}

TEST(LayoutTable, WiringASquareLabelClearsItsCaption)
{
    test::DisplayHost host;
    // Label 70 comes from the host's square label array and is given a caption beforehand, so the
    // test can see that wiring it to square 0 clears it.
    ILabel& label = host.squares->Load(70);
    label.Caption("x");
    host.tbl.TblBoard().TblSquare(0).kBoardSquare(&label);
    EXPECT_EQ(label.Caption(), "");
}

// The board of the line on show is drawn square index i on label i.
TEST(LayoutTable, TheBoardOnShowShowsEachSquareOnItsLabel)
{
    // Setting the starting position draws the current line's board, so each label's caption must
    // equal the man on its square; SquareAN names the failing square.
    test::DisplayHost host;
    ctblboard& display = host.tbl.TblBoard();
    host.game.SetStartingPosition();
    cboard& board = host.game.CurrentGameLine()->Board();
    for (int i = 0; i < ctblboard::kSquareCount; ++i) {
        ILabel* label = display.TblSquare(i).kBoardSquare();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Index(), i);
        EXPECT_EQ(label->Caption(), board.Man(i)) << SquareAN(i);
    }
    // Locking the board of the line on show disables the display's board panel.
    board.Locked(true);
    EXPECT_FALSE(display.kBoard()->Enabled());
}

}  // namespace
}  // namespace velmora
