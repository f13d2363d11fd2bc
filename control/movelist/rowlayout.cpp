/*
 * Builds the grid rows a move tree takes, in full or from a given ply on, and says what each cell
 * shows. emit_plies is the one place rows are made. Each ply either fills the black cell of the
 * row above or starts a new numbered row, and its variations follow as marked rows right below it.
 * plyRows records each ply's own row, which place_cell and partial layouts rely on. extend_layout
 * and relayout_from cut rows and plyRows back at a ply's row and emit again from there, falling
 * back to a full layout when the stored one does not fit.
 */
#include "control/movelist/rowlayout.h"

#include "control/movelist/cmovedetail.h"

namespace velmora {

namespace {

LayoutCell header_cell() { return LayoutCell{kCellHeader, 0, false, {}}; }
LayoutCell number_cell(int number, bool marked) { return LayoutCell{kCellNumber, number, marked, {}}; }
LayoutCell filler_cell() { return LayoutCell{kCellFiller, 0, false, {}}; }
LayoutCell shown_cell(std::int32_t type, int ply, int variation)
{
    return LayoutCell{type, 0, false, TreePlace{ply, variation}};
}

// A black move joins the row of the white move before it unless variation rows of that
// move stand between them.
bool joins_previous_row(const cmovetree& tree, int index)
{
    // Only a black ply can join, and ply 0 has no row before it.
    if (index == 0 || ply_column(tree.ply(index)) != kBlackColumn)
        return false;
    const Ply& previous = tree.ply(index - 1);
    // A white ply with variations gets a filler in its black cell below, so its black reply must
    // start a row of its own.
    return ply_column(previous) == kWhiteColumn && previous.variations.empty();
}

// Appends the rows of the plies from `first` on; the rows before are those of the
// plies before it.
void emit_plies(const cmovetree& tree, int first, RowLayout& layout)
{
    for (int index = first; index < tree.Plies(); ++index) {
        const Ply& ply = tree.ply(index);
        const int col = ply_column(ply);
        // Every row made for this ply, its variation rows too, carries the move number of the
        // ply's record.
        const int number = ply.record->MoveNumber();
        if (joins_previous_row(tree, index)) {
            // The last row is the previous white ply's, whose black cell is still unset.
            layout.rows.back()[kBlackColumn] = shown_cell(kCellMove, index, -1);
        } else {
            LayoutRow row{number_cell(number, false), LayoutCell{}, LayoutCell{}};
            // A black move that starts a row gets a "..." filler in the white column.
            if (col == kBlackColumn)
                row[kWhiteColumn] = filler_cell();
            row[col] = shown_cell(kCellMove, index, -1);
            layout.rows.push_back(row);
        }
        // Taken after the join or push, so it is the row holding this ply's cell; place_cell adds
        // 1 + variation to it.
        layout.plyRows.push_back(layout.Rows() - 1);
        if (ply.variations.empty())
            continue;
        // Closes the white move's row with a filler so no black move can join it.
        if (col == kWhiteColumn)
            layout.rows.back()[kBlackColumn] = filler_cell();
        const int other = col == kWhiteColumn ? kBlackColumn : kWhiteColumn;
        for (int v = 0; v < static_cast<int>(ply.variations.size()); ++v) {
            LayoutRow row{number_cell(number, true), LayoutCell{}, LayoutCell{}};
            row[col] = shown_cell(kCellVariation, index, v);
            row[other] = filler_cell();
            layout.rows.push_back(row);
        }
    }
}

}  // namespace

const LayoutCell* RowLayout::cell(int row, int col) const
{
    // Column 0, the number column, is valid; anything outside the rows or columns gives nullptr.
    if (row < 0 || row >= Rows() || col < 0 || col > kBlackColumn)
        return nullptr;
    return &rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

std::int32_t RowLayout::type(int row, int col) const
{
    const LayoutCell* found = cell(row, col);
    return found ? found->type : -1;
}

bool RowLayout::selectable(int row, int col) const
{
    const std::int32_t kind = type(row, col);
    return kind == kCellMove || kind == kCellVariation;
}

void RowLayout::place_cell(const cmovetree& tree, const TreePlace& place, int& row, int& col) const
{
    const Ply& ply = tree.ply(place.ply);
    // Relies on a ply's variation rows directly following its own row, as emit_plies lays them
    // out; a ply beyond plyRows throws.
    row = plyRows.at(static_cast<std::size_t>(place.ply));
    col = ply_column(ply);
    if (place.is_variation())
        row += 1 + place.variation;
}

// The side to move before the ply decides the column, not the ply's index.
int ply_column(const Ply& ply) { return ply.record->Before().side == Color::White ? kWhiteColumn : kBlackColumn; }

RowLayout layout_rows(const cmovetree& tree)
{
    RowLayout layout;
    // The header row is always row 0, so ply rows start at 1.
    layout.rows.push_back(LayoutRow{header_cell(), header_cell(), header_cell()});
    layout.plyRows.reserve(static_cast<std::size_t>(tree.Plies()));
    emit_plies(tree, 0, layout);
    return layout;
}

// The rows from the one of the ply before the new one are made again.
int extend_layout(const cmovetree& tree, RowLayout& layout)
{
    // The short path needs the layout to hold every ply but the new one. Anything else, such as
    // several appends between layouts, lays out everything.
    if (static_cast<int>(layout.plyRows.size()) != tree.Plies() - 1) {
        layout = layout_rows(tree);
        return 0;
    }
    // Starts from the ply before the new one, since the new black move may join its row. With two
    // plies or fewer this index is 0 or less, and relayout_from lays out everything.
    return relayout_from(tree, layout, tree.Plies() - 2);
}

std::string cell_text(const cmovetree& tree, const LayoutCell& cell, int col, const std::string& homeText)
{
    switch (cell.type) {
    case kCellHeader:
        // Column 0 reads homeText, and the other two name the sides.
        return col == 0 ? homeText : col == kWhiteColumn ? "White" : "Black";
    case kCellNumber:
        // For example, a variation row of move 12 reads "--->12.".
        return (cell.marked ? "--->" : "") + std::to_string(cell.number) + ".";
    case kCellFiller:
        return "...";
    case kCellMove:
        return tree.shown_record(cell.place)->PGNMove();
    case kCellVariation: {
        const VariationSlot& slot = tree.slot(cell.place);
        return cmovetree::is_empty(slot) ? "???" : cmovetree::shown_record(slot)->PGNMove();
    }
    default:
        // Unset cells, such as the black cell after a last white move, show nothing.
        return "";
    }
}

// A black ply that joins the row of the white move before it is laid out from that move.
int relayout_from(const cmovetree& tree, RowLayout& layout, int first)
{
    // Ply 0 and starts outside the tree or the stored layout lay everything out again and report
    // row 0.
    if (first <= 0 || first >= tree.Plies() || first > static_cast<int>(layout.plyRows.size())) {
        layout = layout_rows(tree);
        return 0;
    }
    // A joining black ply shares its row with the white ply before it, so that ply is laid out
    // again too. For example, first 7 joining ply 6's row becomes 6, and rows are cut back to
    // plyRows[6].
    if (joins_previous_row(tree, first))
        --first;
    const int firstRow = layout.plyRows[static_cast<std::size_t>(first)];
    // Rows and plyRows are cut at the same ply, so emit_plies can append as if laying out from the
    // start.
    layout.rows.resize(static_cast<std::size_t>(firstRow));
    layout.plyRows.resize(static_cast<std::size_t>(first));
    emit_plies(tree, first, layout);
    return firstRow;
}

bool cell_shows(const cmovetree& tree, const LayoutCell& cell, int col, const std::string& homeText,
                const std::string& text)
{
    switch (cell.type) {
    case kCellMove:
        // Move and variation texts are compared with PGNMove directly, without building a string
        // through cell_text.
        return tree.shown_record(cell.place)->PGNMove() == text;
    case kCellVariation: {
        const VariationSlot& slot = tree.slot(cell.place);
        return cmovetree::is_empty(slot) ? text == "???" : cmovetree::shown_record(slot)->PGNMove() == text;
    }
    default:
        return cell_text(tree, cell, col, homeText) == text;
    }
}

}  // namespace velmora
