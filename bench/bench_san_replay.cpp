// How fast a game is replayed from its SAN texts: each ply read with parse_san against the
// position and played with play, as a PGN reader does. A long game (an opening with
// captures and both castlings, then knights travelling out and back) is written in SAN
// once, untimed, then replayed; prints plies per second, the median of several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/long_game.h"
#include "control/chess/movegen.h"
#include "control/notation/san.h"

using namespace velmora;

namespace {

constexpr int kRuns = 7;
constexpr int kReplays = 20;

std::vector<std::string> game_squares() { return long_game_moves(240); }

// Writes the game in SAN; empty when a move is not legal.
std::vector<std::string> game_san()
{
    Position position = Position::starting();
    std::vector<std::string> texts;
    for (const std::string& squares : game_squares()) {
        std::optional<Move> found;
        for (const Move& move : legal_moves(position))
            if (move.from.name() == squares.substr(0, 2) && move.to.name() == squares.substr(2, 2))
                found = move;
        if (!found)
            return {};
        texts.push_back(make_san(position, *found));
        position = play(position, *found);
    }
    return texts;
}

}  // namespace

int main()
{
    const std::vector<std::string> texts = game_san();
    if (texts.empty()) {
        std::fprintf(stderr, "the game has an illegal move\n");
        return 1;
    }
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int replay = 0; replay < kReplays; ++replay) {
            Position position = Position::starting();
            for (const std::string& text : texts) {
                const std::optional<Move> move = parse_san(position, text);
                if (!move) {
                    std::fprintf(stderr, "not read: %s\n", text.c_str());
                    return 1;
                }
                position = play(position, *move);
            }
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    const double plies = static_cast<double>(texts.size()) * kReplays;
    std::printf("%zu plies per game, %d replays a run, %d runs: %.0f plies per second\n", texts.size(), kReplays,
                kRuns, plies / seconds[kRuns / 2]);
}
