#pragma once
// The king: one step in any direction onto a square without one of its own men, and castling.
#include "control/board/cchessman.h"

namespace velmora {

class cking final : public cchessman {
public:
    cking() : cchessman("cking") {}

    // Lists the squares the king on `from` reaches, in the order the notation relies on.
    static void eligible_from(const men_array& men, int from, square_list& out);

private:
    void eligible(const men_array& men, int from, square_list& out) const override { eligible_from(men, from, out); }
    move_answer validate(const men_array& men, int from, int to) const override;
    std::string path_to_king(const men_array& men, int from, int king) const override;
};

}  // namespace velmora
