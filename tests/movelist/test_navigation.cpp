// Selecting cells and stepping through the moves: the board, its highlights and lock, the
// comment box, and the order in which the cells are visited.
#include <gtest/gtest.h>

#include <utility>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/movelist/cmovedetail.h"
#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

using Cell = std::pair<int, int>;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.start_play();
        host.play("e2e4 e7e5 g1f3");
    }

    Cell selected() { return {host.list().SelectedRow(), host.list().SelectedCol()}; }

    const cmovedetail& record_at(int row, int col)
    {
        return *host.list().MoveCell(row, col)->MoveDetail();
    }

    // Steps with `step` until the selection stops changing; the cells visited in order.
    template <typename Step>
    std::vector<Cell> visit(Step step)
    {
        std::vector<Cell> cells;
        for (Cell before = selected();; before = selected()) {
            step();
            if (selected() == before)
                return cells;
            cells.push_back(selected());
        }
    }

    cboard& board() { return host.line().Board(); }

    GameHost host;
};

TEST_F(NavigationTest, SelectingAMoveShowsItsPositionHighlightsAndLock)
{
    board().HighlightMoves(true);
    board().HighlightColor(0x000080);
    host.list().SelectCell(1, 2);

    EXPECT_EQ(host.game().BoardImage(), record_at(1, 2).AfterImage());
    EXPECT_TRUE(board().HighlightSquare("e7"));
    EXPECT_TRUE(board().HighlightSquare("e5"));
    EXPECT_FALSE(board().HighlightSquare("e4"));
    EXPECT_EQ(host.square_label(52).BackColor(), 0x000080);
    EXPECT_TRUE(board().Locked());
    EXPECT_EQ(host.grid().Row(), 1);
    EXPECT_EQ(host.grid().Col(), 2);

    host.list().SelectCell(2, 1);
    EXPECT_FALSE(board().Locked());
    EXPECT_FALSE(board().HighlightSquare("e7"));
    EXPECT_TRUE(board().HighlightSquare("f3"));
}

// A move can be made only where the board is unlocked; a drop that reaches a locked
// position is ignored.
TEST_F(NavigationTest, LockedPositionTakesNoMove)
{
    host.list().SelectCell(1, 2);
    const std::string image = host.game().BoardImage();
    const auto rows = host.table_rows();
    host.drop("d2", "d4");

    EXPECT_EQ(host.game().BoardImage(), image);
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(NavigationTest, HeaderShowsTheStartAndTheLinesComment)
{
    host.line().Comment("  an open game ");
    host.list().SelectCell(0, 2);

    EXPECT_EQ(selected(), Cell(0, 0));
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
    EXPECT_EQ(host.comment_box().Text(), "an open game");
    EXPECT_TRUE(board().Locked());
}

TEST_F(NavigationTest, NumberAndFillerCellsCannotBeSelected)
{
    host.list().SelectCell(2, 1);
    host.list().InsertVariation();
    host.list().SelectCell(1, 2);
    const std::string image = host.game().BoardImage();

    for (const Cell& cell : {Cell(1, 0), Cell(3, 2), Cell(2, 2), Cell(9, 1)}) {
        host.list().SelectCell(cell.first, cell.second);
        EXPECT_EQ(selected(), Cell(1, 2)) << cell.first << "," << cell.second;
        EXPECT_EQ(host.game().BoardImage(), image);
    }
}

TEST_F(NavigationTest, EmptyVariationCellShowsThePositionBeforeAndUnlocks)
{
    host.list().SelectCell(1, 2);
    host.list().InsertVariation();
    host.list().SelectCell(1, 1);
    host.list().SelectCell(2, 2);

    EXPECT_EQ(host.game().BoardImage(), record_at(1, 2).BeforeImage());
    EXPECT_FALSE(board().Locked());
    EXPECT_EQ(host.comment_box().Text(), "");
}

TEST_F(NavigationTest, SteppingVisitsMovesAndVariationsInOrder)
{
    host.list().SelectCell(1, 1);
    host.list().InsertVariation();
    host.play("d2d4");
    host.list().SelectCell(0, 0);
    host.list().SelectCell(0, 0);

    auto& list = host.list();
    EXPECT_EQ(visit([&] { list.MoveNext(); }),
              (std::vector<Cell>{{1, 1}, {2, 1}, {3, 2}, {4, 1}}));
    EXPECT_EQ(visit([&] { list.MovePrevious(); }),
              (std::vector<Cell>{{3, 2}, {2, 1}, {1, 1}, {0, 0}}));
    list.MoveLast();
    EXPECT_EQ(selected(), Cell(4, 1));
    EXPECT_FALSE(board().Locked());
}

TEST_F(NavigationTest, LineStartingWithBlackStepsBackToTheHeader)
{
    host.start_play();
    host.play("e7e5 d2d4");
    host.list().SelectCell(1, 2);
    host.list().MovePrevious();
    EXPECT_EQ(selected(), Cell(0, 0));

    host.list().SelectCell(2, 1);
    host.list().MovePrevious();
    EXPECT_EQ(selected(), Cell(1, 2));
}

// A comment stays with the cell it was typed for: a move, the line's header, or a
// variation's line.
TEST_F(NavigationTest, CommentsStayWithTheirCells)
{
    host.list().SelectCell(1, 2);
    host.comment_box().Text("  the king's pawn  ");
    host.list().SelectCell(2, 1);
    EXPECT_EQ(record_at(1, 2).Comment(), "the king's pawn");
    EXPECT_EQ(host.comment_box().Text(), "");

    host.list().SelectCell(1, 2);
    EXPECT_EQ(host.comment_box().Text(), "the king's pawn");
    host.list().SelectCell(2, 1);
    EXPECT_EQ(record_at(1, 2).Comment(), "the king's pawn");

    host.list().SelectCell(0, 0);
    host.comment_box().Text("open game");
    host.list().SelectCell(1, 1);
    EXPECT_EQ(host.line().Comment(), "open game");
    EXPECT_EQ(record_at(1, 1).Comment(), "");
}

// A comment typed for the last move is still that move's when the next move is made.
TEST_F(NavigationTest, CommentTypedBeforeAMoveStaysWithThePreviousMove)
{
    host.comment_box().Text("develops");
    host.play("b8c6");

    EXPECT_EQ(record_at(2, 1).Comment(), "develops");
    EXPECT_EQ(record_at(2, 2).Comment(), "");
    EXPECT_EQ(host.comment_box().Text(), "");
}


// A selection writes the whole position, so every man is made anew and forgets the move
// it was last asked about, also where the man stays the same.
TEST_F(NavigationTest, SelectingAMoveMakesEveryManAnew)
{
    host.list().SelectCell(1, 2);
    board().Square("d2")->ValidateMove("d4");
    ASSERT_EQ(board().Square("d2")->MoveType(), 1);

    host.list().SelectCell(2, 1);
    EXPECT_EQ(board().Square("d2")->MoveType(), 0);
    EXPECT_EQ(board().Square("d2")->ShortMove(), "");
}

}  // namespace
}  // namespace velmora::testing
