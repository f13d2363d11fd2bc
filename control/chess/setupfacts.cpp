/*
 * Checks a set-up position's castling rights and e.p. square against where its men stand;
 * with_possible_facts keeps only the facts the two derivations allow.
 */
#include "control/chess/setupfacts.h"

#include <algorithm>

namespace velmora {

CastlingRights possible_castling(const Position& position)
{
    CastlingRights rights;
    for (const CastlingPlan& plan : kCastlingPlans) {
        // Only the squares are checked: a king and rook back on e1 and h1 still allow white's
        // short castling.
        const bool home = position.man(plan.king) == colored('K', plan.color)
                          && position.man(plan.rook) == colored('R', plan.color);
        rights.set(plan.right, home);
    }
    return rights;
}

std::vector<Square> possible_ep_squares(const Position& position)
{
    // White to move: a black pawn came from the 7th rank to the 5th over the 6th.
    const bool whiteToMove = position.side != Color::Black;
    const Color mover = whiteToMove ? Color::Black : Color::White;
    // Rank indices count from 0: with white to move, e6 (5) is crossed, e5 (4) must hold the black
    // pawn and e7 (6) must be empty.
    const int crossed = whiteToMove ? 5 : 2;
    const int forward = whiteToMove ? -1 : 1;
    std::vector<Square> squares;
    for (int file = 0; file < 8; ++file) {
        const Square over = Square::at(file, crossed);
        const Square landed = Square::at(file, crossed + forward);
        const Square left = Square::at(file, crossed - forward);
        if (position.man(landed) == colored('P', mover) && position.man(over) == kNoMan
            && position.man(left) == kNoMan)
            squares.push_back(over);
    }
    return squares;
}

Position with_possible_facts(Position position)
{
    // All rights less the allowed ones are the impossible ones; striking those turns KQkq with
    // only K and k allowed into Kk.
    position.castling = position.castling.without(CastlingRights::all().without(possible_castling(position)));
    const std::vector<Square> ep = possible_ep_squares(position);
    if (std::ranges::find(ep, position.ep) == ep.end())
        position.ep = Square();
    return position;
}

}  // namespace velmora
