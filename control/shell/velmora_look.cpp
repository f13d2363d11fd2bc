// The control's look: the sizes of its men and squares, its colours, labels, chess font
// and trace level.
#include "control/shell/velmora.h"

#include "control/core/cdebug.h"
#include "control/core/ilabel.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/cgameview.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblbox.h"
#include "control/display/ctblcaptured.h"
#include "control/shell/cpieces.h"

namespace velmora::shell {

std::int32_t velmora::CapturedManSize() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_CapturedManSize", 0, [&](std::int32_t& size) {
        size = m_scaleWithSquares ? m_capturedPoints : m_table->TblTaken().ManSize();
    });
}

void velmora::CapturedManSize(std::int32_t size)
{
    run_void(m_trace, "velmora", "Let_CapturedManSize", [&] {
        m_capturedPoints = size;
        m_table->TblTaken().ManSize(captured_points());
        draw_control();
        property_changed("CapturedManSize");
    }, size);
}

std::int32_t velmora::BoxSquareSize() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_BoxSquareSize", 0,
                             [&](std::int32_t& size) { size = m_table->TblBox().ManSize(); });
}

void velmora::BoxSquareSize(std::int32_t size)
{
    run_void(m_trace, "velmora", "Let_BoxSquareSize", [&] {
        m_table->TblBox().BoxManSize(size);
        draw_control();
        property_changed("BoxSquareSize");
    }, size);
}

std::int32_t velmora::BoardSquareSize() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_BoardSquareSize", 0,
                             [&](std::int32_t& size) { size = m_table->TblBoard().ManSize(); });
}

void velmora::BoardSquareSize(std::int32_t size)
{
    run_void(m_trace, "velmora", "Let_BoardSquareSize", [&] {
        m_table->TblBoard().ManSize(size);
        if (m_scaleWithSquares)
            m_table->TblTaken().ManSize(captured_points());
        draw_control();
        property_changed("BoardSquareSize");
    }, size);
}

std::int32_t velmora::BackColor() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_BackColor", 0,
                             [&](std::int32_t& color) { color = m_pieces->kTable().BackColor(); });
}

void velmora::BackColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_BackColor", [&] {
        m_pieces->control().BackColor(color);
        m_pieces->kTable().BackColor(color);
        property_changed("BackColor");
    }, color);
}

bool velmora::ShowBoardLabels() const { return m_table->ShowBoardLabels(); }

void velmora::ShowBoardLabels(bool show)
{
    run_void(m_trace, "velmora", "Let_ShowBoardLabels", [&] {
        m_table->ShowBoardLabels(show);
        property_changed("ShowBoardLabels");
    }, show);
}

bool velmora::ShowCapturedMen() const { return m_table->ShowCapturedMen(); }

void velmora::ShowCapturedMen(bool show)
{
    run_void(m_trace, "velmora", "Let_ShowCapturedMen", [&] {
        m_table->ShowCapturedMen(show);
        property_changed("ShowCapturedMen");
    }, show);
}

std::int32_t velmora::LabelColor() const { return m_table->TblBoard().LabelColor(); }

void velmora::LabelColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_LabelColor", [&] {
        // The labels are sized again for the colour; laid out again, they keep their places.
        m_table->TblBoard().LabelColor(color);
        draw_control();
        property_changed("LabelColor");
    }, color);
}

std::int32_t velmora::BoardColor() const { return m_table->TblBoard().BoardColor(); }

void velmora::BoardColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_BoardColor", [&] {
        m_table->TblBoard().BoardColor(color);
        property_changed("BoardColor");
    }, color);
}

std::int32_t velmora::HighlightColor() const { return m_highlightColor; }

void velmora::HighlightColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_HighlightColor", [&] {
        m_highlightColor = color;
        property_changed("HighlightColor");
    }, color);
}

bool velmora::HighlightMoves() const { return m_highlightMoves; }

void velmora::HighlightMoves(bool highlight)
{
    run_void(m_trace, "velmora", "Let_HighlightMoves", [&] {
        m_highlightMoves = highlight;
        property_changed("HighlightMoves");
    }, highlight);
}

void velmora::TraceLevel(std::int32_t level)
{
    run_void(m_trace, "velmora", "Let_TraceLevel", [&] {
        ::velmora::TraceLevel(level);
        if (cdebug* tracer = Tracer())
            tracer->ApplyTraceLevel();
        SetTrace();
    }, level);
}

bool velmora::Enabled() const { return m_pieces->kTable().Enabled(); }

void velmora::Enabled(bool enabled)
{
    run_void(m_trace, "velmora", "Let_Enabled", [&] {
        m_pieces->kTable().Enabled(enabled);
        property_changed("Enabled");
    }, enabled);
}

std::string velmora::ChessFontString() const
{
    return run<std::string>(m_trace, "velmora", "Get_ChessFontString", "",
                            [&](std::string& text) { text = m_table->ChessFont().FontString(); });
}

void velmora::ChessFontString(const std::string& fontString)
{
    run_void(m_trace, "velmora", "Let_ChessFontString", [&] {
        m_table->ChessFont().FontString(fontString);
        redraw_men();
        property_changed("ChessFontString");
    }, fontString);
}

std::string velmora::ChessFontName() const
{
    return run<std::string>(m_trace, "velmora", "Get_ChessFontName", "",
                            [&](std::string& name) { name = m_table->ChessFont().FontName(); });
}

// Only the board is sized again; the box and the captured men follow the next writes of
// their man sizes. Sizing the board shows its labels at the width of one digit, so the
// control is laid out again: the labels go back under their columns, or out of sight
// when they are not to be shown.
void velmora::ChessFontName(const std::string& fontName)
{
    run_void(m_trace, "velmora", "Let_ChessFontName", [&] {
        m_table->ChessFont().FontName(fontName);
        m_table->TblBoard().Resize();
        redraw_men();
        draw_control();
        property_changed("ChessFontName");
    }, fontName);
}

// The men on the board, in the box and among the captured men are shown in the font's
// new characters at once, rather than each when it is next drawn for another reason; the
// captured men take the font with the characters, or a chess font's black men would be
// drawn by a text font's letters as white ones. Their sizes stay; the man size writes
// measure them in the new font.
void velmora::redraw_men()
{
    ctbl& table = *m_table;
    for (int i = 0; i < 2; ++i)
        if (ILabel* label = table.TblTaken().kTakenLabel(i))
            label->FontName(table.ChessFont().FontName());
    m_view->ChessFontChanged();
    for (int i = 0; i < ctblbox::kSquareCount; ++i)
        if (ILabel* label = table.TblBox().kBoxSquare(i); label && !label->Tag().empty()) {
            label->FontName(table.ChessFont().FontName());
            label->Caption(table.ChessFont().FontCharacter(label->Tag()));
        }
}

}  // namespace velmora::shell
