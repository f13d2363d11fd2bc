#pragma once
// The queen: the eight rays.
#include "control/board/cchessman.h"

namespace velmora {

class cqueen final : public cchessman {
public:
    cqueen() : cchessman("cqueen") {}

    // Lists the squares the queen on `from` reaches, in the order the notation relies on.
    static void eligible_from(const men_array& men, int from, square_list& out);

private:
    void eligible(const men_array& men, int from, square_list& out) const override { eligible_from(men, from, out); }
    std::string path_to_king(const men_array& men, int from, int king) const override;
};

}  // namespace velmora
