#pragma once
// The control's answer to the user: men dropped on and off the board, the keys that step
// through the moves, clicks in the move grid, the two popup menus and the comment box's
// focus. Each gesture becomes a call on the game or on the current line's move list, and
// ends by telling the host of a new position on show, if there is one.
#include <string>

#include "control/core/visual.h"

namespace velmora {

class cgame;
class cmovelist;
class cpieces;
namespace shell {
class velmora;
}

// Which items of the move menu a right click on a grid cell shows.
struct MoveMenuItems {
    bool insertVariation = false;
    bool deleteToEnd = false;
    bool deleteVariation = false;

    bool Any() const { return insertVariation || deleteToEnd || deleteVariation; }
    // For cell (row, col) of a line's move list; mainLine: the list is the main line's.
    // A move in row 1 of a variation cannot be cut from its line, except Black's when
    // White's move stands before it; only a variation cell can delete its variation.
    static MoveMenuItems For(const cmovelist& list, bool mainLine, int row, int col);
};

class cinteraction {
public:
    cinteraction(shell::velmora& control, cpieces& pieces);
    cinteraction(const cinteraction&) = delete;
    cinteraction& operator=(const cinteraction&) = delete;

    // Gives every piece its handlers. Label array elements are loaded by then. The pieces
    // and the control's panel must let go of them before this object goes.
    void Attach();

    // A man dropped on square label index, or anywhere else in the control.
    void dragdrop_onboard(int index, const DragSource& source);
    void dragdrop_offboard(const DragSource& source);
    // A key going down anywhere in the control, before the focused piece sees it.
    void key_down(int keyCode, int shift);
    // The move grid's click, double click and button down.
    void grid_click();
    void grid_double_click();
    void grid_mouse_down(MouseButton button);
    // A button released over the table panel or a captured-men label.
    void table_mouse_up(MouseButton button);
    // A button released after going down on square label index. The right button drawn
    // to another square toggles an arrow; clicked with Shift, Ctrl or Alt it toggles a
    // marked square; clicked alone it opens the board's menu.
    void square_mouse_up(int index, const MouseUp& up);
    // The items of the popup menus.
    void flip_board();
    void insert_variation();
    void delete_to_end();
    void delete_variation();

    bool CommentHasFocus() const { return m_commentFocus; }
    int RememberedRow() const { return m_rememberedRow; }
    int RememberedCol() const { return m_rememberedCol; }

    void SetTrace();
    std::string Module() const { return "cinteraction"; }

private:
    void attach_board();
    void attach_table();
    void attach_grid_and_comment();
    cgame& game() const;
    // The current line's move list; a run_time_error without a current line.
    cmovelist& move_list() const;
    // The variation line a selected variation cell leads to gets selected.
    void enter_selected_variation();
    // Chooses the move menu's items for cell (row, col); false when no item is shown.
    bool choose_move_menu_items(int row, int col);
    void run_move_menu_item(const std::string& item);

    shell::velmora& m_control;
    cpieces& m_pieces;
    bool m_commentFocus = false;
    int m_rememberedRow = 0;
    int m_rememberedCol = 0;
    bool m_trace = false;
};

}  // namespace velmora
