#pragma once
// Reads PGN text into a plain tree (pgntree.h): standard PGN with its parenthesised
// variations, and the control's own dialect, where each variation is a section of its
// own headed by a game-line record ("[Gameline: 0002]") and announced after the move it
// replaces by a reference ("$[Nc3 0002]$"). A section's reference becomes a variation of
// the move it follows. Nothing here plays a move: the tree holds the moves as written.
//
// What cannot be read is answered as a value, one text per fault, and reading goes on
// where it can. Nesting is followed on explicit stacks, so no depth of variations
// crashes the reader or is cut, and the work stays linear in the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/notation/pgntree.h"

namespace velmora {

// What a first look at a PGN text tells before it is read.
struct PgnSurvey {
    std::int32_t games = 0;  // games the text holds
    bool standard = false;   // standard PGN, not the dialect
};

// Counts the games of a text and tells standard PGN from the dialect: a text without
// game-line records and variation references whose first game ends in a result.
PgnSurvey survey_pgn(std::string_view text);

struct PgnRead {
    PgnGame game;                     // the first game of the text
    std::vector<std::string> errors;  // what was not read, and why
    bool unclosed = false;            // a "[" or "{" is never closed
    PgnSurvey survey;
};

// Reads the first game of a PGN text. A UTF-8 byte-order mark before it is passed over.
PgnRead read_pgn(std::string_view text);

// Gets a text without the UTF-8 byte-order mark it may start with.
std::string_view without_byte_order_mark(std::string_view text);

// Gets a move as standard PGN from other programs may write it, in the form the SAN
// reader takes: a pawn's promotion without "=" ("a8Q") gets one.
std::string standard_move_text(std::string_view text);

}  // namespace velmora
