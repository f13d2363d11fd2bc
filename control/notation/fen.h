#pragma once
// FEN records as pure functions over Position: a strict reader that says what is wrong
// with malformed text, a writer, and the two conversions of the piece placement that the
// lenient cfen object shares.
#include <string>
#include <string_view>
#include <variant>

#include "control/chess/types.h"

namespace velmora {

// What is wrong with a FEN record that cannot be read.
struct FenError {
    std::string what;
};

// Reads a FEN record's fields ("rnbqkbnr/... w KQkq - 0 1"), blanks between fields in any
// number. The two counters may be left off (half-move clock 0, move number 1).
std::variant<Position, FenError> parse_fen(std::string_view text);

// Reads the FEN record of a PGN file: six fields (or four), or the piece placement alone
// as the dialect's sections write it, which leaves white to move. Either way a castling
// right the men do not allow is dropped.
std::variant<Position, FenError> parse_fen_record(std::string_view text);

// Writes the six fields of a position.
std::string make_fen(const Position& position);

// Expands a placement into a board image, rank 8 first in the placement and last in the
// image. Digits 1 to 9 are runs of empty squares; nothing else is checked, so a wrong
// placement gives an image of the matching wrong shape.
std::string placement_to_image(std::string_view placement);

// Compresses a board image into a placement, rank 8 first. Squares past the end of a
// short image contribute nothing; a character other than a blank is written as it is.
std::string image_to_placement(std::string_view image);

}  // namespace velmora
