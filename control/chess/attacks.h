#pragma once
// Which men attack a square: the one question both the move generator and the king-safety
// steps ask of a position.
#include "control/chess/geometry.h"
#include "control/chess/types.h"

namespace velmora {

// Calls found(attacker, ray, at) for every man of byColor that attacks the square, in a
// fixed order: pawns, knights, the king, then along each ray the first man met when it is
// a queen, or a rook on a line, or a bishop on a diagonal. For such a ray man, ray and at
// give the squares walked from the attacked square before it; for the others ray is
// nullptr. The walk stops early when found returns true; the result says whether it did.
template <typename Found>
bool for_each_attacker(const men_array& men, int square, Color byColor, Found found)
{
    const int file = file_of(square);
    // A pawn attacks diagonally forward, so it stands one rank behind the square.
    const int pawnRank = byColor == Color::White ? rank_of(square) - 1 : rank_of(square) + 1;
    const char pawn = colored('P', byColor);
    for (int df : {-1, 1})
        if (on_board(file + df, pawnRank) && men[square_at(file + df, pawnRank)] == pawn &&
            found(square_at(file + df, pawnRank), nullptr, 0))
            return true;

    const char knight = colored('N', byColor);
    const square_steps& jumps = kKnightJumps[square];
    for (int i = 0; i < jumps.count; ++i)
        if (men[jumps.squares[i]] == knight && found(jumps.squares[i], nullptr, 0))
            return true;
    const char king = colored('K', byColor);
    const square_steps& steps = kKingSteps[square];
    for (int i = 0; i < steps.count; ++i)
        if (men[steps.squares[i]] == king && found(steps.squares[i], nullptr, 0))
            return true;

    const char queen = colored('Q', byColor);
    const char sliders[2] = {colored('R', byColor), colored('B', byColor)};
    const std::array<square_ray, 8>& rays = kRays[square];
    for (int direction = 0; direction < 8; ++direction) {
        const square_ray& ray = rays[direction];
        for (int i = 0; i < ray.count; ++i) {
            const char man = men[ray.squares[i]];
            if (man == kNoMan)
                continue;
            if ((man == queen || man == sliders[direction & 1]) && found(ray.squares[i], &ray, i))
                return true;
            break;
        }
    }
    return false;
}

// True when a man of byColor attacks the square.
inline bool attacked(const men_array& men, int square, Color byColor)
{
    return for_each_attacker(men, square, byColor, [](int, const square_ray*, int) { return true; });
}

}  // namespace velmora
