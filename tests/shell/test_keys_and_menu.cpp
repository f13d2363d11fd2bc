// The keys that step through the moves and the move grid's clicks and move menu, on a
// real control in play mode.
#include <gtest/gtest.h>

#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovelist.h"
#include "control_host.h"
#include "platform/qt/gridwidget.h"

namespace velmora {
namespace {

using testing::ControlHost;
using Cell = std::pair<int, int>;

// Each test starts in play mode after 1. e4 e5 2. Nf3 Nc6, played as drags. The selection must
// then be row 2, column 2 (Black's second move); a fatal failure here keeps the test body from
// running.
class PlayedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.start_play();
        // Each four-letter move is split into its squares: for "g1f3", std::string(move, 2) takes
        // "g1", and move + 2 points at "f3".
        for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"})
            host.drag(std::string(move, 2), std::string(move + 2, 2));
        ASSERT_EQ(selected(), Cell(2, 2));
    }

    cgame& game() { return host.typed().Game(); }
    cmovelist& list() { return game().CurrentGameLine()->MoveList(); }
    // The move list's selection as (row, col), with row 0 the header and column 0 the move number.
    Cell selected() { return {list().SelectedRow(), list().SelectedCol()}; }
    IGrid& grid() { return host.pieces().kMoveGrid(); }
    QWidget& grid_widget() { return host.piece(grid()); }
    // Mouse events go to the viewport because the table's cells lie in it. The cast holds only if
    // the move grid's widget is a QTableWidget.
    QWidget& grid_cells() { return *static_cast<QTableWidget&>(grid_widget()).viewport(); }
    // The centre of grid cell (row, col), row 0 being the header, in the viewport.
    QPoint cell_point(int row, int col)
    {
        auto& table = static_cast<QTableWidget&>(grid_widget());
        // The model has no header row, so list row r is model row r - 1: cell_point(1, 2) is the
        // centre of model index (0, 2). Columns are the same in both.
        return table.visualRect(table.model()->index(row - 1, col)).center();
    }
    void press_key(int key)
    {
        // Events are processed after the key so its effects are in place before the test checks
        // the selection.
        testing::send_key(grid_widget(), key);
        QApplication::processEvents();
    }
    void right_click(int row, int col)
    {
        // Earlier prompts are cleared so that menu_shown sees only what this click brings up.
        // Press and release are both sent at the same cell centre.
        PromptHook::ClearShown();
        testing::send_mouse(grid_cells(), QEvent::MouseButtonPress, cell_point(row, col),
                            Qt::RightButton);
        testing::send_mouse(grid_cells(), QEvent::MouseButtonRelease, cell_point(row, col),
                            Qt::RightButton);
    }
    // The captions the move menu showed at the last right click; "-" for no menu.
    std::string menu_shown()
    {
        // Only the first menu record counts; prompts of other kinds are skipped.
        for (const PromptRecord& record : PromptHook::Shown())
            if (record.kind == PromptKind::Menu)
                return record.text;
        return "-";
    }

    ControlHost host;
};

// One key press is one step, and the grid's current cell stays on the selection: the
// grid's own arrow keys used to move it a second time.
TEST_F(PlayedGame, EachKeyStepsOnceAndTheGridFollows)
{
    struct Step {
        int key;
        Cell after;
    };
    grid_widget().setFocus();
    // Traced from (2,2): Up goes to (2,1), Up to (1,2), Down to (2,1), Home to (0,0) before the
    // first move, Down to (1,1) and End to (2,2). Insert, Left and N leave the selection where it
    // is.
    for (const Step& step : {Step{Qt::Key_Up, {2, 1}}, Step{Qt::Key_Up, {1, 2}},
                             Step{Qt::Key_Down, {2, 1}}, Step{Qt::Key_Home, {0, 0}},
                             Step{Qt::Key_Down, {1, 1}}, Step{Qt::Key_End, {2, 2}},
                             Step{Qt::Key_Insert, {2, 2}}, Step{Qt::Key_Left, {2, 2}},
                             Step{Qt::Key_N, {2, 2}}}) {
        press_key(step.key);
        EXPECT_EQ(selected(), step.after) << step.key;
        // The grid's own current cell must match the list's selection after every key, not only
        // the selection itself.
        EXPECT_EQ(Cell(grid().Row(), grid().Col()), step.after) << step.key;
    }
}

TEST_F(PlayedGame, KeysInTheCommentBoxAreNotNavigation)
{
    // The wide comment format shows the comment box, so it can take the focus.
    host.typed().CommentFormat(enumCommentFormat::cfWide);
    QWidget& box = host.piece(host.pieces().kComment());
    box.setFocus();
    QApplication::processEvents();
    for (int key : {Qt::Key_Up, Qt::Key_Home, Qt::Key_Return})
        testing::send_key(box, key);
    // Up, Home and Return typed into the box have left the selection on (2,2).
    EXPECT_EQ(selected(), Cell(2, 2));
    grid_widget().setFocus();
    QApplication::processEvents();
    // The same Up, sent to the grid, still steps to (2,1), so the grid's keys work again once it
    // has the focus.
    press_key(Qt::Key_Up);
    EXPECT_EQ(selected(), Cell(2, 1));
}

TEST_F(PlayedGame, ClickSelectsAndEnterOrDoubleClickOpensAVariation)
{
    testing::click(grid_cells(), cell_point(1, 2));
    EXPECT_EQ(selected(), Cell(1, 2));
    // With Black's first move selected, the next drag becomes the first move of a new variation,
    // and that variation becomes the current line.
    list().InsertVariation();  // a variation cell for Black's first move
    host.drag("g8", "f6");     // entered as the variation's first move
    cgameline* variation = game().CurrentGameLine();
    ASSERT_EQ(variation->AAIndex(), 2);
    game().SelectGameLine(1);
    const Cell variationCell = {2, 2};
    ASSERT_EQ(list().MoveCell(2, 2)->CellType(), kCellVariation);

    testing::click(grid_cells(), cell_point(variationCell.first, variationCell.second));
    // A click selects the variation cell and Return opens it. Below, a double click on the same
    // cell does the same from the main line.
    press_key(Qt::Key_Return);
    EXPECT_EQ(game().CurrentGameLine(), variation);

    game().SelectGameLine(1);
    testing::send_mouse(grid_cells(), QEvent::MouseButtonDblClick, cell_point(2, 2));
    EXPECT_EQ(game().CurrentGameLine(), variation);
}

// Which items of the move menu a right click shows, cell by cell.
TEST_F(PlayedGame, MoveMenuShowsTheItemsThatApply)
{
    // The menu's captions joined by newlines, in the order the menu shows them.
    const std::string insertAndCut = "Insert Variation\nDelete to end";
    const std::string all = insertAndCut + "\nDelete variation";
    list().SelectCell(1, 2);
    list().InsertVariation();  // a variation for Black's first move
    host.drag("g8", "f6");
    cgameline* blackFirst = game().CurrentGameLine();
    game().SelectGameLine(1);
    list().SelectCell(1, 1);
    list().InsertVariation();  // a variation for White's first move
    host.drag("d2", "d4");     // the variation line: 1. d4
    host.drag("d7", "d5");     //                      ... d5
    cgameline* whiteFirst = game().CurrentGameLine();
    game().SelectGameLine(1);
    Cell variationCell{0, 0};
    // Rows are scanned from the bottom up and columns 1 and 2 only, so the topmost variation cell
    // found is the one kept.
    for (int row = list().Rows() - 1; row > 0; --row)
        for (int col = 1; col <= 2; ++col)
            if (list().MoveCell(row, col)->CellType() == kCellVariation)
                variationCell = {row, col};
    ASSERT_GT(variationCell.first, 0);

    struct Case {
        const char* where;
        cgameline* line;
        Cell cell;
        std::string shown;
    };
    // "-" means no menu: the header row and the move-number column give none, nor does the filler
    // cell before Black's first move in a variation.
    const std::vector<Case> cases = {
        {"main line move", nullptr, {1, 1}, insertAndCut},
        {"main line variation cell", nullptr, variationCell, all},
        {"header", nullptr, {0, 1}, "-"},
        {"move number", nullptr, {1, 0}, "-"},
        {"White's first move of a variation", whiteFirst, {1, 1}, "Insert Variation"},
        {"Black's reply in row 1", whiteFirst, {1, 2}, insertAndCut},
        {"Black's first move of a variation", blackFirst, {1, 2}, "Insert Variation"},
        {"filler before it", blackFirst, {1, 1}, "-"},
    };
    for (const Case& c : cases) {
        game().SelectGameLine(c.line ? c.line->AAIndex() : 1);
        right_click(c.cell.first, c.cell.second);
        EXPECT_EQ(menu_shown(), c.shown) << c.where;
        // Wherever a move cell shows a menu, the right click has also selected that cell.
        if (c.cell.first > 0 && c.cell.second > 0 && c.shown != "-") {
            EXPECT_EQ(selected(), c.cell) << c.where;
        }
    }
}

TEST_F(PlayedGame, MoveMenuItemsActOnTheRememberedCell)
{
    // The queued answer picks Delete to end from the menu of the next right click. At (2,1) it
    // removes 2. Nf3 and all after it, so the last move becomes Black's first, at (1,2).
    PromptHook::Queue(PromptAnswer::ChooseItem(kDeleteToEnd));
    right_click(2, 1);
    EXPECT_EQ(list().LastMoveRow(), 1);
    EXPECT_EQ(list().LastMoveCol(), 2);

    // Insert Variation on Black's first move puts a variation cell at (2,2).
    PromptHook::Queue(PromptAnswer::ChooseItem(kInsertVariation));
    right_click(1, 2);
    ASSERT_EQ(list().MoveCell(2, 2)->CellType(), kCellVariation);

    // Deleting that variation leaves two rows: the header and row 1.
    PromptHook::Queue(PromptAnswer::ChooseItem(kDeleteVariation));
    right_click(2, 2);
    EXPECT_EQ(list().Rows(), 2);
}

}  // namespace
}  // namespace velmora
