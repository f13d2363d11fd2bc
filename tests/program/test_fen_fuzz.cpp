// A seeded mutation fuzz of FEN on the command line. Each mutated position goes through
// the command line's check; one it takes goes on to the real control on the command
// line's own board, and a sample to the real program. Nothing may crash or wait: the check
// answers with a one-line reason, the control sets up what the check took or names the
// FEN field it refuses, never with a prompt, and the program ends with 0 and a picture or
// 1 and a reason.
// VELMORA_FUZZ_RUNS sets the number of inputs (a longer run under AddressSanitizer) and
// VELMORA_FUZZ_SEED the sequence.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <iostream>
#include <algorithm>
#include <filesystem>
#include <random>

#include "program/commandline.h"
#include "program/diagramboard.h"
#include "tests/program/process.h"
#include "tests/program/real_control.h"
#include "tests/support/fuzz_settings.h"

namespace {

constexpr int kRuns = 2000;
constexpr int kProgramEvery = 100;  // one input in this many also runs the real program
constexpr unsigned kSeed = 1919;

const char* const kSeeds[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "8/P6k/8/8/8/8/6p1/K7 b - - 0 60",
    "4k3/8/8/8/8/8/8/4K3",
};

// What goes into a position: its own alphabet, and the characters that break other files.
const std::string kFenPieces[] = {"K", "Q", "R", "B", "N", "P", "k", "q", "r", "b", "n", "p", "1", "2", "7", "8",
                                  "9", "0", "/", " ", "-", "w", "b", "KQkq", "e3", "d6", "a1", "100000"};
const std::string kHostilePieces[] = {"\"", "]", "[", "{", "}", "\\", ";", "%", "$", "\t", "\n", "\xC3\xA9",
                                      std::string(1, '\0')};

// One to three damages: a character replaced, or a piece put in, from the FEN alphabet
// mostly and now and then from the hostile characters; a run removed or repeated; the end
// cut off.
std::string mutate(std::mt19937& rng, std::string fen)
{
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng); };
    for (std::size_t edits = pick(3) == 0 ? 2 + pick(1) : 1; edits > 0; --edits) {
        // Half the damages fall on the fields after the placement, which a broken rank hides.
        const std::size_t tail = std::min(fen.find(' '), fen.size());
        const std::size_t at = pick(1) == 0 ? pick(fen.size()) : tail + pick(fen.size() - tail);
        const std::string& piece = pick(5) == 0 ? kHostilePieces[pick(std::size(kHostilePieces) - 1)]
                                                : kFenPieces[pick(std::size(kFenPieces) - 1)];
        switch (pick(5)) {
        case 0:
        case 1: fen.replace(at, 1, piece); break;
        case 2: fen.insert(at, piece); break;
        case 3: fen.erase(at, 1 + pick(3)); break;
        case 4: fen.insert(at, fen.substr(at, pick(12))); break;
        default: fen.resize(at); break;
        }
    }
    return fen;
}

class FenFuzz : public RealControl {};

TEST_F(FenFuzz, MutatedPositionsAreTakenOrRefusedAndNothingWaits)
{
    merrowin::DiagramBoard board(m_entry, merrowin::DiagramLook{});
    std::mt19937 rng(velmora::testing::FuzzSeed(kSeed));
    const int total = velmora::testing::FuzzRuns(kRuns);
    int taken = 0, refused = 0;
    for (int run = 0; run < total; ++run) {
        const std::string fen = mutate(rng, kSeeds[static_cast<std::size_t>(run) % std::size(kSeeds)]);
        const std::string out = (m_dir / "f.png").string();
        merrowin::CommandLine line;
        std::string error;
        const bool parsed = merrowin::ParseCommandLine({"--out", out, "--fen", fen}, line, error);
        bool set = false;  // by the control
        if (!parsed) {
            ASSERT_FALSE(error.empty()) << fen;
            ASSERT_EQ(error.find_first_of("\r"), std::string::npos) << fen;
        } else {
            ++taken;
            set = board.SetFen(fen, error);
            ASSERT_TRUE(set || error.find("FEN record cannot be read") != std::string::npos)
                << ::testing::PrintToString(fen) << ": " << error;
            refused += set ? 0 : 1;
            ASSERT_EQ(board.TakePrompts(), std::vector<std::string>{}) << ::testing::PrintToString(fen);
            if (set && run % 50 == 0) {
                ASSERT_FALSE(board.Board().BoardPicture(true).isNull()) << fen;
            }
        }
        if (run % kProgramEvery == 0 && fen.find('\0') == std::string::npos) {
            std::filesystem::remove(out);
            const ProgramRun program = RunProgram({"--out", out, "--fen", fen, "--settings", Ini()}, MERROWIN_EXE, 30000);
            const bool drawn = parsed && set;
            ASSERT_EQ(program.status, drawn ? 0 : 1) << ::testing::PrintToString(fen) << "\n" << program.err;
            ASSERT_EQ(std::filesystem::exists(out), drawn) << ::testing::PrintToString(fen);
        }
    }
    std::cout << "[ fuzz     ] " << total << " positions, " << taken << " taken by the check, " << refused
              << " of them refused by the control\n";
    // The mutations reach both sides of the check.
    EXPECT_GT(taken, total / 20);
    EXPECT_LT(taken, total);
}

}  // namespace
