// Games entered move by move through ManMoved, as drops on the board give them.
#include <gtest/gtest.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/movelist/cmovedetail.h"
#include "control/notation/fen.h"
#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { host.start_play(); }

    // The record of the move in a cell of the current line.
    const cmovedetail& record_at(int row, int col)
    {
        return *host.list().MoveCell(row, col)->MoveDetail();
    }

    GameHost host;
};

TEST_F(PlayTest, NumbersMovesInPairs)
{
    host.play("e2e4 e7e5 g1f3 b8c6");

    EXPECT_EQ(host.table_rows(), (std::vector<std::string>{"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|Nc6"}));
    EXPECT_EQ(record_at(1, 1).MoveNumber(), 1);
    EXPECT_EQ(record_at(1, 2).MoveNumber(), 1);
    EXPECT_EQ(record_at(2, 1).MoveNumber(), 2);
    EXPECT_EQ(record_at(2, 2).MoveNumber(), 2);
    EXPECT_EQ(host.line().MoveNumber(), 3);
    EXPECT_EQ(record_at(2, 2).ColorToMove(), "W");
    EXPECT_EQ(record_at(2, 2).MoveColor(), 2);
    EXPECT_EQ(record_at(1, 1).FromSquare(), "e2");
    EXPECT_EQ(record_at(1, 1).BeforeImage(), kStartingImage);
    EXPECT_EQ(record_at(1, 1).AfterImage(), record_at(1, 2).BeforeImage());
    EXPECT_EQ(host.line().StartingBoard(), kStartingImage);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PlayTest, LineStartingWithBlackNumbersItsFirstRowWithAFiller)
{
    host.play("e7e5 d2d4 e5d4");

    EXPECT_EQ(host.table_rows(), (std::vector<std::string>{"[Home]|White|Black", "1.|...|e5", "2.|d4|exd4"}));
    EXPECT_EQ(record_at(2, 1).MoveNumber(), 2);
    EXPECT_EQ(host.grid_rows(), host.table_rows());
}

struct Refusal {
    const char* name;
    const char* before;  // moves played first
    const char* move;    // the refused drop
    const char* message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusalTest : public PlayTest, public ::testing::WithParamInterface<Refusal> {};

// A refused drop shows one message and leaves board, moves and position state as they were.
TEST_P(RefusalTest, LeavesEverythingAsItWas)
{
    const Refusal& refusal = GetParam();
    host.play(refusal.before);
    host.messages();
    const std::string image = host.game().BoardImage();
    const auto rows = host.table_rows();
    const std::string castling = host.line().CastlingString();
    const std::string ep = host.line().EPSquare();
    const int number = host.line().MoveNumber();

    host.play(refusal.move);

    EXPECT_EQ(host.messages(), std::vector<std::string>{refusal.message});
    EXPECT_EQ(host.game().BoardImage(), image);
    EXPECT_EQ(host.table_rows(), rows);
    EXPECT_EQ(host.line().CastlingString(), castling);
    EXPECT_EQ(host.line().EPSquare(), ep);
    EXPECT_EQ(host.line().MoveNumber(), number);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, RefusalTest,
    ::testing::Values(
        Refusal{"EmptySquareOntoAMan", "", "e3e2", "Illegal move"},
        Refusal{"BlockedRook", "", "a1a3", "Illegal move"},
        Refusal{"WhiteTwice", "e2e4", "d2d4", "Black moves next."},
        Refusal{"BlackTwice", "e2e4 e7e5", "d7d5", "White moves next."},
        Refusal{"PinnedKnight", "e2e4 e7e5 d2d4 f8b4 b1d2 g8f6", "d2f3", "Illegal move"},
        Refusal{"KingIntoCheck", "e2e4 d7d5 e1e2 d5d4", "e2e3", "Illegal move"},
        Refusal{"CastlingThroughAttackedSquare", "e2e4 b7b6 g1f3 c8a6 g2g3 b8c6 f1g2 g8f6", "e1g1",
                "Illegal move"},
        Refusal{"CastlingAfterKingMoved", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1f1 f8c5 f1e1 d7d6", "e1g1",
                "Illegal move"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, CastlesOnBothSides)
{
    host.play("e2e4 e7e5 g1f3 b8c6 f1c4 d7d6 e1g1 c8g4 d2d3 d8d7 b1c3 e8c8");

    EXPECT_EQ(record_at(4, 1).PGNMove(), "O-O");
    EXPECT_EQ(host.last_move(), "O-O-O");
    EXPECT_EQ(host.game().Man("g1"), "K");
    EXPECT_EQ(host.game().Man("f1"), "R");
    EXPECT_EQ(host.game().Man("h1"), "");
    EXPECT_EQ(host.game().Man("c8"), "k");
    EXPECT_EQ(host.game().Man("d8"), "r");
    EXPECT_EQ(host.game().Man("a8"), "");
    EXPECT_EQ(host.line().CastlingString(), "-");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PlayTest, MarksCheckAndMateWithoutAMessage)
{
    host.play("f2f3 e7e5 g2g4 d8h4");
    EXPECT_EQ(host.last_move(), "Qh4++");
    EXPECT_TRUE(host.messages().empty());

    host.start_play();
    host.play("e2e4 f7f5 d1h5");
    EXPECT_EQ(host.last_move(), "Qh5+");
}

TEST_F(PlayTest, ReportsStalemateAndKeepsTheMove)
{
    host.set_up("Kb6 Qd7 ka8");
    host.drop("d7", "c7");

    EXPECT_EQ(host.messages(), std::vector<std::string>{"Stalemate"});
    EXPECT_EQ(host.last_move(), "Qc7");
    EXPECT_EQ(host.game().Man("c7"), "Q");
}

TEST_F(PlayTest, EnPassantRightAfterTheDoubleStep)
{
    host.play("e2e4 a7a6 e4e5 d7d5");
    EXPECT_EQ(host.line().EPSquare(), "d6");
    host.drop("e5", "d6");

    EXPECT_EQ(host.last_move(), "exd6 e.p.");
    EXPECT_EQ(host.game().Man("d6"), "P");
    EXPECT_EQ(host.game().Man("d5"), "");
    EXPECT_EQ(host.line().EPSquare(), "-");
    EXPECT_TRUE(host.messages().empty());
}

// The double step is gone once another move was made in between.
TEST_F(PlayTest, EnPassantRefusedAfterAnyOtherMove)
{
    host.play("e2e4 d7d5 e4e5 a7a6");
    const std::string image = host.game().BoardImage();
    host.drop("e5", "d6");

    EXPECT_EQ(host.messages(), std::vector<std::string>{"Illegal move"});
    EXPECT_EQ(host.game().BoardImage(), image);
}

// An en-passant capture is a move, so a side that has one is not stalemated.
TEST_F(PlayTest, EnPassantCaptureAvertsStalemate)
{
    host.set_up("Ka1 Qf7 Pb3 Pc2 kh8 pb4");
    host.drop("c2", "c4");
    EXPECT_TRUE(host.messages().empty());

    host.drop("b4", "c3");
    EXPECT_EQ(host.last_move(), "bxc3 e.p.");
}

// A refused move does not take the en-passant square away.
TEST_F(PlayTest, RefusedMoveKeepsTheEnPassantSquare)
{
    host.set_up("Ke1 Nd2 Pe5 ke8 bb4 pd7");
    host.play("d7d5");
    host.drop("d2", "f3");
    EXPECT_EQ(host.messages(), std::vector<std::string>{"Illegal move"});

    host.drop("e5", "d6");
    EXPECT_EQ(host.last_move(), "exd6 e.p.");
}

struct Promotion {
    const char* name;
    PromptAnswer answer;
    const char* text;  // "" when the promotion is cancelled
    const char* man;   // what stands on a8 afterwards
};

void PrintTo(const Promotion& promotion, std::ostream* out) { *out << promotion.name; }

class PromotionTest : public PlayTest, public ::testing::WithParamInterface<Promotion> {};

TEST_P(PromotionTest, AsksTheChooser)
{
    const Promotion& promotion = GetParam();
    host.set_up("Kc1 Pa7 kh8");
    const std::string image = host.game().BoardImage();
    PromptHook::Queue(promotion.answer);

    host.drop("a7", "a8");

    EXPECT_EQ(PromptHook::Unused(), 0u);
    EXPECT_EQ(host.game().Man("a8"), promotion.man);
    if (*promotion.text) {
        EXPECT_EQ(host.last_move(), promotion.text);
        EXPECT_TRUE(host.messages().empty());
    } else {
        EXPECT_EQ(host.list().Rows(), 1);
        EXPECT_EQ(host.game().BoardImage(), image);
        EXPECT_EQ(host.messages(), std::vector<std::string>{});
        EXPECT_EQ(host.line().EPSquare(), "-");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, PromotionTest,
    ::testing::Values(Promotion{"Queen", PromptAnswer::ClickLabel("Q"), "a8=Q+", "Q"},
                      Promotion{"Knight", PromptAnswer::ClickLabel("N"), "a8=N", "N"},
                      Promotion{"Rook", PromptAnswer::ClickLabel("R"), "a8=R+", "R"},
                      Promotion{"ClosedWithoutChoice", PromptAnswer::CloseWindow(), "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, BlackPromotesWithACapture)
{
    host.set_up("Kh1 Nd1 ke8 pe2");
    PromptHook::Queue(PromptAnswer::ClickLabel("q"));
    host.drop("e2", "d1");

    EXPECT_EQ(host.last_move(), "exd1=Q+");
    EXPECT_EQ(host.game().Man("d1"), "q");
}

// Whose turn it is is settled before the move: nothing of the position changes, no chooser
// opens and no stalemate is reported for a move of the wrong side.
TEST_F(PlayTest, WrongSideChangesNothingAtAll)
{
    host.play("e2e4 e1e2");
    EXPECT_EQ(host.messages(), std::vector<std::string>{"Black moves next."});
    host.play("a7a6 e4e5 d7d5 a6a5");
    EXPECT_EQ(host.messages(), std::vector<std::string>{"White moves next."});
    EXPECT_EQ(host.line().CastlingString(), "KQkq");
    EXPECT_EQ(host.line().EPSquare(), "d6");
    host.drop("e5", "d6");
    EXPECT_EQ(host.last_move(), "exd6 e.p.");

    host.set_up("Kc1 Pa7 kh8");
    host.play("c1d1 a7a8");
    ASSERT_EQ(PromptHook::Shown().size(), 1u);
    EXPECT_EQ(PromptHook::Shown()[0].kind, PromptKind::Message);
    EXPECT_EQ(PromptHook::Shown()[0].text, "Black moves next.");
    EXPECT_EQ(host.game().Man("a7"), "P");
    host.messages();

    host.set_up("Kb6 Qd7 ka8");
    host.play("b6b5 d7c7");
    EXPECT_EQ(host.messages(), std::vector<std::string>{"Black moves next."});
}

// The king may not castle out of check, even where the king-safety test calls the position
// on that square a mate.
TEST_F(PlayTest, NoCastlingOutOfAMatingCheck)
{
    host.set_up("Ke1 Rh1 Pd2 Pe2 Pf2 Pg2 Ph2 ka8 rd1 nc3");
    const std::string image = host.game().BoardImage();
    host.drop("e1", "g1");

    EXPECT_EQ(host.messages(), std::vector<std::string>{"Illegal move"});
    EXPECT_EQ(host.game().BoardImage(), image);
}

// A rook taken on its corner takes that side's castling with it, so a rook arriving there
// later does not castle.
TEST_F(PlayTest, RookTakenOnItsCornerEndsCastlingThere)
{
    host.set_up("Ke1 Ra1 Rh1 Rh5 ke8 ra8 rh8 bg2");
    host.play("h5h6 g2h1");
    EXPECT_EQ(host.line().CastlingString(), "Qkq");
    host.play("h6h1 e8d8");
    host.drop("e1", "g1");

    EXPECT_EQ(host.messages(), std::vector<std::string>{"Illegal move"});
    EXPECT_EQ(host.game().Man("e1"), "K");
}

TEST_F(PlayTest, ClearLineStartsTheNumberingAgain)
{
    host.play("e2e4 e7e5 g1f3");
    host.line().ClearLine();

    EXPECT_EQ(host.line().MoveNumber(), 1);
    EXPECT_EQ(host.line().StartingBoard(), "");
    EXPECT_EQ(host.list().Rows(), 1);
    EXPECT_EQ(host.game().BoardImage(), std::string(64, ' '));
}

TEST_F(PlayTest, SetUpModeMovesMenWithoutRules)
{
    host.game().GameMode(gmSetup);
    host.drop("a1", "b8");
    host.game().ManMoved("e2", "P", "", "");
    host.game().ManMoved("", "q", "e4", "");

    EXPECT_EQ(host.game().Man("b8"), "R");
    EXPECT_EQ(host.game().Man("a1"), "");
    EXPECT_EQ(host.game().Man("e2"), "");
    EXPECT_EQ(host.game().Man("e4"), "q");
    EXPECT_EQ(host.list().Rows(), 1);
    // The rights are those the men allow: the rook gone from a1 takes the long castling.
    EXPECT_EQ(host.line().CastlingString(), "Kkq");
}

// Each record's positions carry the half-move clock and the move number, so a FEN made of
// any of them is the position's own; a variation starts from the clock of the move it
// replaces.
TEST_F(PlayTest, RecordsKeepTheHalfMoveClock)
{
    host.play("g1f3 g8f6 f3g1 f6g8 e2e4");
    const struct {
        int row, col;
        const char* fen;
    } cases[] = {
        {1, 1, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1"},
        {2, 2, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 4 3"},
        {3, 1, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(make_fen(record_at(c.row, c.col).After()), c.fen) << c.row << "," << c.col;

    host.list().SelectCell(2, 2);
    host.list().InsertVariation();
    host.play("b8c6");
    EXPECT_EQ(host.line().AAIndex(), 2);
    EXPECT_EQ(make_fen(record_at(1, 2).Before()), "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2");
    EXPECT_EQ(record_at(1, 2).After().halfMoves, 4);
}

// A set-up start holds only the castling rights its men allow, in the line's rights and in
// the position before its first move.
TEST_F(PlayTest, ASetUpStartHasTheCastlingRightsItsMenAllow)
{
    host.set_up("Ke1 Pe2 ke8");
    EXPECT_EQ(host.line().CastlingString(), "-");
    host.play("e2e4");
    EXPECT_EQ(make_fen(record_at(1, 1).Before()), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    EXPECT_EQ(record_at(1, 1).CastlingString(), "-");

    host.set_up("Ke1 Rh1 Ra2 ke8 ra8");
    EXPECT_EQ(host.line().CastlingString(), "Kq");
}

}  // namespace
}  // namespace velmora::testing
