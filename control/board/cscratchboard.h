#pragma once
// The king-safety tests: a copy of a position on which trial moves are made and undone,
// so the board they were asked about never changes. A trial move puts the man's letter on
// the target (whatever stood there is gone) and empties its origin; the king is safe when
// no enemy man attacks its square afterwards.
#include <cstdint>

#include "control/chess/geometry.h"
#include "control/chess/square_list.h"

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
    // Loads a position; epSquare is the square a pawn may capture en passant onto (the
    // square passed over by the pawn that just made its double step), or -1.
    void Load(const men_array& men, int epSquare, bool trace);

    // The steps of a king status, named as the board traces them. A colour other than
    // white counts as black; the king square is the first holding that side's king letter.
    int king_square(Color color) const;
    check_paths king_check_paths(Color color, int king) const;
    bool is_check(Color color, int king) const;
    bool is_checkmate(Color color, int king, const check_paths& paths);
    bool can_move_king(Color color, int king);
    bool can_capture_checker(Color color, int king, const check_paths& paths);
    bool can_block_checker(Color color, int king, const check_paths& paths);
    bool is_stalemate(Color color, int king);

    // True when a man of byColor attacks the square.
    static bool attacked(const men_array& men, int square, Color byColor);
    // True when moving the man on `from` to `to` leaves a king of its side attacked.
    static bool exposes_own_king(const men_array& men, int from, int to);

private:
    // Makes the trial move (and takes the pawn on `captured` when it is not -1), tests the
    // square of the side's king afterwards, and undoes it.
    bool trial_is_safe(Color color, int from, int to, int king, int captured = -1);
    // True when a pawn of the side can capture en passant and leave its king safe; when
    // `taking` is not -1 the captured pawn must be the man on that square.
    bool safe_ep_capture(Color color, int king, int taking = -1);

    men_array m_men{};
    int m_ep = -1;
    bool m_trace = false;
};

}  // namespace velmora
