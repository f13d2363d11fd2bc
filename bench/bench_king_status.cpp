// How fast the board answers its two hot questions: KingStatus (asked twice after every
// move, and on scratch boards for castling and promotion) and a square's ValidateMove.
// Prints calls per second, the median of several timed runs, on four positions.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "control/board/cboard.h"
#include "control/notation/cfen.h"

using namespace velmora;

namespace {

struct position {
    const char* name;
    const char* fen;      // placement only
    std::int32_t toMove;  // the side whose king is judged
};

const position kPositions[] = {
    {"mate (fool's mate)", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR", 1},
    {"stalemate", "6bk/5p1p/5P1P/8/8/8/8/K7", 2},
    {"open middlegame", "r2q1rk1/pp1nbppp/2p1pn2/3p1b2/2PP4/2N1PN2/PPQ1BPPP/R1B2RK1", 1},
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 1},
};

std::string image_of_fen(const char* placement)
{
    cfen fen;
    fen.FENBoard(placement);
    return fen.B64Board();
}

volatile std::int64_t g_sink = 0;

// Calls `call` in batches until a run has lasted at least 0.2 s; gives the median rate of
// seven runs in calls per second.
template <typename Call>
double median_rate(Call call)
{
    using clock = std::chrono::steady_clock;
    std::vector<double> rates;
    for (int run = 0; run < 7; ++run) {
        std::int64_t calls = 0;
        const auto start = clock::now();
        double seconds = 0;
        do {
            calls += call();
            seconds = std::chrono::duration<double>(clock::now() - start).count();
        } while (seconds < 0.2);
        rates.push_back(static_cast<double>(calls) / seconds);
    }
    std::sort(rates.begin(), rates.end());
    return rates[rates.size() / 2];
}

}  // namespace

int main()
{
    std::printf("%-22s %8s %16s %18s\n", "position", "status", "KingStatus/s", "ValidateMove/s");
    for (const position& p : kPositions) {
        cboard board;
        board.BoardImage(image_of_fen(p.fen));
        const std::int32_t mover = 3 - p.toMove;
        const std::int32_t status = board.KingStatus(p.toMove, mover);

        const double kingRate = median_rate([&] {
            std::int64_t sum = 0;
            for (int i = 0; i < 1000; ++i)
                sum += board.KingStatus(p.toMove, mover);
            g_sink = g_sink + sum;
            return std::int64_t{1000};
        });

        // Every man of the side to move onto each square it reaches, as a user's drops would.
        std::vector<std::pair<csquare*, std::string>> moves;
        for (int from = 0; from < 64; ++from) {
            if (board.ManColor(from) != p.toMove)
                continue;
            csquare* square = board.Square(from);
            const std::string targets = square->EligibleSquares();
            for (size_t i = 0; i + 1 < targets.size(); i += 2)
                moves.emplace_back(square, targets.substr(i, 2));
        }
        const double validateRate = moves.empty() ? 0 : median_rate([&] {
            std::int64_t sum = 0;
            for (int i = 0; i < 100; ++i)
                for (auto& [square, target] : moves) {
                    square->ValidateMove(target);
                    sum += square->MoveType();
                }
            g_sink = g_sink + sum;
            return static_cast<std::int64_t>(100 * moves.size());
        });
        std::printf("%-22s %8d %16.0f %18.0f\n", p.name, status, kingRate, validateRate);
    }
    return 0;
}
