#include "control/display/ctblcaptured.h"

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/ilabel.h"
#include "control/core/itoolkit.h"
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

// A caption as long as the longest there can be: eight pieces on the first line, eight
// pawns on the second.
constexpr const char* kLongestCaption = "kqrrbbnn\r\npppppppp";
// A size the measuring label starts from, smaller than any caption.
constexpr int kStartTwips = 10;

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
// are not touched, so a redraw after every move repaints only what moved. A new caption
// has its label repainted with the rest of the window once the move is done; painting the
// window at once, in the middle of a move, would paint it twice for every capture.
void ctblcaptured::DrawCapturedMen(const cboard& board)
{
    run_void(m_trace, "ctblcaptured", "DrawCapturedMen", [&] {
        for (int color : {kWhite, kBlack}) {
            ILabel* label = m_labels[color - 1];
            if (!label)
                continue;
            const std::string caption = captured_caption(board, color);
            if (label->Caption() != caption)
                label->Caption(caption);
        }
    });
}

void ctblcaptured::ManSize(std::int32_t points)
{
    run_void(m_trace, "ctblcaptured", "Let_ManSize", [&] {
        m_manSize = points;
        do_resize();
    }, points);
}

void ctblcaptured::SetTrace() { m_trace = TracingOn(); }

// Measures the longest captions with label 0, gives both labels that size, then the
// men's font with their own captions kept.
void ctblcaptured::do_resize()
{
    if (!m_table)
        throw run_time_error("the captured men have no table");
    const std::string fontName = m_table->ChessFont().FontName();
    ILabel& first = taken_label(0);
    const std::string caption = first.Caption();
    first.AutoSize(false);
    first.Move(first.Left(), first.Top(), kStartTwips, kStartTwips);
    first.FontName(fontName);
    first.FontSize(m_manSize);
    first.Caption(kLongestCaption);
    first.Refresh();
    Toolkit().DoEvents();
    first.AutoSize(true);
    const int width = first.Width();
    const int height = first.Height();
    first.AutoSize(false);
    first.Refresh();
    Toolkit().DoEvents();
    first.Caption(caption);
    for (int i = 0; i < 2; ++i) {
        ILabel& label = taken_label(i);
        label.AutoSize(false);
        label.Move(label.Left(), label.Top(), width, height);
    }
    for (int i = 0; i < 2; ++i) {
        ILabel& label = taken_label(i);
        const std::string kept = label.Caption();
        label.AutoSize(false);
        label.FontName(fontName);
        label.FontSize(m_manSize);
        label.Visible(true);
        label.Caption(kept);
    }
}

ILabel& ctblcaptured::taken_label(int i) const
{
    ILabel* label = m_labels[checked_taken_index(i)];
    if (!label)
        throw run_time_error("a captured-men label is not wired yet");
    return *label;
}

// Gets the caption for one colour: the men in font characters, pawns on the second line.
std::string ctblcaptured::captured_caption(const cboard& board, int color)
{
    std::string men = board.CapturedManString(color);
    if (men.empty())
        return {};
    if (!m_table)
        throw run_time_error("the captured men have no table");
    const cchessfont& font = m_table->ChessFont();
    made_caption& made = m_made[static_cast<std::size_t>(color - 1)];
    std::string fontString = font.FontString();
    if (made.men == men && made.fontString == fontString)
        return made.caption;
    std::string caption;
    for (char code : break_before_pawns(men, color)) {
        const std::string man(1, code);
        caption += IsValidMan(man) ? font.FontCharacter(man) : man;
    }
    made = {std::move(men), std::move(fontString), caption};
    return caption;
}

}  // namespace velmora
