// SAN as pure functions: every legal move written and read back, and the texts that name
// no legal move.
#include <gtest/gtest.h>

#include <variant>

#include "control/board/cboard.h"
#include "control/chess/movegen.h"
#include "control/notation/cpgnmove.h"
#include "control/notation/fen.h"
#include "control/notation/san.h"

using namespace velmora;

namespace {

Position fen(const char* text) { return std::get<Position>(parse_fen(text)); }

const char* const kReferenceFens[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2",
    "1k6/8/8/8/8/1N3N2/8/1N3NK1 w - - 0 1",  // four knights that reach d2 and d4
};

}  // namespace

TEST(San, EveryLegalMoveReadsBackAsItself)
{
    // Two plies deep from each reference position, so both sides and many kinds are seen.
    for (const char* text : kReferenceFens) {
        const Position root = fen(text);
        for (const Move& first : legal_moves(root)) {
            const Position next = play(root, first);
            for (const Position* position : {&root, &next})
                for (const Move& move : legal_moves(*position)) {
                    const std::string san = make_san(*position, move);
                    const std::optional<Move> read = parse_san(*position, san);
                    ASSERT_TRUE(read.has_value()) << text << " " << san;
                    ASSERT_EQ(*read, move) << text << " " << san;
                }
        }
    }
}

TEST(San, WritesTheStandardForms)
{
    const struct {
        const char* fen;
        Move move;
        const char* san;
    } cases[] = {
        {"1k6/8/8/8/8/1N3N2/8/1N3NK1 w - - 0 1", {Square::parse("b1"), Square::parse("d2")}, "Nb1d2"},
        {"1k6/8/8/8/8/1N6/8/1N4K1 w - - 0 1", {Square::parse("b1"), Square::parse("d2")}, "N1d2"},
        {"1k6/8/8/8/8/8/8/1N3NK1 w - - 0 1", {Square::parse("b1"), Square::parse("d2")}, "Nbd2"},
        // The knight on c3 is pinned, so e2 needs no qualifier.
        {"4k3/8/8/b7/8/2N5/8/4K1N1 w - - 0 1", {Square::parse("g1"), Square::parse("e2")}, "Ne2"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", {Square::parse("e5"), Square::parse("d6"), MoveKind::EnPassant}, "exd6"},
        {"r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1",
         {Square::parse("b7"), Square::parse("a8"), MoveKind::Promotion, 'Q'}, "bxa8=Q+"},
        {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2",
         {Square::parse("d8"), Square::parse("h4")}, "Qh4#"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {Square::parse("e8"), Square::parse("c8"), MoveKind::Castling},
         "O-O-O"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(make_san(fen(c.fen), c.move), c.san) << c.fen;
}

TEST(San, TextsThatNameNoLegalMove)
{
    const struct {
        const char* fen;
        const char* san;
    } cases[] = {
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8"},          // a pawn on the last rank must promote
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=K"},
        {"4k3/8/P7/8/8/8/8/4K3 w - - 0 1", "a7=Q"},         // only on the last rank
        {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "O-O"},          // no right
        {"4k3/8/8/8/8/8/8/4K1NR w K - 0 1", "O-O"},         // a man between king and rook
        {"4k3/8/8/8/8/8/8/R3K3 w K - 0 1", "O-O"},          // no rook in the corner
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "0-0"},          // zeros are no castling
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 2", "exd6"},       // no double step just made
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "exd6!+"},    // a mark before the check sign
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Nf3"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "d3"},          // a pawn push keeps its file
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},
    };
    for (const auto& c : cases) {
        const Position position = fen(c.fen);
        EXPECT_FALSE(parse_san(position, c.san).has_value()) << c.fen << " " << c.san;
        EXPECT_EQ(position, fen(c.fen));
    }
}

// The reader on a board: e.p. only right after the double step it played itself.
TEST(San, ReaderTakesEnPassantOnlyRightAfterTheDoubleStep)
{
    cboard board;
    board.BoardImage(std::get<Position>(parse_fen("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1")).image());
    cpgnmove reader;
    reader.Board(&board);
    reader.PGNMove("B d5");
    reader.PGNMove("W exd6");
    EXPECT_EQ(reader.FromSquare(), "e5");

    board.BoardImage(std::get<Position>(parse_fen("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1")).image());
    reader.PGNMove("B d6");
    reader.PGNMove("W Kd2");
    reader.PGNMove("B d5");
    reader.PGNMove("W exd6");  // d5 came in two single steps
    EXPECT_EQ(reader.FromSquare(), "");
}

// Only the named men are asked for their moves, and two the text cannot tell apart give
// the move of the one on the lower square.
TEST(San, AnUnqualifiedTextMovesTheManOnTheLowerSquare)
{
    const Position position = fen("1k6/8/8/8/8/8/8/1N3NK1 w - - 0 1");
    EXPECT_EQ(parse_san(position, "Nd2")->from, Square::parse("b1"));
    EXPECT_EQ(parse_san(position, "Nfd2")->from, Square::parse("f1"));
    EXPECT_FALSE(parse_san(position, "Nc2").has_value());
    EXPECT_FALSE(parse_san(position, "Bd2").has_value());
}
