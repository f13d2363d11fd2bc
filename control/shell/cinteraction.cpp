/*
 * Connects the user's mouse and keyboard input on the board, the table and the move grid to the
 * game and the control. Attach registers lambdas on the UI pieces; each handler then runs inside a
 * PromptScope and run_void with the trace flag, and most end with the control's NotePosition. Drag
 * and drop moves or places men through the game's ManMoved, while keys and grid clicks move
 * through the current line's move list. The right-click menus edit variations or flip the board,
 * and right clicks with modifiers toggle arrows and marked squares kept as text in the control.
 * m_rememberedRow and m_rememberedCol carry the clicked cell from the grid menu to the delete
 * handlers.
 */
#include "control/shell/cinteraction.h"

#include "control/chess/types.h"
#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/core/promptscope.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/annotationtext.h"
#include "control/shell/cpieces.h"
#include "control/shell/velmora.h"

namespace velmora {

namespace {

// Names compared against DragSource::name to tell a drag from a board square apart from a drag
// from the box.
constexpr const char* kSquareLabelName = "kSquareLabel";
constexpr const char* kBoxLabelName = "kBoxLabel";

}  // namespace

MoveMenuItems MoveMenuItems::For(const cmovelist& list, bool mainLine, int row, int col)
{
    // A missing cell counts as fresh and offers nothing, like any cell that is neither a move nor
    // a variation.
    const cmovecell* cell = list.MoveCell(row, col);
    const std::int32_t type = cell ? cell->CellType() : kCellFresh;
    if (type == kCellVariation)
        return {true, true, true};
    if (type != kCellMove)
        return {};
    // On the main line, or below row 1, a move cell offers insert and delete-to-end. In row 1 of a
    // side line, a column other than 2 offers insert only, and column 2 adds delete-to-end only
    // when cell (1,1) also holds a move.
    if (mainLine || row > 1 || col != 2)
        return {true, mainLine || row > 1, false};
    const cmovecell* white = list.MoveCell(1, 1);
    return {true, white && white->CellType() == kCellMove, false};
}

// The trace flag is read once here; SetTrace reads it again.
cinteraction::cinteraction(shell::velmora& control, cpieces& pieces)
    : m_control(control), m_pieces(pieces), m_trace(TracingOn())
{
}

void cinteraction::Attach()
{
    run_void(m_trace, "cinteraction", "Attach", [&] {
        attach_board();
        attach_table();
        attach_grid_and_comment();
        // Keys reach key_down from the control itself, not from a single piece inside it.
        m_pieces.control().OnKeyDown([this](int key, int shift) { key_down(key, shift); });
    });
}

void cinteraction::attach_board()
{
    auto offboard = [this](const DragSource& source) { dragdrop_offboard(source); };
    m_pieces.kBoard().OnDragDrop(offboard);
    // UpperBound is inclusive, and missing elements are skipped; each lambda captures its own
    // index i.
    for (int i = 0; i <= m_pieces.kSquareLabel().UpperBound(); ++i) {
        ILabel* square = m_pieces.kSquareLabel().Element(i);
        if (!square)
            continue;
        square->OnDragDrop([this, i](const DragSource& source) { dragdrop_onboard(i, source); });
        square->OnMouseUp([this, i](const MouseUp& up) { square_mouse_up(i, up); });
    }
    // Rank and file labels count as off the board, so a man dropped on one is taken off in set-up
    // mode.
    for (ILabelArray* labels : {&m_pieces.kRankLabel(), &m_pieces.kFileLabel()})
        for (int k = 0; k <= labels->UpperBound(); ++k)
            if (ILabel* label = labels->Element(k))
                label->OnDragDrop(offboard);
}

void cinteraction::attach_table()
{
    auto offboard = [this](const DragSource& source) { dragdrop_offboard(source); };
    auto mouse_up = [this](const MouseUp& up) { table_mouse_up(up.button); };
    // The control's own area beside the table panel, where a host that gives the control
    // more room than it needs leaves it blank, is off the board like the table panel.
    m_pieces.control().OnDragDrop(offboard);
    m_pieces.kTable().OnDragDrop(offboard);
    // Right releases on the table and on the taken-men labels all go to table_mouse_up, which
    // opens the board menu.
    m_pieces.kTable().OnMouseUp(mouse_up);
    for (int i = 0; i <= m_pieces.kBoxLabel().UpperBound(); ++i)
        if (ILabel* label = m_pieces.kBoxLabel().Element(i))
            label->OnDragDrop(offboard);
    for (int i = 0; i <= m_pieces.kTakenLabel().UpperBound(); ++i)
        if (ILabel* label = m_pieces.kTakenLabel().Element(i)) {
            label->OnDragDrop(offboard);
            label->OnMouseUp(mouse_up);
        }
}

// The comment box's text changes are noted by the comment component itself.
void cinteraction::attach_grid_and_comment()
{
    IGrid& grid = m_pieces.kMoveGrid();
    grid.OnClick([this] { grid_click(); });
    grid.OnDblClick([this] { grid_double_click(); });
    grid.OnMouseDown([this](MouseButton button) { grid_mouse_down(button); });
    ITextBox& comment = m_pieces.kComment();
    comment.OnDragDrop([this](const DragSource& source) { dragdrop_offboard(source); });
    // The focus flag lets key_down leave keys to the comment box while it is being edited.
    comment.OnGotFocus([this] { m_commentFocus = true; });
    comment.OnLostFocus([this] { m_commentFocus = false; });
}

cgame& cinteraction::game() const { return m_control.Game(); }

cmovelist& cinteraction::move_list() const
{
    // Every grid and key handler relies on this throw when no line is current.
    cgameline* line = game().CurrentGameLine();
    if (!line)
        throw run_time_error("no current game line");
    return line->MoveList();
}

// In play mode only a man from a square reaches the game, which judges the move; in
// set-up mode a man from the box is placed as well. Nothing raises BoardChanged here.
void cinteraction::dragdrop_onboard(int index, const DragSource& source)
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "dragdrop_onboard", [&] {
        Square sourceSquare, targetSquare;
        char sourceMan = kNoMan;
        char targetMan = kNoMan;
        // Without a current game line nothing is read from the game: both squares stay invalid and
        // both men stay kNoMan.
        if (game().CurrentGameLine()) {
            targetSquare = Square(index);
            targetMan = game().ManOn(targetSquare);
            if (source.name == kSquareLabelName) {
                sourceSquare = Square(source.index);
                sourceMan = game().ManOn(sourceSquare);
            } else if (source.name == kBoxLabelName) {
                // A box man is named by its tag, which must be a single man letter; otherwise the
                // drop carries no man.
                sourceMan = source.tag.size() == 1 && is_man_letter(source.tag[0]) ? source.tag[0] : kNoMan;
            }
        }
        // Outside set-up mode only a drag from a board square goes on; box drops stop here.
        if (!sourceSquare.valid() && m_control.GameMode() != enumGameMode::gmSetup)
            return;
        // Dropping a man back on its own square, or a drop where neither square holds a man, is
        // not passed to the game.
        if (targetSquare != sourceSquare && (sourceMan != kNoMan || targetMan != kNoMan))
            game().ManMoved(sourceSquare, sourceMan, targetSquare, targetMan);
    }, index, source.name, source.index);
    // NotePosition runs after run_void whether or not a move was made.
    m_control.NotePosition();
}

// A man taken off the board in set-up mode: the host hears of it first and may change
// the four texts; the game is then told what the host left in them.
void cinteraction::dragdrop_offboard(const DragSource& source)
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "dragdrop_offboard", [&] {
        // Outside set-up mode, a man dragged off the board stays where it is.
        if (m_control.GameMode() != enumGameMode::gmSetup || !game().CurrentGameLine())
            return;
        if (source.name != kSquareLabelName)
            return;
        const char man = game().ManOn(Square(source.index));
        if (man == kNoMan)
            return;
        // The host's texts: it may change them before the game hears of the movement.
        std::string sourceSquare = Square(source.index).name();
        std::string sourceMan(1, man);
        // The target texts start empty because the man goes to no square; the host may fill them
        // in before ManMoved reads them.
        std::string targetSquare, targetMan;
        m_control.RaiseBoardChanged(sourceSquare, sourceMan, targetSquare, targetMan);
        game().ManMoved(sourceSquare, sourceMan, targetSquare, targetMan);
    }, source.name, source.index);
    m_control.NotePosition();
}

void cinteraction::key_down(int keyCode, int shift)
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "UserControl_KeyDown", [&] {
        if (m_commentFocus)
            return;
        switch (keyCode) {
        case KeyReturn: enter_selected_variation(); break;
        case KeyEnd: move_list().MoveLast(); break;
        // Home selects the cell at (0,0).
        case KeyHome: move_list().SelectCell(0, 0); break;
        case KeyUp: move_list().MovePrevious(); break;
        case KeyDown: move_list().MoveNext(); break;
        default: break;
        }
        // DoEvents lets the UI process pending events after the move.
        Toolkit().DoEvents();
    }, keyCode, shift);
    m_control.NotePosition();
}

void cinteraction::enter_selected_variation()
{
    const cmovecell* cell = move_list().SelectedCell();
    // Only a variation cell with move details can be entered; any other cell does nothing.
    if (!cell || cell->CellType() != kCellVariation || !cell->MoveDetail())
        return;
    if (const IMoveLine* line = cell->MoveDetail()->VaryLine())
        game().SelectGameLine(line->AAIndex());
}

void cinteraction::grid_click()
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "kMoveGrid_Click", [&] {
        const IGrid& grid = m_pieces.kMoveGrid();
        // The cell selected is the one under the mouse, by the grid's MouseRow and MouseCol.
        move_list().SelectCell(grid.MouseRow(), grid.MouseCol());
    });
    m_control.NotePosition();
}

void cinteraction::grid_double_click()
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "kMoveGrid_DblClick", [&] { enter_selected_variation(); });
    m_control.NotePosition();
}

// The right button selects the cell under the mouse and, on a move or a variation,
// offers the move menu with the items that apply there.
void cinteraction::grid_mouse_down(MouseButton button)
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "kMoveGrid_MouseDown", [&] {
        if (button != MouseButton::Right)
            return;
        IPopupMenu& menu = m_pieces.popG1();
        // All three items are reset to visible before any return, so items hidden for an earlier
        // cell do not stay hidden.
        for (const char* item : {kInsertVariation, kDeleteToEnd, kDeleteVariation})
            menu.ItemVisible(item, true);
        const int row = m_pieces.kMoveGrid().MouseRow();
        const int col = m_pieces.kMoveGrid().MouseCol();
        cmovelist& list = move_list();
        list.SelectCell(row, col);
        // The cell is selected even in a header row or column, but no menu is shown there.
        if (row <= 0 || col <= 0)
            return;
        const cgameline* line = game().CurrentGameLine();
        // A line whose AAIndex is 1 is treated as the main line.
        const MoveMenuItems items = MoveMenuItems::For(list, line && line->AAIndex() == 1, row, col);
        if (!items.Any())
            return;
        menu.ItemVisible(kInsertVariation, items.insertVariation);
        menu.ItemVisible(kDeleteToEnd, items.deleteToEnd);
        menu.ItemVisible(kDeleteVariation, items.deleteVariation);
        // The clicked cell is kept because delete_to_end and delete_variation act on it after Show
        // returns.
        m_rememberedRow = row;
        m_rememberedCol = col;
        // Show answers the chosen item's name, which run_move_menu_item compares with the three
        // item names; any other answer does nothing.
        run_move_menu_item(menu.Show());
    }, static_cast<int>(button));
    m_control.NotePosition();
}

void cinteraction::run_move_menu_item(const std::string& item)
{
    if (item == kInsertVariation)
        insert_variation();
    else if (item == kDeleteToEnd)
        delete_to_end();
    else if (item == kDeleteVariation)
        delete_variation();
}

void cinteraction::table_mouse_up(MouseButton button)
{
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "kTable_MouseUp", [&] {
        // Only a right release opens the board menu, and only its flip item acts. Unlike most
        // handlers, this one does not call NotePosition.
        if (button == MouseButton::Right && m_pieces.popM1().Show() == kFlipBoard)
            flip_board();
    }, static_cast<int>(button));
}

namespace {

// The modifier keys choose the colour: Shift green, Ctrl red, Alt yellow, Ctrl+Shift blue.
MarkColor mark_color_of(int shift)
{
    // Ctrl+Shift is tested before Ctrl alone, and Ctrl before Alt, so Ctrl+Alt gives red and
    // Shift+Alt gives yellow; no modifier also gives green.
    if ((shift & CtrlMask) && (shift & ShiftMask))
        return MarkColor::Blue;
    if (shift & CtrlMask)
        return MarkColor::Red;
    if (shift & AltMask)
        return MarkColor::Yellow;
    return MarkColor::Green;
}

}  // namespace

void cinteraction::square_mouse_up(int index, const MouseUp& up)
{
    const ILabel* pressed = m_pieces.kSquareLabel().Element(index);
    if (up.button != MouseButton::Right || !pressed)
        return;
    // True when the release point lies inside the pressed label, in the label's own coordinates.
    const bool onItself = up.x >= 0 && up.x < pressed->Width() && up.y >= 0 && up.y < pressed->Height();
    // Other bits of the shift state are masked off so they cannot block the plain-click case.
    const int shift = up.shift & (ShiftMask | CtrlMask | AltMask);
    // A plain right click released on the square opens the board menu, as on the table.
    if (onItself && shift == 0) {
        table_mouse_up(up.button);
        return;
    }
    const int target =
        onItself ? index : m_control.Table().TblBoard().SquareAt(pressed->Left() + up.x, pressed->Top() + up.y);
    if (target < 0)
        return;
    PromptScope prompts(m_control);
    run_void(m_trace, "cinteraction", "kSquareLabel_MouseUp", [&] {
        std::string error;
        // Releasing on another square toggles an arrow; releasing on the same square with a
        // modifier toggles a mark on it.
        if (target != index) {
            // A stored text that cannot be parsed is treated as an empty list, so the toggle
            // starts from nothing and the stored text is replaced.
            auto arrows = parse_arrows(m_control.Arrows(), error).value_or(std::vector<Arrow>{});
            toggle_arrow(arrows, Arrow{index, target, mark_color_of(shift)});
            m_control.Arrows(make_arrows(arrows));
            m_control.ReportChange("Arrows");
        } else {
            auto squares = parse_marked_squares(m_control.MarkedSquares(), error).value_or(std::vector<MarkedSquare>{});
            toggle_marked_square(squares, MarkedSquare{index, mark_color_of(shift)});
            m_control.MarkedSquares(make_marked_squares(squares));
            m_control.ReportChange("MarkedSquares");
        }
    }, index, up.x, up.y, up.shift);
}

// The user's flip is reported to the host as a change of the orientation, so a host that
// keeps the orientation (or undoes changes) hears of it; a host's own write is not.
void cinteraction::flip_board()
{
    run_void(m_trace, "cinteraction", "popM1F_Click", [&] {
        // Any orientation other than black becomes black.
        game().Orientation(game().Orientation() == enumWBColor::wbcBlack ? enumWBColor::wbcWhite
                                                                          : enumWBColor::wbcBlack);
        m_control.ReportChange("BoardOrientation");
    });
}

void cinteraction::insert_variation()
{
    // Insert acts on the move list's current selection, not on the remembered cell.
    run_void(m_trace, "cinteraction", "popG1IV_Click", [&] { move_list().InsertVariation(); });
}

void cinteraction::delete_to_end()
{
    run_void(m_trace, "cinteraction", "popG1DE_Click",
             [&] { move_list().DeleteToEnd(m_rememberedRow, m_rememberedCol); });
}

void cinteraction::delete_variation()
{
    run_void(m_trace, "cinteraction", "popG1DV_Click",
             [&] { move_list().DeleteVariation(m_rememberedRow, m_rememberedCol); });
}

// Rereads the trace flag so that later handlers follow a changed setting.
void cinteraction::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
