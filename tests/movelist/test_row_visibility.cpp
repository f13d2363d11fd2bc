// Keeping the selected row in view, also in a grid too small to show any row.
#include <gtest/gtest.h>

#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

// A real Qt grid that reports no row as visible, as a grid with no room for a row would.
class GridShowingNoRow : public IGrid {
public:
    // m_panel is declared before m_grid, so the panel exists when the grid is created inside it
    // and is destroyed after the grid.
    GridShowingNoRow()
        : m_panel(Toolkit().CreatePanel(nullptr)), m_grid(Toolkit().CreateGrid(*m_panel)) {}

    // Whatever the grid scrolls to, no row ever reports as visible.
    bool RowIsVisible(int) const override { return false; }

    // Apart from row visibility and the scroll count, every call goes straight to the real grid.
    void Rows(int count) override { m_grid->Rows(count); }
    int Rows() const override { return m_grid->Rows(); }
    void Cols(int count) override { m_grid->Cols(count); }
    int Cols() const override { return m_grid->Cols(); }
    void Row(int row) override { m_grid->Row(row); }
    int Row() const override { return m_grid->Row(); }
    void Col(int col) override { m_grid->Col(col); }
    int Col() const override { return m_grid->Col(); }
    void Text(const std::string& text) override { m_grid->Text(text); }
    std::string Text() const override { return m_grid->Text(); }
    std::string TextMatrix(int row, int col) const override { return m_grid->TextMatrix(row, col); }
    void CellAlignment(velmora::CellAlignment alignment) override { m_grid->CellAlignment(alignment); }
    velmora::CellAlignment CellAlignment() const override { return m_grid->CellAlignment(); }
    void CellBold(bool bold) override { m_grid->CellBold(bold); }
    bool CellBold() const override { return m_grid->CellBold(); }
    void FontBold(bool bold) override { m_grid->FontBold(bold); }
    bool FontBold() const override { return m_grid->FontBold(); }
    void ColWidth(int col, int twips) override { m_grid->ColWidth(col, twips); }
    int ColWidth(int col) const override { return m_grid->ColWidth(col); }
    void UniformRowHeight(int twips) override { m_grid->UniformRowHeight(twips); }
    int RowHeight(int row) const override { return m_grid->RowHeight(row); }
    void TopRow(int row) override
    {
        // Each request to scroll is counted before it is passed on, so the test can see how many
        // times the list tried to scroll.
        ++m_scrolls;
        m_grid->TopRow(row);
    }
    int TopRow() const override { return m_grid->TopRow(); }
    int MouseRow() const override { return m_grid->MouseRow(); }
    int MouseCol() const override { return m_grid->MouseCol(); }
    void OnGotFocus(std::function<void()> handler) override { m_grid->OnGotFocus(std::move(handler)); }
    void OnClick(std::function<void()> handler) override { m_grid->OnClick(std::move(handler)); }
    void OnDblClick(std::function<void()> handler) override { m_grid->OnDblClick(std::move(handler)); }
    void OnMouseDown(std::function<void(MouseButton)> handler) override
    {
        m_grid->OnMouseDown(std::move(handler));
    }
    void Move(int left, int top, int width, int height) override { m_grid->Move(left, top, width, height); }
    int Left() const override { return m_grid->Left(); }
    int Top() const override { return m_grid->Top(); }
    int Width() const override { return m_grid->Width(); }
    int Height() const override { return m_grid->Height(); }
    void Visible(bool visible) override { m_grid->Visible(visible); }
    bool Visible() const override { return m_grid->Visible(); }
    void Enabled(bool enabled) override { m_grid->Enabled(enabled); }
    bool Enabled() const override { return m_grid->Enabled(); }
    void Refresh() override { m_grid->Refresh(); }
    void SetFocus() override { m_grid->SetFocus(); }
    bool HasFocus() const override { return m_grid->HasFocus(); }
    void OnDragDrop(std::function<void(const DragSource&)> handler) override
    {
        m_grid->OnDragDrop(std::move(handler));
    }
    void OnMouseUp(std::function<void(const MouseUp&)> handler) override { m_grid->OnMouseUp(std::move(handler)); }

    int scrolls() const { return m_scrolls; }

private:
    std::unique_ptr<IPanel> m_panel;
    std::unique_ptr<IGrid> m_grid;
    int m_scrolls = 0;
};

TEST(RowVisibilityTest, SelectingEndsInAGridThatShowsNoRow)
{
    GridShowingNoRow grid;
    // The host drives its move list on this grid, which is why the grid's own current row can be
    // checked below.
    GameHost host(&grid);
    host.start_play();
    // Six plies fill three move rows below the header, so the last move sits on row 3.
    host.play("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5");

    // Starting on row 1 makes MoveLast move the selection down and try to bring row 3 into view.
    host.list().SelectCell(1, 1);
    host.list().MoveLast();

    EXPECT_EQ(host.list().SelectedRow(), 3);
    EXPECT_EQ(grid.Row(), 3);
    // No row ever becomes visible, yet the selection must still reach row 3 with fewer than 100
    // scroll requests.
    EXPECT_LT(grid.scrolls(), 100);
}

TEST(RowVisibilityTest, SelectedRowIsScrolledIntoView)
{
    GameHost host;
    // The grid is only 1200 high, too short for row 1 and row 8 to be visible together, as the
    // checks below show.
    host.grid().Move(5000, 0, 3500, 1200);
    host.start_play();
    // Sixteen plies of knight moves make eight move rows, so the last move is on row 8.
    host.play("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");

    host.list().SelectCell(0, 0);
    EXPECT_TRUE(host.grid().RowIsVisible(1));
    host.list().MoveLast();
    EXPECT_TRUE(host.grid().RowIsVisible(8));
    // Row 1 dropping out of view shows that MoveLast scrolled the grid, not just that row 8
    // happened to fit.
    EXPECT_FALSE(host.grid().RowIsVisible(1));
}

}  // namespace
}  // namespace velmora::testing
