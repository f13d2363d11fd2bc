/*
 * Reads the diagram options one argument at a time as the command line is parsed, checking each
 * text value with the same parsers that draw it later, and then checks how the options sit with
 * the rest of the line. CheckDiagramOptions looks at --pgn, --out, --batch and --ply as well, so
 * it is meant to run once every argument has been read.
 */
#include "program/diagramoptions.h"

#include "control/notation/annotationtext.h"
#include "program/commandline.h"
#include "program/themes.h"

namespace merrowin {

namespace {

// Compares the last four characters without regard to case: OR-ing 0x20 lowers A to Z, so "x.GIF"
// passes, and a name shorter than four characters cannot end in .gif.
bool ends_in_gif(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending)
        c = static_cast<char>(c | 0x20);
    return ending == ".gif";
}

// Reads the value of a text option, refusing what cannot be drawn with the reason.
bool read_text(const std::string& option, const std::string& value, DiagramOptions& d, std::string& error)
{
    std::string fault;
    bool ok = true;
    // Each branch stores the value in d and parses it only to learn whether it can be drawn; the
    // parsed result is thrown away.
    if (option == "--arrows")
        ok = velmora::parse_arrows(d.arrows = value, fault).has_value();
    else if (option == "--squares")
        ok = velmora::parse_marked_squares(d.squares = value, fault).has_value();
    else if (option == "--last-move")
        ok = (d.lastMove = value) == "auto" || velmora::parse_move_squares(value, fault).has_value();
    else
        ok = ParseColors(d.colors = value, fault).has_value();
    if (!ok)
        error = option + ": " + fault;
    return ok;
}

}  // namespace

int ParseDiagramOption(const std::vector<std::string>& args, std::size_t i, CommandLine& line, std::string& error)
{
    const std::string& a = args[i];
    DiagramOptions& d = line.drawn;
    if (a == "--animate") {
        d.animate = true;
        return 1;
    }
    if (a == "--check") {
        d.check = true;
        return 1;
    }
    const bool text = a == "--arrows" || a == "--squares" || a == "--last-move" || a == "--colors";
    if (!text && a != "--delay" && a != "--from" && a != "--to")
        return 0;
    // The value is the next argument, and an empty one counts as missing.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return -1;
    }
    const std::string& v = args[i + 1];
    if (text)
        return read_text(a, v, d, error) ? 2 : -1;
    // Ranges: --delay from 10 to 60000 milliseconds, --from and --to from 0 to 10000 plies.
    const bool ok = a == "--delay" ? ReadOptionNumber(a, v, 10, 60000, d.delay, error)
                    : a == "--from" ? ReadOptionNumber(a, v, 0, 10000, d.from, error)
                                    : ReadOptionNumber(a, v, 0, 10000, d.to, error);
    return ok ? 2 : -1;
}

bool CheckDiagramOptions(const CommandLine& line, std::string& error)
{
    const DiagramOptions& d = line.drawn;
    if (d.lastMove == "auto" && line.pgn.empty()) {
        error = "--last-move auto needs --pgn: the move shown is the game's";
        return false;
    }
    const bool drawing = !d.arrows.empty() || !d.squares.empty() || !d.lastMove.empty() || d.check || !d.colors.empty();
    if (drawing && !line.IsJob()) {
        error = "the diagram options need --out or --batch";
        return false;
    }
    // Stepping is judged against the defaults: a delay other than 1000, a --from above 0 or any
    // --to counts.
    const bool stepping = d.delay != DiagramOptions().delay || d.from != 0 || d.to >= 0;
    if (stepping && !d.animate) {
        error = "--delay, --from and --to need --animate";
        return false;
    }
    if (!d.animate)
        return true;
    // An animation needs a .gif output and one --pgn game, with neither batch mode.
    if (line.pgn.empty() || !ends_in_gif(line.out) || !line.batch.empty() || line.scaled.allGames) {
        error = "--animate needs --pgn GAME and --out FILE.gif";
        return false;
    }
    // Only a --ply of 0 or more is taken as given.
    if (line.ply >= 0) {
        error = "--animate shows every ply from --from to --to; --ply cannot be used with it";
        return false;
    }
    // A --to equal to --from passes, e.g. --from 5 --to 5.
    if (d.to >= 0 && d.to < d.from) {
        error = "--to " + std::to_string(d.to) + " comes before --from " + std::to_string(d.from);
        return false;
    }
    return true;
}

}  // namespace merrowin
