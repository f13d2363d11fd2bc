#include "program/diagramoptions.h"

#include "program/commandline.h"

namespace merrowin {

namespace {

bool ends_in_gif(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending)
        c = static_cast<char>(c | 0x20);
    return ending == ".gif";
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
    if (a != "--delay" && a != "--from" && a != "--to")
        return 0;
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return -1;
    }
    const std::string& v = args[i + 1];
    const bool ok = a == "--delay" ? ReadOptionNumber(a, v, 10, 60000, d.delay, error)
                    : a == "--from" ? ReadOptionNumber(a, v, 0, 10000, d.from, error)
                                    : ReadOptionNumber(a, v, 0, 10000, d.to, error);
    return ok ? 2 : -1;
}

bool CheckDiagramOptions(const CommandLine& line, std::string& error)
{
    const DiagramOptions& d = line.drawn;
    const bool stepping = d.delay != DiagramOptions().delay || d.from != 0 || d.to >= 0;
    if (stepping && !d.animate) {
        error = "--delay, --from and --to need --animate";
        return false;
    }
    if (!d.animate)
        return true;
    if (line.pgn.empty() || !ends_in_gif(line.out) || !line.batch.empty() || line.scaled.allGames) {
        error = "--animate needs --pgn GAME and --out FILE.gif";
        return false;
    }
    if (line.ply >= 0) {
        error = "--animate shows every ply from --from to --to; --ply cannot be used with it";
        return false;
    }
    if (d.to >= 0 && d.to < d.from) {
        error = "--to " + std::to_string(d.to) + " comes before --from " + std::to_string(d.from);
        return false;
    }
    return true;
}

}  // namespace merrowin
