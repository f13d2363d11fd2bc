/*
 * Gives a bishop its squares along its four diagonals through add_ray and, through ray_path, the
 * diagonal leading from it to a king.
 */
#include "control/board/cbishop.h"

namespace velmora {

namespace {
constexpr int kBishopRays[] = {NorthEast, SouthEast, SouthWest, NorthWest};
}

void cbishop::eligible_from(const men_array& men, int from, square_list& out)
{
    for (int direction : kBishopRays)
        add_ray(men, from, direction, out);
}

std::string cbishop::path_to_king(const men_array& men, int from, int king) const
{
    return ray_path(men, from, king, kBishopRays, 4);
}

}  // namespace velmora
