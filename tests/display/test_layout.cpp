// Laying out the control: where the board, the captured men, the box, the grid and the
// comment box go for each set of switches, orientation and comment format, in twips.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "control/core/igrid.h"
#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/core/itextbox.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

// Where a case expects the box, the grid's bottom and the comment box.
enum class Comment { Hidden, LeftOfGrid, Wide, Unmoved };
enum class GridEnd { Hidden, ControlBottom, BoardBottom, LowerLabelBottom };

struct LayoutCase {
    const char* name;
    std::int32_t mode = gmPlay;
    std::int32_t orientation = 1;
    bool labels = true;
    bool captured = true;
    bool box = true;
    bool grid = true;
    std::int32_t format = 1;
    int upper = 0;  // the index of the captured-men label above the board
    GridEnd gridEnd = GridEnd::ControlBottom;
    Comment comment = Comment::LeftOfGrid;
};

struct Place {
    int left, top, width, height;
    bool operator==(const Place&) const = default;
};

Place place_of(const IVisual& piece)
{
    return {piece.Left(), piece.Top(), piece.Width(), piece.Height()};
}

std::ostream& operator<<(std::ostream& out, const Place& p)
{
    return out << "(" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << ")";
}

// A place in whole pixels, where the layout never puts the comment box.
constexpr Place kOutOfTheWay = {105, 225, 330, 450};

int bottom(const IVisual& piece) { return piece.Top() + piece.Height(); }

class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.control->Move(0, 0, 12000, 9000);
        host.initial_properties();
    }

    // Sets the mode and the switches as the case has them; the last write lays out.
    void apply(const LayoutCase& c)
    {
        host.game.GameMode(c.mode);
        host.game.Orientation(c.orientation);
        ctbl& tbl = host.tbl;
        tbl.ShowBoardLabels(c.labels);
        tbl.ShowCapturedMen(c.captured);
        tbl.ShowChessBox(c.box);
        tbl.ShowMoveGrid(c.grid);
        // A comment box moved out of the way shows whether the layout placed it.
        host.comment->Move(kOutOfTheWay.left, kOutOfTheWay.top, kOutOfTheWay.width, kOutOfTheWay.height);
        tbl.CommentFormat(c.format);
    }

    test::DisplayHost host;
};

// Every case against the layout's table of places: the captured men above and below the
// board, the box centred beside it, the grid against the right edge with whole rows, the
// comment box three pixels below the board and its men, and the table's size.
TEST_F(Layout, PlacesEveryPieceByTheSwitchesOrientationAndCommentFormat)
{
    const LayoutCase cases[] = {
        {.name = "all switches on"},
        {.name = "wide comments", .format = 2, .gridEnd = GridEnd::LowerLabelBottom,
         .comment = Comment::Wide},
        {.name = "board labels off", .labels = false},
        {.name = "captured men off", .captured = false, .gridEnd = GridEnd::BoardBottom},
        {.name = "wide, captured men off", .captured = false, .format = 2,
         .gridEnd = GridEnd::BoardBottom, .comment = Comment::Wide},
        {.name = "box off", .box = false},
        {.name = "grid off", .grid = false, .gridEnd = GridEnd::Hidden},
        {.name = "no comments", .format = 0, .comment = Comment::Hidden},
        {.name = "comment format 3", .format = 3, .gridEnd = GridEnd::LowerLabelBottom,
         .comment = Comment::Unmoved},
        {.name = "black at the bottom", .orientation = 2, .upper = 1},
        {.name = "black at the bottom, wide", .orientation = 2, .format = 2, .upper = 1,
         .gridEnd = GridEnd::LowerLabelBottom, .comment = Comment::Wide},
        {.name = "orientation 0", .orientation = 0, .upper = 1},
        {.name = "set-up mode hides the comments", .mode = gmSetup, .format = 2,
         .comment = Comment::Hidden},
        {.name = "locked mode keeps the comments", .mode = bsLocked, .format = 2,
         .gridEnd = GridEnd::LowerLabelBottom, .comment = Comment::Wide},
    };
    const int px = host.px();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        apply(c);
        ctbl& tbl = host.tbl;
        ILabel& upper = *tbl.TblTaken().kTakenLabel(c.upper);
        ILabel& lower = *tbl.TblTaken().kTakenLabel(1 - c.upper);
        const IPanel& board = *host.board;
        const IPanel& box = *host.box;
        const IGrid& grid = *host.grid;
        const int u = c.captured ? upper.Height() : 0;
        const int w = board.Width();
        const int h = board.Height();

        EXPECT_EQ(upper.Visible(), c.captured);
        EXPECT_EQ(lower.Visible(), c.captured);
        if (c.captured) {
            EXPECT_EQ(upper.Left(), 0);
            EXPECT_EQ(upper.Top(), 0);
            EXPECT_EQ(lower.Left(), 0);
            EXPECT_EQ(lower.Top(), u + h);
        }
        EXPECT_EQ(board.Left(), 0);
        EXPECT_EQ(board.Top(), u);
        const bool placed = c.orientation == 1 || c.orientation == 2;
        EXPECT_EQ(tbl.TblBoard().kRankLabel(0)->Visible(), c.labels && placed);
        EXPECT_EQ(tbl.TblBoard().kFileLabel(7)->Visible(), c.labels && placed);

        EXPECT_EQ(box.Visible(), c.box);
        if (c.box) {
            EXPECT_EQ(box.Left(), w);
            EXPECT_EQ(box.Top(), u + (h - box.Height()) / 2);
        }

        EXPECT_EQ(grid.Visible(), c.grid);
        const int gridWidth = grid.ColWidth(0) + grid.ColWidth(1) + grid.ColWidth(2) + 20 * px;
        if (c.grid) {
            EXPECT_EQ(grid.Left(), host.ctlWidth() - gridWidth);
            EXPECT_EQ(grid.Top(), 0);
            EXPECT_EQ(grid.Width(), gridWidth);
            const int end = c.gridEnd == GridEnd::ControlBottom ? host.ctlHeight()
                          : c.gridEnd == GridEnd::BoardBottom ? bottom(board)
                                                                : bottom(lower);
            EXPECT_EQ(grid.Height(), end / grid.RowHeight(0) * grid.RowHeight(0));
        }

        const ITextBox& comment = *host.comment;
        EXPECT_EQ(comment.Visible(), c.comment != Comment::Hidden);
        const int commentTop = (c.captured ? bottom(lower) : u + h) + 3 * px;
        const int commentHeight = host.ctlHeight() - commentTop;
        if (c.comment == Comment::LeftOfGrid) {
            EXPECT_EQ(place_of(comment), (Place{0, commentTop, grid.Left(), commentHeight}));
        } else if (c.comment == Comment::Wide) {
            EXPECT_EQ(place_of(comment), (Place{0, commentTop, host.ctlWidth(), commentHeight}));
        } else if (c.comment == Comment::Unmoved) {
            EXPECT_EQ(place_of(comment), kOutOfTheWay);
        }

        const int tableWidth = c.grid ? host.ctlWidth() : c.box ? w + box.Width() : w;
        const int tableHeight = u + h + (c.captured ? lower.Height() : 0);
        EXPECT_EQ(tbl.TableWidth(), tableWidth);
        EXPECT_EQ(tbl.TableHeight(), tableHeight);
        EXPECT_EQ(place_of(*host.table), (Place{0, 0, tableWidth + 3 * px, tableHeight + 3 * host.py()}));
        EXPECT_EQ(host.minWidth, tableWidth + 3 * px);
        EXPECT_EQ(host.minHeight, tableHeight + 3 * host.py());
    }
}

// A comment box with 5 twips or less of room keeps its last place, but is shown.
TEST_F(Layout, CommentBoxWithoutRoomKeepsItsPlaceButIsShown)
{
    apply({.name = "room", .format = 2, .comment = Comment::Wide});
    const Place roomy = place_of(*host.comment);
    ASSERT_GT(roomy.height, 5);

    host.comment->Visible(false);
    const int boardBottom = bottom(*host.tbl.TblTaken().kTakenLabel(1));
    host.control->Move(0, 0, 12000, boardBottom + 3 * host.px() + 5);
    host.tbl.DrawControl();
    EXPECT_EQ(place_of(*host.comment), roomy);
    EXPECT_TRUE(host.comment->Visible());
}

// With the grid hidden, normal comments are as wide as the grid was far from the left.
TEST_F(Layout, NormalCommentsWithTheGridHiddenTakeTheGridsLastLeftEdge)
{
    apply({.name = "grid shown"});
    const int gridLeft = host.grid->Left();
    host.control->Move(0, 0, 15000, 9000);
    host.tbl.ShowMoveGrid(false);
    EXPECT_EQ(host.comment->Width(), gridLeft);
}

// A control narrower than the grid puts the grid's left edge left of the control's; the
// normal comment box then has no room and stays where it was.
TEST_F(Layout, NarrowControlPutsTheGridAtANegativeLeft)
{
    apply({.name = "wide enough"});
    const Place before = place_of(*host.comment);
    host.control->Move(0, 0, 600, 9000);
    host.tbl.DrawControl();
    EXPECT_EQ(host.grid->Left(), 600 - host.grid->Width());
    EXPECT_LT(host.grid->Left(), 0);
    EXPECT_EQ(place_of(*host.comment), before);
    EXPECT_EQ(host.tbl.TableWidth(), 600);
}

// Below one row of room the grid gets no height at all.
TEST_F(Layout, GridWithRoomForLessThanOneRowHasNoHeight)
{
    host.control->Move(0, 0, 12000, host.grid->RowHeight(0) - host.py());
    apply({.name = "low control", .format = 0});
    EXPECT_TRUE(host.grid->Visible());
    EXPECT_EQ(host.grid->Height(), 0);
}

// A switch written with the value it holds lays out again; an unchanged orientation
// does not, a changed one does.
TEST_F(Layout, SwitchWritesAlwaysLayOutAndOrientationOnlyWhenItChanges)
{
    ctbl& tbl = host.tbl;
    const auto layouts_after = [&](auto write) {
        const int before = host.shrinks;
        write();
        return host.shrinks - before;
    };
    EXPECT_EQ(layouts_after([&] { tbl.ShowBoardLabels(tbl.ShowBoardLabels()); }), 1);
    EXPECT_EQ(layouts_after([&] { tbl.ShowCapturedMen(tbl.ShowCapturedMen()); }), 1);
    EXPECT_EQ(layouts_after([&] { tbl.ShowChessBox(tbl.ShowChessBox()); }), 1);
    EXPECT_EQ(layouts_after([&] { tbl.ShowMoveGrid(tbl.ShowMoveGrid()); }), 1);
    EXPECT_EQ(layouts_after([&] { tbl.CommentFormat(tbl.CommentFormat()); }), 1);
    EXPECT_EQ(layouts_after([&] { tbl.Orientation(1); }), 0);
    EXPECT_EQ(layouts_after([&] { tbl.Orientation(2); }), 1);
    EXPECT_EQ(tbl.Orientation(), 2);
}

// The game's mode switches the box and the grid and then lays out, so the comment box
// follows the mode as well.
TEST_F(Layout, GameModeShowsBoxOrGridAndLaysOut)
{
    host.tbl.CommentFormat(2);
    host.game.GameMode(gmPlay);
    EXPECT_TRUE(host.grid->Visible());
    EXPECT_FALSE(host.box->Visible());
    EXPECT_TRUE(host.comment->Visible());
    EXPECT_EQ(host.tbl.TableWidth(), host.ctlWidth());

    host.game.GameMode(gmSetup);
    EXPECT_FALSE(host.grid->Visible());
    EXPECT_TRUE(host.box->Visible());
    EXPECT_FALSE(host.comment->Visible());
    EXPECT_EQ(host.tbl.TableWidth(), host.board->Width() + host.box->Width());

    const int before = host.shrinks;
    host.game.GameMode(bsLocked);
    EXPECT_EQ(host.shrinks, before + 1);
    EXPECT_TRUE(host.box->Visible());
    EXPECT_TRUE(host.comment->Visible());
}

// A box taller than the board would lose its top and bottom men outside the table panel:
// it starts at the panel's top instead, and the table grows to hold it.
TEST_F(Layout, BoxTallerThanTheBoardStaysInsideTheTable)
{
    host.tbl.ShowCapturedMen(false);
    host.tbl.TblBoard().ManSize(6);
    host.tbl.TblBox().BoxManSize(28);
    host.tbl.DrawControl();
    ASSERT_GT(host.box->Height(), host.board->Height());
    EXPECT_EQ(host.box->Top(), 0);
    EXPECT_EQ(host.tbl.TableHeight(), host.box->Height());
    EXPECT_GE(host.table->Height(), bottom(*host.box));
}

// The comment box goes below the captured-men label the layout put below the board, even
// when the table's orientation was written past the game's: below the other label it
// would cover the board.
TEST_F(Layout, CommentBoxFollowsTheLowerCapturedMenAsPlaced)
{
    apply({.name = "wide", .format = 2, .comment = Comment::Wide});
    host.tbl.Orientation(2);  // the game still says 1
    ASSERT_EQ(host.game.Orientation(), 1);
    const ILabel& lower = *host.tbl.TblTaken().kTakenLabel(0);
    EXPECT_EQ(lower.Top(), host.board->Top() + host.board->Height());
    EXPECT_EQ(host.comment->Top(), bottom(lower) + 3 * host.px());
}

// Without a control to lay out in, a layout stops quietly where it needs one.
TEST_F(Layout, LayoutWithoutAHostEndsQuietly)
{
    host.tbl.LayoutHost(nullptr);
    const int before = host.shrinks;
    host.tbl.ShowCapturedMen(false);
    EXPECT_EQ(host.shrinks, before);
    EXPECT_EQ(host.board->Top(), 0);  // placed before the grid asked for the control's size
}

}  // namespace
}  // namespace velmora
