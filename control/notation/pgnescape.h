#pragma once
// The few escapes the control's PGN dialect needs so that no comment or tag value can end
// its record early or open a game-line section: "\x" and two hex digits stand for the
// character with that code. Only the characters that could break the file are written this
// way, so every other text, backslashes included, is stored as it is.
#include <string>
#include <string_view>

namespace velmora {

// Gets the text of a comment as the dialect writes it between braces: "}" escaped, the
// "[" of a game-line prefix escaped, line breaks made spaces.
std::string escape_comment(std::string_view text);
// Gets a tag value as the dialect writes it between quotes: "]" escaped, the "[" of a
// game-line prefix escaped, line breaks made spaces.
std::string escape_tag_value(std::string_view text);
// Turns the escapes written by the two functions above back into their characters.
std::string unescape_dialect(std::string_view text);

}  // namespace velmora
