#include "control/movelist/cmovelist.h"

#include <algorithm>
#include <cctype>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/igrid.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/display/ctbl.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {

namespace {

constexpr const char* kFiller = "...";
constexpr const char* kEmptyVariation = "???";
constexpr const char* kVariationMark = "--->";
constexpr int kWhiteColumn = 1;
constexpr int kBlackColumn = 2;

bool starts_with_mark(const std::string& text) { return text.rfind(kVariationMark, 0) == 0; }

}  // namespace

cmovelist::cmovelist() : m_trace(TracingOn()) { reset_cells(); }

cmovelist::~cmovelist() = default;

void cmovelist::Initialize(cgameline* line)
{
    run_void(m_trace, "cmovelist", "Initialize", [&] {
        m_line = line;
        m_game = line ? line->Game() : nullptr;
        m_cells[0][0]->Text(header_text());
        if (!m_game)
            return;
        m_grid = m_game->tbl().TblGrid().kMoveGrid();
        if (m_grid) {
            m_grid->Row(0);
            m_grid->Col(0);
            m_grid->Text(m_cells[0][0]->Text());
        }
    });
}

void cmovelist::ClearMovelist()
{
    run_void(m_trace, "cmovelist", "ClearMovelist", [&] {
        if (m_grid) {
            m_grid->Rows(1);
            m_grid->Cols(kColumns);
        }
        reset_cells();
    });
}

// The header row alone, with the selection and the remembered selection on its first cell.
void cmovelist::reset_cells()
{
    m_cells.assign(1, Row{});
    initialize_movecells();
    const std::array<std::string, kColumns> texts = {header_text(), "White", "Black"};
    for (int col = 0; col < kColumns; ++col) {
        m_cells[0][col]->CellType(kCellHeader);
        m_cells[0][col]->Text(texts[col]);
    }
    m_selRow = 0;
    m_selCol = 0;
    m_rememberedRow = 0;
    m_rememberedCol = 0;
}

// Where a move goes, and whose turn it is: after a white move (column 1) black is to move,
// after a black move white, at the header either side; an empty variation cell takes a
// move of the side whose column it stands in.
RecordPlacement cmovelist::AddRecord(std::shared_ptr<cmovedetail> record)
{
    return run<RecordPlacement>(m_trace, "cmovelist", "AddRecord", RecordPlacement::Refused,
                                [&](RecordPlacement& placement) {
        if (!record)
            return;
        // A comment typed for the selected move stays with it, not with the new one.
        FlushComments();
        const std::int32_t side = SideToMove();
        const std::int32_t color = record->MoveColor();
        if (color != kWhite && color != kBlack)
            return;
        if (side != kNoColor && side != color) {
            refuse_record(*record, color_of_code(side));
            return;
        }
        const bool variation = cell_type(m_selRow, m_selCol) == kCellVariation;
        if (variation && !is_empty_variation(m_selRow, m_selCol)) {
            // The position after a variation's first move belongs to the variation's line.
            if (m_line)
                m_line->BoardImage(record->BeforeImage());
            return;
        }
        if (variation) {
            add_move_variation(record);
            placement = RecordPlacement::Variation;
        } else if (color == kWhite) {
            add_move_white(record);
            placement = RecordPlacement::Added;
        } else {
            add_move_black(record);
            placement = RecordPlacement::Added;
        }
    });
}

std::int32_t cmovelist::SideToMove() const
{
    if (m_selRow <= 0 || m_selCol <= 0)
        return kNoColor;
    const std::int32_t column = m_selCol == kWhiteColumn ? kWhite : kBlack;
    // An empty variation cell stands for the move it replaces; everywhere else the side
    // that did not make the selected move is to move.
    if (is_empty_variation(m_selRow, m_selCol))
        return column;
    return column == kWhite ? kBlack : kWhite;
}

bool cmovelist::AcceptsMove() const
{
    if (is_empty_variation(m_selRow, m_selCol))
        return true;
    int row = 0;
    int col = 0;
    get_last_move_rc_2(row, col);
    return (row == 0 && col == 0) || (row == m_selRow && col == m_selCol);
}

// The board goes back to the position before the move and the user is told whose turn it
// is.
void cmovelist::refuse_record(const cmovedetail& record, Color side)
{
    if (m_line)
        m_line->BoardImage(record.BeforeImage());
    Toolkit().MessageBox(moves_next_message(side));
}

// A new white move always starts a new row at the end of the table, below any variation
// rows that follow the previous move.
void cmovelist::add_move_white(const std::shared_ptr<cmovedetail>& record)
{
    run_void(m_trace, "cmovelist", "add_move_white", [&] {
        if (!MoveCell(m_selRow, kBlackColumn)->Text().empty()) {
            append_row();
            m_selRow = Rows() - 1;
        }
        m_selCol = kWhiteColumn;
        auto& cell = m_cells[m_selRow][kWhiteColumn];
        cell->Text(record->PGNMove());
        cell->CellType(kCellMove);
        cell->MoveDetail(record);
        write_rows(m_selRow, m_selRow);
        SelectCell(m_selRow, kWhiteColumn);
        do_std_move_number(*record);
    });
}

// A black move fills the row of the white move before it; at the start of a line or after
// variation rows it gets a row of its own with "..." for white, and the white move's row
// then shows "..." for black.
void cmovelist::add_move_black(const std::shared_ptr<cmovedetail>& record)
{
    run_void(m_trace, "cmovelist", "add_move_black", [&] {
        int start = m_selRow;
        if (m_selRow == 0 || m_selRow != Rows() - 1) {
            append_row();
            start = previous_move_row(m_selRow, kWhiteColumn);
            if (start > 0 && start < Rows() - 1)
                m_cells[start][kBlackColumn] = new_cell(kCellFiller, kFiller);
            m_selRow = Rows() - 1;
            m_cells[m_selRow][kWhiteColumn] = new_cell(kCellFiller, kFiller);
        }
        do_std_move_number(*record);
        m_selCol = kBlackColumn;
        auto& cell = m_cells[m_selRow][kBlackColumn];
        cell->Text(record->PGNMove());
        cell->CellType(kCellMove);
        cell->MoveDetail(record);
        write_rows(start, Rows() - 1);
        SelectCell(m_selRow, kBlackColumn);
    });
}

// Numbers the selected row from the record unless it has its number already.
void cmovelist::do_std_move_number(const cmovedetail& record)
{
    run_void(m_trace, "cmovelist", "do_std_move_number", [&] {
        auto& cell = m_cells[m_selRow][0];
        if (cell->Text().empty()) {
            cell->Text(std::to_string(record.MoveNumber()) + ".");
            cell->CellType(kCellNumber);
        }
        if (m_grid) {
            write_cell(m_selRow, 0);
            m_grid->Row(m_selRow);
            m_grid->Col(m_selCol);
        }
    });
}

// The number a row's number cell shows, without the variation mark; 0 when it shows none.
int cmovelist::row_move_number(int row) const
{
    const cmovecell* cell = MoveCell(row, 0);
    if (!cell)
        return 0;
    std::string text = cell->Text();
    if (text.size() > 4 && starts_with_mark(text))
        text.erase(0, 4);
    if (!text.empty())
        text.pop_back();
    int number = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

// From the row upwards, the first row below the header whose cell in the column is a
// move; 1 when there is none.
int cmovelist::previous_move_row(int row, int col) const
{
    for (int r = row; r > 0; --r)
        if (cell_type(r, col) == kCellMove)
            return r;
    return 1;
}

// Every row in use is written, so that the variation rows after the last move show too,
// and a cell the table no longer has shows empty. A line without moves has no cell to
// select, and selecting its header would leave a variation; its board is drawn as it
// stands instead, since the square labels still show the line shown before.
void cmovelist::RestoreGrid()
{
    run_void(m_trace, "cmovelist", "RestoreGrid", [&] {
        if (m_grid) {
            m_grid->Rows(Rows());
            m_grid->Cols(kColumns);
            write_rows(0, Rows() - 1);
            m_grid->Refresh();
        }
        if (Rows() > 1) {
            SelectCell(m_selRow, m_selCol);
            return;
        }
        board().ResetHighlight();
        board().BoardImage(board().BoardImage());
        draw_captured_men();
        update_lock();
    });
}

void cmovelist::FlushComments()
{
    run_void(m_trace, "cmovelist", "FlushComments", [&] {
        if (!m_game)
            return;
        ctblcomments& comments = m_game->tbl().TblComments();
        if (!comments.CommentChanged())
            return;
        const std::string text = comments.Comment();
        if (m_selRow == 0 && m_selCol == 0)
            m_line->Comment(text);
        else if (const cmovecell* cell = SelectedCell(); cell && cell->MoveDetail()) {
            // Only move and variation cells hold a record; a variation's comment belongs to
            // its line once there is one.
            cmovedetail& record = *cell->MoveDetail();
            if (cell->CellType() == kCellVariation && record.VaryLine())
                record.VaryLine()->Comment(text);
            else
                record.Comment(text);
        }
        // Stored once: a later selection must not store the same text again elsewhere.
        comments.CommentChanged(false);
    });
}

cmovecell* cmovelist::MoveCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumns)
        return nullptr;
    return m_cells[row][col].get();
}

cmovecell* cmovelist::SelectedCell() const { return MoveCell(m_selRow, m_selCol); }

void cmovelist::ForgetLine(const cgameline* line)
{
    for (const Row& row : m_cells)
        for (const auto& cell : row)
            if (cell && cell->MoveDetail() && cell->MoveDetail()->VaryLine() == line)
                cell->MoveDetail()->VaryLine(nullptr);
}

// ---- Selection and stepping ----------------------------------------------------------

// Every selection passes here: the board shows the position of the selected cell, the
// comment box its comment, and the board takes a move only at the end of the line, on an
// empty variation cell, or on a line without moves. The line takes the castling rights
// and the en-passant square of that position, so the next move starts from them.
void cmovelist::SelectCell(int row, int col)
{
    run_void(m_trace, "cmovelist", "SelectCell", [&] {
        FlushComments();
        board().ResetHighlight();
        show_selected_cell(row, col);
        if (m_grid && m_selRow < m_grid->Rows()) {
            m_grid->Row(m_selRow);
            m_grid->Col(m_selCol);
        }
        draw_captured_men();
        const bool home = row == 0 && col == 0;
        if (home && m_line->AAIndex() > 1 && m_line->BackLine()) {
            leave_variation();
        } else {
            m_rememberedRow = m_selRow;
            m_rememberedCol = m_selCol;
            update_lock();
        }
        if (home && m_grid && m_grid->Rows() > 1)
            m_grid->TopRow(1);
        make_row_visible();
    }, row, col);
}

void cmovelist::show_selected_cell(int row, int col)
{
    if (row < 0 || row >= Rows())
        return;
    if (is_selectable(row, col)) {
        m_selRow = row;
        m_selCol = col;
        const cmovecell& cell = *MoveCell(row, col);
        if (!cell.MoveDetail())
            throw run_time_error("move cell without a record");
        const cmovedetail& record = *cell.MoveDetail();
        if (cell.CellType() == kCellMove && board().HighlightMoves()) {
            board().HighlightSquare(record.FromSquare(), true);
            board().HighlightSquare(record.ToSquare(), true);
        }
        show_position_of(record, true);
        show_comment(cell.CellType() == kCellMove ? record.Comment() : "");
        return;
    }
    if (row != 0)
        return;
    // The header shows the position before the line's first move.
    if (Rows() >= 2) {
        const cmovecell* first = MoveCell(1, kWhiteColumn);
        if (!first || first->CellType() != kCellMove)
            first = MoveCell(1, kBlackColumn);
        if (first && first->MoveDetail())
            show_position_of(*first->MoveDetail(), false);
    }
    show_comment(m_line->Comment());
    m_selRow = 0;
    m_selCol = 0;
}

// Puts the position before or after a record's move on the board, with its castling
// rights and en-passant square on the line.
void cmovelist::show_position_of(const cmovedetail& record, bool after)
{
    board().BoardImage(after ? record.AfterImage() : record.BeforeImage());
    const std::string& castling = after ? record.CastlingString() : record.BeforeCastlingString();
    const std::string& epSquare = after ? record.EPSquare() : record.BeforeEPSquare();
    if (!castling.empty())
        m_line->CastlingString(castling);
    if (!epSquare.empty())
        m_line->EPSquare(epSquare);
}

void cmovelist::show_comment(const std::string& text)
{
    run_void(m_trace, "cmovelist", "show_comment", [&] {
        if (m_game)
            m_game->tbl().TblComments().Comment(text);
    });
}

void cmovelist::draw_captured_men()
{
    run_void(m_trace, "cmovelist", "draw_captured_men", [&] {
        if (m_game)
            m_game->tbl().TblTaken().DrawCapturedMen(board());
    });
}

void cmovelist::update_lock() { board().Locked(!AcceptsMove()); }

// Back to the parent line through "[Back]": this line keeps the selection the user left,
// so it opens there again, and the parent shows its own selected cell.
void cmovelist::leave_variation()
{
    m_selRow = m_rememberedRow;
    m_selCol = m_rememberedCol;
    m_game->SelectGameLine(m_line->BackLine()->AAIndex());
}

// Scrolls the grid until its current row shows. A grid too small to show any row would
// never show it, so the scrolling stops at either end of the grid.
void cmovelist::make_row_visible()
{
    run_void(m_trace, "cmovelist", "make_row_visible", [&] {
        if (!m_grid)
            return;
        const int row = m_grid->Row();
        if (m_grid->RowIsVisible(row))
            return;
        const int last = m_grid->Rows() - 1;
        int top = m_grid->TopRow();
        const int step = top < row ? 1 : -1;
        while (!m_grid->RowIsVisible(row)) {
            const int next = top + step;
            if (next < 0 || next > last)
                break;
            top = next;
            m_grid->TopRow(top);
            if (m_grid->TopRow() != top)
                break;
        }
        m_grid->Row(row);
    });
}

// The last move of the line: from the last row upwards, the black and then the white
// cell, the first that is a move. Variation cells never count; (0, 0) when there is none.
void cmovelist::get_last_move_rc_2(int& row, int& col) const
{
    for (int r = Rows() - 1; r > 0; --r)
        for (int c = kBlackColumn; c >= kWhiteColumn; --c)
            if (cell_type(r, c) == kCellMove) {
                row = r;
                col = c;
                return;
            }
    row = 0;
    col = 0;
}

// The end of the line's cells: its last move, or when variation rows of that move follow
// it, the variation cell of the last of them, so that those rows are part of the line.
int cmovelist::LastMoveRow() const
{
    int row = 0;
    int col = 0;
    get_last_move_rc_2(row, col);
    return row > 0 ? Rows() - 1 : 0;
}

int cmovelist::LastMoveCol() const
{
    int row = 0;
    int col = 0;
    get_last_move_rc_2(row, col);
    return col;
}

// The grid's current cell is where the user is; stepping starts from there.
void cmovelist::current_cell(int& row, int& col) const
{
    row = m_grid ? m_grid->Row() : m_selRow;
    col = m_grid ? m_grid->Col() : m_selCol;
}

void cmovelist::MoveNext()
{
    run_void(m_trace, "cmovelist", "MoveNext", [&] {
        int row = 0;
        int col = 0;
        current_cell(row, col);
        for (;;) {
            if (col == kWhiteColumn) {
                col = kBlackColumn;
            } else {
                col = kWhiteColumn;
                ++row;
            }
            if (row >= Rows())
                return;
            if (is_selectable(row, col)) {
                SelectCell(row, col);
                return;
            }
        }
    });
}

void cmovelist::MovePrevious()
{
    run_void(m_trace, "cmovelist", "MovePrevious", [&] {
        int row = 0;
        int col = 0;
        current_cell(row, col);
        const std::int32_t firstWhite = cell_type(1, kWhiteColumn);
        if (row <= 0 || (row == 1 && col == kWhiteColumn) ||
            (row == 1 && col == kBlackColumn && (firstWhite == kCellFiller || firstWhite == kCellFresh))) {
            SelectCell(0, 0);
            return;
        }
        for (;;) {
            if (col == kBlackColumn) {
                col = kWhiteColumn;
            } else {
                col = kBlackColumn;
                --row;
            }
            if (row <= 0)
                return;
            if (is_selectable(row, col)) {
                SelectCell(row, col);
                return;
            }
        }
    });
}

void cmovelist::MoveLast()
{
    run_void(m_trace, "cmovelist", "MoveLast", [&] { SelectCell(LastMoveRow(), LastMoveCol()); });
}

// ---- Variations ---------------------------------------------------------------------

// Inserts an empty variation ("???") beside the selected move or variation cell and
// selects it. It holds a placeholder record of the position before the move it replaces.
void cmovelist::InsertVariation()
{
    run_void(m_trace, "cmovelist", "InsertVariation", [&] {
        const int row = m_selRow;
        const int col = m_selCol;
        if (row == 0 || col == 0)
            return;
        SelectCell(row, col);
        const cmovecell* origin = MoveCell(row, col);
        const std::int32_t type = origin ? origin->CellType() : -1;
        if ((type != kCellMove && type != kCellVariation) || !origin->MoveDetail())
            return;
        const std::shared_ptr<cmovedetail> replaced = origin->MoveDetail();
        if (col == kWhiteColumn && type == kCellMove)
            insert_variation_white_ct3(row);
        else if (col == kWhiteColumn)
            insert_variation_white_ct5(row);
        else
            insert_variation_black(row);

        // Every form puts the new "???" cell right below the cell it was inserted on.
        const int newRow = row + 1;
        auto placeholder = std::make_shared<cmovedetail>();
        placeholder->BeforeImage(replaced->BeforeImage());
        placeholder->AfterImage(replaced->BeforeImage());
        placeholder->BeforeCastlingString(replaced->BeforeCastlingString());
        placeholder->CastlingString(replaced->BeforeCastlingString());
        placeholder->BeforeEPSquare(replaced->BeforeEPSquare());
        placeholder->EPSquare(replaced->BeforeEPSquare());
        placeholder->MoveColor(col == kWhiteColumn ? kWhite : kBlack);
        m_cells[newRow][col]->MoveDetail(placeholder);
        RestoreGrid();
        SelectCell(newRow, col);
    });
}

// White move at row g. The two-row form moves black's reply into a row of its own below
// the variation, sharing row g's number cell; it is not needed when the white move is the
// last move or when a variation row follows it already (black's reply, if any, is below
// those rows then).
void cmovelist::insert_variation_white_ct3(int g)
{
    run_void(m_trace, "cmovelist", "insert_variation_white_ct3", [&] {
        const bool oneRow = (g == LastMoveRow() && LastMoveCol() == kWhiteColumn) ||
                            cell_type(g + 1, kWhiteColumn) == kCellVariation;
        if (oneRow) {
            insert_rows(g + 1, 1);
        } else {
            insert_rows(g + 1, 2);
            m_cells[g + 2] = m_cells[g];
            m_cells[g + 2][kWhiteColumn] = new_cell(kCellFiller, kFiller);
        }
        m_cells[g][kBlackColumn] = new_cell(kCellFiller, kFiller);
        fill_variation_row(g + 1, kWhiteColumn, MoveCell(g, 0)->Text());
    }, g);
}

// A further variation of a white move, below the selected variation row.
void cmovelist::insert_variation_white_ct5(int g)
{
    run_void(m_trace, "cmovelist", "insert_variation_white_ct5", [&] {
        insert_rows(g + 1, 1);
        m_cells[g][kBlackColumn] = new_cell(kCellFiller, kFiller);
        fill_variation_row(g + 1, kWhiteColumn, MoveCell(g, 0)->Text());
    }, g);
}

// A variation of a black move, or a further one below a black variation: always one row.
void cmovelist::insert_variation_black(int g)
{
    run_void(m_trace, "cmovelist", "insert_variation_black", [&] {
        insert_rows(g + 1, 1);
        fill_variation_row(g + 1, kBlackColumn, MoveCell(g, 0)->Text());
    }, g);
}

// Fills a new variation row: the number marked "--->", the "???" cell in the column of the
// replaced move and "..." in the other.
void cmovelist::fill_variation_row(int row, int col, const std::string& numberText)
{
    Row& cells = m_cells[row];
    cells[0] = new_cell(kCellNumber, starts_with_mark(numberText) ? numberText
                                                                  : kVariationMark + numberText);
    const int other = col == kWhiteColumn ? kBlackColumn : kWhiteColumn;
    cells[col] = new_cell(kCellVariation, kEmptyVariation);
    cells[other] = new_cell(kCellFiller, kFiller);
}

// The record has just been played on an empty variation cell: it becomes the first move
// of a new line branching from this one, and that line is shown.
void cmovelist::add_move_variation(const std::shared_ptr<cmovedetail>& record)
{
    run_void(m_trace, "cmovelist", "add_move_variation", [&] {
        cmovecell& cell = *m_cells[m_selRow][m_selCol];
        cell.Text(record->PGNMove());
        cell.MoveDetail(record);
        write_cell(m_selRow, m_selCol);
        SelectCell(m_selRow - 1, m_selCol);

        cgameline* line = m_game->CreateGameLine(record->VaryLineKey());
        if (!line)
            throw run_time_error("no variation line");
        line->BackLine(m_line);
        line->BoardImage(record->BeforeImage());
        line->CastlingString(record->BeforeCastlingString());
        line->EPSquare(record->BeforeEPSquare());
        record->MoveNumber(row_move_number(m_selRow));
        record->VaryLine(line);
        line->AddRecord(record);
        m_game->SelectGameLine(line->AAIndex());
    });
}

// Removes a variation: its line (and the lines branching from it) and its row.
void cmovelist::DeleteVariation(int row, int col)
{
    run_void(m_trace, "cmovelist", "DeleteVariation", [&] {
        if (row <= 0 || col <= 0 || cell_type(row, col) != kCellVariation)
            return;
        FlushComments();
        const int moveRow = move_row_of_variation(row, col);
        const std::shared_ptr<cmovedetail> record = MoveCell(row, col)->MoveDetail();
        if (record && record->VaryLine())
            m_game->DeleteGameLine(record->VaryLine());
        if (col == kWhiteColumn)
            delete_variation_white(row);
        else
            delete_variation_black(row);
        // The cell now at the variation's place, else the move the variation stood beside.
        m_selRow = is_selectable(row, col) ? row : moveRow;
        m_selCol = col;
        RestoreGrid();
    }, row, col);
}

// The row of the move a variation row stands for: the first row above it whose cell in
// the variation's column is not a variation cell.
int cmovelist::move_row_of_variation(int row, int col) const
{
    int r = row - 1;
    while (r > 1 && cell_type(r, col) == kCellVariation)
        --r;
    return r;
}

// Takes a white variation's row out. When it was the only variation between the white move
// and black's reply (the two-row form), the reply returns to the white move's row and its
// own row goes too; when nothing follows the white move any more, its row loses the "...".
void cmovelist::delete_variation_white(int row)
{
    run_void(m_trace, "cmovelist", "delete_variation_white", [&] {
        const int g = move_row_of_variation(row, kWhiteColumn);
        const int next = row + 1;
        const bool continuation = next < Rows() && cell_type(next, kWhiteColumn) == kCellFiller &&
                                  cell_type(next, kBlackColumn) == kCellMove &&
                                  !starts_with_mark(MoveCell(next, 0)->Text());
        if (row - 1 == g && continuation) {
            m_cells[g][kBlackColumn] = m_cells[next][kBlackColumn];
            remove_rows(row, 2);
            return;
        }
        remove_rows(row, 1);
        const bool followed = g + 1 < Rows() && (cell_type(g + 1, kWhiteColumn) == kCellVariation ||
                                                 cell_type(g + 1, kWhiteColumn) == kCellFiller);
        if (!followed && cell_type(g, kBlackColumn) == kCellFiller)
            m_cells[g][kBlackColumn] = new_cell(kCellFresh, "");
    }, row);
}

void cmovelist::delete_variation_black(int row)
{
    run_void(m_trace, "cmovelist", "delete_variation_black", [&] { remove_rows(row, 1); }, row);
}

// Cuts the line from a move or variation cell to its end, with every variation line that
// hangs off the cut moves. The last move left is selected, so the line continues there.
void cmovelist::DeleteToEnd(int row, int col)
{
    run_void(m_trace, "cmovelist", "DeleteToEnd", [&] {
        if (row <= 0 || col <= 0 || !is_selectable(row, col))
            return;
        FlushComments();
        Toolkit().DoEvents();
        const int cutNumber = row_move_number(row);
        const std::shared_ptr<cmovedetail> firstCut = MoveCell(row, col)->MoveDetail();
        if (col == kWhiteColumn)
            delete_to_end_white(row);
        else
            delete_to_end_black(row);
        int lastRow = 0;
        int lastCol = 0;
        get_last_move_rc_2(lastRow, lastCol);
        next_move_number(lastRow, lastCol, cutNumber);
        m_selRow = lastRow;
        m_selCol = lastCol;
        // "[Back]" must not bring back a cell the cut removed.
        m_rememberedRow = lastRow;
        m_rememberedCol = lastCol;
        // No move is left to show the line's start, so the board goes back to the position
        // before the first move cut, which is where the line starts.
        const bool emptied = Rows() == 1;
        if (emptied && firstCut)
            show_position_of(*firstCut, false);
        RestoreGrid();
        if (emptied)
            SelectCell(0, 0);
    }, row, col);
}

void cmovelist::delete_to_end_white(int row)
{
    run_void(m_trace, "cmovelist", "delete_to_end_white", [&] { cut_from(row, 0); }, row);
}

// A black move on a row of its own goes with its row; beside a white move only the black
// cell goes.
void cmovelist::delete_to_end_black(int row)
{
    run_void(m_trace, "cmovelist", "delete_to_end_black", [&] {
        if (cell_type(row, kWhiteColumn) == kCellFiller)
            cut_from(row, 0);
        else
            cut_from(row, kBlackColumn);
    }, row);
}

// Empties every position from (row, col) on in reading order and removes the variation
// lines of the variation cells among them.
void cmovelist::cut_from(int row, int col)
{
    std::vector<cgameline*> lines;
    for (int r = row; r < Rows(); ++r)
        for (int c = r == row ? col : 0; c < kColumns; ++c) {
            const cmovecell* cell = MoveCell(r, c);
            if (cell && cell->CellType() == kCellVariation && cell->MoveDetail() &&
                cell->MoveDetail()->VaryLine())
                lines.push_back(cell->MoveDetail()->VaryLine());
            m_cells[r][c].reset();
        }
    m_cells.resize(col == 0 ? row : row + 1);
    initialize_movecells();
    for (cgameline* line : lines)
        m_game->DeleteGameLine(line);
}

// After a cut the next move continues from the last move left: a white move is answered
// under its own number, a black move by the next one. With no move left the line starts
// again at the number of the first move cut.
void cmovelist::next_move_number(int lastRow, int lastCol, int cutNumber)
{
    if (lastRow == 0) {
        m_line->MoveNumber(std::max(1, cutNumber));
        return;
    }
    const int number = row_move_number(lastRow);
    m_line->MoveNumber(lastCol == kWhiteColumn ? number : number + 1);
}

void cmovelist::SetTrace() { m_trace = TracingOn(); }

std::shared_ptr<cmovecell> cmovelist::new_cell(std::int32_t type, const std::string& text)
{
    auto cell = std::make_shared<cmovecell>();
    cell->MoveList(this);
    cell->CellType(type);
    cell->Text(text);
    return cell;
}

std::int32_t cmovelist::cell_type(int row, int col) const
{
    const cmovecell* cell = MoveCell(row, col);
    return cell ? cell->CellType() : -1;
}

bool cmovelist::is_selectable(int row, int col) const
{
    const std::int32_t type = cell_type(row, col);
    return type == kCellMove || type == kCellVariation;
}

bool cmovelist::is_empty_variation(int row, int col) const
{
    const cmovecell* cell = MoveCell(row, col);
    return cell && cell->CellType() == kCellVariation && cell->Text() == kEmptyVariation;
}

// Gives every empty position of the rows in use a fresh cell bound to this list.
void cmovelist::initialize_movecells()
{
    for (Row& row : m_cells)
        for (auto& cell : row)
            if (!cell)
                cell = new_cell(kCellFresh, "");
}

void cmovelist::append_row()
{
    m_cells.emplace_back();
    initialize_movecells();
    if (m_grid && m_grid->Rows() < Rows())
        m_grid->Rows(Rows());
}

// Inserts empty rows before row `at`; the caller fills them.
void cmovelist::insert_rows(int at, int count)
{
    m_cells.insert(m_cells.begin() + at, count, Row{});
}

void cmovelist::remove_rows(int at, int count)
{
    m_cells.erase(m_cells.begin() + at, m_cells.begin() + at + count);
}

// Writes one cell of the table into the grid: move numbers right-aligned, moves and
// fillers left-aligned, nothing bold below the header.
void cmovelist::write_cell(int row, int col)
{
    if (!m_grid)
        return;
    m_grid->Row(row);
    m_grid->Col(col);
    const cmovecell* cell = MoveCell(row, col);
    if (row > 0 && col > 0)
        m_grid->CellBold(false);
    if (cell && cell->CellType() == kCellNumber)
        m_grid->CellAlignment(CellAlignment::RightCenter);
    else if (cell && (cell->CellType() == kCellMove || cell->CellType() == kCellFiller))
        m_grid->CellAlignment(CellAlignment::LeftCenter);
    m_grid->Text(cell ? cell->Text() : "");
}

void cmovelist::write_rows(int first, int last)
{
    if (!m_grid)
        return;
    if (m_grid->Rows() < last + 1)
        m_grid->Rows(last + 1);
    for (int row = first; row <= last; ++row)
        for (int col = 0; col < kColumns; ++col)
            write_cell(row, col);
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
