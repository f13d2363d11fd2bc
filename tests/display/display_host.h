#pragma once
// A small host for the display components: a top-level panel standing in for the control,
// with the table panel, board panel, square and captured-men labels, comment box and move
// grid made by the real toolkit and wired into a layout table the way the control does it.
#include <memory>

#include "control/core/itoolkit.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/display/ctblsquare.h"

namespace velmora::test {

struct DisplayHost {
    IToolkit& toolkit = Toolkit();
    std::unique_ptr<IPanel> control = toolkit.CreatePanel(nullptr);
    std::unique_ptr<IPanel> table = toolkit.CreatePanel(control.get());
    std::unique_ptr<IPanel> board = toolkit.CreatePanel(table.get());
    std::unique_ptr<ILabelArray> squares = toolkit.CreateLabelArray(*board, "kSquareLabel");
    std::unique_ptr<ILabelArray> taken = toolkit.CreateLabelArray(*table, "kTakenLabel");
    std::unique_ptr<ITextBox> comment = toolkit.CreateTextBox(*control);
    std::unique_ptr<IGrid> grid = toolkit.CreateGrid(*control);
    ctbl tbl;

    DisplayHost()
    {
        tbl.Initialize(nullptr);
        tbl.kBoard(table.get());
        tbl.TblBoard().kBoard(board.get());
        for (int i = 0; i < ctblboard::kSquareCount; ++i)
            tbl.TblBoard().TblSquare(i).kBoardSquare(&squares->Load(i));
        for (int i = 0; i < 2; ++i)
            tbl.TblTaken().kTakenLabel(i, &taken->Load(i));
        tbl.TblComments().kCommentText(comment.get());
        tbl.TblGrid().kMoveGrid(grid.get());
    }
};

}  // namespace velmora::test
