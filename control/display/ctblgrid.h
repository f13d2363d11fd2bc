#pragma once
// The move grid component: hands the grid to the move lists and gives it its header row.
// The grid's contents belong to the move list of the current game line.
#include <string>

namespace velmora {

class cgame;
class ctbl;
class IGrid;
class ILayoutHost;

class ctblgrid {
public:
    ctblgrid();

    // Binds the component to its table and to the table's game.
    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }
    cgame* Game() const { return m_game; }

    // The move grid. Writing it gives it one header row of three bold, centred cells:
    // "[Home]", "White", "Black".
    IGrid* kMoveGrid() const { return m_grid; }
    void kMoveGrid(IGrid* grid);

    // Sizes the grid to its three columns and a scroll bar, puts it against the
    // control's right edge at the top, and gives it as many whole rows as fit above what
    // lies below it; or hides it when the table does not show it (its place then stays).
    void DrawGrid();

    std::string Module() const { return "ctblgrid"; }

private:
    void write_header_row();
    int available_height() const;
    IGrid& grid() const;
    ILayoutHost& host() const;

    ctbl* m_table = nullptr;
    cgame* m_game = nullptr;
    IGrid* m_grid = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
