#pragma once
// The rook: the rays north, east, south and west.
#include "control/board/cchessman.h"

namespace velmora {

class crook final : public cchessman {
public:
    crook() : cchessman("crook") {}

    // Lists the squares the rook on `from` reaches, in the order the notation relies on.
    static void eligible_from(const men_array& men, int from, square_list& out);

private:
    void eligible(const men_array& men, int from, square_list& out) const override { eligible_from(men, from, out); }
    std::string path_to_king(const men_array& men, int from, int king) const override;
};

}  // namespace velmora
