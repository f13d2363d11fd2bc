#pragma once
// Writes a PGN tree (pgntree.h) as text: in the control's dialect (tag lines, the main
// line, then each other line in a section of its own with its game-line and FEN records,
// announced in its parent by a reference) or in standard PGN (variations in parentheses,
// comments in braces, numeric annotation glyphs, the result). Lines are numbered in one
// fixed walk of the tree (lines_in_order), so the same tree always gives the same bytes.
// Move text is broken into lines of at most 80 characters; every line ends with CR LF.
// Nesting is followed on explicit stacks: no depth of variations crashes or is cut.
#include <cstdint>
#include <string>
#include <string_view>

#include "control/notation/pgntree.h"

namespace velmora {

// Gets the whole game in the dialect.
std::string write_dialect_pgn(const PgnGame& game);
// Gets the whole game in standard PGN.
std::string write_standard_pgn(const PgnGame& game);
// Gets the number of a game line as a section writes it: four digits with leading zeros,
// more past 9,999.
std::string dialect_line_key(std::int32_t number);
// Breaks a text at spaces into lines of at most 80 characters, each ended by CR LF; a
// word longer than a line stands whole on a line of its own. An empty text gives one
// empty line.
std::string break_lines(std::string_view text);

}  // namespace velmora
