// A long seeded session of what a user does with the move list (moves, variations
// inserted, entered, opened and deleted, cuts, comments, Home, End, Up, Down and clicks),
// checking after every step that the grid, the records, the lines and the board agree,
// and that what is on show is the current line as the model holds it.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>

#include "control/board/cboard.h"
#include "control/chess/movegen.h"
#include "control/core/bstatic.h"
#include "control/core/text.h"
#include "control/display/cchessfont.h"
#include "control/display/cgameview.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovetree.h"
#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

// The loop stops earlier than this at the first failed check.
constexpr int kSteps = 3000;

// Drives one GameHost with a seeded std::mt19937. step() makes one random action and check()
// compares every view of the game, so the same seed always replays the same session.
class RandomSession {
public:
    explicit RandomSession(unsigned seed) : m_random(seed) { m_host.start_play(); }

    // One user action; the text says what it was.
    std::string step()
    {
        // pick(14) gives 0 to 13. Cases 0 to 4 make moves, so 5 steps in 14 are moves, and the
        // rest are spread over clicks, keys, variations, cuts and comments.
        switch (pick(14)) {
        case 0: case 1: case 2: case 3: case 4: return play_move();
        case 5: return click(true);
        case 6: return click(false);
        case 7: list().MoveNext(); return "Down";
        case 8: list().MovePrevious(); return "Up";
        case 9: list().MoveLast(); return "End";
        // One time in three this is Home; otherwise a variation is inserted.
        case 10: return pick(3) == 0 ? home() : insert_variation();
        case 11: return open_variation();
        // One time in three this cuts to the end; otherwise a variation is deleted.
        case 12: return pick(3) == 0 ? delete_to_end() : delete_variation();
        default: return comment();
        }
    }

    // Every failed check names what disagrees.
    void check(const std::string& after)
    {
        SCOPED_TRACE(after);
        check_grid();
        check_plies();
        check_variations();
        check_board();
        check_view();
    }

private:
    cmovelist& list() { return m_host.list(); }
    cgameline& line() { return m_host.line(); }
    // uniform_int_distribution includes both ends, so pick(n) gives 0 to n − 1 for a positive n.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // Row 0 (the header) and column 0 (the numbers) are skipped. With selectable false, filler and
    // fresh cells are returned too, so clicks also land on cells that refuse the selection.
    std::vector<std::pair<int, int>> cells(bool selectable)
    {
        std::vector<std::pair<int, int>> found;
        for (int row = 1; row < list().Rows(); ++row)
            for (int col = 1; col < 3; ++col) {
                const std::int32_t type = list().MoveCell(row, col)->CellType();
                if (!selectable || type == kCellMove || type == kCellVariation)
                    found.emplace_back(row, col);
            }
        return found;
    }

    std::pair<int, int> any_of(const std::vector<std::pair<int, int>>& found)
    {
        return found[static_cast<std::size_t>(pick(static_cast<int>(found.size())))];
    }

    // A legal move of the side to move, promotions aside (they would ask the user).
    std::string play_move()
    {
        // A locked board would ignore the drop, so no move is tried at all.
        if (line().Board().Locked())
            return "no move: locked";
        Position position;
        position.men = line().Board().MenArray();
        // The position is rebuilt from the board's men and the line's castling and en-passant
        // state, so the generated moves are legal for what is actually on show.
        position.side = list().SideToMove() == Color::Black ? Color::Black : Color::White;
        position.castling = line().Castling();
        position.ep = line().EP();
        std::vector<Move> moves;
        for (const Move& move : legal_moves(position))
            if (move.kind != MoveKind::Promotion)
                moves.push_back(move);
        if (moves.empty())
            return "no move";
        const Move move = moves[pick(static_cast<int>(moves.size()))];
        m_host.drop(move.from.name(), move.to.name());
        return "move " + move.text();
    }

    std::string click(bool selectable)
    {
        const auto found = cells(selectable);
        // If nothing is selectable, or else one time in eight, a raw coordinate is used instead.
        // It can lie up to two rows past the table and in the number column. pick(8) is called
        // only when found is not empty.
        const auto [row, col] = found.empty() || pick(8) == 0
                                    ? std::pair{pick(list().Rows() + 2), pick(3)}
                                    : any_of(found);
        list().SelectCell(row, col);
        return "click " + std::to_string(row) + "," + std::to_string(col);
    }

    std::string home()
    {
        list().SelectCell(0, 0);
        return "Home";
    }

    std::string insert_variation()
    {
        const auto found = cells(true);
        if (found.empty())
            return "no insert";
        const auto [row, col] = any_of(found);
        list().SelectCell(row, col);
        list().InsertVariation();
        return "insert at " + std::to_string(row) + "," + std::to_string(col);
    }

    std::string open_variation()
    {
        // Cells are walked in order, and each variation that has a line is taken with a chance of
        // one half, so earlier variations are chosen more often.
        for (const auto& [row, col] : cells(true)) {
            const cmovecell& cell = *list().MoveCell(row, col);
            if (cell.CellType() != kCellVariation || !cell.MoveDetail()->VaryLine() || pick(2))
                continue;
            list().SelectCell(row, col);
            // Selecting the cell and then the game line by its AAIndex is what puts the
            // variation's line on show, as check_view then expects.
            m_host.game().SelectGameLine(cell.MoveDetail()->VaryLine()->AAIndex());
            return "open " + std::to_string(row) + "," + std::to_string(col);
        }
        return "no variation to open";
    }

    std::string delete_variation()
    {
        // Unlike opening, this also deletes variation cells that have no line yet.
        for (const auto& [row, col] : cells(true))
            if (list().MoveCell(row, col)->CellType() == kCellVariation && pick(2)) {
                list().DeleteVariation(row, col);
                return "delete variation " + std::to_string(row) + "," + std::to_string(col);
            }
        return "no variation to delete";
    }

    std::string delete_to_end()
    {
        const auto found = cells(true);
        if (found.empty())
            return "no cut";
        // Cuts near the end keep the session long.
        const int back = pick(std::min(3, static_cast<int>(found.size())));
        const auto [row, col] = found[found.size() - 1 - static_cast<std::size_t>(back)];
        list().DeleteToEnd(row, col);
        return "cut " + std::to_string(row) + "," + std::to_string(col);
    }

    // A comment typed on the selected cell shows again when the cell is selected again.
    std::string comment()
    {
        const int row = list().SelectedRow();
        const int col = list().SelectedCol();
        // Row 0 is the header, so only comments on move and variation cells are tried here.
        if (row == 0)
            return "no comment";
        const std::string text = "note " + std::to_string(++m_comments);
        m_host.comment_box().Text(text);
        const auto found = cells(true);
        // A selected row above 0 is a move or variation cell, as check_board asserts, so found is
        // not empty. The other cell may be the same one, and the reselect then tests nothing new.
        const auto [otherRow, otherCol] = any_of(found);
        list().SelectCell(otherRow, otherCol);
        list().SelectCell(row, col);
        EXPECT_EQ(m_host.comment_box().Text(), text) << "comment on " << row << "," << col;
        return "comment on " + std::to_string(row) + "," + std::to_string(col);
    }

    // The grid shows the table, and the table shows the records.
    void check_grid()
    {
        // The grid and the table must agree on their row count before any cell is read.
        ASSERT_EQ(m_host.grid_rows(), m_host.table_rows());
        for (int row = 1; row < list().Rows(); ++row)
            for (int col = 1; col < 3; ++col) {
                const cmovecell& cell = *list().MoveCell(row, col);
                if (cell.CellType() == kCellMove) {
                    EXPECT_EQ(cell.Text(), cell.MoveDetail()->PGNMove()) << row << "," << col;
                }
                if (cell.CellType() == kCellVariation) {
                    const IMoveLine* varied = cell.MoveDetail()->VaryLine();
                    const bool empty = !varied || varied->MoveList().Tree().empty();
                    EXPECT_EQ(cell.Text(), empty ? "???" : cell.MoveDetail()->PGNMove()) << row << "," << col;
                }
            }
    }

    // Colours alternate, numbers go up after black, and each move starts where the one
    // before it ended.
    void check_plies()
    {
        const std::vector<Ply>& plies = list().Tree().plies();
        for (std::size_t i = 1; i < plies.size(); ++i) {
            const cmovedetail& before = *plies[i - 1].record;
            const cmovedetail& record = *plies[i].record;
            EXPECT_EQ(record.MoveColor(), OppositeColor(before.MoveColor())) << "ply " << i;
            // White's number carries over to Black, and Black's number goes up by one for the next
            // White move: white 7 is followed by black 7, and black 7 by white 8.
            const int next = before.MoveNumber() + (before.MoveColor() == kBlack ? 1 : 0);
            EXPECT_EQ(record.MoveNumber(), next) << "ply " << i;
            EXPECT_EQ(record.BeforeImage(), before.AfterImage()) << "ply " << i;
            EXPECT_EQ(record.BeforeCastlingString(), before.CastlingString()) << "ply " << i;
            EXPECT_EQ(record.BeforeEPSquare(), before.EPSquare()) << "ply " << i;
        }
    }

    // Every variation's line is in the game, branches from this line, and starts from the
    // position of the move it replaces.
    void check_variations()
    {
        const std::vector<Ply>& plies = list().Tree().plies();
        for (const Ply& ply : plies)
            for (const VariationSlot& slot : ply.variations) {
                if (!slot.line)
                    continue;
                bool inGame = false;
                // Game lines are numbered from 1 up to GameLines().
                for (int i = 1; i <= m_host.game().GameLines(); ++i)
                    inGame = inGame || m_host.game().GameLine(i) == slot.line;
                ASSERT_TRUE(inGame);
                EXPECT_EQ(slot.line->BackLine(), &line());
                // An empty variation has no first record, so its starting position cannot be
                // compared and is skipped.
                if (const auto& first = slot.line->MoveList().Tree().first_record()) {
                    EXPECT_EQ(first->BeforeImage(), ply.record->BeforeImage());
                    EXPECT_EQ(first->MoveColor(), ply.record->MoveColor());
                }
            }
    }

    // The board shows the selected cell's position.
    void check_board()
    {
        const int row = list().SelectedRow();
        const int col = list().SelectedCol();
        const std::string image = line().Board().BoardImage();
        if (row > 0) {
            const cmovecell& cell = *list().SelectedCell();
            ASSERT_TRUE(cell.CellType() == kCellMove || cell.CellType() == kCellVariation);
            EXPECT_EQ(image, cell.MoveDetail()->AfterImage()) << "selected " << row << "," << col;
        } else if (const auto& first = list().Tree().first_record()) {
            EXPECT_EQ(image, first->BeforeImage());
        }
    }

    // The current line is on show: the labels show its men, the grid's current cell its
    // selection, the comment box its selection's comment, the board panel its lock.
    void check_view()
    {
        ASSERT_EQ(m_host.game().ShownGameLine(), &line());
        ASSERT_EQ(m_host.view().ShownLine(), &line());
        const cchessfont& font = m_host.table().ChessFont();
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(m_host.square_label(i).Caption(), font.FontCharacter(line().Board().Man(i))) << SquareAN(i);
        EXPECT_EQ(m_host.grid().Row(), list().SelectedRow());
        EXPECT_EQ(m_host.grid().Col(), list().SelectedCol());
        // The box is compared with the trimmed comment, because a comment's blanks are removed
        // when it is shown.
        EXPECT_EQ(m_host.comment_box().Text(), trim_blanks(list().ShownComment()));
        EXPECT_EQ(m_host.board_panel().Enabled(), !line().Board().Locked());
    }

    GameHost m_host;
    std::mt19937 m_random;
    int m_comments = 0;
};

TEST(RandomSessionTest, GridRecordsLinesAndBoardAgreeAfterEveryStep)
{
    // The fixed seed makes every run take the same 3000 actions, so a failure can be replayed.
    RandomSession session(20261213);
    std::deque<std::string> recent;
    for (int step = 0; step < kSteps && !::testing::Test::HasFailure(); ++step) {
        const std::string action = std::to_string(step) + ": " + session.step();
        recent.push_back(action);
        // Only the last 30 actions are kept, which is enough to trace how the failing state was
        // reached.
        if (recent.size() > 30)
            recent.pop_front();
        session.check(action);
        // Once a check fails, the recent actions are reported and the loop condition ends the run.
        if (::testing::Test::HasFailure()) {
            std::string steps;
            for (const std::string& text : recent)
                steps += text + "\n";
            ADD_FAILURE() << "the last steps:\n" << steps;
        }
    }
}

}  // namespace
}  // namespace velmora::testing
