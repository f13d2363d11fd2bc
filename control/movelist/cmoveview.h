#pragma once
// The move list's side of the grid: the cells made from the row layout of its tree, the
// one selected cell, and the whole instructions that show them in the grid widget (write
// a row, make a cell current, bring a row into view). The grid's own current cell only
// follows the selection; nothing is read back from the grid's text.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "control/movelist/rowlayout.h"

namespace velmora {

class cmovecell;
class cmovelist;
class IGrid;

// A cell of the table, or none.
struct CellAt {
    int row = 0;
    int col = 0;
    bool operator==(const CellAt&) const = default;
};

class cmoveview {
public:
    explicit cmoveview(cmovelist& list) : m_list(list) {}

    void Grid(IGrid* grid) { m_grid = grid; }
    IGrid* Grid() const { return m_grid; }

    // Makes the layout and the cells from the tree again. After a ply was appended only
    // the rows it can change are made again. Rows that changed are written into the grid
    // when `write` is set.
    void Relayout(const cmovetree& tree, const std::string& homeText, bool appended, bool write);
    // Makes the rows again from those of ply `first` on, after that ply's variations
    // changed; nothing is written.
    void RelayoutFrom(const cmovetree& tree, const std::string& homeText, int first);
    // Writes every row into the grid, with the grid's row and column counts.
    void WriteAll();
    const RowLayout& Layout() const { return m_layout; }
    int Rows() const { return m_layout.Rows(); }
    cmovecell* Cell(int row, int col) const;

    const CellAt& Selected() const { return m_selected; }
    void Selected(const CellAt& cell) { m_selected = cell; }
    const CellAt& Remembered() const { return m_remembered; }
    void Remembered(const CellAt& cell) { m_remembered = cell; }
    // Makes the grid's current cell the selection.
    void ShowSelection();
    void ScrollToTop();
    void MakeRowVisible();

    // The move or variation cell after or before one in reading order; false at either end.
    bool NextStop(CellAt& cell) const;
    bool PreviousStop(CellAt& cell) const;
    // The last move of the line, (0, 0) when it has none.
    CellAt LastMove() const;

private:
    void make_cells(const cmovetree& tree, const std::string& homeText, int firstRow);
    void write_row(int row);

    cmovelist& m_list;
    IGrid* m_grid = nullptr;
    RowLayout m_layout;
    std::vector<std::array<std::shared_ptr<cmovecell>, 3>> m_cells;
    std::vector<bool> m_changed;
    CellAt m_selected;
    CellAt m_remembered;
};

}  // namespace velmora
