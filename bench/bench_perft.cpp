// How fast the move generator walks the legal move tree: perft nodes per second on the
// reference positions, one core, the median of three timed runs each.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <variant>
#include <vector>

#include "control/chess/movegen.h"
#include "control/notation/fen.h"

using namespace velmora;

namespace {

// A position as a full FEN string, with the depth perft searches it to.
struct reference {
    const char* name;
    const char* fen;
    int depth;
};

const reference kReferences[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4},
    {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5},
    {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4},
    {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4},
};

}  // namespace

int main()
{
    std::printf("%-12s %5s %12s %14s\n", "position", "depth", "nodes", "nodes/s");
    std::uint64_t allNodes = 0;
    double allSeconds = 0;
    for (const reference& r : kReferences) {
        // std::get throws if parse_fen gives back anything other than a Position.
        const Position position = std::get<Position>(parse_fen(r.fen));
        std::vector<double> seconds;
        std::uint64_t nodes = 0;
        // Three timed runs; after sorting, seconds[1] is their median. The node count comes from
        // the last run.
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            nodes = perft(position, r.depth);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(seconds.begin(), seconds.end());
        allNodes += nodes;
        allSeconds += seconds[1];
        std::printf("%-12s %5d %12llu %14.0f\n", r.name, r.depth, static_cast<unsigned long long>(nodes),
                    static_cast<double>(nodes) / seconds[1]);
    }
    // Total nodes over the sum of the median times, so positions that take longer weigh more than
    // a plain mean of the rates would give them.
    std::printf("all: %.0f nodes per second\n", static_cast<double>(allNodes) / allSeconds);
}
