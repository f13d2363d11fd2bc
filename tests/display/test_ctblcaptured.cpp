// The captured-men captions: the men each side has lost, pieces first, pawns below.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <string>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/ilabel.h"
#include "control/display/cchessfont.h"
#include "platform/qt/qtpiece.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

// The starting position with the men at the given squares taken off.
std::string without(std::initializer_list<const char*> squares)
{
    std::string image = kStartingImage;
    for (const char* square : squares)
        image[ANSquareIndex(square)] = ' ';
    return image;
}

class CapturedMen : public ::testing::Test {
protected:
    void SetUp() override { host.tbl.ChessFont().FontString("kqrbnplwtvmo"); }

    std::string caption(int i) const { return host.tbl.TblTaken().kTakenLabel(i)->Caption(); }
    void draw(const std::string& image)
    {
        board.BoardImage(image);
        host.tbl.TblTaken().DrawCapturedMen(board);
    }

    test::DisplayHost host;
    cboard board;
};

struct CapturedCase {
    const char* name;
    std::string image;
    std::string white;  // label 0, in the font characters of "kqrbnplwtvmo"
    std::string black;  // label 1
};

TEST_F(CapturedMen, CaptionsListTheMissingMenWithThePawnsOnASecondLine)
{
    std::string promoted = without({"a2"});
    promoted[ANSquareIndex("a8")] = 'Q';  // the pawn promoted on a8, taking the rook
    const CapturedCase cases[] = {
        {"starting position", kStartingImage, "", ""},
        {"a rook and two pawns", without({"h1", "c2", "d2"}), "r\r\npp", ""},
        {"only pawns", without({"e2", "f2"}), "\r\npp", ""},
        {"no pawns", without({"d8", "b8", "g8"}), "", "wmm"},
        {"a promoted pawn", promoted, "\r\np", "t"},
        {"both sides", without({"d1", "e7", "a8"}), "q", "t\r\no"},
    };
    for (const auto& c : cases) {
        draw(c.image);
        EXPECT_EQ(caption(0), c.white) << c.name;
        EXPECT_EQ(caption(1), c.black) << c.name;
    }
}

TEST_F(CapturedMen, MenWithoutAFontCharacterLeaveOnlyTheLineBreak)
{
    host.tbl.ChessFont().FontString("KQR");
    draw(without({"c1", "a2"}));
    EXPECT_EQ(caption(0), "\r\n");
}

TEST_F(CapturedMen, WiringALabelClearsItsCaption)
{
    draw(without({"a2"}));
    ILabel* label = host.tbl.TblTaken().kTakenLabel(0);
    host.tbl.TblTaken().kTakenLabel(0, label);
    EXPECT_EQ(label->Caption(), "");
}

// The same men drawn again after the font's characters changed, or after the label was
// cleared, show the caption of the men as they are now.
TEST_F(CapturedMen, TheSameMenAreDrawnAgainInANewFontAndOnAClearedLabel)
{
    const std::string image = without({"h1", "c2"});
    draw(image);
    EXPECT_EQ(caption(0), "r\r\np");
    host.tbl.ChessFont().FontString("KQRBNPLWTVMO");
    draw(image);
    EXPECT_EQ(caption(0), "R\r\nP");
    ILabel* label = host.tbl.TblTaken().kTakenLabel(0);
    host.tbl.TblTaken().kTakenLabel(0, label);
    draw(image);
    EXPECT_EQ(caption(0), "R\r\nP");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(CapturedMen, RedrawingTheSamePositionRepaintsNothing)
{
    host.control->Visible(true);
    host.table->Visible(true);
    for (int i = 0; i < 2; ++i) {
        ILabel* label = host.tbl.TblTaken().kTakenLabel(i);
        label->Move(0, i * 600, 1500, 600);
        label->Visible(true);
    }
    Toolkit().DoEvents();
    PaintCounter white(QtPiece::widget_of(*host.tbl.TblTaken().kTakenLabel(0)));
    PaintCounter black(QtPiece::widget_of(*host.tbl.TblTaken().kTakenLabel(1)));

    draw(without({"h1"}));
    Toolkit().DoEvents();
    EXPECT_GT(white.paints, 0);
    EXPECT_EQ(black.paints, 0);  // its caption stayed empty

    white.paints = 0;
    draw(without({"h1"}));
    Toolkit().DoEvents();
    EXPECT_EQ(white.paints, 0);
    EXPECT_EQ(caption(0), "r");
}

}  // namespace
}  // namespace velmora
