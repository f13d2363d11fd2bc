#pragma once
// Board images written as the men on them: "Kg1 Pf2 re1" is a white king on g1, a white
// pawn on f2 and a black rook on e1.
#include <sstream>
#include <stdexcept>
#include <string>

#include "control/core/bstatic.h"

namespace board_test {

inline std::string image_of(const std::string& men)
{
    std::string image(64, ' ');
    std::istringstream words(men);
    std::string word;
    while (words >> word) {
        const int square = velmora::ANSquareIndex(word.substr(1));
        if (word.size() != 3 || square < 0)
            throw std::invalid_argument("not a man on a square: " + word);
        image[static_cast<size_t>(square)] = word[0];
    }
    return image;
}

}  // namespace board_test
