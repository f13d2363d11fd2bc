// The men's move questions: which squares they reach and in what order, how a move is
// validated and written, and which men give check along which path.
#include <gtest/gtest.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "tests/board/board_images.h"

using namespace velmora;
using board_test::image_of;

namespace {

// kStart holds the starting image as a std::string, so it can stand in the std::string image field
// of the case tables next to the images that image_of builds.
const std::string kStart = kStartingImage;

}  // namespace

// The expected strings fix the order as well as the set: each name comes in the order the man's
// kind walks its squares. For example, the queen on d4 goes north d5 to d8, then north-east, east,
// south-east, south, south-west, west and north-west. A change in ray order fails here even when
// the squares are the same.
TEST(Chessmen, EligibleSquaresComeInTheOrderOfEachKind)
{
    struct Case {
        // what is streamed as the failure message, so a failing row names itself.
        const char* what;
        std::string image;
        const char* square;
        const char* eligible;
    };
    const Case cases[] = {
        {"pawn advance and double step", kStart, "e2", "e3e4"},
        {"knight keeps its own pawn's square", kStart, "g1", "h3e2f3"},
        {"knight in the corner", image_of("Na1"), "a1", "b3c2"},
        {"rook ray ends at its own man", image_of("Ra1 Pa4"), "a1", "a2a3a4b1c1d1e1f1g1h1"},
        {"queen rays north round to north-west", image_of("Qd4"), "d4",
         "d5d6d7d8e5f6g7h8e4f4g4h4e3f2g1d3d2d1c3b2a1c4b4a4c5b6a7"},
        {"queen ray ends at an enemy man", image_of("Qd4 pd6 Pf4"), "d4",
         "d5d6e5f6g7h8e4f4e3f2g1d3d2d1c3b2a1c4b4a4c5b6a7"},
        {"bishop rays north-east round to north-west", image_of("Bc1"), "c1", "d2e3f4g5h6b2a3"},
        {"king skips its own men, file by file", image_of("Ke1 Pd2 pf2"), "e1", "d1e2f1f2"},
        {"black king in the corner", image_of("kh8 ph7"), "h8", "g7g8"},
        {"white pawn: ahead, left, right, double", image_of("Pe2 pd3 pf3"), "e2", "e3d3f3e4"},
        {"white pawn blocked keeps its captures", image_of("Pe2 ne3 pd3"), "e2", "d3"},
        {"white pawn: no double step over a man", image_of("Pe2 ne4"), "e2", "e3"},
        {"white pawn does not capture its own", image_of("Pe2 Nd3"), "e2", "e3e4"},
        {"pawn on the a-file", image_of("Pa2 pb3"), "a2", "a3b3a4"},
        {"black pawn mirrors", image_of("pd7 Pc6 Pe6"), "d7", "d6c6e6d5"},
        {"black pawn beside an en-passant chance lists no e.p.", image_of("pd4 Pe4"), "d4", "d3"},
        {"empty square", kStart, "e4", ""},
    };
    // A fresh cboard for each case keeps the men of one image out of the next.
    for (const Case& c : cases) {
        cboard board;
        board.BoardImage(c.image);
        EXPECT_EQ(board.Square(c.square)->EligibleSquares(), c.eligible) << c.what;
    }
}

// The type codes seen here are 0 for no move (always with empty text), 1 for an ordinary move or
// capture, 2 for castling, 3 for en passant and 4 for promotion. Disambiguation follows the
// rivals. Knights on b1 and f3 both reach d2, so the file letter b is added. Knights on b1 and b3
// share a file, so the rank 1 is added. Three knights need the whole square b1. A rival pinned to
// its king is not counted.
TEST(Chessmen, ValidateMoveGivesTheMoveTypeAndItsShortText)
{
    struct Case {
        const char* what;
        std::string image;
        const char* from;
        const char* to;
        const char* text;
        // type is the code expected back from MoveType for that case.
        std::int32_t type;
    };
    const Case cases[] = {
        {"rook onto its own man", image_of("Ra1 Pa4"), "a1", "a4", "", 0},
        {"rook to an empty square", image_of("Ra1 Pa4"), "a1", "a3", "Ra3", 1},
        {"rook past its own man", image_of("Ra1 Pa4"), "a1", "a5", "", 0},
        {"bishop captures", image_of("Bc1 pe3"), "c1", "e3", "Bxe3", 1},
        {"queen not on a line", image_of("Qd1"), "d1", "e3", "", 0},
        {"knights told apart by file", image_of("Nb1 Nf3"), "b1", "d2", "Nbd2", 1},
        {"knights told apart by rank", image_of("Nb1 Nb3"), "b1", "d2", "N1d2", 1},
        {"knights told apart by square", image_of("Nb1 Nf1 Nb3"), "b1", "d2", "Nb1d2", 1},
        {"lone knight", image_of("Nb1"), "b1", "d2", "Nd2", 1},
        {"a black knight is no rival", image_of("Nb1 nf3"), "b1", "d2", "Nd2", 1},
        {"rooks capturing, told apart", image_of("Ra1 Rh1 nd1"), "a1", "d1", "Raxd1", 1},
        {"a pinned rival need not be told apart", image_of("Kh1 Nb1 Nf3 be4 ka8"), "b1", "d2", "Nd2", 1},
        {"the rival once unpinned", image_of("Kh1 Nb1 Nf3 ka8"), "b1", "d2", "Nbd2", 1},
        {"king step", image_of("Ke1"), "e1", "e2", "Ke2", 1},
        {"king captures", image_of("Ke1 nd1"), "e1", "d1", "Kxd1", 1},
        {"black king writes K", image_of("ke8"), "e8", "e7", "Ke7", 1},
        {"king onto its own man", image_of("Ke1 Rf1"), "e1", "f1", "", 0},
        {"king two squares without castling", image_of("Ke1"), "e1", "g1", "", 0},
        {"castling king's side", image_of("Ke1 Rh1"), "e1", "g1", "O-O", 2},
        {"castling queen's side", image_of("Ke1 Ra1"), "e1", "c1", "O-O-O", 2},
        {"castling onto the rook is no move", image_of("Ke1 Rh1"), "e1", "h1", "", 0},
        {"castling through a man", image_of("Ke1 Rh1 nf1"), "e1", "g1", "", 0},
        {"castling queen's side with b1 taken", image_of("Ke1 Ra1 Nb1"), "e1", "c1", "", 0},
        {"castling with the enemy's rook", image_of("Ke1 rh1"), "e1", "g1", "", 0},
        {"black castles king's side", image_of("ke8 rh8"), "e8", "g8", "O-O", 2},
        {"black castles queen's side", image_of("ke8 ra8"), "e8", "c8", "O-O-O", 2},
        {"pawn one step", image_of("Pe2"), "e2", "e3", "e3", 1},
        {"pawn double step", image_of("Pe2"), "e2", "e4", "e4", 1},
        {"pawn double step over a man", image_of("Pe2 be3"), "e2", "e4", "", 0},
        {"pawn double step onto a man", image_of("Pe2 be4"), "e2", "e4", "", 0},
        {"pawn double step off its start rank", image_of("Pe3"), "e3", "e5", "", 0},
        {"pawn backwards", image_of("Pe4"), "e4", "e3", "", 0},
        {"pawn captures", image_of("Pe4 pd5"), "e4", "d5", "exd5", 1},
        {"pawn captures its own", image_of("Pe4 Nd5"), "e4", "d5", "", 0},
        {"pawn promotes", image_of("Pe7"), "e7", "e8", "e8", 4},
        {"pawn promotes capturing", image_of("Pe7 rd8"), "e7", "d8", "exd8", 4},
        {"pawn blocked on the seventh", image_of("Pe7 re8"), "e7", "e8", "", 0},
        {"en passant", image_of("Pe5 pd5"), "e5", "d6", "exd6 e.p.", 3},
        {"no en passant without the pawn beside", image_of("Pe5"), "e5", "d6", "", 0},
        {"no en passant past a man on the target", image_of("Pe5 pd5 nd6"), "e5", "d6", "exd6", 1},
        {"black pawn double step", image_of("pd7"), "d7", "d5", "d5", 1},
        {"black pawn promotes", image_of("pa2"), "a2", "a1", "a1", 4},
        {"black en passant", image_of("pe4 Pd4"), "e4", "d3", "exd3 e.p.", 3},
        {"onto the origin", image_of("Qd1"), "d1", "d1", "", 0},
        {"off the board", image_of("Qd1"), "d1", "d9", "", 0},
        {"no square at all", image_of("Qd1"), "d1", "", "", 0},
        {"upper-case target", image_of("Qd1"), "d1", "D4", "Qd4", 1},
    };
    // Each case gets a new board, so no answer from an earlier validation is left behind.
    for (const Case& c : cases) {
        cboard board;
        board.BoardImage(c.image);
        csquare& from = *board.Square(c.from);
        // The target is a square name. Names that are no square, such as "d9" or "", give type 0
        // and empty text. "D4" is accepted and written in lower case.
        from.ValidateMove(c.to);
        EXPECT_EQ(from.ShortMove(), c.text) << c.what;
        EXPECT_EQ(from.MoveType(), c.type) << c.what;
        // Validating must not move any man, so the image read back must equal the one loaded.
        EXPECT_EQ(board.BoardImage(), c.image) << c.what;
    }
}

TEST(Chessmen, MoveAnswersBelongToTheSquaresLastValidation)
{
    cboard board;
    board.BoardImage(image_of("Ke1 Rh1 Pe2"));
    csquare& king = *board.Square("e1");
    // With the rook on h1, e1 to g1 is castling and the answer is type 2. The pawn's validation on
    // e2 that follows belongs to another square and must leave this answer alone.
    king.ValidateMove("g1");
    EXPECT_EQ(king.MoveType(), 2);
    board.Square("e2")->ValidateMove("e4");
    EXPECT_EQ(king.ShortMove(), "O-O");  // another square's validation does not touch it
    // e2 holds the king's own pawn, so this validation fails and clears the earlier "O-O" as well
    // as the type.
    king.ValidateMove("e2");
    EXPECT_EQ(king.MoveType(), 0);
    EXPECT_EQ(king.ShortMove(), "");

    king.ValidateMove("d1");
    EXPECT_EQ(king.ShortMove(), "Kd1");
    // Setting e1 again through Man puts a new man object there. The "Kd1" answer of the old object
    // does not carry over.
    board.Man("e1", "K");  // a fresh man object starts with no answer
    EXPECT_EQ(king.MoveType(), 0);
    EXPECT_EQ(king.ShortMove(), "");

    // a4 is empty, so validating from it yields type 0 and no text.
    csquare& empty = *board.Square("a4");
    empty.ValidateMove("a5");
    EXPECT_EQ(empty.MoveType(), 0);
    EXPECT_EQ(empty.ShortMove(), "");
}

// The path is the checker's letter and square followed by each square it crosses up to and
// including the king's square. For example, the bishop on c1 gives Bc1 then d2 e3 f4 g5 h6. Any
// man on the way, of either colour, leaves the path empty. For a pawn the expected text repeats
// the pawn's own square, as in "Pe4e4". Backward diagonals give nothing.
TEST(Chessmen, PathToKingRunsFromTheCheckerToTheKing)
{
    struct Case {
        const char* what;
        std::string image;
        const char* from;
        const char* king;
        const char* path;
    };
    const Case cases[] = {
        {"rook along the file", image_of("Ra1 ka5"), "a1", "a5", "Ra1a2a3a4a5"},
        {"rook blocked", image_of("Ra1 Pa3 ka5"), "a1", "a5", ""},
        {"bishop on an open diagonal", image_of("Bc1 kh6"), "c1", "h6", "Bc1d2e3f4g5h6"},
        {"bishop blocked by any man", image_of("Bc1 pe3 kh6"), "c1", "h6", ""},
        {"black queen", image_of("qd8 Kh4"), "d8", "h4", "qd8e7f6g5h4"},
        {"queen next to the king", image_of("Qe2 ke3"), "e2", "e3", "Qe2e3"},
        {"knight", image_of("Ng1 kf3"), "g1", "f3", "Ng1f3"},
        {"knight not in reach", image_of("Ng1 kg3"), "g1", "g3", ""},
        {"king next to the enemy king", image_of("Ke4 kf5"), "e4", "f5", "Ke4f5"},
        {"white pawn checks diagonally forward", image_of("Pe4 kd5"), "e4", "d5", "Pe4e4"},
        {"white pawn does not check backwards", image_of("Pe4 kd3"), "e4", "d3", ""},
        {"black pawn", image_of("pd5 Ke4"), "d5", "e4", "pd5d5"},
    };
    // A fresh board per case, then the square of the checker is asked about the given king square.
    for (const Case& c : cases) {
        cboard board;
        board.BoardImage(c.image);
        EXPECT_EQ(board.Square(c.from)->PathToKing(c.king), c.path) << c.what;
    }
}

TEST(Chessmen, ManObjectsAnswerForTheSquareTheyAreAskedAbout)
{
    cboard board;
    board.BoardImage(image_of("Ra1 Pa4"));
    // ManObject hands out the IChessMan behind a square. Its methods take the origin square as an
    // argument, so one object can be asked about squares other than its own.
    IChessMan& rook = *board.Square("a1")->ManObject();
    EXPECT_EQ(rook.Module(), "crook");
    EXPECT_EQ(rook.EligibleSquares("a1"), "a2a3a4b1c1d1e1f1g1h1");
    // e4 holds no man and z1 names no square, so both give an empty list even from the rook
    // object.
    EXPECT_EQ(rook.EligibleSquares("e4"), "");  // an empty square reaches nothing
    EXPECT_EQ(rook.EligibleSquares("z1"), "");
    // The object's ValidateMove takes origin and target and keeps the result for its own ShortMove
    // and MoveType.
    rook.ValidateMove("a1", "c1");
    EXPECT_EQ(rook.ShortMove(), "Rc1");
    EXPECT_EQ(rook.MoveType(), 1);
}
