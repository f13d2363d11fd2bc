/*
 * Turns the argument list into a CommandLine in two stages. Each argument is first offered to
 * ParseScaleOption and ParseDiagramOption and then matched against the options handled here; only
 * after all are read are the combinations checked. FEN text is checked by its shape only, field by
 * field, and a short FEN is completed with default fields for the PGN header built from it.
 * UsageText builds its ranges from the same OptionRange constants the parser checks against.
 */
#include "program/commandline.h"

#include <sstream>
#include <string_view>

#include "program/diagramwriter.h"
#include "program/bgenutil.h"

namespace merrowin {

namespace {

// The whole text must be the number, and it must fall within range: "12" passes, "12x" fails on
// used, and "99999999999" makes stoi throw and fails. stoi skips leading whitespace, so " 12" is
// accepted.
bool to_int(const std::string& text, OptionRange range, int& value)
{
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= range.low && value <= range.high;
    } catch (...) {
        return false;
    }
}

// Gives "1 to 4" for a range from 1 to 4, used both in error messages and in the usage text.
std::string range_text(OptionRange range)
{
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

// The letters must come from KQkq in that order, each at most once, because the search for each
// letter starts after the last one found: "Kq" passes while "QK" and "KK" fail.
bool is_castling_field(const std::string& field)
{
    if (field == "-")
        return true;
    std::size_t at = 0;
    for (char c : field) {
        const auto found = std::string_view("KQkq").find(c, at);
        if (found == std::string_view::npos)
            return false;
        at = found + 1;
    }
    return !field.empty();
}

// Only files a to h on rank 3 or 6 are accepted: "e3" passes and "e4" fails.
bool is_ep_field(const std::string& field)
{
    return field == "-" || (field.size() == 2 && field[0] >= 'a' && field[0] <= 'h' && (field[1] == '3' || field[1] == '6'));
}

// One to six decimal digits, with no sign.
bool is_counter_field(const std::string& field)
{
    return !field.empty() && field.size() <= 6 && field.find_first_not_of("0123456789") == std::string::npos;
}

// Splits on any run of whitespace, so extra spaces between FEN fields do not matter.
std::vector<std::string> fields_of(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    return fields;
}

// Only the part after the last dot of the file name is judged. "out/board.png" passes when
// DiagramFormatOfExtension knows png, while "a.b/board" has no extension and fails.
bool check_output(const std::string& path, std::string& error)
{
    std::string directory, file, name, extension;
    SplitPath(path, directory, file);
    SplitFileExtension(file, name, extension);
    if (DiagramFormatOfExtension(extension))
        return true;
    error = "--out " + path + ": the name must end in .png, .bmp, .gif, .jpg, .svg or .pdf";
    return false;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error)
{
    // Takes the next argument as the option's value and moves i past it. A missing or empty value
    // is an error, so "--out" as the last argument, or --out "", stops parsing.
    const auto value_of = [&](std::size_t& i, std::string& into) {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        if (args[i + 1].empty()) {
            error = args[i] + " needs a value, and it was given an empty one";
            return false;
        }
        into = args[++i];
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // ParseScaleOption and ParseDiagramOption answer how many arguments they used: 0 for an
        // argument that is not theirs, and less than 0 with error set. ParseDiagramOption is asked
        // only when ParseScaleOption used none and left error empty.
        int used = ParseScaleOption(args, i, line, error);
        if (used == 0 && error.empty())
            used = ParseDiagramOption(args, i, line, error);
        if (used) {
            if (used < 0)
                return false;
            // i is moved to the last argument used, since the loop's ++i steps past it. An option
            // with one value (used 2) advances i by one here.
            i += static_cast<std::size_t>(used - 1);
        } else if (a == "--help" || a == "-h") line.help = true;
        else if (a == "--version") line.version = true;
        else if (a == "--flip") line.flip = true;
        else if (a == "--no-labels") line.noLabels = true;
        else if (a == "--no-captured") line.noCaptured = true;
        else if (a == "--out") { if (!value_of(i, line.out)) return false; }
        else if (a == "--fen") { if (!value_of(i, line.fen)) return false; }
        else if (a == "--pgn") { if (!value_of(i, line.pgn)) return false; }
        else if (a == "--settings") { if (!value_of(i, line.settings)) return false; }
        else if (a == "--batch") { if (!value_of(i, line.batch)) return false; }
        else if (a == "--ply" || a == "--size" || a == "--scale") {
            if (!value_of(i, v))
                return false;
            // The three integer options share one value read and one range check; the target field
            // and its range are picked by the option's name.
            int* target = a == "--ply" ? &line.ply : a == "--size" ? &line.size : &line.scale;
            const OptionRange range = a == "--ply" ? kPlyRange : a == "--size" ? kSizeRange : kScaleRange;
            if (!to_int(v, range, *target)) {
                error = a + " " + v + ": expected a whole number from " + range_text(range);
                return false;
            }
        } else {
            error = "unknown argument " + a + " (see merrowin --help)";
            return false;
        }
    }
    // Help and version skip every check below, so "--help --fen x" is not an error.
    if (line.help || line.version)
        return true;
    if (!CheckScaleOptions(line, error) || !CheckDiagramOptions(line, error))
        return false;
    if (!line.fen.empty() && !line.pgn.empty()) {
        error = "--fen and --pgn cannot be used together";
        return false;
    }
    // A ply of 0 or more counts as given, so any --ply value, 0 included, needs --pgn.
    if (line.ply >= 0 && line.pgn.empty()) {
        error = "--ply needs --pgn";
        return false;
    }
    // Every option that matters only when drawing counts here: a position source, a size, flip, no
    // labels, no captured men, or a scale other than 1.
    const bool jobOnly = !line.fen.empty() || !line.pgn.empty() || line.size || line.flip || line.noLabels
                         || line.noCaptured || line.scale != 1;
    if (jobOnly && !line.IsJob()) {
        error = "the diagram options need --out or --batch";
        return false;
    }
    if (!line.batch.empty() && (!line.fen.empty() || !line.pgn.empty())) {
        error = "--batch takes its positions from the list, not from --fen or --pgn";
        return false;
    }
    // The FEN is checked only for its shape; whether the position is legal is not judged by
    // LooksLikeFen.
    if (!line.fen.empty() && !LooksLikeFen(line.fen, error)) {
        error = "--fen: " + error;
        return false;
    }
    // Without --out there is nothing more to check; with it, the name's extension must pick a
    // diagram format.
    return line.out.empty() || check_output(line.out, error);
}

bool LooksLikeFen(const std::string& fen, std::string& error)
{
    // One to six whitespace-separated fields are allowed, so any field after the first may be left
    // out.
    const std::vector<std::string> fields = fields_of(fen);
    if (fields.empty() || fields.size() > 6) {
        error = "\"" + fen + "\" is not a FEN position";
        return false;
    }
    // ranks counts the slashes plus one, and squares counts the squares of the current rank. A
    // rank that does not total eight stops the count at its "/", so ranks stays below eight.
    int ranks = 1, squares = 0;
    for (char c : fields[0]) {
        if (c == '/') {
            if (squares != 8)
                break;
            ++ranks;
            squares = 0;
        } else if (c >= '1' && c <= '8') {
            squares += c - '0';
        } else if (std::string("KQRBNPkqrbnp").find(c) != std::string::npos) {
            ++squares;
        } else {
            // 99 can never equal 8, so any other character, "9" included, fails the check below.
            squares = 99;
            break;
        }
    }
    // For "8/8/8/8/8/8/8/8" the loop ends with ranks 8 and squares 8. For "8/8/8/8/8/8/8/7" it
    // ends with squares 7, and the check fails.
    if (ranks != 8 || squares != 8) {
        error = "\"" + fields[0] + "\" is not eight ranks of eight squares";
        return false;
    }
    if (fields.size() > 1 && fields[1] != "w" && fields[1] != "b") {
        error = "the side to move must be w or b, not " + fields[1];
        return false;
    }
    if (fields.size() > 2 && !is_castling_field(fields[2])) {
        error = "the castling rights must be - or letters of KQkq in that order, not " + fields[2];
        return false;
    }
    if (fields.size() > 3 && !is_ep_field(fields[3])) {
        error = "the e.p. square must be - or a square on the third or sixth rank, not " + fields[3];
        return false;
    }
    // The fifth and sixth fields are the halfmove clock and the move number; only their digits are
    // checked, not their values.
    for (std::size_t i = 4; i < fields.size(); ++i) {
        if (!is_counter_field(fields[i])) {
            error = "the move counters must be whole numbers, not " + fields[i];
            return false;
        }
    }
    return true;
}

// Fills the fields a FEN may leave out with w, -, -, 0 and 1, and joins all six with single
// spaces: "8/8/8/8/8/8/8/8 b" becomes "8/8/8/8/8/8/8/8 b - - 0 1".
std::string CompleteFen(const std::string& fen)
{
    std::vector<std::string> fields = fields_of(fen);
    const char* defaults[] = {"", "w", "-", "-", "0", "1"};
    for (std::size_t i = fields.size(); i < 6; ++i)
        fields.push_back(defaults[i]);
    std::string joined;
    for (const auto& f : fields)
        joined += (joined.empty() ? "" : " ") + f;
    return joined;
}

// Builds a game with no moves whose SetUp and FEN tags start it from the completed position, so a
// FEN can be loaded through the PGN loader.
std::string PgnForFen(const std::string& fen)
{
    return "[SetUp \"1\"]\n[FEN \"" + CompleteFen(fen) + "\"]\n\n*\n";
}

std::string UsageText()
{
    // The size and scale ranges come from the same constants ParseCommandLine checks, so the help
    // text follows any change to them.
    const std::string size = range_text(kSizeRange), scale = range_text(kScaleRange);
    return "Usage: merrowin [--settings FILE]\n"
           "       merrowin --out FILE [--fen FEN | --pgn FILE [--ply N]] [options]\n"
           "       merrowin --batch LIST [--out TEMPLATE] [--jobs N] [--shard K/N] [options]\n"
           "       merrowin --pgn DATABASE --all-games --out TEMPLATE [--ply N|last] [--jobs N] [--shard K/N]\n"
           "       merrowin --serve [ADDRESS:]PORT [--workers N] [--timeout S] [--settings FILE]\n"
           "\n"
           "Without --out, --batch or --serve, merrowin opens its window for drawing chess diagrams.\n"
           "\n"
           "  --out FILE       write one diagram; the name's ending picks the format:\n"
           "                   .png .bmp .gif .jpg, or .svg and .pdf as vector drawings\n"
           "  --fen FEN        the position to draw (default: the starting position)\n"
           "  --pgn FILE       draw a position of this game (the last one unless --ply)\n"
           "  --ply N|last     the position after N half-moves of the --pgn game (" + range_text(kPlyRange) + "),\n"
           "                   or its last one\n"
           "  --batch LIST     write every line \"FEN<TAB>output file\" of LIST with one board; a line\n"
           "                   with only a FEN is named by --out TEMPLATE, where {n} is its line number\n"
           "  --all-games      one diagram of each game of the --pgn DATABASE, named by --out TEMPLATE\n"
           "                   from {n} (the game's number), {white}, {black}, {event}, {site}, {date},\n"
           "                   {round} and {result}; each value is made safe for a file name\n"
           "  --jobs N         spread the batch over N processes (the files are the same as with one)\n"
           "  --shard K/N      only every Nth line (or game) of the batch, starting with the Kth (K from\n"
           "                   0 to N-1), to split one batch over machines\n"
           "  --width PX       draw the picture PX pixels wide (16 to 2048), the control's drawing scaled\n"
           "  --size PT        board square size in points (" + size + ")\n"
           "  --flip           black at the bottom (the Board menu's Flip)\n"
           "  --no-labels      no file and rank labels\n"
           "  --no-captured    no captured men above and below the board\n"
           "  --scale N        draw N pixels for every pixel (" + scale + "), for high-density screens\n"
           "  --arrows LIST    arrows over the board: Ge2e4,Rd1d8 (G green, R red, Y yellow, B blue)\n"
           "  --squares LIST   marked squares: Ya3,Gc3 (a square without a letter is green)\n"
           "  --last-move MOVE tint the last move's squares: e2e4, or auto for the --pgn game's move\n"
           "  --check          mark a king in check\n"
           "  --colors THEME   classic, brown, blue, green or print, or LIGHT,DARK squares as\n"
           "                   #rrggbb,#rrggbb\n"
           "  --animate        with --pgn and --out FILE.gif: the game as an animated GIF, one frame\n"
           "                   for each ply, the last one shown three times as long\n"
           "  --delay MS       milliseconds each ply is shown (default 1000)\n"
           "  --from PLY, --to PLY  the first and last ply of the animation (default: the whole game)\n"
           "  --settings FILE  the settings file (default $XDG_CONFIG_HOME/merrowin/merrowin.ini)\n"
           "  --serve [ADDRESS:]PORT  answer HTTP requests for diagrams (see the README): GET /board.png,\n"
           "                   /board.svg, /board.gif, GET or POST /game.gif, GET /health; \"--serve systemd\"\n"
           "                   takes the listening socket systemd hands over\n"
           "  --workers N      worker processes of the service (default: one per core)\n"
           "  --timeout S      seconds a connection may stay idle or take over a request (default 10)\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 done, 1 bad arguments or a bad line in the list, 2 a file could not\n"
           "be written or read, 3 the board control libvelmora.so could not be loaded.\n";
}

}  // namespace merrowin
