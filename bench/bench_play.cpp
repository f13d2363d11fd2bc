// Plays a long game through ManMoved in play mode, as drops on the board give it, with the
// board, the captured men, the move grid and the comment box on real Qt pieces offscreen,
// and prints how many plies per second that takes (the median of several runs).
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "control/movelist/cmovelist.h"
#include "tests/game/game_host.h"

using namespace velmora;

namespace {

constexpr int kRuns = 5;

// An opening with captures and both castlings, then knights travelling out and back, so
// the game runs long on legal moves.
std::vector<std::string> game_moves()
{
    const std::string opening =
        "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d4 e5d4 e1g1 f8c5 e4e5 d7d5 c4d5 f6d5 "
        "f1e1 c8e6 b1d2 d8d7 d2e4 e8c8 ";
    const std::string tour = "e4g5 c5b6 g5e4 b6c5 f3h4 c6e7 h4f3 e7c6 ";
    std::vector<std::string> moves;
    std::istringstream in(opening);
    for (std::string move; in >> move;)
        moves.push_back(move);
    while (moves.size() < 240) {
        std::istringstream cycle(tour);
        for (std::string move; cycle >> move;)
            moves.push_back(move);
    }
    return moves;
}

// Plays the game once; the seconds it took, or a negative value when a move was refused.
double play_once(velmora::testing::GameHost& host, const std::vector<std::string>& moves)
{
    host.start_play();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& move : moves)
        host.drop(move.substr(0, 2), move.substr(2, 2));
    const auto stop = std::chrono::steady_clock::now();
    if (!PromptHook::Shown().empty()) {
        std::fprintf(stderr, "refused: %s\n", PromptHook::Shown().front().text.c_str());
        return -1;
    }
    const cmovelist& list = host.list();
    const int plies = 2 * (list.LastMoveRow() - 1) + list.LastMoveCol();
    if (plies != static_cast<int>(moves.size())) {
        std::fprintf(stderr, "recorded %d plies of %zu\n", plies, moves.size());
        return -1;
    }
    return std::chrono::duration<double>(stop - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The host answers a refused move's message box at once; it is reported instead.
    velmora::testing::GameHost host;
    const std::vector<std::string> moves = game_moves();
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const double taken = play_once(host, moves);
        if (taken < 0)
            return 1;
        seconds.push_back(taken);
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    std::printf("%zu plies per game, %d runs, median %.3f s: %.0f plies per second\n",
                moves.size(), kRuns, median, moves.size() / median);
    return 0;
}
