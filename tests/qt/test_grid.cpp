// The move grid: cells through the current cell, the fixed header row, scrolling by the
// top row, and the mouse events with the cell under the mouse.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <stdexcept>
#include <utility>

#include "qt_helpers.h"

namespace velmora {
namespace {

using testing::widget_of;

constexpr int kRows = 40;
constexpr int kRowPixels = 20;

// A grid of 40 rows of 20 pixels and three columns, about eight rows high.
class Grid : public ::testing::Test {
protected:
    // Builds a grid of 40 rows and three columns with 20-pixel rows. It writes each row's number
    // into column 0 by first making that row and column the current cell, because Text() writes to
    // the current cell. Row 0's number lands in the fixed header. Processing events at the end
    // lets the table lay itself out before the tests ask which rows are visible.
    void SetUp() override
    {
        m_window = testing::shown_panel(300, 300);
        m_grid = Toolkit().CreateGrid(*m_window);
        size_to_rows(8);
        m_grid->Cols(3);
        m_grid->Rows(kRows);
        m_grid->UniformRowHeight(kRowPixels * Toolkit().TwipsPerPixelY());
        for (int row = 0; row < kRows; ++row) {
            m_grid->Row(row);
            m_grid->Col(0);
            m_grid->Text(std::to_string(row));
        }
        QApplication::processEvents();
    }

    void size_to_rows(double rows)
    {
        // One row of height is added for the header, plus 4 pixels. For example, 8 rows gives 9 *
        // 20 + 4 = 184 pixels, 2.5 rows gives 74, and 0.3 rows gives 30, which is less than the
        // header plus one body row.
        const int height = static_cast<int>((rows + 1) * kRowPixels) + 4;
        m_grid->Move(0, 0, 280 * Toolkit().TwipsPerPixelX(), height * Toolkit().TwipsPerPixelY());
    }

    // The tests rely on the grid's widget being a QTableWidget. Grid row 0 is the table's
    // horizontal header, so grid row r is table row r - 1.
    QTableWidget& table() { return static_cast<QTableWidget&>(widget_of(*m_grid)); }
    // The centre of a body cell, in the table's viewport.
    QPoint cell_centre(int row, int col) { return table().visualRect(table().model()->index(row - 1, col)).center(); }

    // The rows from the top row down that the grid calls visible, checking that they
    // are one unbroken run.
    std::pair<int, int> visible_run()
    {
        // A value of -1 means no visible row was met, and that is what is returned if none is.
        int first = -1;
        int last = -1;
        // The loop starts at 1 because row 0 is the header, which is always in view and is not
        // part of the scrolled run.
        for (int row = 1; row < m_grid->Rows(); ++row) {
            if (!m_grid->RowIsVisible(row))
                continue;
            if (first < 0)
                first = row;
            EXPECT_TRUE(last < 0 || last == row - 1) << "row " << row << " visible after a gap";
            last = row;
        }
        return {first, last};
    }

    std::unique_ptr<IPanel> m_window;
    std::unique_ptr<IGrid> m_grid;
};

// A page is the number of visible rows when the top row is honoured. It is taken from the first
// request the grid honours, and every later honoured request must show the same count. A request
// too near the end is lowered: with an 8-row page, asking for top row 39 gives 32, so rows 32 to
// 39 fill the view.
TEST_F(Grid, TopRowAndRowVisibleAgreeAfterScrolling)
{
    int page = -1;
    for (int wanted : {1, 5, 20, 31, 39}) {
        SCOPED_TRACE("top row " + std::to_string(wanted));
        m_grid->TopRow(wanted);
        const int top = m_grid->TopRow();
        const auto [first, last] = visible_run();
        EXPECT_EQ(first, top);
        EXPECT_TRUE(m_grid->RowIsVisible(0));  // the header row never scrolls away
        if (top == wanted) {
            if (page < 0)
                page = last - first + 1;
            EXPECT_EQ(last - first + 1, page);
        } else {
            // Past the end the grid stops with its last row in view.
            EXPECT_LT(top, wanted);
            EXPECT_EQ(last, kRows - 1);
        }
    }
    // The 164 pixels below the 20-pixel header hold at most eight 20-pixel rows, and the test
    // accepts 6 to 8.
    EXPECT_GE(page, 6);
    EXPECT_LE(page, 8);
}

TEST_F(Grid, TopRowFollowsTheUsersScrolling)
{
    // The scroll bar counts body rows from 0, while the grid counts the header as row 0. So a
    // scroll value of 12 puts grid row 13 at the top.
    table().verticalScrollBar()->setValue(12);
    EXPECT_EQ(m_grid->TopRow(), 13);
    EXPECT_TRUE(m_grid->RowIsVisible(13));
    EXPECT_FALSE(m_grid->RowIsVisible(12));
}

// Bringing the current row into view moves the top row one row at a time until the
// row is visible; that must end for every row and every height of the grid, even one
// lower than a single row.
TEST_F(Grid, SteppingTheTopRowAlwaysBringsARowIntoView)
{
    // A height of 0.3 rows is 30 pixels, too low to show a whole body row under the header. The
    // row must still count as visible once it is the top row.
    for (double rows_high : {8.0, 2.5, 0.3}) {
        size_to_rows(rows_high);
        for (int target : {kRows - 1, 2, 25}) {
            SCOPED_TRACE(std::to_string(rows_high) + " rows high, row " + std::to_string(target));
            int steps = 0;
            // Allowing at most kRows steps stops a grid that never shows the row from hanging the
            // test. The check after the loop then reports the failure.
            while (!m_grid->RowIsVisible(target) && steps <= kRows) {
                const int top = m_grid->TopRow();
                m_grid->TopRow(top < target ? top + 1 : top - 1);
                ++steps;
            }
            EXPECT_TRUE(m_grid->RowIsVisible(target));
        }
    }
}

// While the grid is hidden it has no geometry to go by. Even so, TopRow keeps the asked row after
// Rows grows to 60, and RowIsVisible counts from that top row.
TEST_F(Grid, RowsAreVisibleWhileTheGridIsHidden)
{
    m_grid->Visible(false);
    m_grid->Rows(60);
    m_grid->TopRow(50);
    EXPECT_EQ(m_grid->TopRow(), 50);
    EXPECT_TRUE(m_grid->RowIsVisible(50));
    EXPECT_FALSE(m_grid->RowIsVisible(49));
}

// Writing to row 0 sets the table's header item. An unwritten header cell shows empty text, not
// the table's default column number. While the current row is the header, nothing is selected.
// Moving to row 3 selects exactly one cell, in table row 2.
TEST_F(Grid, HeaderRowIsTextButNeverSelected)
{
    m_grid->Row(0);
    m_grid->Col(1);
    m_grid->Text("White");
    EXPECT_EQ(m_grid->TextMatrix(0, 1), "White");
    EXPECT_EQ(table().horizontalHeaderItem(1)->text().toStdString(), "White");
    EXPECT_EQ(table().horizontalHeaderItem(2)->text().toStdString(), "");  // not a number
    EXPECT_TRUE(table().selectionModel()->selectedIndexes().isEmpty());

    m_grid->Row(3);
    EXPECT_EQ(table().currentRow(), 2);
    EXPECT_EQ(table().selectionModel()->selectedIndexes().size(), 1);
}

// The test tries the usual ways to start editing a cell: a double click, F2, and typing a letter.
// The cell's text must be unchanged after each of them.
TEST_F(Grid, CellsTakeNoTypingFromTheUser)
{
    m_grid->Row(2);
    m_grid->Col(1);
    m_grid->Text("e4");
    QWidget& viewport = *table().viewport();
    testing::send_mouse(viewport, QEvent::MouseButtonDblClick, cell_centre(2, 1));
    testing::send_key(table(), Qt::Key_F2);
    testing::send_key(table(), Qt::Key_X, Qt::NoModifier, "x");
    QApplication::processEvents();
    EXPECT_EQ(m_grid->TextMatrix(2, 1), "e4");
}

// Alignment and boldness are read and written on the current cell. The grid-wide FontBold reaches
// only cells with no boldness of their own. Once CellBold(false) is set on the cell, switching
// FontBold off and on again leaves that cell plain, and its alignment is untouched.
TEST_F(Grid, CurrentCellSettings)
{
    m_grid->Row(4);
    m_grid->Col(2);
    m_grid->Text("Nf3");
    m_grid->CellAlignment(CellAlignment::RightCenter);
    m_grid->CellBold(true);
    EXPECT_EQ(m_grid->Text(), "Nf3");
    EXPECT_EQ(m_grid->CellAlignment(), CellAlignment::RightCenter);
    EXPECT_TRUE(m_grid->CellBold());
    EXPECT_TRUE(table().item(3, 2)->font().bold());
    EXPECT_TRUE(table().item(3, 2)->textAlignment() & Qt::AlignRight);

    // The whole grid's font changes the cells that have no boldness of their own.
    m_grid->FontBold(true);
    m_grid->Col(0);
    EXPECT_TRUE(m_grid->CellBold());
    m_grid->Col(2);
    m_grid->CellBold(false);
    m_grid->FontBold(false);
    m_grid->FontBold(true);
    EXPECT_FALSE(m_grid->CellBold());
    EXPECT_FALSE(table().item(3, 2)->font().bold());
    EXPECT_EQ(m_grid->CellAlignment(), CellAlignment::RightCenter);
}

// Widths and heights pass in twips and are stored in pixels, so 100 * tx twips gives 100 pixels.
// UniformRowHeight also sets the header row, which is why the horizontal header becomes 30 pixels
// high.
TEST_F(Grid, SizesAreTwips)
{
    const int tx = Toolkit().TwipsPerPixelX();
    m_grid->ColWidth(1, 100 * tx);
    EXPECT_EQ(table().columnWidth(1), 100);
    EXPECT_EQ(m_grid->ColWidth(1), 100 * tx);
    m_grid->UniformRowHeight(30 * Toolkit().TwipsPerPixelY());
    EXPECT_EQ(m_grid->RowHeight(0), 30 * Toolkit().TwipsPerPixelY());
    EXPECT_EQ(m_grid->RowHeight(kRows - 1), 30 * Toolkit().TwipsPerPixelY());
    EXPECT_EQ(table().horizontalHeader()->height(), 30);
}

// kRows is one past the last row, and 3 is one past the last column. A grid of zero rows is also
// refused.
TEST_F(Grid, AddressesOutsideTheGridAreErrors)
{
    EXPECT_THROW(m_grid->Row(kRows), std::out_of_range);
    EXPECT_THROW(m_grid->Col(3), std::out_of_range);
    EXPECT_THROW(m_grid->Col(-1), std::out_of_range);
    EXPECT_THROW(m_grid->TextMatrix(0, 5), std::out_of_range);
    EXPECT_THROW(m_grid->Rows(0), std::out_of_range);
    EXPECT_THROW(m_grid->ColWidth(7), std::out_of_range);
}

// Shrinking to 10 rows moves the current row from 39 to the new last row, 9. The text the kept
// rows already had stays.
TEST_F(Grid, FewerRowsMoveTheCurrentRowUp)
{
    m_grid->Row(kRows - 1);
    m_grid->Rows(10);
    EXPECT_EQ(m_grid->Row(), 9);
    EXPECT_EQ(m_grid->TextMatrix(9, 0), "9");
}

// The mouse-down handler records the cell under the mouse and the current cell as they are when it
// runs. A click on the header reports mouse row 0 and the column under the mouse, and it still
// counts as a click.
TEST_F(Grid, MouseEventsKnowTheCellUnderTheMouse)
{
    struct Seen {
        MouseButton button;
        int mouse_row, mouse_col, row, col;
    };
    std::vector<Seen> downs;
    int clicks = 0;
    int double_clicks = 0;
    m_grid->OnMouseDown([&](MouseButton button) {
        downs.push_back({button, m_grid->MouseRow(), m_grid->MouseCol(), m_grid->Row(), m_grid->Col()});
    });
    m_grid->OnClick([&] { ++clicks; });
    m_grid->OnDblClick([&] { ++double_clicks; });

    QWidget& viewport = *table().viewport();
    testing::click(viewport, cell_centre(3, 2));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, MouseButton::Left);
    EXPECT_EQ(downs[0].mouse_row, 3);
    EXPECT_EQ(downs[0].mouse_col, 2);
    // The clicked cell is already the current one.
    EXPECT_EQ(downs[0].row, 3);
    EXPECT_EQ(downs[0].col, 2);
    EXPECT_EQ(clicks, 1);

    // The double click follows the earlier full click on the same cell, and the release ends it.
    // Exactly one double click must be reported.
    testing::send_mouse(viewport, QEvent::MouseButtonDblClick, cell_centre(3, 2));
    testing::send_mouse(viewport, QEvent::MouseButtonRelease, cell_centre(3, 2));
    EXPECT_EQ(double_clicks, 1);

    testing::click(viewport, cell_centre(5, 1), Qt::RightButton);
    EXPECT_EQ(downs.back().button, MouseButton::Right);
    EXPECT_EQ(downs.back().mouse_row, 5);

    QWidget& header = *table().horizontalHeader()->viewport();
    const int clicks_before = clicks;
    // Column 1's viewport position plus 5 pixels lands inside column 1's header section, away from
    // its edge.
    testing::click(header, QPoint(table().columnViewportPosition(1) + 5, 5));
    EXPECT_EQ(downs.back().mouse_row, 0);
    EXPECT_EQ(downs.back().mouse_col, 1);
    EXPECT_EQ(clicks, clicks_before + 1);
}

TEST_F(Grid, FocusGainedIsReported)
{
    int gained = 0;
    m_grid->OnGotFocus([&] { ++gained; });
    m_grid->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(gained, 1);
    EXPECT_TRUE(m_grid->HasFocus());
}

// The QPointer tracks the table widget, which outlives m_grid because its deletion is deferred.
// Events sent to it afterwards must reach none of the four handlers registered on the grid.
TEST_F(Grid, EventsAfterTheGridIsGoneCallNoHandler)
{
    int calls = 0;
    m_grid->OnMouseDown([&](MouseButton) { ++calls; });
    m_grid->OnClick([&] { ++calls; });
    m_grid->OnDblClick([&] { ++calls; });
    m_grid->OnGotFocus([&] { ++calls; });
    const QPointer<QTableWidget> gone = &table();
    m_grid.reset();
    ASSERT_TRUE(gone);  // deleted later, as if the grid went inside one of its own events
    QWidget& viewport = *gone->viewport();
    testing::click(viewport, QPoint(5, 5));
    testing::send_mouse(viewport, QEvent::MouseButtonDblClick, QPoint(5, 5));
    testing::click(*gone->horizontalHeader()->viewport(), QPoint(5, 5));
    gone->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace velmora
