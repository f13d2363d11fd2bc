#pragma once
// The command line's options for what a diagram shows beyond the position: arrows and
// marked squares (--arrows, --squares), the last move (--last-move), a king in check
// (--check), the colours (--colors), and a game as an animated GIF (--animate, --delay,
// --from, --to).
#include <cstddef>
#include <string>
#include <vector>

namespace merrowin {

struct CommandLine;

struct DiagramOptions {
    std::string arrows;    // "Ge2e4,Rd1d8"
    std::string squares;   // "Ya3,c3"
    std::string lastMove;  // "e2e4", or "auto" for the move on show of a --pgn game
    bool check = false;
    std::string colors;    // a theme's name or LIGHT,DARK
    bool animate = false;
    int delay = 1000;  // milliseconds for each ply
    int from = 0;      // the first ply shown
    int to = -1;       // the last ply shown; -1: the game's end
};

// Reads the option at args[i] when it is one of these: the number of arguments it used,
// 0 when it is none of them, -1 with a reason when its value is wrong.
int ParseDiagramOption(const std::vector<std::string>& args, std::size_t i, CommandLine& line, std::string& error);

// Whether these options go with the rest of the line; false with a one-line reason.
bool CheckDiagramOptions(const CommandLine& line, std::string& error);

}  // namespace merrowin
