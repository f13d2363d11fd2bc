/*
 * Connects a game's shown line to the layout table's components. The constructor makes the view
 * the game's listener. LineShown moves the board and move-list listener registration from one line
 * to the next, and draws the new line in full. Each later notification redraws only the component
 * it concerns. draw_marks merges the annotations, the last-move tint and the check square into one
 * BoardMarks, hands it to the board component and recolours the squares.
 */
#include "control/display/cgameview.h"

#include <algorithm>

#include "control/board/cboard.h"
#include "control/chess/movegen.h"
#include "control/core/bstatic.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"

namespace velmora {

cgameview::cgameview(cgame& game, ctbl& table) : m_game(game), m_table(table) { m_game.Listener(this); }

cgameview::~cgameview()
{
    // Another object may have become the game's listener since; it is cleared only while it is
    // still this view.
    if (m_game.Listener() == this)
        m_game.Listener(nullptr);
    // Unhooks the shown line's board and move list, so neither calls back into a destroyed view.
    LineShown(nullptr);
}

// The line that was on show lets go of the view before the new one is drawn whole.
void cgameview::LineShown(cgameline* line)
{
    // Showing the line already on show draws nothing and keeps the registrations as they are.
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
    // Passing the list's comment also replaces the annotations and redraws the marks for the new
    // line.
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
    // Men that moved can put a king into check or take it out, so the check square is worked out
    // again.
    if (m_checkShown)
        draw_marks();
}

void cgameview::HighlightChanged(const cboard& board, int square) { m_table.TblBoard().DrawHighlight(board, square); }

void cgameview::LockedChanged(const cboard& board) { m_table.TblBoard().DrawLock(board); }

void cgameview::draw_captured_men(const cboard& board) { m_table.TblTaken().DrawCapturedMen(board); }

void cgameview::RowsChanged(const cmovelist& list, int firstRow) { m_table.TblGrid().WriteRows(list, firstRow); }

void cgameview::AllRowsChanged(const cmovelist& list) { m_table.TblGrid().WriteAll(list); }

void cgameview::SelectionChanged(const cmovelist& list, Reveal reveal)
{
    m_table.TblGrid().ShowSelection(list, reveal);
    draw_marks();
}

void cgameview::CommentChanged(const std::string& comment)
{
    if (m_table.TblComments().kComment())
        m_table.TblComments().Comment(comment);
    // The annotations are replaced by the ones read from the comment, so a comment without any
    // clears the arrows.
    m_annotations = read_comment_annotations(comment);
    draw_marks();
}

void cgameview::Annotate(const Annotations& annotations)
{
    m_annotations = annotations;
    ctblcomments& comments = m_table.TblComments();
    // The comment is written only while a move is selected and a comment box exists. The change
    // flag lets TakeEditedComment hand the new text back to the list.
    if (shown_move() && comments.kComment()) {
        comments.Comment(write_comment_annotations(comments.Comment(), annotations));
        comments.CommentChanged(true);
    }
    draw_marks();
}

void cgameview::LastMoveShown(bool shown)
{
    m_lastMoveShown = shown;
    draw_marks();
}

void cgameview::LastMove(const std::optional<Arrow>& move)
{
    m_lastMove = move;
    draw_marks();
}

void cgameview::CheckShown(bool shown)
{
    m_checkShown = shown;
    draw_marks();
}

void cgameview::draw_marks()
{
    BoardMarks marks;
    marks.annotations = m_annotations;
    // While following the game, the tint comes from the selected move; otherwise it is the arrow
    // set through LastMove.
    marks.lastMove = m_lastMoveShown ? shown_move() : m_lastMove;
    marks.checkSquare = m_checkShown ? king_in_check() : -1;
    ctblboard& board = m_table.TblBoard();
    // Equal marks skip the redraw, so repeated notifications leave the squares untouched.
    if (marks == board.Marks())
        return;
    board.Marks(marks);
    if (m_shown)
        board.DrawSquareColors(m_shown->Board());
}

// The squares of the move whose position is on show; nullopt at a line's start.
std::optional<Arrow> cgameview::shown_move() const
{
    if (!m_shown)
        return std::nullopt;
    const cmovecell* cell = m_shown->MoveList().SelectedCell();
    if (!cell || !cell->MoveDetail())
        return std::nullopt;
    const int from = ANSquareIndex(cell->MoveDetail()->FromSquare()), to = ANSquareIndex(cell->MoveDetail()->ToSquare());
    // A square that gives a negative index, or a move from a square to itself, gives no tint.
    if (from < 0 || to < 0 || from == to)
        return std::nullopt;
    return Arrow{from, to, MarkColor::Yellow};
}

// The square of the king of the side to move when it stands in check; -1 otherwise.
int cgameview::king_in_check() const
{
    if (!m_shown)
        return -1;
    Position position;
    position.men = m_shown->Board().MenArray();
    const cmovelist& list = m_shown->MoveList();
    const Color turn = list.SideToMove();
    const Position* selected = list.SelectedPosition();
    // The list's side to move is used first; without one, the selected position's side; with
    // neither, White.
    position.side = turn != Color::None ? turn : selected ? selected->side : Color::White;
    const char king = position.side == Color::White ? 'K' : 'k';
    const auto at = std::find(position.men.begin(), position.men.end(), king);
    // With no king of that colour on the board, no square is marked.
    if (at == position.men.end() || !in_check(position, position.side))
        return -1;
    return static_cast<int>(at - position.men.begin());
}

std::optional<std::string> cgameview::TakeEditedComment()
{
    ctblcomments& comments = m_table.TblComments();
    // The flag is cleared before the text is returned, so a second call gives nullopt until the
    // comment is edited again.
    if (!comments.kComment() || !comments.CommentChanged())
        return std::nullopt;
    comments.CommentChanged(false);
    return comments.Comment();
}

}  // namespace velmora
