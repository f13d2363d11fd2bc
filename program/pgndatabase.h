#pragma once
// A PGN file of several games cut into its games, each with the tags a user picks a game
// by. The cut follows the file's own records: a game starts with the tag pairs that come
// after another game's moves; the control's game-line sections, comments, ";" comments
// and "%" lines stay with the game they stand in, whatever brackets they hold.
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

struct PgnGame {
    std::string text;  // the game's records, as they stand in the file
    std::string white;
    std::string black;
    std::string event;
    std::string site;
    std::string date;
    std::string round;
    std::string result;
};

// Cuts a PGN text into its games, in file order; a text of blanks holds none.
std::vector<PgnGame> SplitPgnGames(std::string_view text);

// True when a text reads as PGN rather than anything else a clipboard may hold: it has a
// tag pair or a numbered first move.
bool LooksLikePgn(std::string_view text);

}  // namespace merrowin
