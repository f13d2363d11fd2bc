// PGN load into a game with a real move grid (Qt, offscreen), side by side with chessops
// parsing and replaying the same standard-PGN text (every move of every line, in node):
//   - the benchmark game: 600 plies of bench/long_game.h, a variation of two moves on
//     every fifth ply;
//   - 200 plies with 1,000 variations (five of two moves on every ply);
//   - a main line of 20,000 plies;
//   - a file of 2,000 short games (the first game is loaded, the games are counted).
// Then the load time per variation of 100, 1,000, 4,000, 16,000 and 32,000 variations of
// one move, which must grow no faster than the variations do. The same benchmark game in the control's
// dialect is loaded too. chessops is looked for through NODE_PATH, else
// /tmp/chessops/node_modules (npm install chessops there); without it only the control's
// figures are printed. "bench_pgn_load --only many.pgn" loads one of the files
// (game, many, long, games, or one_move100 for 100 variations of one move) a few times
// and nothing else, for a profiler.
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/long_game.h"
#include "control/chess/movegen.h"
#include "control/game/cgame.h"
#include "control/game/cpgnfile.h"
#include "control/notation/san.h"
#include "tests/game/game_host.h"

using namespace velmora;
using velmora::testing::GameHost;

namespace {

namespace fs = std::filesystem;

// ---- Writing the shapes as standard PGN -------------------------------------------------

struct PlayedPly {
    std::string san;
    Position before;
};

// Plays moves written as square pairs ("e2e4") from the start and gives their SAN.
std::vector<PlayedPly> play_squares(const std::vector<std::string>& squares)
{
    std::vector<PlayedPly> plies;
    Position position = Position::starting();
    for (const std::string& text : squares) {
        const Square from = Square::parse(text.substr(0, 2));
        const Square to = Square::parse(text.substr(2, 2));
        for (const Move& move : legal_moves(position)) {
            if (move.from != from || move.to != to)
                continue;
            plies.push_back({make_san(position, move), position});
            position = play(position, move);
            break;
        }
    }
    return plies;
}

std::string number_of(const Position& before, bool needed)
{
    if (before.side == Color::White)
        return std::to_string(before.fullMoves) + ". ";
    return needed ? std::to_string(before.fullMoves) + "... " : std::string();
}

// A main line whose plies have variations, each variation a run of the SAN texts that
// replace the ply and follow it (played from the ply's position, so only the first
// move's number depends on where it stands).
struct Shape {
    std::vector<PlayedPly> main;
    std::map<std::size_t, std::vector<std::vector<std::size_t>>> variations;  // ply -> runs of plies

    std::string movetext() const
    {
        std::string text;
        bool needNumber = true;
        for (std::size_t i = 0; i < main.size(); ++i) {
            text += number_of(main[i].before, needNumber) + main[i].san + " ";
            needNumber = false;
            const auto found = variations.find(i);
            if (found == variations.end())
                continue;
            for (const auto& run : found->second) {
                text += "(";
                bool first = true;
                for (std::size_t ply : run) {
                    text += number_of(main[ply].before, first) + main[ply].san + " ";
                    first = false;
                }
                text.back() = ')';
                text += ' ';
            }
            needNumber = true;
        }
        return text + "*\n";
    }
};

std::string tags(int round)
{
    return "[Event \"Bench\"]\n[Site \"?\"]\n[Date \"2024.01.01\"]\n[Round \"" + std::to_string(round) +
           "\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n";
}

// Every `every`-th ply gets `count` variations that play it and the next ply again.
std::string with_variations(std::size_t plies, std::size_t every, std::size_t count)
{
    Shape shape;
    shape.main = play_squares(long_game_moves(plies));
    shape.main.resize(plies);
    for (std::size_t i = every - 1; i < shape.main.size(); i += every)
        for (std::size_t v = 0; v < count; ++v)
            shape.variations[i].push_back(i + 1 < shape.main.size() ? std::vector<std::size_t>{i, i + 1}
                                                                    : std::vector<std::size_t>{i});
    return tags(1) + shape.movetext();
}

std::string long_main_line(std::size_t plies)
{
    Shape shape;
    shape.main = play_squares(long_game_moves(plies));
    shape.main.resize(plies);
    return tags(1) + shape.movetext();
}

std::string short_games(int games)
{
    Shape shape;
    shape.main = play_squares(long_game_moves(40));
    shape.main.resize(40);
    const std::string moves = shape.movetext();
    std::string text;
    for (int i = 1; i <= games; ++i)
        text += tags(i) + moves + "\n";
    return text;
}

// 1. e4 with `count` variations of one move each, taking white's other first moves in turn.
std::string variations_of_one_move(int count)
{
    const Position start = Position::starting();
    std::vector<std::string> others;
    for (const Move& move : legal_moves(start))
        if (make_san(start, move) != "e4")
            others.push_back(make_san(start, move));
    std::string text = tags(1) + "1. e4 ";
    for (int i = 0; i < count; ++i)
        text += "(1. " + others[static_cast<std::size_t>(i) % others.size()] + ") ";
    return text + "e5 *\n";
}

// ---- Measuring --------------------------------------------------------------------------

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Loaded {
    double ms = -1;
    std::int32_t plies = 0;
    std::int32_t lines = 0;
    std::int32_t games = 0;
    std::size_t runs = 0;
};

// The process's CPU time in milliseconds. The machine is shared, so a load's wall time
// counts the other programs' turns too; both sides are timed by CPU.
double cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Loads the file a few times (at least three, and for a second in all) into a game with a
// grid; the median CPU time.
Loaded load_with_grid(GameHost& host, const std::string& path)
{
    Loaded loaded;
    std::vector<double> times;
    double total = 0;
    while (times.size() < 3 || (total < 1000 && times.size() < 50)) {
        const double start = cpu_ms();
        const std::int32_t result = host.game().LoadPGNFile(path);
        const double stop = cpu_ms();
        if (result != 0) {
            std::fprintf(stderr, "%s: answer %d\n", path.c_str(), result);
            for (const std::string& error : host.game().PGNFile().LoadErrors())
                std::fprintf(stderr, "  %s\n", error.c_str());
            return loaded;
        }
        times.push_back(stop - start);
        total += times.back();
    }
    loaded.ms = median(times);
    loaded.runs = times.size();
    loaded.plies = host.game().PGNFile().PliesLoaded();
    loaded.lines = host.game().GameLines();
    loaded.games = host.game().PGNFile().GamesInFile();
    return loaded;
}

std::string chessops_modules()
{
    const char* nodePath = std::getenv("NODE_PATH");
    const std::string modules = nodePath && *nodePath ? nodePath : "/tmp/chessops/node_modules";
    if (!fs::exists(modules + "/chessops") || std::system("node --version >/dev/null 2>&1") != 0)
        return {};
    return modules;
}

// chessops on each file: games, plies and milliseconds per load; nothing without chessops.
std::vector<std::optional<Loaded>> chessops_loads(const std::vector<std::string>& paths)
{
    std::vector<std::optional<Loaded>> loads(paths.size());
    const std::string modules = chessops_modules();
    if (modules.empty())
        return loads;
    std::string command = "NODE_PATH='" + modules + "' node '" VELMORA_SOURCE_DIR "/bench/chessops_pgn.mjs'";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return loads;
    for (auto& load : loads) {
        Loaded peer;
        if (std::fscanf(out, "%d %d %lf", &peer.games, &peer.plies, &peer.ms) != 3)
            break;
        load = peer;
    }
    pclose(out);
    return loads;
}

std::string write_file(const fs::path& folder, const std::string& name, const std::string& text)
{
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path folder = fs::temp_directory_path() / "velmora_bench_pgn";
    fs::create_directories(folder);

    struct Case {
        const char* name;
        std::string path;
    };
    std::vector<Case> cases = {
        {"benchmark game, 600 plies, 120 variations", write_file(folder, "game.pgn", with_variations(600, 5, 1))},
        {"200 plies, 1,000 variations", write_file(folder, "many.pgn", with_variations(200, 1, 5))},
        {"main line of 20,000 plies", write_file(folder, "long.pgn", long_main_line(20000))},
        {"2,000 short games (first loaded)", write_file(folder, "games.pgn", short_games(2000))},
    };
    if (argc == 3 && std::string(argv[1]) == "--only") {
        const std::string name = argv[2];
        const std::string path = name.rfind("one_move", 0) == 0
                                     ? write_file(folder, name, variations_of_one_move(std::stoi(name.substr(8))))
                                     : (folder / name).string();
        GameHost host;
        const Loaded ours = load_with_grid(host, path);
        std::printf("%s: %.2f ms, %d plies, %d lines, %zu loads\n", argv[2], ours.ms, ours.plies, ours.lines,
                    ours.runs);
        return ours.ms < 0 ? 1 : 0;
    }
    std::vector<std::string> paths;
    for (const Case& c : cases)
        paths.push_back(c.path);
    const std::vector<std::optional<Loaded>> peers = chessops_loads(paths);

    std::printf("%-44s %10s %8s %10s | %10s %8s | %s\n", "PGN load (CPU time)", "velmora ms", "plies", "lines",
                "chessops ms", "plies", "speed vs chessops");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        GameHost host;
        const Loaded ours = load_with_grid(host, cases[i].path);
        if (ours.ms < 0)
            return 1;
        std::printf("%-44s %10.2f %8d %10d", cases[i].name, ours.ms, ours.plies, ours.lines);
        if (const auto& peer = peers[i])
            std::printf(" | %10.2f %8d | %.2fx", peer->ms, peer->plies, peer->ms / ours.ms);
        if (ours.games > 1)
            std::printf("  (%d games counted)", ours.games);
        std::printf("\n");
    }

    {
        // The benchmark game again, in the control's dialect.
        GameHost writer;
        if (writer.game().LoadPGNFile(cases[0].path) != 0 ||
            writer.game().SavePGNFile((folder / "game_dialect.pgn").string()) != 0)
            return 1;
        GameHost host;
        const Loaded ours = load_with_grid(host, (folder / "game_dialect.pgn").string());
        if (ours.ms < 0)
            return 1;
        std::printf("%-44s %10.2f %8d %10d\n", "benchmark game in the dialect", ours.ms, ours.plies, ours.lines);
    }

    std::printf("\nvariations of one move: load time per variation\n");
    for (int count : {100, 1000, 4000, 16000, 32000}) {
        const std::string path = write_file(folder, "one_move.pgn", variations_of_one_move(count));
        GameHost host;
        const Loaded ours = load_with_grid(host, path);
        if (ours.ms < 0)
            return 1;
        std::printf("%6d variations: %10.2f ms, %8.2f us per variation\n", count, ours.ms, 1000 * ours.ms / count);
    }
    if (!std::getenv("BENCH_KEEP_FILES"))
        fs::remove_all(folder);
    return 0;
}
