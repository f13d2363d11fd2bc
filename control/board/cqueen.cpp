/*
 * The queen reaches along all eight rays, each stopping at the first occupied square, and checks
 * along the first ray holding the king.
 */
#include "control/board/cqueen.h"

namespace velmora {

namespace {
constexpr int kQueenRays[] = {North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest};
}

void cqueen::eligible_from(const men_array& men, int from, square_list& out)
{
    for (int direction : kQueenRays)
        add_ray(men, from, direction, out);
}

std::string cqueen::path_to_king(const men_array& men, int from, int king) const
{
    // The count 8 is the length of kQueenRays; ray_path reads exactly that many directions.
    return ray_path(men, from, king, kQueenRays, 8);
}

}  // namespace velmora
