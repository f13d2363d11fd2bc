#pragma once
// The grid model of one game line's moves: a table of cells with a header row and one
// row per move pair, in which variations show as extra rows. It places each new move,
// numbers the rows, keeps the selected cell and the end of the moves, keeps the comment
// box's text with the right move, and writes its cells into the control's move grid.
// All lines' lists write into the same grid; only the current line's list is shown.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/chess/types.h"

namespace velmora {

class cboard;
class cgame;
class cgameline;
class cmovecell;
class cmovedetail;
class IGrid;

// What became of a record handed to the move list.
enum class RecordPlacement {
    Refused,    // the other side is to move; the board was put back
    Added,      // appended to this line's moves
    Variation,  // entered as the first move of a new variation line
};

// How a placement reads in a trace line.
inline std::string trace_text(RecordPlacement placement)
{
    return placement == RecordPlacement::Added ? "Added"
           : placement == RecordPlacement::Variation ? "Variation" : "Refused";
}

class cmovelist {
public:
    static constexpr int kColumns = 3;

    cmovelist();
    ~cmovelist();
    cmovelist(const cmovelist&) = delete;
    cmovelist& operator=(const cmovelist&) = delete;

    // Binds the list to its line and takes the grid from the game's layout table.
    void Initialize(cgameline* line);
    // Back to the header row only, with the selection on its first cell.
    void ClearMovelist();
    // Places a new move in the table, or refuses it when the other side is to move.
    RecordPlacement AddRecord(std::shared_ptr<cmovedetail> record);
    // Writes the table into the grid and selects the selected cell again; a line without
    // moves shows its board as it stands.
    void RestoreGrid();
    // Stores the comment box's edited text with the selected cell.
    void FlushComments();

    // The cell at a position, or nullptr.
    cmovecell* MoveCell(int row, int col) const;
    cmovecell* SelectedCell() const;
    int SelectedRow() const { return m_selRow; }
    int SelectedCol() const { return m_selCol; }
    // The end of the line's cells: its last move, or the last variation row of that move.
    // RestoreGrid writes up to it at least; MoveLast selects it.
    int LastMoveRow() const;
    int LastMoveCol() const;
    // Rows in use, the header row included.
    int Rows() const { return static_cast<int>(m_cells.size()); }
    IGrid* Moves() const { return m_grid; }
    // The side the selection leaves to move: 1 white, 2 black, 0 either (the header).
    std::int32_t SideToMove() const;
    // The position the selection shows is one where a move may be made: the end of the
    // line, an empty variation cell, or a line without moves.
    bool AcceptsMove() const;

    // Selection and stepping.
    void SelectCell(int row, int col);
    void MoveNext();
    void MovePrevious();
    void MoveLast();

    // Variations.
    void InsertVariation();
    void DeleteVariation(int row, int col);
    void DeleteToEnd(int row, int col);

    // Drops every reference of this list's records to a line that is being removed.
    void ForgetLine(const cgameline* line);

    void SetTrace();
    std::string Module() const { return "cmovelist"; }

private:
    using Row = std::array<std::shared_ptr<cmovecell>, kColumns>;

    // Table helpers.
    std::shared_ptr<cmovecell> new_cell(std::int32_t type, const std::string& text);
    std::int32_t cell_type(int row, int col) const;
    bool is_selectable(int row, int col) const;
    bool is_empty_variation(int row, int col) const;
    void reset_cells();
    void initialize_movecells();
    void append_row();
    void insert_rows(int at, int count);
    void remove_rows(int at, int count);
    void write_cell(int row, int col);
    void write_rows(int first, int last);
    std::string header_text() const;
    cboard& board() const;

    // Placing moves.
    void add_move_white(const std::shared_ptr<cmovedetail>& record);
    void add_move_black(const std::shared_ptr<cmovedetail>& record);
    void add_move_variation(const std::shared_ptr<cmovedetail>& record);
    void do_std_move_number(const cmovedetail& record);
    int row_move_number(int row) const;
    int previous_move_row(int row, int col) const;
    void refuse_record(const cmovedetail& record, Color side);

    // Selection.
    void show_selected_cell(int row, int col);
    void show_position_of(const cmovedetail& record, bool after);
    void show_comment(const std::string& text);
    void draw_captured_men();
    void current_cell(int& row, int& col) const;
    void update_lock();
    void leave_variation();
    void make_row_visible();
    void get_last_move_rc_2(int& row, int& col) const;

    // Variations.
    void insert_variation_white_ct3(int g);
    void insert_variation_white_ct5(int g);
    void insert_variation_black(int g);
    void fill_variation_row(int row, int col, const std::string& numberText);
    void delete_variation_white(int row);
    void delete_variation_black(int row);
    void delete_to_end_white(int row);
    void delete_to_end_black(int row);
    void cut_from(int row, int col);
    void next_move_number(int lastRow, int lastCol, int cutNumber);
    int move_row_of_variation(int row, int col) const;

    std::vector<Row> m_cells;
    IGrid* m_grid = nullptr;
    cgameline* m_line = nullptr;
    cgame* m_game = nullptr;
    int m_selRow = 0;
    int m_selCol = 0;
    int m_rememberedRow = 0;
    int m_rememberedCol = 0;
    bool m_trace = false;
};

}  // namespace velmora
