#pragma once
// Makes the PGN tree of a game for the writers, from the game's move tree and never from
// the grid's cells: the main line with every variation that holds a move (each with the
// placement it starts from, for the dialect's sections), the set-up start as a FEN, and
// the tag pairs in the order the chosen PGN form writes them.
#include "control/notation/pgntree.h"

namespace velmora {

class cgame;
class cpgnheader;

// Gets the game's tree with the header's tags: for the dialect in the header's fixed
// order; for standard PGN the seven-tag roster first (unknown values as "?"), then the
// other tags that hold a value, and the result.
PgnGame pgn_tree_of_game(const cgame& game, const cpgnheader& header, bool standard);

}  // namespace velmora
