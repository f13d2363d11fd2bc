#pragma once
// The texts the PGN file object writes: the whole game in the control's dialect (tag
// lines, the main line, then each other line in a section with its game-line and FEN
// records) or in standard PGN (the seven-tag roster, variations in parentheses, comments
// in braces, the result). Move text is broken into lines of at most 80 characters; every
// line ends with CR LF.
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class cgame;
class cgameline;
class cmovedetail;
class cpgnheader;

// Gets the record of a line's first move, or nullptr for a line without moves.
std::shared_ptr<cmovedetail> first_record(const cgameline& line);

// Gets the whole game in the dialect.
std::string dialect_game_text(const cgame& game, const cpgnheader& header);
// Gets the whole game in standard PGN.
std::string standard_game_text(const cgame& game, const cpgnheader& header);
// Gets one line's move text in the dialect, on one line.
std::string dialect_line_text(const cgameline& line);
// Breaks a text at spaces into lines of at most 80 characters, each ended by CR LF; a
// word longer than a line stands whole on a line of its own. An empty text gives one
// empty line.
std::string break_lines(std::string_view text);

}  // namespace velmora
