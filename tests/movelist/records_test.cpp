// Move records and move cells: which cells hold a record, and what copying carries over.
#include <gtest/gtest.h>

#include <memory>

#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {
namespace {

// Each cell first becomes a move cell holding a record, then takes the case's type. The record
// survives only for move and variation cells; the other four types drop it.
TEST(MoveCellTest, OnlyMoveAndVariationCellsKeepTheirRecord)
{
    const struct {
        std::int32_t type;
        bool keeps;
    } cases[] = {
        {kCellFresh, false}, {kCellHeader, false}, {kCellNumber, false},
        {kCellMove, true},   {kCellFiller, false}, {kCellVariation, true},
    };
    for (const auto& c : cases) {
        cmovecell cell;
        // The record is given while the type is one that keeps it, so any loss is caused by the
        // later retyping.
        cell.CellType(kCellMove);
        cell.MoveDetail(std::make_shared<cmovedetail>());
        cell.CellType(c.type);
        EXPECT_EQ(cell.MoveDetail() != nullptr, c.keeps) << "type " << c.type;
    }
}

TEST(MoveCellTest, CopyGivesTheOtherCellTheSameRecord)
{
    cmovecell cell;
    cell.CellType(kCellVariation);
    cell.MoveDetail(std::make_shared<cmovedetail>());
    cell.Text("d4");
    cell.Bold(true);
    cmovecell other;

    // The record is shared, not duplicated: both cells end up holding the same pointer, which the
    // comparison below checks.
    cell.Copy(other);

    EXPECT_EQ(other.CellType(), kCellVariation);
    EXPECT_EQ(other.MoveDetail(), cell.MoveDetail());
    EXPECT_EQ(other.Text(), "d4");
    EXPECT_TRUE(other.Bold());
}

// The copy starts another move: it keeps its own number and works out its own castling
// rights and en-passant square.
TEST(MoveDetailTest, CopyFromTakesTheMoveButNotItsNumberOrPositionState)
{
    cmovedetail source;
    source.MoveNumber(7);
    source.MoveColor(2);
    source.ColorToMove("W");
    source.FromSquare("e7");
    source.ToSquare("e5");
    source.PGNMove("e5");
    source.BeforeImage("before");
    source.AfterImage("after");
    source.Comment("open");
    source.VaryLineKey("0002");
    source.CastlingString("KQ");
    source.EPSquare("e6");
    cmovedetail copy;

    copy.CopyFrom(&source);

    // CopyFrom resets the number to 0 and empties the castling string and en-passant square, while
    // the colour, squares, images, comment and line key come across.
    EXPECT_EQ(copy.MoveNumber(), 0);
    EXPECT_EQ(copy.MoveColor(), 2);
    EXPECT_EQ(copy.ColorToMove(), "W");
    EXPECT_EQ(copy.FromSquare() + copy.ToSquare(), "e7e5");
    EXPECT_EQ(copy.PGNMove(), "e5");
    EXPECT_EQ(copy.BeforeImage(), "before");
    EXPECT_EQ(copy.AfterImage(), "after");
    EXPECT_EQ(copy.Comment(), "open");
    EXPECT_EQ(copy.VaryLineKey(), "0002");
    EXPECT_EQ(copy.CastlingString(), "");
    EXPECT_EQ(copy.EPSquare(), "");

    // A null source changes nothing, so the earlier copy's move is still there.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.PGNMove(), "e5");
}

}  // namespace
}  // namespace velmora
