#include "control/display/cgameview.h"

#include "control/board/cboard.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovelist.h"

namespace velmora {

cgameview::cgameview(cgame& game, ctbl& table) : m_game(game), m_table(table) { m_game.Listener(this); }

cgameview::~cgameview()
{
    if (m_game.Listener() == this)
        m_game.Listener(nullptr);
    LineShown(nullptr);
}

// The line that was on show lets go of the view before the new one is drawn whole.
void cgameview::LineShown(cgameline* line)
{
    if (line == m_shown)
        return;
    if (m_shown) {
        m_shown->Board().Listener(nullptr);
        m_shown->MoveList().Listener(nullptr);
    }
    m_shown = line;
    if (!line)
        return;
    line->Board().Listener(this);
    line->MoveList().Listener(this);
    draw_line(*line);
}

void cgameview::draw_line(const cgameline& line)
{
    m_table.TblBoard().DrawBoard(line.Board());
    draw_captured_men(line.Board());
    const cmovelist& list = line.MoveList();
    m_table.TblGrid().WriteAll(list);
    m_table.TblGrid().ShowSelection(list, Reveal::None);
    CommentChanged(list.ShownComment());
}

void cgameview::GameModeChanged(std::int32_t mode) { m_table.GameMode(mode); }

void cgameview::OrientationChanged(std::int32_t orientation) { m_table.Orientation(orientation); }

void cgameview::ChessFontChanged()
{
    if (!m_shown)
        return;
    m_table.TblBoard().ChessFontChanged(m_shown->Board());
    draw_captured_men(m_shown->Board());
}

void cgameview::MenChanged(const cboard& board, std::uint64_t squares)
{
    m_table.TblBoard().DrawMen(board, squares);
    draw_captured_men(board);
}

void cgameview::HighlightChanged(const cboard& board, int square) { m_table.TblBoard().DrawHighlight(board, square); }

void cgameview::LockedChanged(const cboard& board) { m_table.TblBoard().DrawLock(board); }

void cgameview::draw_captured_men(const cboard& board) { m_table.TblTaken().DrawCapturedMen(board); }

void cgameview::RowsChanged(const cmovelist& list, int firstRow) { m_table.TblGrid().WriteRows(list, firstRow); }

void cgameview::AllRowsChanged(const cmovelist& list) { m_table.TblGrid().WriteAll(list); }

void cgameview::SelectionChanged(const cmovelist& list, Reveal reveal)
{
    m_table.TblGrid().ShowSelection(list, reveal);
}

void cgameview::CommentChanged(const std::string& comment)
{
    if (m_table.TblComments().kComment())
        m_table.TblComments().Comment(comment);
}

std::optional<std::string> cgameview::TakeEditedComment()
{
    ctblcomments& comments = m_table.TblComments();
    if (!comments.kComment() || !comments.CommentChanged())
        return std::nullopt;
    comments.CommentChanged(false);
    return comments.Comment();
}

}  // namespace velmora
