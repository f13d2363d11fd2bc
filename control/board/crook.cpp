/*
 * The rook reaches along its four orthogonal rays, and its check path comes from ray_path over the
 * same four.
 */
#include "control/board/crook.h"

namespace velmora {

namespace {
constexpr int kRookRays[] = {North, East, South, West};
}

void crook::eligible_from(const men_array& men, int from, square_list& out)
{
    for (int direction : kRookRays)
        add_ray(men, from, direction, out);
}

std::string crook::path_to_king(const men_array& men, int from, int king) const
{
    // The count 4 is the length of kRookRays; ray_path reads exactly that many directions.
    return ray_path(men, from, king, kRookRays, 4);
}

}  // namespace velmora
