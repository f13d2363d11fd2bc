#pragma once
// A game shown on real Qt pieces offscreen, as the control puts them together: a layout
// table with 64 square labels on a board panel, the captured-men labels, the move grid and
// the comment box, and the game's view drawing the game there. Moves go in through
// ManMoved, as a drop on the board gives them.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/core/igrid.h"
#include "control/core/ilabelarray.h"
#include "control/core/ipanel.h"
#include "control/core/itextbox.h"
#include "control/core/itoolkit.h"
#include "control/display/cgameview.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/display/ctblsquare.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovelist.h"
#include "platform/qt/prompthook.h"

namespace velmora::testing {

class GameHost {
public:
    // The game writes into `grid` when one is given, else into a grid of the host's own.
    explicit GameHost(IGrid* grid = nullptr)
    {
        IToolkit& toolkit = Toolkit();
        m_control = toolkit.CreatePanel(nullptr);
        m_control->Move(0, 0, 9000, 6000);
        m_table = toolkit.CreatePanel(m_control.get());
        m_board = toolkit.CreatePanel(m_table.get());
        m_squares = toolkit.CreateLabelArray(*m_board, "kSquareLabel");
        m_taken = toolkit.CreateLabelArray(*m_table, "kTakenLabel");
        m_grid = toolkit.CreateGrid(*m_control);
        m_grid->Move(5000, 0, 3500, 3000);
        m_comment = toolkit.CreateTextBox(*m_control);

        m_tbl = std::make_unique<ctbl>();
        m_tbl->Initialize();
        m_game = std::make_unique<cgame>();
        ctbl& table = *m_tbl;
        table.kBoard(m_table.get());
        table.TblBoard().kBoard(m_board.get());
        for (int i = 0; i < 64; ++i)
            table.TblBoard().TblSquare(i).kBoardSquare(&m_squares->Load(i));
        for (int i = 0; i < 2; ++i)
            table.TblTaken().kTakenLabel(i, &m_taken->Load(i));
        table.TblGrid().kMoveGrid(grid ? grid : m_grid.get());
        table.TblComments().kCommentText(m_comment.get());
        m_control->Visible(true);
        m_game->Initialize();
        m_view = std::make_unique<cgameview>(*m_game, *m_tbl);
    }

    cgame& game() { return *m_game; }
    ctbl& table() { return *m_tbl; }
    cgameview& view() { return *m_view; }
    cgameline& line() { return *m_game->CurrentGameLine(); }
    cmovelist& list() { return line().MoveList(); }
    IGrid& grid() { return *m_tbl->TblGrid().kMoveGrid(); }
    ITextBox& comment_box() { return *m_comment; }
    IPanel& board_panel() { return *m_board; }
    ILabel& square_label(int index) { return *m_squares->Element(index); }
    ILabel& taken_label(int index) { return *m_taken->Element(index); }

    // What the 64 square labels and the two captured-men labels show: caption and colour.
    std::vector<std::string> label_shot()
    {
        std::vector<std::string> shot;
        for (int i = 0; i < 64; ++i)
            shot.push_back(square_label(i).Caption() + "/" + std::to_string(square_label(i).BackColor()));
        for (int i = 0; i < 2; ++i)
            shot.push_back(taken_label(i).Caption());
        return shot;
    }

    // A new game from the starting position, in play mode.
    void start_play()
    {
        m_game->SetStartingPosition();
        m_game->GameMode(gmPlay);
    }

    // Drops the man on `from` onto `to`.
    void drop(const std::string& from, const std::string& to)
    {
        m_game->ManMoved(from, m_game->Man(from), to, m_game->Man(to));
    }

    // Drops a run of moves written as square pairs, "e2e4 e7e5".
    void play(const std::string& moves)
    {
        std::istringstream in(moves);
        std::string move;
        while (in >> move)
            drop(move.substr(0, 2), move.substr(2, 2));
    }

    // Sets up a position in set-up mode from men written as "Ke1 Rh1 kh8" (one letter
    // and a square each), then switches to play mode.
    void set_up(const std::string& men)
    {
        m_game->ClearGame();
        m_game->GameMode(gmSetup);
        std::istringstream in(men);
        std::string man;
        while (in >> man)
            m_game->ManMoved("", man.substr(0, 1), man.substr(1, 2), m_game->Man(man.substr(1, 2)));
        m_game->GameMode(gmPlay);
    }

    // The texts of the current line's table, row by row, "|"-separated.
    std::vector<std::string> table_rows()
    {
        std::vector<std::string> rows;
        for (int r = 0; r < list().Rows(); ++r)
            rows.push_back(list().MoveCell(r, 0)->Text() + "|" + list().MoveCell(r, 1)->Text() +
                           "|" + list().MoveCell(r, 2)->Text());
        return rows;
    }

    // The same read back from the Qt grid.
    std::vector<std::string> grid_rows()
    {
        std::vector<std::string> rows;
        for (int r = 0; r < grid().Rows(); ++r)
            rows.push_back(grid().TextMatrix(r, 0) + "|" + grid().TextMatrix(r, 1) + "|" +
                           grid().TextMatrix(r, 2));
        return rows;
    }

    // The texts of the message boxes shown since the last call.
    std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const PromptRecord& record : PromptHook::Shown())
            if (record.kind == PromptKind::Message)
                texts.push_back(record.text);
        PromptHook::ClearShown();
        return texts;
    }

    // The text of the last move of the current line.
    std::string last_move()
    {
        const cmovecell* cell = list().MoveCell(list().LastMoveRow(), list().LastMoveCol());
        return cell ? cell->Text() : "";
    }

private:
    ScopedPromptHook m_hook;
    std::unique_ptr<IPanel> m_control;
    std::unique_ptr<IPanel> m_table;
    std::unique_ptr<IPanel> m_board;
    std::unique_ptr<ILabelArray> m_squares;
    std::unique_ptr<ILabelArray> m_taken;
    std::unique_ptr<IGrid> m_grid;
    std::unique_ptr<ITextBox> m_comment;
    std::unique_ptr<ctbl> m_tbl;
    std::unique_ptr<cgame> m_game;
    std::unique_ptr<cgameview> m_view;
};

}  // namespace velmora::testing
