#pragma once
// The rows and cells a line's moves take in the move grid, made from the move tree alone:
// a header row, then a row per move pair; a black move gets a row of its own with "..."
// for white when it starts the line or follows variation rows; each variation is a row
// below the move it replaces, marked "--->", with "???" while it is empty and "..." in the
// other column. Nothing here reads a cell's text back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovetree.h"

namespace velmora {

inline constexpr int kWhiteColumn = 1;
inline constexpr int kBlackColumn = 2;

struct LayoutCell {
    std::int32_t type = kCellFresh;
    int number = 0;         // number cells: the move number
    bool marked = false;    // number cells of variation rows: "--->" before the number
    TreePlace place;        // move and variation cells: the ply or variation shown
    bool operator==(const LayoutCell&) const = default;
};

using LayoutRow = std::array<LayoutCell, 3>;

struct RowLayout {
    std::vector<LayoutRow> rows;  // row 0 is the header
    std::vector<int> plyRows;     // the row of each ply's own cell

    int Rows() const { return static_cast<int>(rows.size()); }
    const LayoutCell* cell(int row, int col) const;
    std::int32_t type(int row, int col) const;  // -1 outside the rows
    // Move and variation cells are the ones a selection can rest on.
    bool selectable(int row, int col) const;
    // The row and column of a ply's own cell, of a variation's cell.
    void place_cell(const cmovetree& tree, const TreePlace& place, int& row, int& col) const;
};

// The column a ply's move stands in.
int ply_column(const Ply& ply);

// Lays out the whole tree.
RowLayout layout_rows(const cmovetree& tree);
// Lays out again only the rows that a ply appended to the tree can change: those of
// the ply before it and the new ply's own. Gives the first row made again.
int extend_layout(const cmovetree& tree, RowLayout& layout);
// Lays out again the rows from those of ply `first` on, after that ply's variations
// changed; the rows of the plies before it stay. Gives the first row made again.
int relayout_from(const cmovetree& tree, RowLayout& layout, int first);

// What a cell shows. The header's first cell reads `homeText`.
std::string cell_text(const cmovetree& tree, const LayoutCell& cell, int col,
                      const std::string& homeText);
// Whether the cell shows `text`; a move's text is compared where it stands, not copied.
bool cell_shows(const cmovetree& tree, const LayoutCell& cell, int col, const std::string& homeText,
                const std::string& text);

}  // namespace velmora
