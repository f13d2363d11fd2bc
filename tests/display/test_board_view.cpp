// The board drawn on the square labels: captions in the chess font's characters, square
// colours and highlights, the board panel's input following the lock; only the board of
// the line on show is drawn.
#include <gtest/gtest.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/display/cchessfont.h"
#include "control/game/cgameline.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

constexpr std::int32_t kDarkRed = 0x000080;  // RGB(128, 0, 0)

class BoardView : public ::testing::Test {
protected:
    BoardView()
    {
        host.tbl.ChessFont().FontName("Chess Cases");
        host.tbl.ChessFont().FontString("kqrbnplwtvmo");
        host.game.ClearGame();  // its empty main line is on show
        board().HighlightColor(kDarkRed);
    }

    cboard& board() { return host.game.GameLine(1)->Board(); }
    ILabel& label(const char* square) { return *host.squares->Element(ANSquareIndex(square)); }

    test::DisplayHost host;
};

TEST_F(BoardView, CaptionsAreTheChessFontCharactersOfTheMen)
{
    board().BoardImage(kStartingImage);
    EXPECT_EQ(label("e1").Caption(), "k");
    EXPECT_EQ(label("d8").Caption(), "w");
    EXPECT_EQ(label("a7").Caption(), "o");
    EXPECT_EQ(label("e4").Caption(), "");

    board().Man("e4", "N");
    board().Man("e2", "");
    EXPECT_EQ(label("e4").Caption(), "n");
    EXPECT_EQ(label("e2").Caption(), "");
    board().MenArray(Position::from_image("K").men);
    EXPECT_EQ(label("a1").Caption(), "k");
    EXPECT_EQ(label("e4").Caption(), "");
    board().BoardImage(std::string(64, ' '));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(host.squares->Element(i)->Caption(), "") << i;
}

TEST_F(BoardView, AFontChangeRedrawsEveryLabelInTheNewFont)
{
    board().BoardImage(kStartingImage);
    host.tbl.ChessFont().FontName("Courier New");
    host.tbl.ChessFont().FontString("((128))QRBNPkqrbnp");
    EXPECT_EQ(label("e1").Caption(), "k");  // nothing redraws until told
    host.view->ChessFontChanged();
    EXPECT_EQ(label("e1").Caption(), "\u20AC");  // a Windows-1252 code shown as UTF-8
    EXPECT_EQ(label("e8").Caption(), "k");
    EXPECT_EQ(label("e4").Caption(), "");
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(host.squares->Element(i)->FontName(), "Courier New") << i;
}

TEST_F(BoardView, SquaresShowTheirOwnColourOrTheHighlight)
{
    EXPECT_EQ(label("a1").BackColor(), kDarkSquareColor);
    EXPECT_EQ(label("b1").BackColor(), kLightSquareColor);
    EXPECT_EQ(label("a2").BackColor(), kLightSquareColor);
    EXPECT_EQ(label("h8").BackColor(), kDarkSquareColor);

    board().HighlightSquare("a1", true);
    EXPECT_EQ(label("a1").BackColor(), kDarkRed);
    // A second highlight of the same square draws nothing: a colour put on the label in
    // between stays.
    label("a1").BackColor(0x00FF00);
    board().HighlightSquare("a1", true);
    EXPECT_EQ(label("a1").BackColor(), 0x00FF00);

    board().HighlightSquare("a1", false);
    EXPECT_EQ(label("a1").BackColor(), kDarkSquareColor);
    board().HighlightSquare("b1", true);
    board().HighlightSquare("a2", true);
    board().ResetHighlight();
    EXPECT_EQ(label("b1").BackColor(), kLightSquareColor);
    EXPECT_EQ(label("a2").BackColor(), kLightSquareColor);
}

TEST_F(BoardView, LockedTakesTheBoardPanelsInputAway)
{
    board().Locked(true);
    EXPECT_FALSE(host.board->Enabled());
    board().Locked(false);
    EXPECT_TRUE(host.board->Enabled());
}

// Drawing a board whole, as showing its line does, draws what it held before: its men,
// its highlights and its lock; a square whose label is not wired is skipped.
TEST_F(BoardView, DrawingABoardWholeShowsItsMenHighlightsAndLock)
{
    cboard other;
    other.HighlightColor(kDarkRed);
    other.BoardImage(kStartingImage);
    other.Man("e4", "q");
    other.HighlightSquare("e4", true);
    other.Locked(true);
    host.tbl.TblBoard().TblSquare(4).kBoardSquare(nullptr);
    host.tbl.TblBoard().DrawBoard(other);
    EXPECT_EQ(label("e4").BackColor(), kDarkRed);
    EXPECT_EQ(label("e4").Caption(), "w");
    EXPECT_EQ(label("d1").Caption(), "q");
    EXPECT_EQ(label("e1").Caption(), "");  // cleared when it was unwired
    EXPECT_FALSE(host.board->Enabled());
}

// A line that is not on show changes its board without drawing; showing it draws it.
TEST_F(BoardView, OnlyTheBoardOnShowIsDrawn)
{
    board().Man("e4", "K");
    cgameline& second = *host.game.CreateGameLine("0002");
    second.Board().Man("e4", "p");
    second.Board().Locked(true);
    EXPECT_EQ(label("e4").Caption(), "k");
    EXPECT_TRUE(host.board->Enabled());
    host.game.SelectGameLine(2);
    EXPECT_EQ(label("e4").Caption(), "o");
    EXPECT_EQ(board().Man("e4"), "K");
}

}  // namespace
}  // namespace velmora
