#include "control/movelist/cmovelist.h"

#include <algorithm>

#include "control/board/cboard.h"
#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {

// The rows are made when the list is bound to its line, which gives the header its text.
cmovelist::cmovelist() : m_view(*this), m_trace(TracingOn()) {}

cmovelist::~cmovelist() = default;

void cmovelist::Initialize(IMoveLine* line)
{
    run_void(m_trace, "cmovelist", "Initialize", [&] {
        m_line = line;
        relayout();
    });
}

void cmovelist::ClearMovelist()
{
    run_void(m_trace, "cmovelist", "ClearMovelist", [&] {
        m_tree.clear();
        m_startSide = Color::None;
        // A list that has no moves and shows the right header already has its one row (a
        // line is cleared as soon as it is made, and a file of many variations makes many).
        if (m_emptyHeader != header_text())
            relayout();
        m_view.Selected({});
        m_view.Remembered({});
        show_all_rows();
    });
}

void cmovelist::TakeTree(cmovetree tree)
{
    run_void(m_trace, "cmovelist", "TakeTree", [&] {
        // A line given no moves keeps the side to move it was set up with.
        if (!tree.empty())
            m_startSide = Color::None;
        m_tree = std::move(tree);
        relayout();
        m_view.Selected({});
        m_view.Remembered({});
    });
}

// Where a move goes, and whose turn it is: after a white move (column 1) black is to move,
// after a black move white, at the header either side; an empty variation cell takes a
// move of the side whose column it stands in. A move that is not the variation's first
// goes to the end of the line.
RecordPlacement cmovelist::AddRecord(std::shared_ptr<cmovedetail> record)
{
    return run<RecordPlacement>(m_trace, "cmovelist", "AddRecord", RecordPlacement::Refused,
                                [&](RecordPlacement& placement) {
        if (!record)
            return;
        // A comment typed for the selected cell stays with it, not with the new move.
        FlushComments();
        const Color side = SideToMove();
        const Color color = record->Before().side;
        if (color == Color::None)
            return;
        if (side != Color::None && side != color) {
            refuse_record(*record, side);
            return;
        }
        const CellAt at = m_view.Selected();
        const bool variation = m_view.Layout().type(at.row, at.col) == kCellVariation;
        if (variation && !is_empty_variation(at.row, at.col)) {
            // The position after a variation's first move belongs to the variation's line.
            board().BoardImage(record->BeforeImage());
            return;
        }
        if (variation) {
            add_move_variation(record);
            placement = RecordPlacement::Variation;
        } else {
            add_move(record);
            placement = RecordPlacement::Added;
        }
    });
}

Color cmovelist::SideToMove() const
{
    const CellAt at = m_view.Selected();
    if (m_tree.empty())
        return m_startSide;
    if (at.row <= 0 || at.col <= 0)
        return Color::None;
    const Color column = at.col == kWhiteColumn ? Color::White : Color::Black;
    // An empty variation cell stands for the move it replaces; everywhere else the side
    // that did not make the selected move is to move.
    if (is_empty_variation(at.row, at.col))
        return column;
    return opposite(column);
}

const Position* cmovelist::SelectedPosition() const
{
    const CellAt at = m_view.Selected();
    TreePlace place;
    if (at.row > 0 && place_at(at.row, at.col, place)) {
        const cmovedetail& record = *m_tree.shown_record(place);
        return record.AfterRightsKnown() ? &record.After() : nullptr;
    }
    const auto& first = m_tree.first_record();
    return first && first->BeforeRightsKnown() ? &first->Before() : nullptr;
}

bool cmovelist::AcceptsMove() const
{
    const CellAt at = m_view.Selected();
    if (is_empty_variation(at.row, at.col))
        return true;
    const CellAt last = m_view.LastMove();
    return last == CellAt{} || last == at;
}

// The board goes back to the position before the move and the user is told whose turn it
// is.
void cmovelist::refuse_record(const cmovedetail& record, Color side)
{
    if (m_line)
        board().BoardImage(record.BeforeImage());
    Toolkit().MessageBox(moves_next_message(side));
}

// The move goes to the end of the line. The first move of a variation's line leads back
// to that line, also when it follows a cut that emptied the line.
void cmovelist::add_move(const std::shared_ptr<cmovedetail>& record)
{
    run_void(m_trace, "cmovelist", "add_move", [&] {
        if (m_tree.empty() && m_line && m_line->BackLine() && !record->VaryLine())
            record->VaryLine(m_line);
        m_tree.append(record);
        relayout(true, true);
        const CellAt last = m_view.LastMove();
        // A move just made on this line's board leaves its position there.
        const bool drawn = !record->AfterImage().empty() && board().MenArray() == record->After().men;
        select_cell(last.row, last.col, drawn);
    });
}

// The record has just been played on an empty variation cell: it becomes the first move
// of the variation's line, made now unless a cut left it empty, and that line is shown.
// This line's selection moves to the cell above, the move the variation replaces or an
// earlier variation of it, where [Back] returns.
void cmovelist::add_move_variation(const std::shared_ptr<cmovedetail>& record)
{
    run_void(m_trace, "cmovelist", "add_move_variation", [&] {
        const CellAt at = m_view.Selected();
        TreePlace place;
        if (!place_at(at.row, at.col, place))
            throw run_time_error("no variation at the selection");
        SelectCell(at.row - 1, at.col);
        VariationSlot& slot = m_tree.slot(place);
        IMoveLine& line = variation_line(slot, *record);
        line.Board().BoardImage(record->BeforeImage());
        line.StartRights(record->Before().castling, record->Before().ep);
        record->MoveNumber(m_tree.ply(place.ply).record->MoveNumber());
        record->VaryLine(&line);
        line.AddRecord(record);
        relayout_from(place.ply);
        m_line->ShowLine(line);
    });
}

// The line of a variation: the one a cut emptied, else a new line branching from this
// one, which takes the comment typed on the empty cell.
IMoveLine& cmovelist::variation_line(VariationSlot& slot, const cmovedetail& record)
{
    IMoveLine* line = slot.line;
    if (!line) {
        line = m_line->BranchLine(record.VaryLineKey());
        if (!line)
            throw run_time_error("no variation line");
        line->Comment(slot.placeholder->Comment());
        slot.line = line;
        slot.placeholder->VaryLine(line);
    }
    // The variation's board shows moves as this line's board does.
    line->Board().HighlightMoves(board().HighlightMoves());
    line->Board().HighlightColor(board().HighlightColor());
    return *line;
}

// Every row is shown, so that the variation rows after the last move show too, and a
// cell the table no longer has shows empty. The rows are made again first: a variation
// cell shows its line's first move, which may have changed while that line was shown.
// A line without moves has no cell to select, and selecting its header would leave a
// variation; its board stays as it stands, with no highlight.
void cmovelist::RestoreGrid()
{
    run_void(m_trace, "cmovelist", "RestoreGrid", [&] {
        relayout();
        show_all_rows();
        if (Rows() > 1) {
            SelectCell(SelectedRow(), SelectedCol());
            return;
        }
        board().ResetHighlight();
        update_lock();
    });
}

// A comment typed on a move is the move's; on a variation cell it is the variation
// line's, or while there is no line yet the empty cell's, which the line takes when the
// first move is entered there; on the header it is the line's.
void cmovelist::FlushComments()
{
    run_void(m_trace, "cmovelist", "FlushComments", [&] {
        // Taken once: a later selection must not store the same text again elsewhere.
        const std::optional<std::string> edited = m_listener ? m_listener->TakeEditedComment() : std::nullopt;
        if (!edited)
            return;
        const std::string& text = *edited;
        m_shownComment = text;
        const CellAt at = m_view.Selected();
        TreePlace place;
        if (at == CellAt{}) {
            m_line->Comment(text);
        } else if (place_at(at.row, at.col, place)) {
            if (!place.is_variation())
                m_tree.shown_record(place)->Comment(text);
            else if (IMoveLine* line = m_tree.slot(place).line)
                line->Comment(text);
            else
                m_tree.slot(place).placeholder->Comment(text);
        }
    });
}

cmovecell* cmovelist::MoveCell(int row, int col) const { return m_view.Cell(row, col); }

cmovecell* cmovelist::SelectedCell() const { return MoveCell(SelectedRow(), SelectedCol()); }

int cmovelist::SelectedRow() const { return m_view.Selected().row; }

int cmovelist::SelectedCol() const { return m_view.Selected().col; }

int cmovelist::LastMoveRow() const { return m_view.LastMove().row; }

int cmovelist::LastMoveCol() const { return m_view.LastMove().col; }

int cmovelist::Rows() const { return m_view.Rows(); }

void cmovelist::ForgetLine(const IMoveLine* line) { m_tree.forget_line(line); }

// ---- Selection and stepping ----------------------------------------------------------

// Every selection passes here: the board shows the position of the selected cell, the
// comment box its comment, and the board takes a move only at the end of the line, on an
// empty variation cell, or on a line without moves. The line takes the castling rights
// and the en-passant square of that position, so the next move starts from them. A cell
// that cannot be selected (a number, a filler, an empty cell, a row past the end) leaves
// the selection, the board and its highlights as they were; the grid's current cell goes
// back to the selection.
void cmovelist::SelectCell(int row, int col) { select_cell(row, col, false); }

// `boardDrawn`: the board shows the cell's position already, as after a move just made.
void cmovelist::select_cell(int row, int col, bool boardDrawn)
{
    run_void(m_trace, "cmovelist", "SelectCell", [&] { show_cell(row, col, boardDrawn); }, row, col);
}

void cmovelist::show_cell(int row, int col, bool boardDrawn)
{
    FlushComments();
    if (row < 0 || row >= Rows() || (row > 0 && !m_view.Layout().selectable(row, col))) {
        show_selection(Reveal::None);
        return;
    }
    board().ResetHighlight();
    show_selected_cell(row, col, boardDrawn);
    const bool home = row == 0 && col == 0;
    if (home && m_line->AAIndex() > 1 && m_line->BackLine()) {
        leave_variation();
        return;
    }
    m_view.Remembered(m_view.Selected());
    update_lock();
    show_selection(home ? Reveal::FromTop : Reveal::Row);
}

void cmovelist::show_selected_cell(int row, int col, bool boardDrawn)
{
    TreePlace place;
    if (row > 0 && place_at(row, col, place)) {
        m_view.Selected({row, col});
        const cmovedetail& record = *m_tree.shown_record(place);
        if (!place.is_variation() && board().HighlightMoves()) {
            board().HighlightSquare(record.FromSquare(), true);
            board().HighlightSquare(record.ToSquare(), true);
        }
        show_position_of(record, true, boardDrawn);
        if (!place.is_variation())
            show_comment(record.Comment());
        else if (const VariationSlot& slot = m_tree.slot(place); slot.line)
            show_comment(slot.line->Comment());
        else
            show_comment(slot.placeholder->Comment());
        return;
    }
    // The header shows the position before the line's first move.
    if (const auto& first = m_tree.first_record())
        show_position_of(*first, false);
    show_comment(m_line->Comment());
    m_view.Selected({});
}

// Puts the position before or after a record's move on the board. The line reads the
// castling rights and the e.p. square from the selection's record.
void cmovelist::show_position_of(const cmovedetail& record, bool after, bool boardDrawn)
{
    if (!boardDrawn)
        board().BoardImage(after ? record.AfterImage() : record.BeforeImage());
}

void cmovelist::show_comment(const std::string& text)
{
    run_void(m_trace, "cmovelist", "show_comment", [&] {
        m_shownComment = text;
        if (m_listener)
            m_listener->CommentChanged(text);
    });
}

void cmovelist::show_selection(Reveal reveal)
{
    if (m_listener)
        m_listener->SelectionChanged(*this, reveal);
}

void cmovelist::update_lock() { board().Locked(!AcceptsMove()); }

// Back to the parent line through "[Back]": this line keeps the selection the user left,
// so it opens there again, and the parent shows its own selected cell.
void cmovelist::leave_variation()
{
    m_view.Selected(m_view.Remembered());
    m_line->ShowLine(*m_line->BackLine());
}

void cmovelist::MoveNext()
{
    run_void(m_trace, "cmovelist", "MoveNext", [&] {
        CellAt at = m_view.Selected();
        if (m_view.NextStop(at))
            SelectCell(at.row, at.col);
    });
}

// From the line's first move, or from a black first move beside a "...", back to the
// header; else to the move or variation cell before.
void cmovelist::MovePrevious()
{
    run_void(m_trace, "cmovelist", "MovePrevious", [&] {
        CellAt at = m_view.Selected();
        const std::int32_t firstWhite = m_view.Layout().type(1, kWhiteColumn);
        if (at.row <= 0 || (at.row == 1 && at.col == kWhiteColumn) ||
            (at.row == 1 && at.col == kBlackColumn &&
             (firstWhite == kCellFiller || firstWhite == kCellFresh))) {
            SelectCell(0, 0);
            return;
        }
        if (m_view.PreviousStop(at))
            SelectCell(at.row, at.col);
    });
}

void cmovelist::MoveLast()
{
    run_void(m_trace, "cmovelist", "MoveLast", [&] { SelectCell(LastMoveRow(), LastMoveCol()); });
}

// ---- Variations ---------------------------------------------------------------------

// Inserts an empty variation ("???") beside the selected move or variation cell and
// selects it: below a move as its first variation, below a variation as the next one.
void cmovelist::InsertVariation()
{
    run_void(m_trace, "cmovelist", "InsertVariation", [&] {
        const CellAt origin = m_view.Selected();
        if (origin.row == 0 || origin.col == 0)
            return;
        SelectCell(origin.row, origin.col);
        TreePlace place;
        if (!place_at(origin.row, origin.col, place))
            return;
        const Ply& ply = m_tree.ply(place.ply);
        const TreePlace made{place.ply, place.variation + 1};
        m_tree.insert_variation(made.ply, made.variation, placeholder_for(ply, origin.col));
        relayout_from(made.ply);
        CellAt cell;
        m_view.Layout().place_cell(m_tree, made, cell.row, cell.col);
        // The rows were just made again: they are shown as RestoreGrid shows them, without
        // making them a second time.
        show_all_rows();
        SelectCell(origin.row, origin.col);
        SelectCell(cell.row, cell.col);
    });
}

// An empty variation stands for the position before the move it replaces.
std::shared_ptr<cmovedetail> cmovelist::placeholder_for(const Ply& ply, int col) const
{
    Position before = ply.record->Before();
    auto placeholder = std::make_shared<cmovedetail>();
    placeholder->After(before);
    before.side = col == kWhiteColumn ? Color::White : Color::Black;
    placeholder->Before(before);
    return placeholder;
}

// Removes a variation: its line (and the lines branching from it) and its row. The cell
// that takes the variation's place is selected, else the move the variation stood beside.
void cmovelist::DeleteVariation(int row, int col)
{
    run_void(m_trace, "cmovelist", "DeleteVariation", [&] {
        TreePlace place;
        if (row <= 0 || col <= 0 || !place_at(row, col, place) || !place.is_variation())
            return;
        FlushComments();
        IMoveLine* line = m_tree.slot(place).line;
        m_tree.remove_variation(place);
        if (line)
            m_line->RemoveLine(*line);
        relayout();
        CellAt selected{row, col};
        if (!m_view.Layout().selectable(row, col))
            m_view.Layout().place_cell(m_tree, TreePlace{place.ply, -1}, selected.row, selected.col);
        m_view.Selected(selected);
        RestoreGrid();
    }, row, col);
}

// Cuts the line from a move or variation cell to its end, with every variation line that
// hangs off the cut moves. The last move left is selected, so the line continues there.
void cmovelist::DeleteToEnd(int row, int col)
{
    run_void(m_trace, "cmovelist", "DeleteToEnd", [&] {
        TreePlace place;
        if (row <= 0 || col <= 0 || !place_at(row, col, place))
            return;
        FlushComments();
        Toolkit().DoEvents();
        const std::shared_ptr<cmovedetail> firstCut = m_tree.ply(place.ply).record;
        const int cutNumber = firstCut->MoveNumber();
        const std::vector<IMoveLine*> lines = m_tree.cut(place);
        relayout();
        for (IMoveLine* line : lines)
            m_line->RemoveLine(*line);
        next_move_number(cutNumber);
        const CellAt last = m_view.LastMove();
        m_view.Selected(last);
        // "[Back]" must not bring back a cell the cut removed.
        m_view.Remembered(last);
        // No move is left to show the line's start, so the board goes back to the position
        // before the first move cut, which is where the line starts.
        const bool emptied = m_tree.empty();
        if (emptied) {
            show_position_of(*firstCut, false);
            m_line->StartRights(firstCut->Before().castling, firstCut->Before().ep);
            m_startSide = firstCut->Before().side;
        }
        RestoreGrid();
        if (emptied)
            SelectCell(0, 0);
    }, row, col);
}

// After a cut the next move continues from the last move left: a white move is answered
// under its own number, a black move by the next one. With no move left the line starts
// again at the number of the first move cut.
void cmovelist::next_move_number(int cutNumber)
{
    if (m_tree.empty()) {
        m_line->MoveNumber(std::max(1, cutNumber));
        return;
    }
    const cmovedetail& last = *m_tree.plies().back().record;
    m_line->MoveNumber(last.Before().side == Color::White ? last.MoveNumber() : last.MoveNumber() + 1);
}

void cmovelist::SetTrace() { m_trace = TracingOn(); }

bool cmovelist::place_at(int row, int col, TreePlace& place) const
{
    const LayoutCell* cell = m_view.Layout().cell(row, col);
    if (!cell || (cell->type != kCellMove && cell->type != kCellVariation))
        return false;
    place = cell->place;
    return true;
}

bool cmovelist::is_empty_variation(int row, int col) const
{
    TreePlace place;
    return place_at(row, col, place) && place.is_variation() && cmovetree::is_empty(m_tree.slot(place));
}

void cmovelist::relayout(bool appended, bool show)
{
    const std::string header = header_text();
    const int firstRow = m_view.Relayout(m_tree, header, appended);
    m_emptyHeader = m_tree.empty() ? header : std::string();
    if (show && m_listener)
        m_listener->RowsChanged(*this, firstRow);
}

void cmovelist::show_all_rows()
{
    if (m_listener)
        m_listener->AllRowsChanged(*this);
}

// The rows of the plies before `ply` stay as they are.
void cmovelist::relayout_from(int ply)
{
    m_view.RelayoutFrom(m_tree, header_text(), ply);
    m_emptyHeader.clear();
}

std::string cmovelist::header_text() const
{
    return m_line && m_line->AAIndex() != 1 ? "[Back]" : "[Home]";
}

cboard& cmovelist::board() const
{
    if (!m_line)
        throw run_time_error("move list without a line");
    return m_line->Board();
}

}  // namespace velmora
