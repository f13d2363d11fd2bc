#include "control/display/ctblcaptured.h"

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/ilabel.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/ctbl.h"

namespace velmora {

namespace {

int checked_taken_index(int i)
{
    if (i < 0 || i > 1)
        throw run_time_error("captured-men label index out of range");
    return i;
}

// Puts the pawns, which come last in a captured-men string, on a line of their own.
std::string break_before_pawns(const std::string& men, int color)
{
    const auto pawn = men.find(color == kWhite ? 'P' : 'p');
    if (pawn == std::string::npos)
        return men;
    return men.substr(0, pawn) + "\r\n" + men.substr(pawn);
}

}  // namespace

ctblcaptured::ctblcaptured() : m_trace(TracingOn()) {}

void ctblcaptured::Setup(ctbl* table)
{
    run_void(m_trace, "ctblcaptured", "Setup", [&] { m_table = table; });
}

ILabel* ctblcaptured::kTakenLabel(int i) const { return m_labels[checked_taken_index(i)]; }

void ctblcaptured::kTakenLabel(int i, ILabel* label)
{
    run_void(m_trace, "ctblcaptured", "Let_kTakenLabel", [&] {
        m_labels[checked_taken_index(i)] = label;
        if (label)
            label->Caption("");
    }, i);
}

// White's missing men go to label 0, Black's to label 1. Captions that did not change
// are not touched, so a redraw after every move repaints only what moved.
void ctblcaptured::DrawCapturedMen(const cboard& board)
{
    run_void(m_trace, "ctblcaptured", "DrawCapturedMen", [&] {
        for (int color : {kWhite, kBlack}) {
            const std::string caption = captured_caption(board, color);
            ILabel* label = m_labels[color - 1];
            if (label && label->Caption() != caption) {
                label->Caption(caption);
                label->Refresh();
            }
        }
    });
}

void ctblcaptured::SetTrace() { m_trace = TracingOn(); }

// Gets the caption for one colour: the men in font characters, pawns on the second line.
std::string ctblcaptured::captured_caption(const cboard& board, int color) const
{
    const std::string men = board.CapturedManString(color);
    if (men.empty())
        return {};
    if (!m_table)
        throw run_time_error("the captured men have no table");
    const cchessfont& font = m_table->ChessFont();
    std::string caption;
    for (char code : break_before_pawns(men, color)) {
        const std::string man(1, code);
        caption += IsValidMan(man) ? font.FontCharacter(man) : man;
    }
    return caption;
}

}  // namespace velmora
