#pragma once
// What the PGN tests share: fixture paths, a scratch folder for written files, and a
// snapshot of a game (every line's grid texts, records, positions and comments) that two
// games can be compared by.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovetree.h"
#include "control/game/cpgnfile.h"
#include "control/notation/cpgnheader.h"
#include "tests/game/game_host.h"

namespace velmora::testing {

inline std::string fixture(const std::string& name) { return std::string(VELMORA_TEST_DATA) + "/pgn/" + name; }

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A folder of its own for each test, removed afterwards.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora_pgn_XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(m_path); }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The game's lines in the order of its tree: the main line, then depth first in the
// order the grid shows the variations. A load numbers the lines this way whatever order
// they were made in, so two games are compared in this order.
inline std::vector<const cgameline*> lines_in_tree_order(const cgame& game)
{
    std::vector<const cgameline*> order;
    std::vector<const cgameline*> todo;
    if (game.GameLine(1))
        todo.push_back(game.GameLine(1));
    while (!todo.empty()) {
        const cgameline* line = todo.back();
        todo.pop_back();
        order.push_back(line);
        std::vector<const cgameline*> children;
        for (const Ply& ply : line->MoveList().Tree().plies())
            for (const VariationSlot& slot : ply.variations)
                if (slot.line)
                    children.push_back(static_cast<const cgameline*>(slot.line));
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return order;
}

// Everything a user can see of a game, line by line in tree order: the grid's rows, and
// for each move or variation cell its text, squares, positions, castling rights, e.p.
// square and comment.
inline std::vector<std::string> game_shot(const cgame& game)
{
    const std::vector<const cgameline*> order = lines_in_tree_order(game);
    auto place = [&](const IMoveLine* line) {
        const auto found = std::find(order.begin(), order.end(), line);
        return found == order.end() ? 0 : static_cast<int>(found - order.begin()) + 1;
    };
    std::vector<std::string> shot;
    for (const cgameline* line : order) {
        const cmovelist& list = line->MoveList();
        shot.push_back("line " + std::to_string(place(line)) + " back " + std::to_string(place(line->BackLine())) +
                       " start [" + line->StartingBoard() + "] comment {" + line->Comment() + "}");
        for (int r = 0; r < list.Rows(); ++r) {
            std::string row;
            for (int c = 0; c < cmovelist::kColumns; ++c)
                row += list.MoveCell(r, c)->Text() + "|";
            shot.push_back(row);
            for (int c = 1; c < cmovelist::kColumns; ++c) {
                const cmovecell& cell = *list.MoveCell(r, c);
                const auto& record = cell.MoveDetail();
                if (!record || (cell.CellType() != kCellMove && cell.CellType() != kCellVariation))
                    continue;
                std::string text = "  " + cell.Text() + " " + record->FromSquare() + record->ToSquare() + " [" +
                                   record->BeforeImage() + "] [" + record->AfterImage() + "] " +
                                   record->BeforeCastlingString() + " " + record->CastlingString() + " " +
                                   record->EPSquare() + " #" + std::to_string(record->MoveNumber());
                if (cell.CellType() == kCellMove)
                    text += " {" + record->Comment() + "}";
                else
                    text += " -> " + std::to_string(place(record->VaryLine()));
                shot.push_back(text);
            }
        }
    }
    return shot;
}

// The texts of the move cells of a line, in reading order.
inline std::vector<std::string> line_moves(const cgameline& line)
{
    std::vector<std::string> moves;
    const cmovelist& list = line.MoveList();
    for (int r = 1; r < list.Rows(); ++r)
        for (int c = 1; c < cmovelist::kColumns; ++c)
            if (list.MoveCell(r, c)->CellType() == kCellMove)
                moves.push_back(list.MoveCell(r, c)->Text());
    return moves;
}

// Saves the game in the dialect, loads the file back and saves again: the file must load
// with 0 to the same game, and the second save must give the same bytes.
inline ::testing::AssertionResult dialect_round_trip(cgame& game, const std::string& path)
{
    const std::vector<std::string> before = game_shot(game);
    if (game.SavePGNFile(path) != 0)
        return ::testing::AssertionFailure() << "not saved";
    const std::string first = read_bytes(path);
    // A game with nothing in it writes a blank file, which a load answers with 1 (and an
    // empty main line, the same game).
    const bool blank = first.find_first_not_of("\r\n") == std::string::npos;
    if (const std::int32_t answer = game.LoadPGNFile(path); answer != (blank ? 1 : 0))
        return ::testing::AssertionFailure() << "reload answers " << answer << ": " << ::testing::PrintToString(game.PGNFile().LoadErrors())
                                             << "\n" << first;
    if (game_shot(game) != before)
        return ::testing::AssertionFailure() << "reloads to another game:\n" << first << "\n"
                                             << ::testing::PrintToString(game_shot(game)) << "\nwas\n"
                                             << ::testing::PrintToString(before);
    if (game.SavePGNFile(path) != 0 || read_bytes(path) != first)
        return ::testing::AssertionFailure() << "saved again differently:\n" << first << "\nthen\n" << read_bytes(path);
    return ::testing::AssertionSuccess();
}

inline std::vector<std::string> split_words(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

}  // namespace velmora::testing
