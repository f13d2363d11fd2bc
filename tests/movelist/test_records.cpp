// Move records and move cells: which cells hold a record, and what copying carries over.
#include <gtest/gtest.h>

#include <memory>

#include "control/core/bstatic.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {
namespace {

// Each case first makes the cell a move cell so that it can take a record, attaches one, and then
// switches to the type under test; the check is whether that switch dropped the record.
TEST(MoveCellTest, OnlyMoveAndVariationCellsKeepTheirRecord)
{
    // Pairs each cell type constant with whether a cell switched to that type should still hold
    // its record afterwards.
    const struct {
        std::int32_t type;
        bool keeps;
    } cases[] = {
        {kCellFresh, false}, {kCellHeader, false}, {kCellNumber, false},
        {kCellMove, true},   {kCellFiller, false}, {kCellVariation, true},
    };
    for (const auto& c : cases) {
        // Each case uses a new cell, so a record dropped in one case cannot hide or fake the
        // result of the next.
        cmovecell cell;
        cell.CellType(kCellMove);
        cell.MoveDetail(std::make_shared<cmovedetail>());
        cell.CellType(c.type);
        // Streaming the type makes a failure report which of the six cases broke.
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

    // Copy writes this cell into the argument, so other is the target and cell is the source.
    cell.Copy(other);

    EXPECT_EQ(other.CellType(), kCellVariation);
    // The two shared pointers are compared, so both cells must point at one and the same record
    // object, not at two equal records.
    EXPECT_EQ(other.MoveDetail(), cell.MoveDetail());
    EXPECT_EQ(other.Text(), "d4");
    EXPECT_TRUE(other.Bold());
}

// The copy starts another move: it keeps its own number and works out its own castling
// rights and en-passant square.
TEST(MoveDetailTest, CopyFromTakesTheMoveButNotItsNumberOrPositionState)
{
    // Every field of the source is filled, so each check below shows whether CopyFrom carries that
    // field over or leaves the new record's own value.
    cmovedetail source;
    source.MoveNumber(7);
    source.MoveColor(2);
    source.ColorToMove("W");
    source.FromSquare("e7");
    source.ToSquare("e5");
    source.PGNMove("e5");
    const std::string before = kStartingImage;
    const std::string after = "RNBQKBNRPPPP PPP            P                   pppppppprnbqkbnr";
    source.BeforeImage(before);
    source.AfterImage(after);
    source.Comment("open");
    source.VaryLineKey("0002");
    source.CastlingString("KQ");
    source.EPSquare("e6");
    cmovedetail copy;

    copy.CopyFrom(&source);

    // The copy keeps its own number, 0 for a new record, rather than the source's 7.
    EXPECT_EQ(copy.MoveNumber(), 0);
    EXPECT_EQ(copy.MoveColor(), 2);
    EXPECT_EQ(copy.ColorToMove(), "W");
    EXPECT_EQ(copy.FromSquare() + copy.ToSquare(), "e7e5");
    EXPECT_EQ(copy.PGNMove(), "e5");
    EXPECT_EQ(copy.BeforeImage(), before);
    EXPECT_EQ(copy.AfterImage(), after);
    EXPECT_EQ(copy.Comment(), "open");
    EXPECT_EQ(copy.VaryLineKey(), "0002");
    // Castling and en-passant stay empty, as in a new record, although the source had KQ and e6.
    EXPECT_EQ(copy.CastlingString(), "");
    EXPECT_EQ(copy.EPSquare(), "");

    // A null source is accepted and changes nothing: the move copied above is still there.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.PGNMove(), "e5");
}

// The published texts of a record are its positions read aloud; a record made from texts
// holds the same positions.
TEST(MoveDetailTest, TextsAreReadFromThePositions)
{
    Position before = Position::starting();
    Position after = before;
    after.men[12] = kNoMan;
    after.men[28] = 'P';
    // Black to move in the after position is what gives MoveColor 1 and ColorToMove "B" below.
    after.side = Color::Black;
    after.ep = Square::parse("e3");
    after.castling = CastlingRights::parse("Kkq");
    cmovedetail record;
    record.Before(before);
    record.After(after);

    EXPECT_EQ(record.MoveColor(), 1);
    EXPECT_EQ(record.ColorToMove(), "B");
    EXPECT_EQ(record.BeforeImage(), kStartingImage);
    EXPECT_EQ(record.AfterImage(), after.image());
    // Concatenating the two texts checks both at once: the starting rights KQkq and "-" for no
    // en-passant square.
    EXPECT_EQ(record.BeforeCastlingString() + record.BeforeEPSquare(), "KQkq-");
    EXPECT_EQ(record.CastlingString() + record.EPSquare(), "Kkqe3");

    cmovedetail texts;
    texts.MoveColor(1);
    texts.ColorToMove("B");
    texts.BeforeImage(kStartingImage);
    texts.AfterImage(after.image());
    texts.BeforeCastlingString("KQkq");
    texts.BeforeEPSquare("-");
    texts.CastlingString("Kkq");
    texts.EPSquare("e3");
    // The whole after positions must match, but the before positions are compared only on their
    // men and castling rights.
    EXPECT_EQ(texts.After(), record.After());
    EXPECT_EQ(texts.Before().men, record.Before().men);
    EXPECT_EQ(texts.Before().castling, record.Before().castling);

    // A new record knows nothing yet.
    const cmovedetail fresh;
    // The sum of the four texts is empty only if each of them is empty.
    EXPECT_EQ(fresh.ColorToMove() + fresh.BeforeImage() + fresh.CastlingString() + fresh.EPSquare(), "");
    EXPECT_EQ(fresh.MoveColor(), 0);
}

}  // namespace
}  // namespace velmora
