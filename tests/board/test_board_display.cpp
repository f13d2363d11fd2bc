// A board attached to real square labels: captions drawn from the chess font, square
// backgrounds and highlights, and the board panel's input following Locked.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/itoolkit.h"
#include "control/display/cchessfont.h"

using namespace velmora;

namespace {

constexpr std::int32_t kDarkRed = 0x000080;  // RGB(128, 0, 0)

// The board panel with its 64 square labels, label i for square i.
class AttachedBoard : public ::testing::Test {
protected:
    // labels[i] is the label loaded at index i, so it belongs to square i; the highlight colour is
    // set before any test attaches.
    AttachedBoard()
        : panel(Toolkit().CreatePanel(nullptr)), squares(Toolkit().CreateLabelArray(*panel, "kBoardSquare"))
    {
        for (int i = 0; i < 64; ++i)
            labels[i] = &squares->Load(i);
        font.FontName("Chess Cases");
        // The tests below expect the men drawn as characters from this font string: for example,
        // "k" for the white king, "w" for the black queen and "o" for a black pawn.
        font.FontString("kqrbnplwtvmo");
        board.HighlightColor(kDarkRed);
    }

    // Each test calls attach where it chooses, so men can be written before or after the labels
    // are attached.
    void attach() { board.InitControls(labels, panel.get(), &font); }
    ILabel& label(const char* square) { return *labels[static_cast<size_t>(ANSquareIndex(square))]; }

    std::unique_ptr<IPanel> panel;
    std::unique_ptr<ILabelArray> squares;
    std::array<ILabel*, 64> labels{};
    cchessfont font;
    cboard board;
};

}  // namespace

TEST_F(AttachedBoard, CaptionsAreTheChessFontCharactersOfTheMen)
{
    // Men written before attaching are drawn when attach runs.
    board.BoardImage(kStartingImage);
    attach();
    EXPECT_TRUE(board.ControlsAttached());
    EXPECT_EQ(label("e1").Caption(), "k");
    EXPECT_EQ(label("d8").Caption(), "w");
    EXPECT_EQ(label("a7").Caption(), "o");
    EXPECT_EQ(label("e4").Caption(), "");

    board.Man("e4", "N");
    board.Man("e2", "");
    EXPECT_EQ(label("e4").Caption(), "n");
    EXPECT_EQ(label("e2").Caption(), "");
    // Writing an all-blank image clears every caption.
    board.BoardImage(std::string(64, ' '));
    for (ILabel* each : labels)
        EXPECT_EQ(each->Caption(), "");
}

TEST_F(AttachedBoard, ChessFontChangedRedrawsEveryLabelInTheNewFont)
{
    board.BoardImage(kStartingImage);
    attach();
    font.FontName("Courier New");
    font.FontString("((128))QRBNPkqrbnp");
    EXPECT_EQ(label("e1").Caption(), "k");  // nothing redraws until told
    // ChessFontChanged redraws every label with the new font's name and characters.
    board.ChessFontChanged();
    EXPECT_EQ(label("e1").Caption(), "\u20AC");  // a Windows-1252 code shown as UTF-8
    EXPECT_EQ(label("e8").Caption(), "k");
    EXPECT_EQ(label("e4").Caption(), "");
    for (ILabel* each : labels)
        EXPECT_EQ(each->FontName(), "Courier New");
}

TEST_F(AttachedBoard, SquaresShowTheirOwnColourOrTheHighlight)
{
    attach();
    // Before any highlight, each label shows its square's normal colour.
    EXPECT_EQ(label("a1").BackColor(), kDarkSquareColor);
    EXPECT_EQ(label("b1").BackColor(), kLightSquareColor);
    EXPECT_EQ(label("a2").BackColor(), kLightSquareColor);
    EXPECT_EQ(label("h8").BackColor(), kDarkSquareColor);

    board.HighlightSquare("a1", true);
    EXPECT_EQ(label("a1").BackColor(), kDarkRed);
    // A second highlight of the same square writes no background: a colour put on the
    // label in between stays.
    label("a1").BackColor(0x00FF00);
    board.HighlightSquare("a1", true);
    EXPECT_EQ(label("a1").BackColor(), 0x00FF00);

    // Removing the highlight restores the square's own colour, dark for a1.
    board.HighlightSquare("a1", false);
    EXPECT_EQ(label("a1").BackColor(), kDarkSquareColor);
    board.HighlightSquare("b1", true);
    board.HighlightSquare("a2", true);
    // ResetHighlight clears every highlighted square and puts back its normal colour.
    board.ResetHighlight();
    EXPECT_EQ(label("b1").BackColor(), kLightSquareColor);
    EXPECT_EQ(label("a2").BackColor(), kLightSquareColor);
    EXPECT_FALSE(board.HighlightSquare("b1"));
}

TEST_F(AttachedBoard, ASquareHighlightedBeforeAttachingShowsItOnItsLabel)
{
    // A highlight and a man set before attaching both show once attach runs.
    board.HighlightSquare("e4", true);
    board.Man("e4", "q");
    attach();
    EXPECT_EQ(label("e4").BackColor(), kDarkRed);
    EXPECT_EQ(label("e4").Caption(), "w");
}

TEST_F(AttachedBoard, LockedTakesTheBoardPanelsInputAway)
{
    attach();
    // Locking disables the board panel, and unlocking enables it again.
    board.Locked(true);
    EXPECT_TRUE(board.Locked());
    EXPECT_FALSE(panel->Enabled());
    board.Locked(false);
    EXPECT_TRUE(panel->Enabled());
}

TEST_F(AttachedBoard, AMissingLabelIsSkippedAndTheOthersAttach)
{
    board.BoardImage(kStartingImage);
    // The null label for e1 (index 4) is skipped, and the other 63 squares attach.
    labels[4] = nullptr;
    attach();
    EXPECT_EQ(board.Square("e1")->SquareControl(), nullptr);
    EXPECT_EQ(board.Square("d1")->SquareControl(), labels[3]);
    EXPECT_EQ(label("d1").Caption(), "q");
    board.Man("e1", "");  // a square without a label changes only itself
    EXPECT_EQ(board.Man("e1"), "");
}

TEST_F(AttachedBoard, BoardsSharingTheLabelsShowTheLastWrite)
{
    attach();
    cboard other;
    // Both boards write to the same labels, so a caption shows whichever board wrote last, while
    // each board keeps its own men.
    other.InitControls(labels, panel.get(), &font);
    board.Man("e4", "K");
    EXPECT_EQ(label("e4").Caption(), "k");
    other.Man("e4", "p");
    EXPECT_EQ(label("e4").Caption(), "o");
    EXPECT_EQ(board.Man("e4"), "K");
}
