// What a variation cell shows and keeps through cuts, comments and new lines, and what a
// selection leaves alone: the cases where the grid once lost or misshowed the user's work.
#include <gtest/gtest.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/movelist/cmovedetail.h"
#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

using Rows = std::vector<std::string>;

class VariationCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.start_play();
        host.play("e2e4 e7e5 g1f3");
    }

    void insert_at(int row, int col)
    {
        host.list().SelectCell(row, col);
        host.list().InsertVariation();
    }

    void back() { host.list().SelectCell(0, 0); }
    cmovelist& main_list() { return host.game().GameLine(1)->MoveList(); }
    const cmovedetail& record_at(int row, int col) { return *host.list().MoveCell(row, col)->MoveDetail(); }

    GameHost host;
};

// A variation cut down to nothing keeps its line; the parent's cell shows it empty, and
// the next first move played there, in the parent or in the opened line, is what the
// parent's cell shows and selects.
TEST_F(VariationCellTest, VariationCutToNothingShowsItsNewFirstMove)
{
    insert_at(2, 1);
    host.play("d2d4");
    cgameline* variation = host.game().CurrentGameLine();
    host.list().DeleteToEnd(1, 1);
    ASSERT_EQ(host.game().CurrentGameLine(), host.game().GameLine(1));
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|...", "--->2.|???|..."}));
    EXPECT_EQ(host.grid_rows(), host.table_rows());
    EXPECT_EQ(record_at(3, 1).VaryLine(), variation);

    host.game().SelectGameLine(variation->AAIndex());
    host.play("c2c4");
    back();
    EXPECT_EQ(host.list().MoveCell(3, 1)->Text(), "c4");
    host.list().SelectCell(3, 1);
    EXPECT_EQ(host.game().BoardImage(), variation->MoveList().MoveCell(1, 1)->MoveDetail()->AfterImage());
    EXPECT_EQ(host.line().Man("c4"), "P");

    // Emptied again and entered from the parent: the same line takes the move.
    host.game().SelectGameLine(variation->AAIndex());
    host.list().DeleteToEnd(1, 1);
    host.list().SelectCell(3, 1);
    host.play("b1c3");
    EXPECT_EQ(host.game().CurrentGameLine(), variation);
    EXPECT_EQ(host.game().GameLines(), 2);
    back();
    EXPECT_EQ(host.list().MoveCell(3, 1)->Text(), "Nc3");
}

// A comment typed on an empty variation cell goes with the line its first move makes; one
// typed on an entered variation cell shows again when that cell is selected.
TEST_F(VariationCellTest, CommentsOnVariationCellsShowAgain)
{
    insert_at(1, 1);
    host.comment_box().Text("the other centre pawn");
    host.list().SelectCell(1, 1);
    host.list().SelectCell(2, 1);
    EXPECT_EQ(host.comment_box().Text(), "the other centre pawn");

    host.play("d2d4");
    EXPECT_EQ(host.line().Comment(), "the other centre pawn");
    back();
    host.list().SelectCell(2, 1);
    EXPECT_EQ(host.comment_box().Text(), "the other centre pawn");

    host.comment_box().Text("queen's pawn");
    host.list().SelectCell(1, 1);
    host.list().SelectCell(2, 1);
    EXPECT_EQ(host.comment_box().Text(), "queen's pawn");
}

// End reaches the line's last move, also when a variation of it follows below.
TEST_F(VariationCellTest, EndSelectsTheLastMoveAboveItsVariation)
{
    insert_at(2, 1);
    host.play("d2d4");
    back();
    host.list().SelectCell(1, 1);

    host.list().MoveLast();

    EXPECT_EQ(host.list().SelectedRow(), 2);
    EXPECT_EQ(host.list().SelectedCol(), 1);
    EXPECT_FALSE(host.line().Board().Locked());
    host.play("b8c6");
    EXPECT_EQ(host.last_move(), "Nc6");
}

// A cut from a variation cell leaves the rows that deleting the variation leaves.
TEST_F(VariationCellTest, DeleteToEndFromAVariationLeavesNoStrayFiller)
{
    insert_at(2, 1);
    host.play("d2d4");
    back();

    host.list().DeleteToEnd(3, 1);

    const Rows rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    EXPECT_EQ(host.game().GameLines(), 1);
    host.play("b8c6");
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|Nc6"}));
}

// Clicking a cell that cannot be selected leaves the selection, the board and its
// highlights as they were, and the grid's current cell on the selection.
TEST_F(VariationCellTest, ClickOnACellThatCannotBeSelectedKeepsTheHighlight)
{
    host.line().Board().HighlightMoves(true);
    insert_at(1, 2);
    host.list().SelectCell(1, 2);
    const std::string image = host.game().BoardImage();

    for (const auto& [row, col] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{0, 1}}) {
        host.list().SelectCell(1, 2);
        host.grid().SetCurrentCell(row, col);  // where the click put the grid's current cell
        host.list().SelectCell(row, col);
        if (row == 0)
            continue;  // the header row always selects its first cell
        EXPECT_EQ(host.list().SelectedRow(), 1) << row << "," << col;
        EXPECT_EQ(host.list().SelectedCol(), 2);
        EXPECT_EQ(host.game().BoardImage(), image);
        EXPECT_TRUE(host.line().Board().HighlightSquare("e7")) << row << "," << col;
        EXPECT_TRUE(host.line().Board().HighlightSquare("e5"));
        EXPECT_EQ(host.grid().Row(), 1);
        EXPECT_EQ(host.grid().Col(), 2);
    }
}

// A new variation's board shows moves as the line it branches from does.
TEST_F(VariationCellTest, NewVariationTakesTheLinesHighlightSettings)
{
    cboard& board = host.line().Board();
    board.HighlightMoves(true);
    board.HighlightColor(0x0000C0);
    insert_at(1, 1);
    host.play("d2d4");

    cboard& variation = host.line().Board();
    ASSERT_NE(&variation, &board);
    EXPECT_TRUE(variation.HighlightMoves());
    EXPECT_EQ(variation.HighlightColor(), 0x0000C0);
    EXPECT_TRUE(variation.HighlightSquare("d2"));
    EXPECT_TRUE(variation.HighlightSquare("d4"));
    EXPECT_EQ(host.square_label(ANSquareIndex("d4")).BackColor(), 0x0000C0);
}

}  // namespace
}  // namespace velmora::testing
