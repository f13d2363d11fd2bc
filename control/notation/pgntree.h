#pragma once
// A PGN game as a plain tree of text: its tag pairs, the start position, and its lines of
// moves, each move with its comment, numeric annotation glyphs and the variations that
// replace it. No board, game or window is involved: the readers fill it from PGN text,
// the writers make PGN text from it, and the game builds its lines from it.
//
// The lines and moves live in two flat lists and refer to each other by index, so a
// tree nested any number of levels deep is walked, copied and destroyed without
// recursion.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// A tag pair as it reads, its value unescaped.
struct PgnTag {
    std::string name;
    std::string value;
    bool operator==(const PgnTag&) const = default;
};

// One move of a line.
struct PgnNode {
    std::string san;                   // the move as written ("Nf3", "exd6 e.p.", "e8=Q+")
    std::int32_t number = 0;           // its move number; 0 when the text gave none
    std::int32_t side = 0;             // 1 white, 2 black, 0 when the text does not say
    std::string comment;               // the comment that follows it
    std::vector<std::int32_t> nags;    // numeric annotation glyphs, in order
    std::vector<std::int32_t> variations;  // lines that replace this move, in order
    bool operator==(const PgnNode&) const = default;
};

// A run of moves: the main line, or a variation that replaces a move of another line.
struct PgnLine {
    std::string comment;               // the comment before its first move
    std::vector<std::int32_t> nodes;   // its moves, in order
    std::string key;                   // the dialect's game-line key, when it had one
    std::string fen;                   // the dialect's FEN record of its section, as read
    bool operator==(const PgnLine&) const = default;
};

struct PgnGame {
    static constexpr std::int32_t kMainLine = 0;

    std::vector<PgnTag> tags;
    std::string fen;                   // the start position's FEN; "" for the standard start
    std::string result = "*";          // the game's result, written after standard move text
    std::vector<PgnLine> lines{PgnLine{}};  // lines[kMainLine] is the main line
    std::vector<PgnNode> nodes;

    PgnLine& line(std::int32_t index) { return lines.at(static_cast<std::size_t>(index)); }
    const PgnLine& line(std::int32_t index) const { return lines.at(static_cast<std::size_t>(index)); }
    PgnNode& node(std::int32_t index) { return nodes.at(static_cast<std::size_t>(index)); }
    const PgnNode& node(std::int32_t index) const { return nodes.at(static_cast<std::size_t>(index)); }
    // Appends a move to a line; gives its index.
    std::int32_t add_node(std::int32_t line, PgnNode node);
    // Appends an empty line as the next variation of a move; gives its index.
    std::int32_t add_variation(std::int32_t node);
    bool operator==(const PgnGame&) const = default;
};

// The lines of a game in one fixed order: the main line, then depth first in the order a
// reader meets them (a move's variations, each followed by its own variations, before
// the next move of the line). Only lines reached from the main line are listed.
std::vector<std::int32_t> lines_in_order(const PgnGame& game);

}  // namespace velmora
