// The box of men: twelve square cells, White's men on the left and Black's on the right,
// each with its man's character and code; and the size of the captured-men labels.
#include <gtest/gtest.h>

#include <string>

#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/display/cchessfont.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

class MenBox : public ::testing::Test {
protected:
    // The size a label in the men's font fits itself to for a caption.
    struct Size {
        int width, height;
    };
    Size fitted(const std::string& caption, double points, bool border)
    {
        ILabel& probe = host.boxLabels->Load(99);
        probe.FontName(host.tbl.ChessFont().FontName());
        probe.FontSize(points);
        probe.BorderSingle(border);
        probe.AutoSize(true);
        probe.Caption(caption);
        return {probe.Width(), probe.Height()};
    }

    ILabel& cell(int i) { return *host.tbl.TblBox().kBoxSquare(i); }

    test::DisplayHost host;
};

// Cells as high as a "Q" and as wide, six rows of two; the panel fits them.
TEST_F(MenBox, TwelveSquareCellsInTwoColumnsSizedToTheQueen)
{
    host.tbl.TblBox().BoxManSize(16);
    const int q = fitted("Q", 16, true).height;
    const std::string men = "KQRBNPkqrbnp";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cell(i).Caption(), men.substr(i, 1));
        EXPECT_EQ(cell(i).Tag(), men.substr(i, 1));
        EXPECT_EQ(cell(i).Width(), q);
        EXPECT_EQ(cell(i).Height(), q);
        EXPECT_EQ(cell(i).Left(), i < 6 ? 0 : q);
        EXPECT_EQ(cell(i).Top(), (i % 6) * q);
        EXPECT_EQ(cell(i).FontSize(), 16);
        EXPECT_FALSE(cell(i).AutoSize());
        EXPECT_TRUE(cell(i).Visible());
    }
    EXPECT_EQ(host.box->Width(), 2 * q);
    EXPECT_EQ(host.box->Height(), 6 * q);
    EXPECT_EQ(host.tbl.TblBox().ManSize(), 16);
}

// A font string too short for every man leaves those cells empty, but their codes stay,
// so dragging from them still says which man it is.
TEST_F(MenBox, ShortFontStringLeavesCellsEmptyButKeepsTheirCodes)
{
    host.tbl.ChessFont().FontString("kqr");
    host.tbl.TblBox().BoxManSize(14);
    EXPECT_EQ(cell(0).Caption(), "k");
    EXPECT_EQ(cell(2).Caption(), "r");
    for (int i : {3, 6, 11}) {
        EXPECT_EQ(cell(i).Caption(), "") << i;
        EXPECT_EQ(cell(i).Tag(), std::string(1, "KQRBNPkqrbnp"[i])) << i;
    }
}

// Both captured-men labels get the size of the longest captions, two lines of eight
// men, in the men's font; the captions they show stay.
TEST_F(MenBox, CapturedMenLabelsHoldTwoLinesOfEightMen)
{
    ILabel& white = *host.tbl.TblTaken().kTakenLabel(0);
    ILabel& black = *host.tbl.TblTaken().kTakenLabel(1);
    white.Caption("R\r\nPP");
    host.tbl.TblTaken().ManSize(20);
    ILabel& probe = host.taken->Load(9);
    probe.FontName("Courier New");
    probe.FontSize(20);
    probe.AutoSize(true);
    probe.Caption("kqrrbbnn\r\npppppppp");
    for (ILabel* label : {&white, &black}) {
        EXPECT_EQ(label->Width(), probe.Width());
        EXPECT_EQ(label->Height(), probe.Height());
        EXPECT_EQ(label->FontSize(), 20);
        EXPECT_FALSE(label->AutoSize());
        EXPECT_TRUE(label->Visible());
    }
    EXPECT_EQ(white.Caption(), "R\r\nPP");
    EXPECT_EQ(black.Caption(), "");
    EXPECT_EQ(host.tbl.TblTaken().ManSize(), 20);
}

}  // namespace
}  // namespace velmora
