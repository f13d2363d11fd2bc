// The board picture: which rectangle of the table panel it copies, and that its pixels
// are the ones on show.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <memory>

#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/display/cdiagram.h"
#include "platform/qt/qtpiece.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

class BoardPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.control->Move(0, 0, 12000, 9000);
        host.initial_properties();
        host.game.SetStartingPosition();
        // White loses a rook and a pawn, Black a knight: both captions have men.
        for (const char* square : {"a1", "e2", "g8"})
            host.game.ManMoved(square, host.game.Man(square), "", "");
        host.tbl.DrawControl();
    }

    std::unique_ptr<Picture> picture(bool withTakenMen)
    {
        cdiagram diagram;
        diagram.Setup(&host.tbl);
        return diagram.GetBoardPicture(withTakenMen);
    }

    int pixels(int twips) const { return twips / host.px(); }

    // The table panel's pixels in a rectangle, taken straight from its widget.
    QImage grab(const QRect& rect) const
    {
        return QtPiece::widget_of(*host.table)->grab(rect).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // A part of a picture as an image, for comparing.
    static QImage part(const Bitmap& image, const QRect& rect)
    {
        QImage out(rect.size(), QImage::Format_ARGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                out.setPixel(x, y, image.at(rect.x() + x, rect.y() + y));
        return out;
    }

    static QImage whole(const Bitmap& image) { return part(image, QRect(0, 0, image.width, image.height)); }

    test::DisplayHost host;
};

// With the captured men the picture runs down the whole table panel, as wide as the
// board; without them it is the board panel. Neither reaches the box beside the board.
TEST_F(BoardPicture, SizesWithAndWithoutTheCapturedMenLeaveOutTheBox)
{
    ASSERT_TRUE(host.box->Visible());
    ASSERT_NE(host.tbl.TblTaken().kTakenLabel(1)->Caption(), "");
    const auto with = picture(true);
    const auto alone = picture(false);
    ASSERT_TRUE(with && alone);
    EXPECT_EQ(with->image.width, pixels(host.board->Width()));
    EXPECT_EQ(with->image.height, pixels(host.table->Height()));
    EXPECT_EQ(alone->image.width, pixels(host.board->Width()));
    EXPECT_EQ(alone->image.height, pixels(host.board->Height()));
    EXPECT_LT(with->image.width, pixels(host.table->Width()));
    EXPECT_EQ(host.box->Left(), host.board->Width());
}

// Captured men hidden: the rectangle starts at the board's top edge, and ends three
// pixels below the board.
TEST_F(BoardPicture, WithoutShownCapturedMenThePictureIsTheBoardAndAStrip)
{
    host.tbl.ShowCapturedMen(false);
    const auto with = picture(true);
    const auto alone = picture(false);
    EXPECT_EQ(with->image.height, alone->image.height + 3);
    EXPECT_EQ(whole(alone->image), part(with->image, QRect(0, 0, alone->image.width, alone->image.height)));
}

// The picture is exactly what the table panel shows there, pixel for pixel.
TEST_F(BoardPicture, PixelsAreThoseOfTheTablePanel)
{
    for (int orientation : {1, 2}) {
        host.game.Orientation(orientation);
        const auto with = picture(true);
        const auto alone = picture(false);
        const QRect boardRect(pixels(host.board->Left()), pixels(host.board->Top()),
                              pixels(host.board->Width()), pixels(host.board->Height()));
        const QRect stripRect(boardRect.x(), 0, boardRect.width(), pixels(host.table->Height()));
        EXPECT_EQ(whole(alone->image), grab(boardRect)) << orientation;
        EXPECT_EQ(whole(with->image), grab(stripRect)) << orientation;
    }
}

// Flipped, the square at the top left is h1, drawn exactly as h1 was at the bottom right.
TEST_F(BoardPicture, AFlippedBoardGivesAFlippedPicture)
{
    const auto normal = picture(false);
    host.game.Orientation(2);
    const auto flipped = picture(false);
    const int m = pixels(host.tbl.TblBoard().kRankLabel(0)->Height());
    const int s = pixels(host.tbl.TblBoard().TblSquare(0).kBoardSquare()->Height());
    const QRect topLeft(m, m, s, s);
    const QRect bottomRight(m + 7 * s, m + 7 * s, s, s);
    EXPECT_EQ(part(flipped->image, topLeft), part(normal->image, bottomRight));
    EXPECT_EQ(part(flipped->image, bottomRight), part(normal->image, topLeft));
    EXPECT_NE(part(normal->image, topLeft), part(normal->image, bottomRight));
}

// Without labels the margins are still there, in the board colour.
TEST_F(BoardPicture, HiddenLabelsLeaveTheMarginsInTheBoardColour)
{
    host.tbl.TblBoard().BoardColor(0x20C040);  // RGB(64, 192, 32)
    host.tbl.ShowBoardLabels(false);
    const auto alone = picture(false);
    const int m = pixels(host.tbl.TblBoard().kRankLabel(0)->Height());
    const int s = pixels(host.tbl.TblBoard().TblSquare(0).kBoardSquare()->Height());
    constexpr std::uint32_t boardColour = 0xFF40C020u;  // the same colour as 0xAARRGGBB
    for (int y : {m / 2, m + 4 * s, m + 8 * s + m / 2})
        for (int x : {m / 2, m + 8 * s + m / 2})
            EXPECT_EQ(alone->image.at(x, y), boardColour) << x << ", " << y;
    EXPECT_EQ(alone->image.width, 8 * s + 2 * m + 4);
}

// Each call makes a picture of its own; a change on the board shows in the next one only.
TEST_F(BoardPicture, TwoCallsGiveTwoIndependentPictures)
{
    const auto first = picture(true);
    const auto second = picture(true);
    ASSERT_NE(first.get(), second.get());
    EXPECT_EQ(first->image.pixels, second->image.pixels);
    host.game.Man("e4", "Q");
    const auto third = picture(true);
    EXPECT_NE(third->image.pixels, first->image.pixels);
    EXPECT_EQ(first->image.pixels, second->image.pixels);
}

// Without the panels wired there is no picture, and no error reaches the caller.
TEST(BoardPictureUnwired, GivesNoPicture)
{
    ctbl table;
    table.Initialize();
    cdiagram diagram;
    diagram.Setup(&table);
    EXPECT_EQ(diagram.GetBoardPicture(true), nullptr);
    EXPECT_EQ(diagram.GetBoardPicture(false), nullptr);
    cdiagram unset;
    unset.Setup(nullptr);
    EXPECT_EQ(unset.GetBoardPicture(false), nullptr);
}

}  // namespace
}  // namespace velmora
