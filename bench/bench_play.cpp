// Plays a long game through ManMoved in play mode, as drops on the board give it, with the
// board, the captured men, the move grid and the comment box on real Qt pieces offscreen,
// and prints how many plies per second that takes (the median of several runs), by the
// clock and by the CPU time of the thread, which other programs on a busy machine do not
// stretch. When node and chess.js are at hand (NODE_PATH, else /tmp/chessjs/node_modules),
// it also has chess.js load the same game as PGN and prints its rates and the ratios.
#include <QApplication>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/long_game.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "tests/game/game_host.h"

using namespace velmora;

namespace {

constexpr int kRuns = 15;

std::vector<std::string> game_moves() { return long_game_moves(240); }

struct Seconds {
    double wall = 0;
    double cpu = 0;
};

double thread_cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Plays the game once; the seconds it took, or negative ones when a move was refused.
Seconds play_once(velmora::testing::GameHost& host, const std::vector<std::string>& moves)
{
    host.start_play();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = thread_cpu_seconds();
    for (const std::string& move : moves)
        host.drop(move.substr(0, 2), move.substr(2, 2));
    const double cpuStop = thread_cpu_seconds();
    const auto stop = std::chrono::steady_clock::now();
    if (!PromptHook::Shown().empty()) {
        std::fprintf(stderr, "refused: %s\n", PromptHook::Shown().front().text.c_str());
        return {-1, -1};
    }
    const cmovelist& list = host.list();
    const int plies = 2 * (list.LastMoveRow() - 1) + list.LastMoveCol();
    if (plies != static_cast<int>(moves.size())) {
        std::fprintf(stderr, "recorded %d plies of %zu\n", plies, moves.size());
        return {-1, -1};
    }
    return {std::chrono::duration<double>(stop - start).count(), cpuStop - cpuStart};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The game as PGN movetext, from the records the line holds.
std::string game_pgn(const cmovelist& list)
{
    std::string text = "[Event \"bench_play\"]\n\n";
    for (const Ply& ply : list.Tree().plies()) {
        const cmovedetail& record = *ply.record;
        if (record.MoveColor() == 1)
            text += std::to_string(record.MoveNumber()) + ". ";
        text += record.PGNMove() + " ";
    }
    return text + "*\n";
}

// chess.js loadPgn on the same game, in plies per second by the clock and by CPU time;
// zeros when node or chess.js is missing.
Seconds chessjs_rate(const cmovelist& list)
{
    const char* nodePath = std::getenv("NODE_PATH");
    const std::string modules = nodePath && *nodePath ? nodePath : "/tmp/chessjs/node_modules";
    if (!std::filesystem::exists(modules + "/chess.js") || std::system("node --version >/dev/null 2>&1") != 0)
        return {};
    const std::filesystem::path pgn = std::filesystem::temp_directory_path() / "bench_play_game.pgn";
    std::ofstream(pgn) << game_pgn(list);
    const std::string command = "NODE_PATH='" + modules + "' node '" VELMORA_SOURCE_DIR
                                "/bench/chessjs_loadpgn.js' '" + pgn.string() + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return {};
    int plies = 0;
    Seconds rate;
    if (std::fscanf(out, "%d %lf %lf", &plies, &rate.wall, &rate.cpu) != 3)
        rate = {};
    pclose(out);
    std::filesystem::remove(pgn);
    return plies == static_cast<int>(list.Tree().Plies()) ? rate : Seconds{};
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The host answers a refused move's message box at once; it is reported instead.
    velmora::testing::GameHost host;
    const std::vector<std::string> moves = game_moves();
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < kRuns; ++run) {
        const Seconds taken = play_once(host, moves);
        if (taken.wall < 0)
            return 1;
        wall.push_back(taken.wall);
        cpu.push_back(taken.cpu);
    }
    const double plies = static_cast<double>(moves.size());
    const Seconds rate{plies / median(wall), plies / median(cpu)};
    std::printf("%zu plies per game, %d runs, median %.4f s: %.0f plies per second (%.0f per CPU second)\n",
                moves.size(), kRuns, median(wall), rate.wall, rate.cpu);
    if (const Seconds peer = chessjs_rate(host.list()); peer.wall > 0)
        std::printf("chess.js loadPgn, same game: %.0f plies per second (%.0f per CPU second); "
                    "ratio %.2f (%.2f by CPU time)\n",
                    peer.wall, peer.cpu, rate.wall / peer.wall, rate.cpu / peer.cpu);
    return 0;
}
