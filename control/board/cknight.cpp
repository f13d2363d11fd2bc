#include "control/board/cknight.h"

namespace velmora {

// Every jump square on the board, whatever stands on it: a square of the knight's own
// side stays in the list and is refused by the validation.
void cknight::eligible_from(const men_array&, int from, square_list& out)
{
    const square_steps& jumps = kKnightJumps[from];
    for (int i = 0; i < jumps.count; ++i)
        out.add(jumps.squares[i]);
}

std::string cknight::path_to_king(const men_array& men, int from, int king) const
{
    const square_steps& jumps = kKnightJumps[from];
    for (int i = 0; i < jumps.count; ++i)
        if (jumps.squares[i] == king) {
            square_list tail;
            tail.add(king);
            return path_text(men[from], from, tail);
        }
    return {};
}

}  // namespace velmora
