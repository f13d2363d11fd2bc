#pragma once
// The positions the diagram benchmarks draw in turn (opening, middle game, ending), so the
// batch, the service and the annotated diagrams are measured on the same boards.
#include <iterator>

inline constexpr const char* kDiagramFens[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
    "8/5pk1/6p1/8/3R4/6P1/5PKP/3r4 b - - 0 40",
};
inline constexpr int kDiagramFenCount = static_cast<int>(std::size(kDiagramFens));
