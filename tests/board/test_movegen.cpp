// The move generator, proven by the published perft counts of the reference positions,
// and the single-move questions asked of it.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "control/chess/movegen.h"
#include "control/notation/fen.h"

using namespace velmora;

namespace {

// A FEN that fails to parse is recorded as a test failure. An empty Position{} is returned so the
// remaining checks still run.
Position fen(const char* text)
{
    auto parsed = parse_fen(text);
    if (const FenError* error = std::get_if<FenError>(&parsed))
        ADD_FAILURE() << text << ": " << error->what;
    return std::get_if<Position>(&parsed) ? std::get<Position>(parsed) : Position{};
}

// kind defaults to Ordinary and promotion to kNoMan. Castling, en passant and promotion must be
// named by the caller for is_legal to accept them.
Move move(const char* from, const char* to, MoveKind kind = MoveKind::Ordinary, char promotion = kNoMan)
{
    return Move{Square::parse(from), Square::parse(to), kind, promotion};
}

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

}  // namespace

// perft counts the leaf positions of the legal-move tree to the given depth. Each count must match
// exactly, so one missing or extra move anywhere in the tree fails the case.
TEST(Perft, ReferencePositionsGiveTheKnownCounts)
{
    const PerftCase cases[] = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
        {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
        {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
        {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
        {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    };
    for (const PerftCase& c : cases)
        EXPECT_EQ(perft(fen(c.fen), c.depth), c.nodes) << c.name;
}

TEST(Perft, ShallowDepthsOfKiwipete)
{
    const Position kiwipete = fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    // Depth 1 is the number of legal moves at the root. Depth 2 sums the replies to each of those
    // 48 moves.
    EXPECT_EQ(perft(kiwipete, 1), 48u);
    EXPECT_EQ(perft(kiwipete, 2), 2039u);
}

TEST(LegalMoves, AnswerSingleMoveQuestionsWithoutChangingThePosition)
{
    const Position start = Position::starting();
    EXPECT_TRUE(is_legal(start, move("e2", "e4")));
    EXPECT_FALSE(is_legal(start, move("e2", "e5")));
    EXPECT_FALSE(is_legal(start, move("e7", "e5")));  // not black's turn
    // is_legal must leave the position as it was; comparing with a fresh starting position proves
    // it.
    EXPECT_EQ(start, Position::starting());

    // Castling needs the right, the rook at home and no attacked square on the king's way.
    Position castle = fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_TRUE(is_legal(castle, move("e1", "g1", MoveKind::Castling)));
    EXPECT_TRUE(is_legal(castle, move("e1", "c1", MoveKind::Castling)));
    // Without K, white keeps only the queen's-side right, so the short castling fails although
    // nothing else changed.
    castle.castling = CastlingRights::parse("Qkq");
    EXPECT_FALSE(is_legal(castle, move("e1", "g1", MoveKind::Castling)));
    EXPECT_FALSE(is_legal(fen("r3k2r/8/8/8/8/8/5b2/R3K2R w KQkq - 0 1"), move("e1", "g1", MoveKind::Castling)))
        << "f2 bishop checks";
    EXPECT_FALSE(is_legal(fen("r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq - 0 1"), move("e1", "g1", MoveKind::Castling)))
        << "f1 crossed under attack";
    EXPECT_TRUE(is_legal(fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), move("e1", "c1", MoveKind::Castling)));
    EXPECT_TRUE(is_legal(fen("1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"), move("e1", "c1", MoveKind::Castling)))
        << "b1 under attack does not stop the long castling";
    // A knight on g1 stands between king and rook, so castling is refused.
    EXPECT_FALSE(is_legal(fen("4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1"), move("e1", "g1", MoveKind::Castling)));

    // En passant only onto the square the pawn just passed over.
    const Position ep = fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    EXPECT_TRUE(is_legal(ep, move("e5", "d6", MoveKind::EnPassant)));
    EXPECT_FALSE(is_legal(fen("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 2"), move("e5", "d6", MoveKind::EnPassant)));
    // With the king on a5 and a rook on h5, taking d5 en passant removes both pawns from the fifth
    // rank.
    EXPECT_FALSE(is_legal(fen("4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 2"), move("e5", "d6", MoveKind::EnPassant)))
        << "the capture would uncover the king along the rank";

    // A pawn reaching the last rank is a promotion only.
    const Position promote = fen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(is_legal(promote, move("a7", "a8")));
    EXPECT_TRUE(is_legal(promote, move("a7", "a8", MoveKind::Promotion, 'N')));
    EXPECT_FALSE(is_legal(promote, move("a7", "a8", MoveKind::Promotion, 'K')));
    // Every legal move of the a7 pawn goes to a8 as a promotion, one per allowed man. Plain a8 and
    // a king are refused, so four moves remain.
    EXPECT_EQ(legal_moves_from(promote, Square::parse("a7")).size(), 4);
}

TEST(LegalMoves, PlayKeepsThePositionsFacts)
{
    Position p = play(Position::starting(), move("e2", "e4"));
    // The double step sets e3 as the en-passant square and the halfmove clock to 0.
    EXPECT_EQ(make_fen(p), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    p = play(p, move("g8", "f6"));
    // The knight move raises the halfmove clock to 1, clears e3 and, after black's move, the
    // fullmove number becomes 2.
    EXPECT_EQ(make_fen(p), "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2");
    p = play(fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 9"), move("e1", "c1", MoveKind::Castling));
    // Long castling puts the king on c1 and the rook on d1, removes both white rights and raises
    // the clock from 3 to 4. The fullmove number stays 9 after a white move.
    EXPECT_EQ(make_fen(p), "r3k2r/8/8/8/8/8/8/2KR3R b kq - 4 9");
    p = play(fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2"), move("e5", "d6", MoveKind::EnPassant));
    // The en-passant capture removes the d5 pawn from its own square and resets the clock to 0.
    EXPECT_EQ(make_fen(p), "4k3/8/3P4/8/8/8/8/4K3 b - - 0 2");
    p = play(fen("r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1"), move("b7", "a8", MoveKind::Promotion, 'Q'));
    // Capturing the a8 rook takes black's q right with it. The new queen checks e8 along the
    // eighth rank.
    EXPECT_EQ(make_fen(p), "Q3k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_TRUE(in_check(p, Color::Black));
    EXPECT_FALSE(in_check(p, Color::White));
}

// The early answer tries moves instead of knowing pins first; it must agree with the full
// list everywhere, stalemates and mates included.
TEST(LegalMoves, HasLegalMoveAgreesWithTheFullList)
{
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "6bk/5p1p/5P1P/8/8/8/8/K7 b - - 0 1",
        "k7/8/1QK5/8/8/8/8/8 b - - 0 1",
        "rnbqkbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
    };
    for (const char* text : fens) {
        const Position root = fen(text);
        // Each root is checked together with every position one legal move away, so both sides to
        // move are covered.
        std::vector<Position> positions{root};
        for (const Move& move : legal_moves(root))
            positions.push_back(play(root, move));
        for (const Position& position : positions) {
            const bool any = !legal_moves(position).empty();
            ASSERT_EQ(has_legal_move(position), any) << text << " " << make_fen(position);
            // has_legal_move_out_of_check is only asked where the side to move is not in check,
            // and there it too must match the full list.
            if (!in_check(position, position.side)) {
                ASSERT_EQ(has_legal_move_out_of_check(position), any) << make_fen(position);
            }
        }
    }
}
