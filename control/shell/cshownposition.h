#pragma once
// The position the control shows, as a whole: the men on the board with the side to move,
// the castling rights, the e.p. square and the move counters of the place the move list
// has selected. The host reads it as FEN and sets a position up from FEN.
#include "control/chess/types.h"

namespace velmora {

class cgame;

class cshownposition {
public:
    // Gets the position on show: the current line's board, and the facts of the selected
    // move (or, on a line without moves, those the line was set up with). Rights and an
    // e.p. square the men no longer allow are left out. An empty board without a line.
    static Position Get(const cgame& game);

    // Sets a position up on the current line: its men on the board, its rights, e.p.
    // square, side to move and move number as the line's start. The moves of the line
    // stay; a game without a line gets its empty main line first.
    static void SetUp(cgame& game, const Position& position);
};

}  // namespace velmora
