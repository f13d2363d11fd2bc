#pragma once
// Builds a game's lines from a PGN tree in one step: every move is resolved with
// parse_san on its own position and recorded with the positions before and after it, each
// variation becomes a line of the game hanging under the move it replaces, and each line
// takes its moves whole, so every move list is laid out once, at the end. A move that
// cannot be played ends its line, with the variations of the moves after it, and is
// reported. The tree's lines are taken in their fixed order (lines_in_order), so the
// game's lines are numbered the way the dialect writer numbers them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/chess/types.h"
#include "control/movelist/cmovetree.h"
#include "control/notation/pgntree.h"

namespace velmora {

class cgame;
class cgameline;
class cmovedetail;

class pgn_game_builder {
public:
    // Builds into the game's main line, which must be empty.
    explicit pgn_game_builder(cgame& game) : m_game(game) {}

    void build(const PgnGame& tree);
    // What could not be built, one text per fault.
    const std::vector<std::string>& errors() const { return m_errors; }
    // The moves recorded, each once.
    std::int32_t plies() const { return m_plies; }

private:
    // Where a move of the tree was recorded: which built line, which ply, from where.
    struct Placed {
        std::int32_t built = -1;
        int ply = -1;
        Position before;
    };
    // A line of the game and the moves it takes at the end.
    struct Built {
        cgameline* line = nullptr;
        cmovetree tree;
    };
    // A line of the tree being built: the side and number its next move has.
    struct Walk {
        const PgnGame& tree;
        std::int32_t line;
        std::string name;
        Position position;
        std::int32_t counter = 1;
    };

    // Which first move a move is, if any.
    enum class Opening { None, Main, Variation };

    bool start_main(const PgnGame& tree);
    void build_main(const PgnGame& tree);
    void build_variation(const PgnGame& tree, std::int32_t line, std::int32_t replaced);
    void build_rest(Walk& walk, std::int32_t built, std::size_t from);
    std::shared_ptr<cmovedetail> resolve(Walk& walk, std::int32_t node, Opening opening);
    bool fen_agrees(const PgnGame& tree, std::int32_t line, const Position& before, const std::string& name);
    cgameline* make_line(std::int32_t parent, const PgnLine& line);
    std::string name_of(const PgnLine& line) const;

    cgame& m_game;
    std::vector<Placed> m_placed;
    std::vector<Built> m_built;
    std::vector<std::string> m_errors;
    std::int32_t m_plies = 0;
};

}  // namespace velmora
