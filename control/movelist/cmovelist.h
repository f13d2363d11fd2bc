#pragma once
// The move list of one game line: what was played (its move tree), the grid rows made
// from it (the row layout) and the one selected cell (its view), with the operations the
// control calls: placing a move or refusing it, selecting and stepping, inserting,
// entering and deleting variations, cutting the line, keeping comments with their cells.
// The list shows nothing itself: whoever shows it listens (IMoveListListener) and draws
// its cells, its selection and its comment; the board shows the selected position.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/chess/types.h"
#include "control/movelist/cmovetree.h"
#include "control/movelist/cmoveview.h"
#include "control/movelist/imovelistlistener.h"
#include "control/movelist/imoveline.h"

namespace velmora {

class cboard;
class cmovecell;
class cmovedetail;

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

    // Binds the list to its line.
    void Initialize(IMoveLine* line);
    // The one told of every change of the cells, the selection and the comment; nullptr
    // for none. Not owned.
    IMoveListListener* Listener() const { return m_listener; }
    void Listener(IMoveListListener* listener) { m_listener = listener; }
    // Back to the header row only, with the selection on its first cell.
    void ClearMovelist();
    // Places a new move in the table, or refuses it when the other side is to move.
    RecordPlacement AddRecord(std::shared_ptr<cmovedetail> record);
    // Has the whole table shown again and selects the selected cell again; a line without
    // moves shows its board as it stands.
    void RestoreGrid();
    // Stores the comment the user edited with the selected cell.
    void FlushComments();

    // The cell at a position, or nullptr.
    cmovecell* MoveCell(int row, int col) const;
    cmovecell* SelectedCell() const;
    int SelectedRow() const;
    int SelectedCol() const;
    // The line's last move; (0, 0) when it has none. MoveLast selects it.
    int LastMoveRow() const;
    int LastMoveCol() const;
    // Rows in use, the header row included.
    int Rows() const;
    // Whether a row shows something else since the rows were last made (RowsChanged).
    bool RowChanged(int row) const { return m_view.RowChanged(row); }
    // The comment the selection shows.
    const std::string& ShownComment() const { return m_shownComment; }
    // The side the selection leaves to move; None for either (the header). A line cut
    // down to nothing takes a move of the side whose move was cut first.
    Color SideToMove() const;
    // The side a line without moves leaves to move; None for either. A position set up
    // with a side to move gives it here.
    void StartSide(Color side) { m_startSide = side; }
    // The position the selection shows is one where a move may be made: the end of the
    // line, an empty variation cell, or a line without moves.
    bool AcceptsMove() const;
    // The position the selection shows, where the line's next move starts: the selected
    // cell's record's, or at the header the first record's; nullptr while no record
    // with known rights holds it.
    const Position* SelectedPosition() const;
    // What has been played in this line.
    const cmovetree& Tree() const { return m_tree; }
    // Takes a whole tree made elsewhere (a line read from a file) in place of this one's
    // and lays it out once; the selection is on the header and nothing is written to the
    // grid until the line is shown.
    void TakeTree(cmovetree tree);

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
    void ForgetLine(const IMoveLine* line);

    void SetTrace();
    std::string Module() const { return "cmovelist"; }

private:
    // The tree place a cell shows; false for cells that show no move.
    bool place_at(int row, int col, TreePlace& place) const;
    bool is_empty_variation(int row, int col) const;
    void relayout(bool appended = false, bool show = false);
    void relayout_from(int ply);
    void show_all_rows();
    void show_selection(Reveal reveal);
    std::string header_text() const;
    cboard& board() const;

    // Placing moves.
    void add_move(const std::shared_ptr<cmovedetail>& record);
    void add_move_variation(const std::shared_ptr<cmovedetail>& record);
    IMoveLine& variation_line(VariationSlot& slot, const cmovedetail& record);
    void refuse_record(const cmovedetail& record, Color side);

    // Selection.
    void select_cell(int row, int col, bool boardDrawn);
    void show_cell(int row, int col, bool boardDrawn);
    void show_selected_cell(int row, int col, bool boardDrawn = false);
    void show_position_of(const cmovedetail& record, bool after, bool boardDrawn = false);
    void show_comment(const std::string& text);
    void update_lock();
    void leave_variation();

    // Variations.
    std::shared_ptr<cmovedetail> placeholder_for(const Ply& ply, int col) const;
    void next_move_number(int cutNumber);

    cmovetree m_tree;
    cmoveview m_view;
    IMoveLine* m_line = nullptr;
    IMoveListListener* m_listener = nullptr;
    std::string m_shownComment;
    // The header text of the rows last made while the tree was empty; "" while the rows
    // show moves (or were never made).
    std::string m_emptyHeader;
    Color m_startSide = Color::None;
    bool m_trace = false;
};

}  // namespace velmora
