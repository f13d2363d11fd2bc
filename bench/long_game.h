#pragma once
// The long game the benchmarks play: an opening with captures and both castlings, then the
// knights travelling out and back, so the game runs as long as wanted on legal moves. Each
// move is its origin and target square run together ("e2e4"). The game ends after the first
// whole tour that reaches the plies asked for.
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> long_game_moves(std::size_t plies)
{
    const std::string opening =
        "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d4 e5d4 e1g1 f8c5 e4e5 d7d5 c4d5 f6d5 "
        "f1e1 c8e6 b1d2 d8d7 d2e4 e8c8 ";
    const std::string tour = "e4g5 c5b6 g5e4 b6c5 f3h4 c6e7 h4f3 e7c6 ";
    std::vector<std::string> moves;
    std::istringstream in(opening);
    for (std::string move; in >> move;)
        moves.push_back(move);
    while (moves.size() < plies) {
        std::istringstream cycle(tour);
        for (std::string move; cycle >> move;)
            moves.push_back(move);
    }
    return moves;
}
