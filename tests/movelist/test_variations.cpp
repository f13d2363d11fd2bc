// Variations: inserting, entering, leaving, reopening and deleting them, and cutting a line.
#include <gtest/gtest.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/movelist/cmovedetail.h"
#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

using Rows = std::vector<std::string>;

class VariationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.start_play();
        host.play("e2e4 e7e5 g1f3");
    }

    // Inserts a variation beside a cell and plays its first move there.
    void enter_variation(int row, int col, const std::string& moves)
    {
        host.list().SelectCell(row, col);
        host.list().InsertVariation();
        host.play(moves);
    }

    void back() { host.list().SelectCell(0, 0); }

    cgameline& main_line() { return *host.game().GameLine(1); }

    GameHost host;
};

TEST_F(VariationTest, InsertOnWhiteMoveMakesTheTwoRowForm)
{
    host.list().SelectCell(1, 1);
    host.list().InsertVariation();

    const Rows rows{"[Home]|White|Black", "1.|e4|...", "--->1.|???|...", "1.|...|e5", "2.|Nf3|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    EXPECT_EQ(host.list().SelectedRow(), 2);
    EXPECT_EQ(host.list().SelectedCol(), 1);
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
    EXPECT_FALSE(host.line().Board().Locked());
    EXPECT_EQ(host.list().LastMoveRow(), 4);
}

TEST_F(VariationTest, EnteredVariationIsALineOfItsOwn)
{
    enter_variation(1, 1, "d2d4");

    ASSERT_EQ(host.game().GameLines(), 2);
    cgameline& variation = host.line();
    EXPECT_EQ(variation.AAIndex(), 2);
    EXPECT_EQ(variation.Key(), "");
    EXPECT_EQ(variation.BackLine(), &main_line());
    EXPECT_EQ(variation.StartingBoard(), kStartingImage);
    EXPECT_EQ(host.grid_rows(), (Rows{"[Back]|White|Black", "1.|d4|"}));
    EXPECT_EQ(main_line().MoveList().MoveCell(2, 1)->Text(), "d4");
    EXPECT_EQ(main_line().MoveList().MoveCell(2, 1)->MoveDetail()->VaryLine(), &variation);

    host.play("d7d5");
    EXPECT_EQ(host.grid_rows(), (Rows{"[Back]|White|Black", "1.|d4|d5"}));
}

TEST_F(VariationTest, BackReturnsToTheParentAndTheVariationOpensAgain)
{
    enter_variation(1, 1, "d2d4 d7d5");
    cgameline* variation = host.game().CurrentGameLine();
    host.list().SelectCell(1, 1);
    back();

    EXPECT_EQ(host.game().CurrentGameLine(), &main_line());
    EXPECT_EQ(host.grid_rows(),
              (Rows{"[Home]|White|Black", "1.|e4|...", "--->1.|d4|...", "1.|...|e5", "2.|Nf3|"}));
    EXPECT_EQ(host.list().SelectedRow(), 1);
    EXPECT_EQ(host.list().SelectedCol(), 1);

    host.list().SelectCell(2, 1);
    host.game().SelectGameLine(host.list().SelectedCell()->MoveDetail()->VaryLine()->AAIndex());
    EXPECT_EQ(host.game().CurrentGameLine(), variation);
    EXPECT_EQ(host.list().SelectedRow(), 1);
    EXPECT_EQ(host.list().SelectedCol(), 1);
    EXPECT_EQ(host.grid_rows(), (Rows{"[Back]|White|Black", "1.|d4|d5"}));
}

// A comment typed on a variation cell is the variation line's, also when the next thing
// the user does is open that line.
TEST_F(VariationTest, CommentOnAVariationCellStaysWithItsLineWhenTheLineOpens)
{
    enter_variation(1, 1, "d2d4");
    back();
    host.list().SelectCell(2, 1);
    IMoveLine* variation = host.list().SelectedCell()->MoveDetail()->VaryLine();
    host.comment_box().Text("the queen's pawn");

    host.game().SelectGameLine(variation->AAIndex());

    EXPECT_EQ(variation->Comment(), "the queen's pawn");
    EXPECT_EQ(host.list().MoveCell(1, 1)->MoveDetail()->Comment(), "");
}

TEST_F(VariationTest, InsertOnBlackMoveAddsOneRow)
{
    host.list().SelectCell(1, 2);
    host.list().InsertVariation();

    const Rows rows{"[Home]|White|Black", "1.|e4|e5", "--->1.|...|???", "2.|Nf3|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
}

TEST_F(VariationTest, InsertOnTheLastWhiteMoveAddsOneRow)
{
    host.list().SelectCell(2, 1);
    host.list().InsertVariation();

    const Rows rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|...", "--->2.|???|..."};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    // The variation row below is not the line's last move: End still reaches Nf3.
    EXPECT_EQ(host.list().LastMoveRow(), 2);
    EXPECT_EQ(host.list().LastMoveCol(), 1);
}

TEST_F(VariationTest, DeleteVariationRestoresTheRows)
{
    enter_variation(1, 1, "d2d4");
    back();
    host.list().DeleteVariation(2, 1);

    const Rows rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    EXPECT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(host.list().SelectedRow(), 2);
    EXPECT_EQ(host.list().SelectedCol(), 1);
    EXPECT_EQ(host.list().LastMoveRow(), 2);
}

// A variation of the last move has no continuation row; deleting it takes no move along.
TEST_F(VariationTest, DeleteVariationOfTheLastMoveKeepsThatMove)
{
    enter_variation(2, 1, "d2d4");
    back();
    host.list().DeleteVariation(3, 1);

    const Rows rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    EXPECT_EQ(host.list().SelectedRow(), 2);
    host.play("b8c6");
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|Nc6"}));
}

// Of two variations of one move, deleting either leaves the other in its place.
TEST_F(VariationTest, DeleteOneOfTwoStackedVariations)
{
    enter_variation(1, 1, "d2d4");
    back();
    enter_variation(2, 1, "c2c4");
    cgameline* second = host.game().CurrentGameLine();
    back();
    ASSERT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|...", "--->1.|d4|...",
                                       "--->1.|c4|...", "1.|...|e5", "2.|Nf3|"}));

    host.list().DeleteVariation(2, 1);

    const Rows rows{"[Home]|White|Black", "1.|e4|...", "--->1.|c4|...", "1.|...|e5", "2.|Nf3|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    ASSERT_EQ(host.game().GameLines(), 2);
    EXPECT_EQ(host.list().MoveCell(2, 1)->MoveDetail()->VaryLine(), second);

    host.list().DeleteVariation(2, 1);
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|"}));
    EXPECT_EQ(host.game().GameLines(), 1);
}

TEST_F(VariationTest, DeleteToEndOnABlackMove)
{
    host.list().DeleteToEnd(1, 2);

    const Rows rows{"[Home]|White|Black", "1.|e4|"};
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.grid_rows(), rows);
    EXPECT_EQ(host.list().SelectedRow(), 1);
    EXPECT_EQ(host.list().SelectedCol(), 1);
    EXPECT_FALSE(host.line().Board().Locked());
    host.play("c7c5");
    EXPECT_EQ(host.list().MoveCell(1, 2)->MoveDetail()->MoveNumber(), 1);
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|c5"}));
}

// A cut that takes every move of the line leaves the board at the line's start, with the
// castling rights of that position, not at the move that was selected before the cut.
TEST(DeleteToEndTest, CuttingEveryMoveShowsTheLinesStart)
{
    GameHost host;
    host.start_play();
    host.play("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1");

    host.list().DeleteToEnd(1, 1);

    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black"}));
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
    EXPECT_EQ(host.line().CastlingString(), "KQkq");
    EXPECT_FALSE(host.line().Board().Locked());
    host.play("d2d4");
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|d4|"}));
    EXPECT_TRUE(host.messages().empty());
}

// Cutting every move of a variation returns to the parent; opened again, the empty line
// shows its start, takes a move and numbers it as the move it replaces.
TEST_F(VariationTest, VariationCutToNothingTakesAMoveWhenOpenedAgain)
{
    enter_variation(2, 1, "d2d4");
    cgameline* variation = host.game().CurrentGameLine();
    host.list().DeleteToEnd(1, 1);
    ASSERT_EQ(host.game().CurrentGameLine(), &main_line());

    host.game().SelectGameLine(variation->AAIndex());
    const std::string start = main_line().MoveList().MoveCell(2, 1)->MoveDetail()->BeforeImage();
    EXPECT_EQ(host.square_label(ANSquareIndex("f3")).Caption(), "");
    EXPECT_EQ(variation->BoardImage(), start);
    EXPECT_FALSE(variation->Board().Locked());
    host.play("c2c4");

    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(host.table_rows(), (Rows{"[Back]|White|Black", "2.|c4|"}));
}

// The cut takes the variations hanging off the cut moves, and the variations of those.
TEST_F(VariationTest, DeleteToEndRemovesTheVariationsOfTheCutMoves)
{
    enter_variation(1, 2, "c7c5");
    host.play("g1f3");
    enter_variation(2, 1, "b1c3");
    ASSERT_EQ(host.game().GameLines(), 3);
    back();
    back();
    ASSERT_EQ(host.game().CurrentGameLine(), &main_line());

    host.list().DeleteToEnd(1, 2);

    EXPECT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(host.table_rows(), (Rows{"[Home]|White|Black", "1.|e4|"}));
    EXPECT_EQ(host.grid_rows(), host.table_rows());
}

// The first move of a variation is numbered by the variation; the parent's next move keeps
// the parent's count.
TEST_F(VariationTest, VariationLeavesTheParentsNumbering)
{
    enter_variation(1, 2, "c7c5");
    back();
    host.list().MoveLast();
    host.play("b8c6 f1c4");

    EXPECT_EQ(host.last_move(), "Bc4");
    EXPECT_EQ(host.list().MoveCell(host.list().LastMoveRow(), 1)->MoveDetail()->MoveNumber(), 3);
    EXPECT_EQ(host.table_rows(),
              (Rows{"[Home]|White|Black", "1.|e4|e5", "--->1.|...|c5", "2.|Nf3|Nc6", "3.|Bc4|"}));
}

TEST_F(VariationTest, VariationContinuesTheNumberOfTheMoveItReplaces)
{
    enter_variation(2, 1, "d2d4 b8c6 c2c4");
    EXPECT_EQ(host.table_rows(), (Rows{"[Back]|White|Black", "2.|d4|Nc6", "3.|c4|"}));
}

// Castling rights and the en-passant square come from the position a move starts from,
// wherever in the game that position is.
TEST(VariationRightsTest, CastlingInVariationsUsesTheRightsOfItsPosition)
{
    {
        GameHost host;
        host.start_play();
        host.play("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3");
        host.list().SelectCell(4, 1);
        host.list().InsertVariation();
        host.play("e1g1");
        EXPECT_EQ(host.last_move(), "O-O");
        host.list().SelectCell(0, 0);
        host.play("g8f6 e1g1");
        EXPECT_EQ(host.last_move(), "O-O");
        EXPECT_TRUE(host.messages().empty());
    }
    {
        GameHost host;
        host.start_play();
        host.play("e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 g1f3 g8f6 f1c4 f8c5 d2d3");
        host.list().SelectCell(host.list().LastMoveRow(), 1);
        host.list().InsertVariation();
        host.play("h2h3 h7h6");
        host.messages();
        host.drop("e1", "g1");
        EXPECT_EQ(host.messages(), std::vector<std::string>{"Illegal move"});
        EXPECT_EQ(host.last_move(), "h6");
    }
    {
        GameHost host;
        host.start_play();
        host.play("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1");
        host.list().DeleteToEnd(4, 1);
        EXPECT_EQ(host.line().CastlingString(), "KQkq");
        host.drop("e1", "g1");
        EXPECT_EQ(host.last_move(), "O-O");
        EXPECT_TRUE(host.messages().empty());
    }
}

TEST(VariationRightsTest, EnPassantOnAnEmptyVariationCell)
{
    GameHost host;
    host.start_play();
    host.play("e2e4 a7a6 e4e5 d7d5 a2a3");
    host.list().SelectCell(3, 1);
    host.list().InsertVariation();
    host.drop("e5", "d6");

    EXPECT_EQ(host.last_move(), "exd6 e.p.");
    EXPECT_EQ(host.line().BackLine(), host.game().GameLine(1));
}

}  // namespace
}  // namespace velmora::testing
