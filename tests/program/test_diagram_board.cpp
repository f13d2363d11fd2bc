// The command line's board draws each diagram from its own input: nothing a game showed
// (its comment's arrows and marked squares, its last move) stays for the next one.
#include <gtest/gtest.h>

#include <QImage>

#include "program/diagramboard.h"
#include "tests/program/real_control.h"

namespace {

// Picture renders at DiagramSize and reports a null image as a test failure with the board's error
// text, yet still returns the image so the caller's comparison runs.
class DiagramBoardMarks : public RealControl {
protected:
    static QImage Picture(merrowin::DiagramBoard& board)
    {
        std::string error;
        const QImage picture = board.Picture(merrowin::DiagramSize(), error);
        EXPECT_FALSE(picture.isNull()) << error;
        return picture;
    }
};

TEST_F(DiagramBoardMarks, APositionAfterAnAnnotatedGameShowsOnlyItsOwnMarks)
{
    // The game's only comment draws two arrows and marks one square, so the picture taken after it
    // must differ from either plain position.
    const std::string game = "[Event \"A\"]\n\n1. e4 {[%cal Ge2e4,Rd1h5] [%csl Bd4]} *\n";
    const merrowin::DiagramMarks follow{"", "", "auto", false};
    for (const std::string fen : {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}) {
        merrowin::DiagramBoard alone(m_entry, merrowin::DiagramLook{});
        std::string error;
        ASSERT_TRUE(alone.SetFen(fen, error)) << error;
        const QImage expected = Picture(alone);

        merrowin::DiagramBoard board(m_entry, merrowin::DiagramLook{});
        std::vector<std::string> notes;
        ASSERT_EQ(board.SetGameText(game, 1, error, notes), merrowin::GameShown::Shown) << error;
        ASSERT_TRUE(board.Mark(follow, error)) << error;
        const QImage annotated = Picture(board);
        ASSERT_TRUE(board.SetFen(fen, error)) << error;
        ASSERT_TRUE(board.Mark(merrowin::DiagramMarks{}, error)) << error;
        // Without this inequality the equality below could pass even if the game's marks were
        // never drawn; after SetFen and an empty DiagramMarks the board must give the same pixels
        // as one that never saw the game.
        EXPECT_NE(annotated, expected);
        EXPECT_EQ(Picture(board), expected) << fen;
    }
}

}  // namespace
