// Loads a long game with variations from a PGN file in the control's dialect, and prints
// how many plies per second the load records (the median of several runs): once into a
// game whose move grid is a real Qt grid offscreen, once into a game without a grid.
// With --without-grid only the second is measured. The file is made first by playing the game through drops in play mode, with a
// variation of two moves on every fifth ply, and saving it.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/long_game.h"
#include "control/display/ctbl.h"
#include "control/display/ctblgrid.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/cpgnfile.h"
#include "tests/game/game_host.h"

using namespace velmora;
using velmora::testing::GameHost;

namespace {

constexpr int kRuns = 5;

std::vector<std::string> game_moves() { return long_game_moves(600); }

void drop(GameHost& host, const std::string& move)
{
    host.drop(move.substr(0, 2), move.substr(2, 2));
}

// Plays the game; every fifth ply gets a variation that plays the same move and the
// next one, so each variation is a line of two legal moves.
bool write_game(GameHost& host, const std::string& path)
{
    host.start_play();
    const std::vector<std::string> moves = game_moves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        drop(host, moves[i]);
        if (i % 5 != 4 || i + 1 >= moves.size())
            continue;
        cmovelist& list = host.list();
        const int row = list.SelectedRow();
        const int col = list.SelectedCol();
        list.InsertVariation();
        drop(host, moves[i]);
        drop(host, moves[i + 1]);
        host.list().SelectCell(0, 0);
        host.list().SelectCell(row, col);
    }
    if (!PromptHook::Shown().empty()) {
        std::fprintf(stderr, "refused: %s\n", PromptHook::Shown().front().text.c_str());
        return false;
    }
    return host.game().SavePGNFile(path) == 0;
}

// Loads the file once; the plies per second, or a negative value when it did not load.
double load_once(GameHost& host, const std::string& path, std::int32_t& plies)
{
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t result = host.game().LoadPGNFile(path);
    const auto stop = std::chrono::steady_clock::now();
    plies = host.game().PGNFile().PliesLoaded();
    if (result != 0) {
        for (const std::string& error : host.game().PGNFile().LoadErrors())
            std::fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    return plies / std::chrono::duration<double>(stop - start).count();
}

bool measure(GameHost& host, const std::string& path, const char* what)
{
    std::vector<double> rates;
    std::int32_t plies = 0;
    for (int run = 0; run < kRuns; ++run) {
        const double rate = load_once(host, path, plies);
        if (rate < 0)
            return false;
        rates.push_back(rate);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%s: %d plies in %d lines, %d runs: median %.0f plies per second\n", what, plies,
                host.game().GameLines(), kRuns, rates[rates.size() / 2]);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string path = (std::filesystem::temp_directory_path() / "velmora_bench_load.pgn").string();
    {
        GameHost writer;
        if (!write_game(writer, path))
            return 1;
    }
    const bool gridToo = argc < 2 || std::string(argv[1]) != "--without-grid";
    GameHost withGrid;
    if (gridToo && !measure(withGrid, path, "with the grid"))
        return 1;
    GameHost withoutGrid;
    withoutGrid.table().TblGrid().kMoveGrid(nullptr);
    if (!measure(withoutGrid, path, "without a grid"))
        return 1;
    std::filesystem::remove(path);
    return 0;
}
