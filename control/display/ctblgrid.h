#pragma once
// The move grid component: gives the grid its header row and its place, and shows a move
// list in it: the list's cells row by row, its selection as the grid's current cell, and
// the selected row kept in view. Only the line on show is drawn; nothing is read back.
#include <string>

#include "control/movelist/imovelistlistener.h"

namespace velmora {

class cmovelist;
class ctbl;
class IGrid;
class ILayoutHost;

class ctblgrid {
public:
    ctblgrid();

    // Binds the component to its table.
    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }

    // The move grid. Writing it gives it one header row of three bold, centred cells:
    // "[Home]", "White", "Black".
    IGrid* kMoveGrid() const { return m_grid; }
    void kMoveGrid(IGrid* grid);

    // Sizes the grid to its three columns and a scroll bar, puts it against the
    // control's right edge at the top, and gives it as many whole rows as fit above what
    // lies below it; or hides it when the table does not show it (its place then stays).
    void DrawGrid();

    // Writes the rows of a list from `firstRow` on that changed, after the grid's row
    // count is made the list's.
    void WriteRows(const cmovelist& list, int firstRow);
    // Writes every row of a list, with the grid's row and column counts.
    void WriteAll(const cmovelist& list);
    // Makes the grid's current cell the list's selection and scrolls it into view as
    // `reveal` says.
    void ShowSelection(const cmovelist& list, Reveal reveal);

    std::string Module() const { return "ctblgrid"; }

private:
    void write_header_row();
    void write_row(const cmovelist& list, int row);
    void make_row_visible();
    int available_height() const;
    IGrid& grid() const;
    ILayoutHost& host() const;

    ctbl* m_table = nullptr;
    IGrid* m_grid = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
