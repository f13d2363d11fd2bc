#pragma once
// The king-safety steps of KingStatus, named as the board traces them. They work on a copy
// of the position, ask the move generator which moves are legal, and never change the
// board they were asked about.
#include "control/chess/movegen.h"
#include "control/chess/square_list.h"
#include "control/chess/types.h"

namespace velmora {

// How a king is checked: the number of checking men and, for the first of them, its
// square and the squares strictly between it and the king (empty for a knight, a pawn,
// a king or an adjacent checker), listed from the checker towards the king.
struct check_paths {
    int count = 0;
    int checker = -1;
    square_list between;
};

class cscratchboard {
public:
    // Takes the men and the square a pawn may capture en passant onto (the square passed
    // over by the pawn that just made its double step), or no square. A colour other than
    // white counts as black.
    cscratchboard(const men_array& men, Color color, Square ep, bool trace);

    int king_square() const;
    check_paths king_check_paths(int king) const;
    bool is_check(int king) const;
    bool is_checkmate(int king, const check_paths& paths) const;
    bool can_move_king(int king) const;
    // Both look through the side's legal moves.
    bool can_capture_checker(int king, const check_paths& paths, const MoveList& moves) const;
    bool can_block_checker(int king, const check_paths& paths, const MoveList& moves) const;
    // Asked only of a king that is not in check.
    bool is_stalemate(int king) const;

    // True when moving the man on `from` to `to` leaves a king of its side attacked.
    static bool exposes_own_king(const men_array& men, int from, int to);

private:
    Position m_position;
    bool m_trace = false;
};

}  // namespace velmora
