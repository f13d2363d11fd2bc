// The chess values and their published texts.
#include <gtest/gtest.h>

#include "control/chess/types.h"

using namespace velmora;

TEST(ChessSquare, ReadsAndWritesNames)
{
    // The index fits rank × 8 + file, both counted from zero: e4 is file 4 on rank 3, so 3 × 8 + 4
    // = 28. An upper-case file letter is accepted, and names always come back in lower case.
    EXPECT_EQ(Square::parse("e4").index(), 28);
    EXPECT_EQ(Square::parse("H8").name(), "h8");
    EXPECT_EQ(Square::at(0, 0).name(), "a1");
    // Every text here must be refused: empty, too short, too long, a file past h, rank 0 or 9, and
    // a leading space.
    for (const char* bad : {"", "e", "e44", "i1", "a0", "a9", " e4"})
        EXPECT_FALSE(Square::parse(bad).valid()) << bad;
    EXPECT_FALSE(Square(64).valid());
    EXPECT_FALSE(Square::at(8, 0).valid());
    EXPECT_EQ(Square().name(), "");
    EXPECT_EQ(ep_text(Square()), "-");
    EXPECT_EQ(ep_text(Square::parse("d6")), "d6");
}

TEST(ChessColor, PublishedLettersAndCodes)
{
    EXPECT_EQ(color_letter(Color::White), "W");
    EXPECT_EQ(color_letter(Color::Black), "B");
    EXPECT_EQ(color_of_letter("b"), Color::Black);
    EXPECT_EQ(color_of_letter("x"), Color::None);
    EXPECT_EQ(color_code(Color::Black), 2);
    // An unknown code gives None instead of failing.
    EXPECT_EQ(color_of_code(7), Color::None);
    EXPECT_EQ(opposite(Color::White), Color::Black);
    EXPECT_EQ(opposite(Color::None), Color::None);
    EXPECT_EQ(man_color('q'), Color::Black);
    EXPECT_EQ(man_color('x'), Color::None);
    EXPECT_EQ(colored('N', Color::Black), 'n');
}

TEST(ChessCastlingRights, TextAndTheRightsAMoveLeaves)
{
    EXPECT_EQ(CastlingRights::all().text(), "KQkq");
    EXPECT_EQ(CastlingRights().text(), "-");
    // Parsed rights are written back in the fixed order K, Q, k, q, whatever order they were given
    // in.
    EXPECT_EQ(CastlingRights::parse("qK").text(), "Kq");
    EXPECT_EQ(CastlingRights::parse("-").text(), "-");
    const struct {
        const char* from;
        const char* to;
        const char* left;
    } cases[] = {
        {"e1", "e2", "kq"},     // the king leaves: both white rights go
        {"h1", "h5", "Qkq"},    // a rook leaves its corner
        {"b7", "a8", "KQk"},    // a rook is taken in its corner
        {"e8", "c8", "KQ"},
        {"d2", "d4", "KQkq"},
    };
    // Each case starts from all four rights. A move whose source or destination is a king's or
    // rook's home square drops the rights tied to that square, so d2 to d4 keeps all four.
    for (const auto& c : cases)
        EXPECT_EQ(CastlingRights::all().after_move(Square::parse(c.from), Square::parse(c.to)).text(), c.left)
            << c.from << c.to;
}

TEST(ChessPosition, BoardImageRoundTrip)
{
    const Position start = Position::starting();
    EXPECT_EQ(start.image(), kStartingImage);
    EXPECT_EQ(start.side, Color::White);
    EXPECT_EQ(start.castling.text(), "KQkq");
    EXPECT_EQ(start.king(Color::Black).name(), "e8");
    EXPECT_EQ(start.man(Square::parse("d1")), 'Q');
    // Anything but a man letter, and the squares a short image lacks, are empty.
    const Position odd = Position::from_image("Kx");
    // The white king takes the first square and the x becomes a blank. The 62 squares the image
    // lacks are blank too, giving 63 blanks after the K.
    EXPECT_EQ(odd.image(), "K" + std::string(63, ' '));
    EXPECT_FALSE(odd.king(Color::Black).valid());
    // A promotion's text adds the promoted man's letter in lower case after the two squares.
    EXPECT_EQ((Move{Square::parse("e7"), Square::parse("e8"), MoveKind::Promotion, 'Q'}.text()), "e7e8q");
}
