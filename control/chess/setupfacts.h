#pragma once
// The facts of a set-up position that its men bound: which castling rights can still be
// held and which squares a double step can just have passed over. A position typed or
// pasted by a user keeps only the facts its men allow, so no move is offered that the
// board cannot have led to.
#include <vector>

#include "control/chess/types.h"

namespace velmora {

// Gets the castling rights the men allow: each needs its king and its rook on their
// home squares.
CastlingRights possible_castling(const Position& position);

// Gets the squares a pawn of the side not to move can have passed over in the double
// step just made: the pawn stands two ranks from its start, and the square it crossed
// and the one it left are empty. In file order.
std::vector<Square> possible_ep_squares(const Position& position);

// Gets the position with the rights its men do not allow struck and an e.p. square no
// double step can have left cleared.
Position with_possible_facts(Position position);

}  // namespace velmora
