/*
 * Checks cpgnmove, which reads a move in algebraic notation against a cboard given through
 * Board(). The text starts with the mover's letter, where only an upper-case W means white, and
 * may carry capture, check, mate and mark signs. The reader finds the man that can legally make
 * the move, carries it out on the board, and reports the origin and target squares. Table cases
 * set a board from a list of men, read one move, and compare both squares and the whole board
 * afterwards. Whole games from data files are then replayed, with play_squares moving the expected
 * board on its own.
 */
#include "control/notation/cpgnmove.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "tests/board/board_images.h"

namespace velmora {
namespace {

using board_test::image_of;

struct MoveCase {
    const char* name;
    const char* before;
    const char* move;
    const char* from;
    const char* to;
    const char* after;  // nullptr: the board is unchanged
};

// The reader keeps the text as given, and the board is compared whole, so a refused move must
// leave every square as it was.
void expect_move(const MoveCase& c)
{
    SCOPED_TRACE(std::string(c.name) + ": " + c.move);
    cboard board;
    board.BoardImage(image_of(c.before));
    cpgnmove reader;
    reader.Board(&board);
    reader.PGNMove(c.move);
    EXPECT_EQ(reader.PGNMove(), c.move);
    EXPECT_EQ(reader.FromSquare(), c.from);
    EXPECT_EQ(reader.ToSquare(), c.to);
    EXPECT_EQ(board.BoardImage(), image_of(c.after ? c.after : c.before));
}

TEST(SanReader, ResolvesStandardMoves)
{
    // When no move is found, FromSquare is empty while ToSquare keeps what the reader took as the
    // target, such as "7!" when a mark stands before the check sign. With no qualifier, b1 (index
    // 1) beats f3 (index 21) for Nd2.
    const MoveCase cases[] = {
        {"pawn double step", "Ke1 Pe2 ke8", "We4", "e2", "e4", "Ke1 Pe4 ke8"},
        {"black pawn, any colour letter but W", "Ke1 ke8 pe7", "Be5", "e7", "e5", "Ke1 ke8 pe5"},
        {"lower-case w is black", "Ke1 ke8 pe7 Pe2", "we5", "e7", "e5", "Ke1 ke8 pe5 Pe2"},
        {"marks after the move", "Ke1 Pe2 ke8", "W e4!?", "e2", "e4", "Ke1 Pe4 ke8"},
        {"mate sign and capture", "Ke1 Qh5 ke8 pf7", "W Qxf7#", "h5", "f7", "Ke1 Qf7 ke8"},
        {"mark after the check sign", "Ke1 Qh5 ke8 pf7", "W Qxf7+!", "h5", "f7", "Ke1 Qf7 ke8"},
        {"mark before the check sign stays and finds nothing", "Ke1 Qh5 ke8 pf7", "W Qxf7!+", "", "7!",
         nullptr},
        {"lowest square wins when the text cannot tell", "Ke1 Nb1 Nf3 ke8", "W Nd2", "b1", "d2",
         "Ke1 Nd2 Nf3 ke8"},
        {"file qualifier b", "Ke1 Nb1 Nf3 ke8", "W Nbd2", "b1", "d2", "Ke1 Nd2 Nf3 ke8"},
        {"file qualifier f", "Ke1 Nb1 Nf3 ke8", "W Nfd2", "f3", "d2", "Ke1 Nb1 Nd2 ke8"},
        {"rank qualifier 1", "Kh1 Rd1 Rd3 ke8", "W R1d2", "d1", "d2", "Kh1 Rd2 Rd3 ke8"},
        {"rank qualifier 3", "Kh1 Rd1 Rd3 ke8", "W R3d2", "d3", "d2", "Kh1 Rd1 Rd2 ke8"},
        {"king capture", "Ke1 ke8 rd2", "W Kxd2", "e1", "d2", "Kd2 ke8"},
        {"man not on the board", "Ke1 ke8", "W Nf3", "", "f3", nullptr},
        {"no board change for an empty text", "Ke1 ke8", "", "", "", nullptr},
        {"a man never takes one of its own side", "Ke1 Nb1 Pd2 ke8", "W Nd2", "", "d2", nullptr},
    };
    for (const MoveCase& c : cases)
        expect_move(c);
}

TEST(SanReader, MovesTheManTheTextNames)
{
    // A pawn capture names the pawn's file. A pinned man, and a king step onto an attacked square,
    // are left out as candidates. A diagonal pawn step onto an empty square behind an enemy pawn
    // is read as e.p. without any suffix.
    const MoveCase cases[] = {
        {"pawn capture by the e-file pawn", "Ke1 Pc4 Pe4 nd5 ke8", "W exd5", "e4", "d5", "Ke1 Pc4 Pd5 ke8"},
        {"pawn capture by the c-file pawn", "Ke1 Pc4 Pe4 nd5 ke8", "W cxd5", "c4", "d5", "Ke1 Pd5 Pe4 ke8"},
        {"black pawn capture by its file", "Ke1 ke8 pc5 pe5 Nd4", "B exd4", "e5", "d4", "Ke1 ke8 pc5 pd4"},
        {"whole origin square", "Ke1 Nb1 Nf1 Nb3 Nf3 ke8", "W Nf3d2", "f3", "d2", "Ke1 Nb1 Nf1 Nb3 Nd2 ke8"},
        {"whole origin square with capture", "Ke1 Nb1 Nf1 Nb3 ke8 bd2", "W Nb1xd2", "b1", "d2",
         "Ke1 Nd2 Nf1 Nb3 ke8"},
        {"pinned knight is no candidate", "Ke1 Ng1 Nc3 rh1 ke8", "W Ne2", "c3", "e2", "Ke1 Ng1 Ne2 rh1 ke8"},
        {"pinned black knight is no candidate", "Kh1 Ba1 nd4 nc7 kg7", "B Ne6", "c7", "e6",
         "Kh1 Ba1 nd4 ne6 kg7"},
        {"a king does not step into check", "Ke1 ke8 rd8", "W Kd2", "", "d2", nullptr},
        {"en passant without a suffix", "Ke1 Pe5 pd5 ke8", "W exd6", "e5", "d6", "Ke1 Pd6 ke8"},
        {"black en passant without a suffix", "Ke1 Pf4 pe4 ke8", "B exf3", "e4", "f3", "Ke1 pf3 ke8"},
    };
    for (const MoveCase& c : cases)
        expect_move(c);
}

TEST(SanReader, CarriesOutEnPassantPromotionAndCastling)
{
    // The e.p. suffixes below still need a pawn to take and an empty target, though without a
    // suffix the same capture onto a man is ordinary. For castling the reported target is the
    // rook's corner, and it needs O, not zero, the rook in place, empty squares between and no
    // check. A promotion letter takes the mover's colour, may not be a king, and a pawn reaching
    // the last rank must name one.
    const MoveCase cases[] = {
        {"e.p. suffix", "Ke1 Pe5 pd5 ke8", "W exd6 e.p.", "e5", "d6", "Ke1 Pd6 ke8"},
        {"short ep suffix", "Ke1 Pe5 pd5 ke8", "W exd6ep", "e5", "d6", "Ke1 Pd6 ke8"},
        {"upper-case EP suffix", "Ke1 Pe5 pd5 ke8", "W exd6 EP", "e5", "d6", "Ke1 Pd6 ke8"},
        {"black e.p. with a check sign", "Kf1 Pc4 pb4 ke8", "B bxc3 e.p.+", "b4", "c3", "Kf1 pc3 ke8"},
        {"e.p. with nothing to take leaves the board", "Ke1 Pe5 ke8", "W exd6 e.p.", "", "d6", nullptr},
        {"e.p. onto an occupied square leaves it", "Ke1 Pe5 pd5 nd6 ke8", "W exd6 e.p.", "", "d6", nullptr},
        {"e.p. that uncovers its own king", "Ka5 Pb5 pc5 rh5 ke8", "W bxc6", "", "c6", nullptr},
        {"ordinary capture on the sixth rank is not e.p.", "Ke1 Pe5 pd5 nd6 ke8", "W exd6", "e5", "d6",
         "Ke1 Pd6 pd5 ke8"},
        {"promotion with check", "Ke1 Pe7 kh8", "W e8=Q+", "e7", "e8", "Ke1 Qe8 kh8"},
        {"black promotion", "Ke1 pd2 kh8", "B d1=Q", "d2", "d1", "Ke1 qd1 kh8"},
        {"promotion capture uses its file", "Ke1 Pc7 Pe7 nd8 kh8", "W exd8=Q", "e7", "d8", "Ke1 Pc7 Qd8 kh8"},
        {"promotion capture by the c-file pawn", "Ke1 Pc7 Pe7 nd8 kh8", "W cxd8=Q", "c7", "d8",
         "Ke1 Qd8 Pe7 kh8"},
        {"under-promotion", "Ke1 Pe7 kh8", "W e8=N", "e7", "e8", "Ke1 Ne8 kh8"},
        {"promotion letter takes the mover's colour", "Ke1 Pe7 kh8", "W e8=q", "e7", "e8", "Ke1 Qe8 kh8"},
        {"no promotion to a king", "Ke1 Pe7 kh8", "W e8=K", "", "e8", nullptr},
        {"no promotion short of the last rank", "Ke1 Pe6 kh8", "W e7=Q", "", "e7", nullptr},
        {"white short castling", "Ke1 Rh1 ke8", "W O-O", "e1", "h1", "Rf1 Kg1 ke8"},
        {"white long castling", "Ra1 Ke1 ke8", "W O-O-O+", "e1", "a1", "Kc1 Rd1 ke8"},
        {"black short castling", "Ke1 ke8 rh8", "B O-O", "e8", "h8", "Ke1 rf8 kg8"},
        {"black long castling", "Ke1 ra8 ke8", "B O-O-O", "e8", "a8", "Ke1 kc8 rd8"},
        {"castling with zeros is no castling", "Ke1 ke8 rh8", "B 0-0", "", "-0", nullptr},
        {"castling needs the rook in its corner", "Ke1 Rg1 ke8", "W O-O", "", "h1", nullptr},
        {"castling needs the squares between empty", "Ke1 Ng1 Rh1 ke8", "W O-O", "", "h1", nullptr},
        {"no castling out of check", "Ke1 Rh1 ke8 re7", "W O-O", "", "h1", nullptr},
        {"a pawn reaching the last rank needs its man", "Ke1 Pe7 kh8", "W e8", "", "e8", nullptr},
    };
    for (const MoveCase& c : cases)
        expect_move(c);
}

TEST(SanReader, WithoutABoardFindsNothing)
{
    cpgnmove reader;
    // With no board nothing is resolved, but the text is still kept.
    EXPECT_NO_THROW(reader.PGNMove("W e4"));
    EXPECT_EQ(reader.FromSquare(), "");
    EXPECT_EQ(reader.PGNMove(), "W e4");
}

// One move of a game file: the mover, the squares the reader should report, the text.
struct GameMove {
    // Line number in the data file, for failure messages.
    int line;
    char mover;
    std::string from;
    std::string to;
    std::string text;
};

std::vector<GameMove> read_game(const std::string& file)
{
    const std::string path = std::string(VELMORA_TEST_DATA) + "/notation/" + file;
    std::ifstream in(path);
    // A missing file is reported here and yields no moves, which the size check in the test then
    // also catches.
    EXPECT_TRUE(in.good()) << path;
    std::vector<GameMove> moves;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        // "W e2e4 e4": the text is the rest of the line, blanks included.
        moves.push_back({number, line[0], line.substr(2, 2), line.substr(4, 2), line.substr(7)});
    }
    return moves;
}

// Plays a move from its squares alone, as a person moving the men would: a king that
// lands on its own rook castles, a pawn stepping diagonally onto an empty square takes the
// pawn it passed, and "=X" in the text names the new man.
void play_squares(std::string& image, const GameMove& move)
{
    const auto from = static_cast<std::size_t>(ANSquareIndex(move.from));
    const auto to = static_cast<std::size_t>(ANSquareIndex(move.to));
    const char man = image[from];
    // A man is white when it equals its own upper case.
    const bool white = man == std::toupper(static_cast<unsigned char>(man));
    const char ownRook = white ? 'R' : 'r';
    // A king reported as landing on its own rook is castling, matching the reader's rook-corner
    // target.
    if ((man == 'K' || man == 'k') && image[to] == ownRook) {
        // rank is the index of the rank's a-file square. For e1 (4) to h1 (7) it is 0, so the king
        // goes to 6 (g1) and the rook to 5 (f1).
        const std::size_t rank = from - from % 8;
        const bool kingSide = to % 8 == 7;
        image[from] = image[to] = ' ';
        image[rank + (kingSide ? 6 : 2)] = man;
        image[rank + (kingSide ? 5 : 3)] = ownRook;
        return;
    }
    char placed = man;
    // For e5 (36) taking on d6 (43), the pawn removed is at 36 - 4 + 3 = 35, which is d5: the
    // origin's rank and the target's file.
    if ((man == 'P' || man == 'p') && from % 8 != to % 8 && image[to] == ' ')
        image[from - from % 8 + to % 8] = ' ';
    const auto equals = move.text.find('=');
    if (equals != std::string::npos) {
        // The letter after = is used as written for white and lowered for black.
        const char letter = move.text[equals + 1];
        placed = white ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    image[from] = ' ';
    image[to] = placed;
}

class SanGame : public ::testing::TestWithParam<const char*> {};

TEST_P(SanGame, ReplaysEveryMoveOntoTheRightBoard)
{
    const std::vector<GameMove> moves = read_game(GetParam());
    // Guards against a short or unread file passing with few moves checked.
    ASSERT_GT(moves.size(), 30u);
    cboard board;
    board.SetStartingPosition();
    cpgnmove reader;
    reader.Board(&board);
    std::string expected = kStartingImage;
    for (const GameMove& move : moves) {
        SCOPED_TRACE("line " + std::to_string(move.line) + ": " + move.text);
        // The mover letter goes straight in front of the text, with no blank.
        reader.PGNMove(std::string(1, move.mover) + move.text);
        play_squares(expected, move);
        EXPECT_EQ(reader.FromSquare(), move.from);
        EXPECT_EQ(reader.ToSquare(), move.to);
        // This is ASSERT rather than EXPECT because once the boards differ, every later move would
        // fail too.
        ASSERT_EQ(board.BoardImage(), expected);
    }
}

// Each data file runs as its own instance of the test.
INSTANTIATE_TEST_SUITE_P(Games, SanGame, ::testing::Values("game1.txt", "game2.txt", "game3.txt"));

}  // namespace
}  // namespace velmora
