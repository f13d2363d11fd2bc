// The control's annotations over the board and the colours of its squares.
#include "control/shell/velmora.h"

#include <cmath>
#include <optional>

#include "control/core/bstatic.h"
#include "control/core/procedure.h"
#include "control/display/cgameview.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblcaptured.h"
#include "control/game/cgameline.h"
#include "control/notation/annotationtext.h"

namespace velmora::shell {

std::string velmora::Arrows() const
{
    return run<std::string>(m_trace, "velmora", "Get_Arrows", "",
                            [&](std::string& text) { text = make_arrows(m_view->Annotated().arrows); });
}

void velmora::Arrows(const std::string& arrows)
{
    run_void(m_trace, "velmora", "Let_Arrows", [&] {
        std::string error;
        // Parsing failures throw before the view is touched, so the arrows already shown stay as
        // they were; the parser's error text is not passed on.
        const auto parsed = parse_arrows(arrows, error);
        if (!parsed)
            throw run_time_error("annotation text that cannot be read");
        // The current annotations are copied and only their arrows are replaced, so the marked
        // squares survive a write of Arrows.
        Annotations annotations = m_view->Annotated();
        annotations.arrows = *parsed;
        m_view->Annotate(annotations);
    }, arrows);
}

std::string velmora::MarkedSquares() const
{
    return run<std::string>(m_trace, "velmora", "Get_MarkedSquares", "",
                            [&](std::string& text) { text = make_marked_squares(m_view->Annotated().squares); });
}

void velmora::MarkedSquares(const std::string& squares)
{
    run_void(m_trace, "velmora", "Let_MarkedSquares", [&] {
        std::string error;
        const auto parsed = parse_marked_squares(squares, error);
        if (!parsed)
            throw run_time_error("annotation text that cannot be read");
        // Only the squares of a copy of the current annotations change, so the arrows survive a
        // write of MarkedSquares.
        Annotations annotations = m_view->Annotated();
        annotations.squares = *parsed;
        m_view->Annotate(annotations);
    }, squares);
}

std::string velmora::LastMove() const
{
    return run<std::string>(m_trace, "velmora", "Get_LastMove", "", [&](std::string& text) {
        // The move is read back from the board's marks, so it is the text of its two squares
        // joined, or empty when no last move is marked.
        const std::optional<Arrow> move = m_table->TblBoard().Marks().lastMove;
        text = move ? SquareAN(move->from) + SquareAN(move->to) : "";
    });
}

void velmora::LastMove(const std::string& move)
{
    run_void(m_trace, "velmora", "Let_LastMove", [&] {
        std::string error;
        // An empty string clears the mark; any other text must parse as a pair of squares or the
        // write throws.
        const auto parsed = move.empty() ? std::optional<Arrow>() : parse_move_squares(move, error);
        if (!move.empty() && !parsed)
            throw run_time_error("annotation text that cannot be read");
        // Following is switched off before the move is set, so FollowLastMove reads false after
        // any write of LastMove.
        m_view->LastMoveShown(false);
        m_view->LastMove(parsed);
    }, move);
}

bool velmora::FollowLastMove() const { return m_view->LastMoveShown(); }

void velmora::FollowLastMove(bool follow)
{
    run_void(m_trace, "velmora", "Let_FollowLastMove", [&] { m_view->LastMoveShown(follow); }, follow);
}

bool velmora::ShowCheck() const { return m_view->CheckShown(); }

void velmora::ShowCheck(bool show)
{
    run_void(m_trace, "velmora", "Let_ShowCheck", [&] { m_view->CheckShown(show); }, show);
}

void velmora::ClearAnnotations()
{
    run_void(m_trace, "velmora", "ClearAnnotations", [&] {
        m_view->Annotate(Annotations{});
        // A last move that is followed is kept; only one set by hand is cleared with the arrows
        // and squares.
        if (!m_view->LastMoveShown())
            m_view->LastMove(std::nullopt);
    });
}

std::int32_t velmora::LightSquareColor() const { return m_table->TblBoard().LightColor(); }

void velmora::LightSquareColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_LightSquareColor", [&] {
        m_table->TblBoard().LightColor(color);
        redraw_square_colors();
    }, color);
}

std::int32_t velmora::DarkSquareColor() const { return m_table->TblBoard().DarkColor(); }

void velmora::DarkSquareColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_DarkSquareColor", [&] {
        m_table->TblBoard().DarkColor(color);
        redraw_square_colors();
    }, color);
}

void velmora::ScaleWithSquares(bool scale)
{
    run_void(m_trace, "velmora", "Let_ScaleWithSquares", [&] {
        // Writing the current value returns early, so the base captured size is not taken again
        // from the display.
        if (scale == m_scaleWithSquares)
            return;
        // Turning scaling on takes the size now shown as the base that captured_points scales from
        // board men of 18 points.
        if (scale)
            m_capturedPoints = m_table->TblTaken().ManSize();
        m_scaleWithSquares = scale;
        m_table->TblBoard().ScaleLabels(scale);
        m_table->TblTaken().ManSize(captured_points());
        draw_control();
    }, scale);
}

void velmora::redraw_square_colors()
{
    // With no line shown, the new colour is only stored and is drawn when the board is next drawn.
    if (const cgameline* line = m_view->ShownLine())
        m_table->TblBoard().DrawSquareColors(line->Board());
}

// Captured men that keep to the squares have the host's size beside men of 18 points.
std::int32_t velmora::captured_points() const
{
    const std::int32_t board = m_table->TblBoard().ManSize();
    // A board size of zero or less leaves the captured men at their base size instead of scaling
    // them to nothing.
    if (!m_scaleWithSquares || board <= 0)
        return m_capturedPoints;
    // With a base of 16 and board men of 24, 16 * 24 / 18.0 = 21.33, which rounds to 21.
    return static_cast<std::int32_t>(std::lround(m_capturedPoints * board / 18.0));
}

}  // namespace velmora::shell
