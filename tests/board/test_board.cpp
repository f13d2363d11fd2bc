// The board and its squares: positions in and out, square names and colours, the image
// stack, captured men and the qualifier rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "tests/board/board_images.h"

using namespace velmora;
using board_test::image_of;

TEST(Board, NewBoardIsEmptyWithEveryManMissing)
{
    // A fresh board holds no men, so every man counts as captured: colour 1 in upper case, colour
    // 2 in lower case.
    cboard board;
    EXPECT_EQ(board.BoardImage(), std::string(64, ' '));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(board.ManColor(i), 0) << i;
    EXPECT_EQ(board.CapturedManString(1), "KQRRBBNNPPPPPPPP");
    EXPECT_EQ(board.CapturedManString(2), "kqrrbbnnpppppppp");
    EXPECT_EQ(board.Module(), "cboard");
    EXPECT_FALSE(board.Locked());
    EXPECT_EQ(board.HighlightColor(), 0);
    EXPECT_EQ(board.AbstractionType(), 0);
}

TEST(Board, StartingImageReadsBackAndAnswersBySquareNameOrIndex)
{
    cboard board;
    board.BoardImage(kStartingImage);
    EXPECT_EQ(board.BoardImage(), kStartingImage);
    // Square names are read in either case, and index 4 is e1, counting from a1 as 0 along each
    // rank.
    EXPECT_EQ(board.Man("e1"), "K");
    EXPECT_EQ(board.Man("E1"), "K");
    EXPECT_EQ(board.Man(4), "K");
    EXPECT_EQ(board.ManColor("e8"), 2);
    // Piece gives the upper-case letter for either colour, while Man keeps the colour's case.
    EXPECT_EQ(board.Piece("e8"), "K");
    EXPECT_EQ(board.Man("e8"), "k");
    EXPECT_EQ(board.Man("e4"), "");
    EXPECT_EQ(board.Piece("e4"), "");
}

TEST(Board, ImageWriteTakesOnlyManLettersAndFillsTheRestEmpty)
{
    struct Case {
        const char* what;
        std::string written;
        std::string read;
    };
    // Ten letters fill indexes 0 to 9: a1 to h1, then a2 and b2.
    const std::string ten = "RNBQKBNRPP";
    const Case cases[] = {
        {"short text fills a1 to b2", ten, ten + std::string(54, ' ')},
        {"unknown letter leaves its square empty", "x" + std::string(kStartingImage).substr(1),
         " " + std::string(kStartingImage).substr(1)},
        {"characters past the 64th are ignored", std::string(kStartingImage) + "QQQ", kStartingImage},
        {"empty text clears the board", "", std::string(64, ' ')},
    };
    for (const Case& c : cases) {
        cboard board;
        // Each case first fills every square with a black pawn, so a blank read back shows that
        // the write emptied that square.
        board.BoardImage(std::string(64, 'p'));
        board.BoardImage(c.written);
        EXPECT_EQ(board.BoardImage(), c.read) << c.what;
    }
}

TEST(Board, ArgumentsThatNameNoSquareReadEmptyAndWriteNothing)
{
    cboard board;
    board.SetStartingPosition();
    // Padding, a third character or a file or rank off the board names no square, and the empty
    // name names none either.
    for (const std::string name : {"i9", "e9", "", "e4 ", " e4", "e44"}) {
        EXPECT_EQ(board.Man(name), "") << name;
        EXPECT_EQ(board.Piece(name), "") << name;
        EXPECT_EQ(board.ManColor(name), 0) << name;
        EXPECT_EQ(board.Square(name), nullptr) << name;
        board.Man(name, "Q");
    }
    for (const int index : {-1, 64, 1000}) {
        EXPECT_EQ(board.Man(index), "") << index;
        EXPECT_EQ(board.Square(index), nullptr) << index;
        board.Man(index, "Q");
    }
    // None of the writes through bad names or indexes changed the starting position.
    EXPECT_EQ(board.BoardImage(), kStartingImage);
}

TEST(Board, SquareManWriteTrimsBlanksAndEmptiesOnAnythingElse)
{
    cboard board;
    csquare& e4 = *board.Square("e4");
    // Blanks around the letter are trimmed; a lower-case n is a black knight, colour 2.
    e4.Man(" n ");
    EXPECT_EQ(e4.Man(), "n");
    EXPECT_EQ(e4.Piece(), "N");
    EXPECT_EQ(e4.ManColor(), 2);
    ASSERT_NE(e4.ManObject(), nullptr);
    EXPECT_EQ(e4.ManObject()->Module(), "cknight");
    // Anything but one man letter after trimming, including two letters or only blanks, empties
    // the square; a queen is put there first so that the emptying shows.
    for (const std::string odd : {"x", "Kq", "", "  "}) {
        e4.Man("Q");
        e4.Man(odd);
        EXPECT_EQ(e4.Man(), "") << odd;
        EXPECT_EQ(e4.ManColor(), 0) << odd;
        EXPECT_EQ(e4.ManObject(), nullptr) << odd;
    }
}

TEST(Board, EveryLetterMakesTheManObjectOfItsKind)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"K", "cking"}, {"q", "cqueen"}, {"R", "crook"}, {"b", "cbishop"}, {"N", "cknight"}, {"p", "cpawn"}};
    cboard board;
    for (const auto& [letter, module] : kinds) {
        board.Man("d4", letter);
        ASSERT_NE(board.Square("d4")->ManObject(), nullptr) << letter;
        EXPECT_EQ(board.Square("d4")->ManObject()->Module(), module);
    }
}

TEST(Board, SquaresKnowTheirNamesAndColours)
{
    struct Case {
        int index;
        const char* name;
        int file, rank;
        std::int32_t color;
        const char* module;
    };
    // a1 is dark, and colours alternate along files and ranks, so b1, a2 and e4 are light while h8
    // is dark again.
    const Case cases[] = {
        {0, "a1", 1, 1, kDarkSquareColor, "csquare(0)"},
        {1, "b1", 2, 1, kLightSquareColor, "csquare(1)"},
        {8, "a2", 1, 2, kLightSquareColor, "csquare(8)"},
        {28, "e4", 5, 4, kLightSquareColor, "csquare(28)"},
        {63, "h8", 8, 8, kDarkSquareColor, "csquare(63)"},
    };
    cboard board;
    for (const Case& c : cases) {
        const csquare& square = *board.Square(c.index);
        EXPECT_EQ(square.ANSquare(), c.name);
        EXPECT_EQ(square.ANFile(), std::string(1, c.name[0]));
        EXPECT_EQ(square.ANRank(), std::string(1, c.name[1]));
        EXPECT_EQ(square.File(), c.file) << c.name;
        EXPECT_EQ(square.Rank(), c.rank) << c.name;
        EXPECT_EQ(square.NormalColor(), c.color) << c.name;
        EXPECT_EQ(square.Module(), c.module);
        // Looking the square up by name gives back the same object as by index.
        EXPECT_EQ(board.Square(c.name), &square);
        EXPECT_EQ(square.Board(), &board);
    }
}

TEST(Board, StartingPositionLeavesTheOtherSquaresAlone)
{
    cboard board;
    board.Man("e4", "q");
    board.Man("e2", "n");
    // Only the 32 starting squares are written: e2's knight gives way to the pawn, while the queen
    // on e4 (index 28) stays.
    board.SetStartingPosition();
    std::string expected = kStartingImage;
    expected[28] = 'q';
    EXPECT_EQ(board.BoardImage(), expected);
}

TEST(Board, ClearBoardEmptiesEverySquare)
{
    cboard board;
    board.SetStartingPosition();
    board.ClearBoard();
    EXPECT_EQ(board.BoardImage(), std::string(64, ' '));
}

TEST(Board, PopBoardRestoresPushedPositionsLastFirstAndIgnoresAnEmptyStack)
{
    // Pushes the start, then the position after e2-e4; pops restore them last first.
    cboard board;
    board.BoardImage(kStartingImage);
    board.PushBoard();
    board.Man("e2", "");
    board.Man("e4", "P");
    const std::string afterE4 = board.BoardImage();
    board.PushBoard();
    board.ClearBoard();

    board.PopBoard();
    EXPECT_EQ(board.BoardImage(), afterE4);
    board.PopBoard();
    EXPECT_EQ(board.BoardImage(), kStartingImage);
    board.Man("a1", "");
    const std::string changed = board.BoardImage();
    // The stack is empty by now, so this pop leaves the changed board as it is.
    board.PopBoard();
    EXPECT_EQ(board.BoardImage(), changed);
}

TEST(Board, CapturedMenAreTheMenOfAColourMissingFromTheBoard)
{
    struct Case {
        const char* what;
        std::string image;
        std::int32_t color;
        const char* captured;
    };
    std::string twoPawnsAndQueen = kStartingImage;
    twoPawnsAndQueen[9] = ' ';   // b2
    twoPawnsAndQueen[14] = ' ';  // g2
    twoPawnsAndQueen[59] = ' ';  // d8
    std::string promoted = kStartingImage;
    promoted[12] = ' ';  // e2
    // White has one pawn fewer and two queens, so white's missing men are that pawn and no queen.
    promoted[59] = 'Q';  // a second white queen on d8 in place of black's
    // Colour 0 names no side and gives an empty string; with bare kings, black misses everything
    // but its king.
    const Case cases[] = {
        {"start", kStartingImage, 1, ""},
        {"two white pawns gone", twoPawnsAndQueen, 1, "PP"},
        {"black queen gone", twoPawnsAndQueen, 2, "q"},
        {"a promoted queen counts its pawn as missing", promoted, 1, "P"},
        {"no colour", kStartingImage, 0, ""},
        {"bare kings", image_of("Ke1 ke8"), 2, "qrrbbnnpppppppp"},
    };
    for (const Case& c : cases) {
        cboard board;
        board.BoardImage(c.image);
        EXPECT_EQ(board.CapturedManString(c.color), c.captured) << c.what;
    }
}

TEST(Board, MoveQualifierNamesFileThenRankThenSquare)
{
    struct Case {
        const char* origin;
        const char* others;
        const char* qualifier;
    };
    // The others are square names written two characters each. The qualifier is the origin's file
    // when no other origin shares it, else its rank when none shares that, else the whole square.
    // Against f3, b1 gives its file b; b3 shares the file, so the rank 1 is used; f1 and b3
    // together rule out both, giving b1. Upper-case names give the same answers.
    const Case cases[] = {
        {"b1", "f3", "b"},   {"b1", "b3", "1"},     {"b1", "f1b3", "b1"},
        {"B1", "F3", "b"},   {"a1", "h1", "a"},     {"d4", "d2f4", "d4"},
    };
    cboard board;
    for (const Case& c : cases)
        EXPECT_EQ(board.MoveQualifier(c.origin, "d2", c.others), c.qualifier) << c.origin << " " << c.others;
}

namespace {

// What a board told its listener, one text per call.
struct RecordingListener : IBoardListener {
    // One entry for each call, in the order the calls came.
    std::vector<std::string> told;
    void MenChanged(const cboard&, std::uint64_t squares) override
    {
        std::string names;
        // Bit i of the mask stands for square i, with a1 as bit 0, so the names run from a1
        // upward.
        for (int i = 0; i < 64; ++i)
            if (squares >> i & 1)
                names += SquareAN(i);
        told.push_back("men " + names);
    }
    void HighlightChanged(const cboard&, int square) override { told.push_back("highlight " + SquareAN(square)); }
    void LockedChanged(const cboard& board) override { told.push_back(board.Locked() ? "locked" : "unlocked"); }
};

}  // namespace

// Every write tells the listener once which men changed, and nothing when none did; a
// highlight or a lock is told only when it changes, so a listener drawing the board draws
// no more than changed.
TEST(Board, TellsItsListenerWhatChangedOncePerWrite)
{
    // The men after e2-e4: index 12 (e2) emptied, and index 28 (e4) a white pawn.
    const auto after_e4 = [] {
        men_array men = Position::starting().men;
        men[12] = kNoMan;
        men[28] = 'P';
        return men;
    }();
    // Writing the man a square already holds, or the same image, tells nothing. A move's men array
    // is told in one call that names both changed squares. Push, clear and pop tell twice, each
    // call naming all 32 starting squares.
    const struct {
        const char* what;
        std::function<void(cboard&)> write;
        std::vector<std::string> told;
    } cases[] = {
        {"a man", [](cboard& b) { b.Man("e4", "N"); }, {"men e4"}},
        {"the man it holds", [](cboard& b) { b.Man("e1", "K"); }, {}},
        {"a square through itself", [](cboard& b) { b.Square("a3")->Man("p"); }, {"men a3"}},
        {"a move's men", [&](cboard& b) { b.MenArray(after_e4); }, {"men e2e4"}},
        {"the same image", [](cboard& b) { b.BoardImage(kStartingImage); }, {}},
        {"a cleared board", [](cboard& b) { b.PushBoard(); b.ClearBoard(); b.PopBoard(); },
         {"men a1b1c1d1e1f1g1h1a2b2c2d2e2f2g2h2a7b7c7d7e7f7g7h7a8b8c8d8e8f8g8h8",
          "men a1b1c1d1e1f1g1h1a2b2c2d2e2f2g2h2a7b7c7d7e7f7g7h7a8b8c8d8e8f8g8h8"}},
        {"highlights", [](cboard& b) { b.HighlightSquare("e4", true); b.HighlightSquare("e4", true);
                                       // The second highlight of e4 changes nothing and tells
                                       // nothing; ResetHighlight tells e4 again as it clears it.
                                       b.ResetHighlight(); }, {"highlight e4", "highlight e4"}},
        {"the lock", [](cboard& b) { b.Locked(true); b.Locked(true); b.Locked(false); b.Locked(false); },
         {"locked", "unlocked"}},
    };
    for (const auto& c : cases) {
        cboard board;
        // The image is written before the listener is set, so that write is not recorded.
        board.BoardImage(kStartingImage);
        RecordingListener listener;
        board.Listener(&listener);
        c.write(board);
        EXPECT_EQ(listener.told, c.told) << c.what;
    }
}
