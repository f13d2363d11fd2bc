#pragma once
// The command line: merrowin's options, read from the arguments, and its help text.
#include <string>
#include <vector>

#include "program/diagramoptions.h"
#include "program/scaleoptions.h"

namespace merrowin {

// Exit statuses.
enum ExitStatus : int {
    ExitOk = 0,
    ExitBadArguments = 1,   // also a malformed line of a batch list
    ExitWriteFailed = 2,    // a diagram or list could not be written or read
    ExitNoControl = 3       // libvelmora.so missing, unloadable or without its entry points
};

// The ranges of the numeric options, as the help, the check and its message give them.
struct OptionRange {
    int low;
    int high;
};
constexpr OptionRange kSizeRange{6, 200};   // --size: board square size in points
constexpr OptionRange kScaleRange{1, 8};    // --scale: pixels drawn for every pixel
constexpr OptionRange kPlyRange{0, 10000};  // --ply: half-moves from the start

struct CommandLine {
    std::string out;
    std::string fen;
    std::string pgn;
    int ply = -1;           // -1: the last position of the game
    int size = 0;           // board square size in points; 0 keeps the settings' size
    bool flip = false;
    bool noLabels = false;
    bool noCaptured = false;
    std::string settings;
    std::string batch;
    int scale = 1;
    bool help = false;
    bool version = false;
    ScaleOptions scaled;
    DiagramOptions drawn;

    // True when the program writes diagrams and exits instead of opening its window.
    bool IsJob() const { return !out.empty() || !batch.empty(); }
};

// Reads the arguments (without the program's name). False with a one-line reason when
// they make no sense.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error);

std::string UsageText();

// A position given as FEN: true when its placement is eight ranks of eight squares of
// men letters and digits and its other fields, when given, look as FEN writes them: w or b,
// castling rights "-" or letters of "KQkq" in that order, an e.p. square "-" or on the
// third or sixth rank, and two counters in digits. Nothing else can reach the PGN text a
// position is handed over in; whether the position makes sense is the control's to say.
bool LooksLikeFen(const std::string& fen, std::string& error);

// The six fields of a FEN, the missing ones given their usual values (w - - 0 1).
std::string CompleteFen(const std::string& fen);

// The text of a PGN file that sets up a FEN position (missing fields get their usual values).
std::string PgnForFen(const std::string& fen);

}  // namespace merrowin
