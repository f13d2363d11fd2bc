#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "control/core/visual.h"

namespace velmora {

enum class CellAlignment { LeftCenter, CenterCenter, RightCenter };

// One cell of a row written as a whole: its text, its alignment (none keeps the cell's),
// and whether it is made plain (not bold).
struct GridCell {
    std::string text;
    std::optional<velmora::CellAlignment> alignment;
    bool plain = false;
};

// The move grid: rows and columns of text cells addressed from (0, 0); row 0 is a
// fixed header row. Most operations act on the current cell (Row, Col).
class IGrid : public IVisual {
public:
    virtual void Rows(int count) = 0;
    virtual int Rows() const = 0;
    virtual void Cols(int count) = 0;
    virtual int Cols() const = 0;
    virtual void Row(int row) = 0;
    virtual int Row() const = 0;
    virtual void Col(int col) = 0;
    virtual int Col() const = 0;

    virtual void Text(const std::string& text) = 0;  // of the current cell
    virtual std::string Text() const = 0;
    virtual std::string TextMatrix(int row, int col) const = 0;
    virtual void CellAlignment(::velmora::CellAlignment alignment) = 0;
    virtual ::velmora::CellAlignment CellAlignment() const = 0;
    virtual void CellBold(bool bold) = 0;
    virtual bool CellBold() const = 0;
    virtual void FontBold(bool bold) = 0;  // the whole grid's font
    virtual bool FontBold() const = 0;

    virtual void ColWidth(int col, int twips) = 0;
    virtual int ColWidth(int col) const = 0;
    virtual void UniformRowHeight(int twips) = 0;  // gives every row this height
    virtual int RowHeight(int row) const = 0;

    virtual void TopRow(int row) = 0;
    virtual int TopRow() const = 0;
    virtual bool RowIsVisible(int row) const = 0;

    // The cell under the mouse, valid inside a mouse event.
    virtual int MouseRow() const = 0;
    virtual int MouseCol() const = 0;

    // Writes the cells of a row from column 0 on, leaving the current cell where it is.
    // A grid that can tell a cell already shows what it is given may leave it alone.
    virtual void SetRow(int row, const std::vector<GridCell>& cells)
    {
        const int keepRow = Row();
        const int keepCol = Col();
        for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
            Row(row);
            Col(col);
            if (cells[col].plain)
                CellBold(false);
            if (cells[col].alignment)
                CellAlignment(*cells[col].alignment);
            Text(cells[col].text);
        }
        Row(keepRow);
        Col(keepCol);
    }
    // Makes a cell the current one in one step.
    virtual void SetCurrentCell(int row, int col)
    {
        Row(row);
        Col(col);
    }

    virtual void OnGotFocus(std::function<void()> handler) = 0;
    virtual void OnClick(std::function<void()> handler) = 0;
    virtual void OnDblClick(std::function<void()> handler) = 0;
    virtual void OnMouseDown(std::function<void(MouseButton)> handler) = 0;
};

}  // namespace velmora
