#pragma once
// A small host for the display: a top-level panel standing in for the control, with every
// piece the control has (table panel, board panel, square, rank, file and captured-men
// labels, box panel and box labels, comment box, move grid) made by the real toolkit with
// the control's design settings and wired into a game's layout table the way the control
// does it. The host is also the table's layout host: it reports the control's size and
// fits the table panel after each layout as the control does.
#include <cmath>
#include <cstdint>
#include <memory>

#include "control/core/itoolkit.h"
#include "control/display/cgameview.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblbox.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/display/ctblsquare.h"
#include "control/display/ilayouthost.h"
#include "control/game/cgame.h"

namespace velmora::test {

constexpr std::int32_t kWindowColor = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t kWindowTextColor = static_cast<std::int32_t>(0x80000008u);

struct DisplayHost : ILayoutHost {
    IToolkit& toolkit = Toolkit();
    std::unique_ptr<IPanel> control = toolkit.CreatePanel(nullptr);
    std::unique_ptr<IPanel> table = toolkit.CreatePanel(control.get());
    std::unique_ptr<IPanel> board = toolkit.CreatePanel(table.get());
    std::unique_ptr<IPanel> box = toolkit.CreatePanel(table.get());
    std::unique_ptr<ILabelArray> squares = toolkit.CreateLabelArray(*board, "kSquareLabel");
    std::unique_ptr<ILabelArray> ranks = toolkit.CreateLabelArray(*board, "kRankLabel");
    std::unique_ptr<ILabelArray> files = toolkit.CreateLabelArray(*board, "kFileLabel");
    std::unique_ptr<ILabelArray> taken = toolkit.CreateLabelArray(*table, "kTakenLabel");
    std::unique_ptr<ILabelArray> boxLabels = toolkit.CreateLabelArray(*box, "kBoxLabel");
    std::unique_ptr<ITextBox> comment = toolkit.CreateTextBox(*control);
    std::unique_ptr<IGrid> grid = toolkit.CreateGrid(*control);
    ctbl tbl;
    cgame game;
    std::unique_ptr<cgameview> view;
    int minWidth = 0;
    int minHeight = 0;
    int shrinks = 0;

    DisplayHost()
    {
        tbl.Initialize();
        design();
        tbl.kBoard(table.get());
        ctblboard& display = tbl.TblBoard();
        display.kBoard(board.get());
        for (int i = 0; i < ctblboard::kSquareCount; ++i)
            display.TblSquare(i).kBoardSquare(&squares->Load(i));
        for (int k = 0; k < ctblboard::kLabelCount; ++k) {
            display.kRankLabel(k, &ranks->Load(k));
            display.kFileLabel(k, &files->Load(k));
        }
        for (int i = 0; i < 2; ++i)
            tbl.TblTaken().kTakenLabel(i, &taken->Load(i));
        tbl.TblComments().kCommentText(comment.get());
        tbl.TblBox().kBox(box.get());
        for (int i = 0; i < ctblbox::kSquareCount; ++i)
            tbl.TblBox().kBoxSquare(i, &boxLabels->Load(i));
        tbl.TblGrid().kMoveGrid(grid.get());
        tbl.LayoutHost(this);
        game.Initialize();
        view = std::make_unique<cgameview>(game, tbl);
        grid->Row(0);
        grid->Col(0);
    }

    // The sizes, colours and switches a new control starts with.
    void initial_properties()
    {
        table->Visible(true);
        control->BackColor(0xC0C0C0);
        table->BackColor(0xC0C0C0);
        tbl.TblBoard().BoardColor(128);
        tbl.TblBoard().ManSize(18);
        game.GameMode(gmSetup);
        tbl.TblBox().BoxManSize(14);
        tbl.TblBoard().LabelColor(0xFFFFFF);
        tbl.ShowBoardLabels(true);
        tbl.ShowCapturedMen(true);
        tbl.CommentFormat(0);
        tbl.TblTaken().ManSize(14);
        tbl.DrawControl();
    }

    int px() const { return tbl.TwipsPerPixelX(); }
    int py() const { return tbl.TwipsPerPixelY(); }

    std::int32_t ctlWidth() const override { return control->Width(); }
    std::int32_t ctlHeight() const override { return control->Height(); }
    void ShrinkTable() override
    {
        const double width = tbl.TableWidth() + 3.0 * px();
        const double height = tbl.TableHeight() + 3.0 * py();
        table->Move(0, 0, static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
        table->Refresh();
        minWidth = static_cast<int>(std::lround(width));
        minHeight = static_cast<int>(std::lround(height));
        ++shrinks;
    }

private:
    // The places and settings the control's pieces have before the first layout.
    void design()
    {
        control->Move(0, 0, 6735, 2790);
        control->BackColor(0xC0C0C0);
        table->Move(1200, 120, 3375, 1935);
        table->Visible(false);
        table->BackColor(0xFF8080);
        box->Move(2280, 120, 975, 1215);
        box->BackColor(kWindowColor);
        board->Move(120, 120, 2055, 1215);
        board->BackColor(kWindowColor);
        comment->Move(1200, 2160, 1455, 375);
        grid->Move(4680, 120, 1935, 1815);

        ILabel& square = squares->Load(0);
        square.Move(120, 600, 1695, 375);
        square.BorderSingle(true);
        square.Centered(true);
        square.DragEnabled(true);
        set_font(square, 14.25);
        for (ILabel* label : {&ranks->Load(0), &files->Load(0)}) {
            label->Move(120, label == ranks->Element(0) ? 360 : 120, 1455, 255);
            label->Centered(true);
            label->Transparent(true);
            set_font(*label, 9.75);
        }
        ILabel& men = taken->Load(0);
        men.Move(360, 1560, 1695, 255);
        men.Transparent(true);
        set_font(men, 12);
        ILabel& boxLabel = boxLabels->Load(0);
        boxLabel.Move(150, 120, 180, 300);
        boxLabel.BorderSingle(true);
        boxLabel.Centered(true);
        boxLabel.AutoSize(true);
        boxLabel.DragEnabled(true);
        boxLabel.BackColor(kWindowColor);
        boxLabel.ForeColor(kWindowTextColor);
        set_font(boxLabel, 12);
    }

    static void set_font(ILabel& label, double points)
    {
        label.FontName("Courier New");
        label.FontSize(points);
    }
};

}  // namespace velmora::test
