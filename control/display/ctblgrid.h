#pragma once
// The move grid component: hands the grid to the move lists and gives it its header row.
// The grid's contents belong to the move list of the current game line.
#include <string>

namespace velmora {

class cgame;
class ctbl;
class IGrid;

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

    std::string Module() const { return "ctblgrid"; }

private:
    void write_header_row();

    ctbl* m_table = nullptr;
    cgame* m_game = nullptr;
    IGrid* m_grid = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
