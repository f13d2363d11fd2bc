// The board display: square and label sizes, where the squares and labels go for each
// orientation, the board panel's size and its colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/core/bstatic.h"
#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/display/cchessfont.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

class BoardDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.control->Move(0, 0, 12000, 9000);
        host.initial_properties();
    }

    ctblboard& display() { return host.tbl.TblBoard(); }
    ILabel& square(const std::string& name) { return *display().TblSquare(ANSquareIndex(name)).kBoardSquare(); }
    int side() { return square("a1").Height(); }
    int margin() { return display().kRankLabel(0)->Height(); }

    // The captions of the rank labels from the top, and of the file labels from the left.
    std::string ranks_from_top()
    {
        return captions_in_order([&](int k) { return display().kRankLabel(k); },
                                 [](const ILabel* l) { return l->Top(); });
    }
    std::string files_from_left()
    {
        return captions_in_order([&](int k) { return display().kFileLabel(k); },
                                 [](const ILabel* l) { return l->Left(); });
    }

    template <typename Label, typename Key>
    std::string captions_in_order(Label label, Key key)
    {
        std::vector<ILabel*> labels;
        for (int k = 0; k < 8; ++k)
            labels.push_back(label(k));
        std::sort(labels.begin(), labels.end(), [&](ILabel* a, ILabel* b) { return key(a) < key(b); });
        std::string text;
        for (ILabel* l : labels)
            text += l->Caption();
        return text;
    }

    test::DisplayHost host;
};

// A square is as wide and high as the larger side of a "K" in the men's font at the men's
// size, measured as a label fits itself to it.
TEST_F(BoardDisplay, SquaresAreSquaresSizedToTheKingInTheMensFont)
{
    ILabel& probe = host.squares->Load(99);
    probe.FontName("Courier New");
    probe.FontSize(18);
    probe.AutoSize(true);
    probe.Caption("K");
    const int expected = std::max(probe.Width(), probe.Height());
    for (int i : {0, 27, 63}) {
        ILabel& label = *display().TblSquare(i).kBoardSquare();
        EXPECT_EQ(label.Width(), expected);
        EXPECT_EQ(label.Height(), expected);
        EXPECT_EQ(label.FontSize(), 18);
        EXPECT_FALSE(label.AutoSize());
    }
    display().ManSize(30);
    EXPECT_GT(side(), expected);
    EXPECT_EQ(square("h8").Width(), side());
}

// The rank labels are as wide as high, the file labels as wide as a square once placed;
// both in Courier New at their own size, in the label colour.
TEST_F(BoardDisplay, LabelsAreSizedToTheDigitOneAndColouredByLabelColor)
{
    ILabel& probe = host.ranks->Load(99);
    probe.FontName("Courier New");
    probe.FontSize(9.75);
    probe.AutoSize(true);
    probe.Caption("1");
    const int b = probe.Height();
    display().LabelColor(0x00FFFF);
    for (int k = 0; k < 8; ++k) {
        ILabel& rank = *display().kRankLabel(k);
        ILabel& file = *display().kFileLabel(k);
        EXPECT_EQ(rank.Caption(), std::to_string(8 - k));
        EXPECT_EQ(file.Caption(), std::string(1, static_cast<char>('a' + k)));
        EXPECT_EQ(rank.Width(), b);
        EXPECT_EQ(rank.Height(), b);
        EXPECT_EQ(file.Height(), b);
        EXPECT_EQ(rank.FontName(), "Courier New");
        EXPECT_EQ(rank.FontSize(), 9.75);
        EXPECT_EQ(rank.ForeColor(), 0x00FFFF);
        EXPECT_EQ(file.ForeColor(), 0x00FFFF);
    }
    EXPECT_EQ(display().LabelColor(), 0x00FFFF);
    host.tbl.DrawControl();
    EXPECT_EQ(display().kFileLabel(0)->Width(), side());
}

struct OrientationCase {
    const char* name;
    int orientation;
    const char* topLeft;
    const char* bottomRight;
    const char* ranks;  // from the top
    const char* files;  // from the left
};

// White at the bottom puts a8 at the top left; flipped, h1 is there, the ranks read 1 to
// 8 from the top and the files h to a from the left. The labels sit in the margin, the
// rank labels centred on their rows.
TEST_F(BoardDisplay, OrientationPlacesSquaresAndLabels)
{
    const OrientationCase cases[] = {
        {"white at the bottom", 1, "a8", "h1", "87654321", "abcdefgh"},
        {"black at the bottom", 2, "h1", "a8", "12345678", "hgfedcba"},
    };
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.game.Orientation(c.orientation);
        const int m = margin();
        const int s = side();
        EXPECT_EQ(square(c.topLeft).Left(), m);
        EXPECT_EQ(square(c.topLeft).Top(), m);
        EXPECT_EQ(square(c.bottomRight).Left(), m + 7 * s);
        EXPECT_EQ(square(c.bottomRight).Top(), m + 7 * s);
        EXPECT_EQ(ranks_from_top(), c.ranks);
        EXPECT_EQ(files_from_left(), c.files);
        const ILabel& topRank = *display().kRankLabel(c.orientation == 1 ? 0 : 7);
        EXPECT_EQ(topRank.Left(), 0);
        EXPECT_NEAR(topRank.Top(), m + (s - m) / 2, host.px());  // to the nearest pixel
        const ILabel& leftFile = *display().kFileLabel(c.orientation == 1 ? 0 : 7);
        EXPECT_EQ(leftFile.Left(), m);
        EXPECT_EQ(leftFile.Top(), m + 8 * s);
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE(display().TblSquare(i).kBoardSquare()->Visible()) << SquareAN(i);
    }
}

// The panel holds the squares with a margin of one label height on every side (the rank
// labels left, the file labels below) and four pixels more each way.
TEST_F(BoardDisplay, PanelIsTheSquaresWithTheirMarginsAndFourPixels)
{
    const int m = margin();
    const int s = side();
    const int p = host.px();
    EXPECT_EQ(host.board->Width(), 8 * s + 2 * m + 4 * p);
    EXPECT_EQ(host.board->Height(), 2 * m + 8 * s + 4 * p);
}

// Hiding the labels keeps the margins: the squares stay where they were.
TEST_F(BoardDisplay, HiddenLabelsKeepTheMargins)
{
    const int width = host.board->Width();
    host.tbl.ShowBoardLabels(false);
    EXPECT_EQ(square("a8").Left(), margin());
    EXPECT_EQ(square("a8").Top(), margin());
    EXPECT_EQ(host.board->Width(), width);
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(display().kRankLabel(k)->Visible());
        EXPECT_FALSE(display().kFileLabel(k)->Visible());
    }
    // Recolouring re-sizes the labels and shows them until the next layout.
    display().LabelColor(0xFFFFFF);
    EXPECT_TRUE(display().kRankLabel(3)->Visible());
    host.tbl.DrawControl();
    EXPECT_FALSE(display().kRankLabel(3)->Visible());
}

// Any orientation but 1 and 2 shows no square and no label, but the panel keeps its size.
TEST_F(BoardDisplay, AnotherOrientationHidesSquaresAndLabels)
{
    const int width = host.board->Width();
    host.game.Orientation(3);
    for (int i = 0; i < 64; ++i)
        ASSERT_FALSE(display().TblSquare(i).kBoardSquare()->Visible()) << SquareAN(i);
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(display().kRankLabel(k)->Visible());
        EXPECT_FALSE(display().kFileLabel(k)->Visible());
    }
    EXPECT_EQ(host.board->Width(), width);
}

// Writing the stored colour does nothing; so a first write of white, the starting value,
// leaves the panel in the colour it had.
TEST_F(BoardDisplay, BoardColorWritesOnlyAChangedColour)
{
    test::DisplayHost fresh;
    fresh.tbl.TblBoard().BoardColor(0xFFFFFF);
    EXPECT_EQ(fresh.board->BackColor(), test::kWindowColor);
    fresh.tbl.TblBoard().BoardColor(0x008000);
    EXPECT_EQ(fresh.board->BackColor(), 0x008000);
    EXPECT_EQ(fresh.tbl.TblBoard().BoardColor(), 0x008000);
    fresh.board->BackColor(0x123456);
    fresh.tbl.TblBoard().BoardColor(0x008000);
    EXPECT_EQ(fresh.board->BackColor(), 0x123456);
}

// Sizing the squares measures with square 0 but gives it back its man.
TEST_F(BoardDisplay, SizingKeepsTheMenOnTheSquares)
{
    square("a1").Caption("R");
    display().ManSize(24);
    EXPECT_EQ(square("a1").Caption(), "R");
    EXPECT_FALSE(square("a1").AutoSize());
}

}  // namespace
}  // namespace velmora
