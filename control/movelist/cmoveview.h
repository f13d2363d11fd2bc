#pragma once
// The move list's side of the grid: the cells made from the row layout of its tree, which
// rows changed since they were last made, the one selected cell and the remembered one.
// Whoever shows the list draws these; nothing is read back from what it shows.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "control/movelist/rowlayout.h"

namespace velmora {

class cmovecell;
class cmovelist;

// A cell of the table, or none.
struct CellAt {
    int row = 0;
    int col = 0;
    bool operator==(const CellAt&) const = default;
};

class cmoveview {
public:
    explicit cmoveview(cmovelist& list) : m_list(list) {}

    // Makes the layout and the cells from the tree again. After a ply was appended only
    // the rows it can change are made again. Gives the first row made again.
    int Relayout(const cmovetree& tree, const std::string& homeText, bool appended);
    // Makes the rows again from those of ply `first` on, after that ply's variations
    // changed. Gives the first row made again.
    int RelayoutFrom(const cmovetree& tree, const std::string& homeText, int first);
    const RowLayout& Layout() const { return m_layout; }
    int Rows() const { return m_layout.Rows(); }
    cmovecell* Cell(int row, int col) const;
    // Whether a row shows something else since the rows were last made.
    bool RowChanged(int row) const;

    const CellAt& Selected() const { return m_selected; }
    void Selected(const CellAt& cell) { m_selected = cell; }
    const CellAt& Remembered() const { return m_remembered; }
    void Remembered(const CellAt& cell) { m_remembered = cell; }

    // The move or variation cell after or before one in reading order; false at either end.
    bool NextStop(CellAt& cell) const;
    bool PreviousStop(CellAt& cell) const;
    // The last move of the line, (0, 0) when it has none.
    CellAt LastMove() const;

private:
    void make_cells(const cmovetree& tree, const std::string& homeText, int firstRow);

    cmovelist& m_list;
    RowLayout m_layout;
    std::vector<std::array<std::shared_ptr<cmovecell>, 3>> m_cells;
    std::vector<bool> m_changed;
    CellAt m_selected;
    CellAt m_remembered;
};

}  // namespace velmora
