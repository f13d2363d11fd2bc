/*
 * Sizes and fills the box of men that a table shows for setting up positions. Setup binds the
 * table, kBox and kBoxSquare wire the panel and the twelve labels, and each write of BoxManSize
 * runs do_resize at the new size. The table, every label and the panel must therefore be wired
 * first, or a run_time_error follows. do_resize measures the labels in the table's chess font,
 * gives them that font's characters for the man string, lays them out in two columns and then
 * sizes the panel to fit them.
 */
#include "control/display/ctblbox.h"

#include "control/core/cdebug.h"
#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/ctbl.h"

namespace velmora {

namespace {

// Every accessor that indexes m_squares goes through this check, so an index outside 0 to 11 never
// reaches the array.
int checked_box_index(int i)
{
    if (i < 0 || i >= ctblbox::kSquareCount)
        throw run_time_error("box label index out of range");
    return i;
}

}  // namespace

ctblbox::ctblbox() : m_trace(TracingOn()) {}

void ctblbox::Setup(ctbl* table)
{
    run_void(m_trace, "ctblbox", "Setup", [&] { m_table = table; });
}

void ctblbox::kBox(IPanel* panel)
{
    run_void(m_trace, "ctblbox", "Let_kBox", [&] { m_box = panel; });
}

ILabel* ctblbox::kBoxSquare(int i) const { return m_squares[checked_box_index(i)]; }

void ctblbox::kBoxSquare(int i, ILabel* label)
{
    run_void(m_trace, "ctblbox", "Let_kBoxSquare",
             [&] { m_squares[checked_box_index(i)] = label; }, i);
}

void ctblbox::BoxManSize(std::int32_t points)
{
    run_void(m_trace, "ctblbox", "Let_BoxManSize", [&] {
        m_manSize = points;
        do_resize();
    }, points);
}

void ctblbox::SetTrace() { m_trace = TracingOn(); }

// Gives every label the men's font and a square cell, its man's character and code, and
// stacks White's men down the left column and Black's down the right; the panel fits
// the two columns.
void ctblbox::do_resize()
{
    if (!m_table)
        throw run_time_error("the box has no table");
    const cchessfont& font = m_table->ChessFont();
    const std::string men = font.ManString();
    const std::string fontName = font.FontName();
    // Label 0 measures the side for all twelve labels; the loop below replaces its "Q" caption
    // with its own man.
    const int side = measure_cell_side(box_label(0), fontName);
    for (int i = 0; i < kSquareCount; ++i) {
        ILabel& label = box_label(i);
        label.AutoSize(false);
        label.FontName(fontName);
        label.FontSize(m_manSize);
        label.Move(label.Left(), label.Top(), side, side);
        label.Visible(true);
        // at throws std::out_of_range when the font's man string has fewer than twelve characters.
        const std::string man(1, men.at(i));
        label.Caption(font.FontCharacter(man));
        label.Tag(man);
    }
    // With six rows, row 2 puts label 2 at (0, 2 × side) and label 8 at (side, 2 × side), since
    // every label is side wide by now.
    const int rows = kSquareCount / 2;
    for (int row = 0; row < rows; ++row) {
        ILabel& white = box_label(row);
        white.Move(0, row * side, white.Width(), white.Height());
        white.Visible(true);
        ILabel& black = box_label(row + rows);
        black.Move(box_label(0).Width(), row * side, black.Width(), black.Height());
        black.Visible(true);
    }
    // The panel is checked only after the labels are placed, so a missing panel still leaves them
    // sized and laid out.
    if (!m_box)
        throw run_time_error("the box panel is not wired yet");
    IPanel& box = *m_box;
    const ILabel& last = box_label(rows - 1);
    // For example, the panel comes out two cells wide, and it is as high as the bottom of label 5,
    // which is six cells down.
    box.Move(box.Left(), box.Top(), box_label(0).Width() + box_label(1).Width(),
             last.Top() + last.Height());
}

// The cell side is the height of a "Q" in the men's font, as the label fits itself to it.
int ctblbox::measure_cell_side(ILabel& label, const std::string& fontName)
{
    label.AutoSize(false);
    label.FontName(fontName);
    label.FontSize(m_manSize);
    label.Caption("Q");
    label.AutoSize(true);
    label.Refresh();
    const int side = label.Height();
    // AutoSize goes off again so that the later Move can fix each label to the measured square.
    label.AutoSize(false);
    label.Refresh();
    return side;
}

ILabel& ctblbox::box_label(int i) const
{
    ILabel* label = m_squares[checked_box_index(i)];
    if (!label)
        throw run_time_error("a box label is not wired yet");
    return *label;
}

}  // namespace velmora
