// The command line: its arguments, its help, and what happens without a usable control.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "program/commandline.h"
#include "program/controllibrary.h"
#include "tests/program/process.h"
#include "tests/program/settings_fixture.h"

using namespace merrowin;
namespace fs = std::filesystem;

namespace {

TEST(CommandLineArguments, GoodLinesAreRead)
{
    CommandLine line;
    std::string error;
    // Every option that changes the picture is given at once; a single --out makes the line a job.
    ASSERT_TRUE(ParseCommandLine({"--out", "a.svg", "--fen", "8/8/8/8/8/8/8/K6k w - - 0 1", "--size", "24", "--flip",
                                  "--no-labels", "--no-captured", "--scale", "2", "--settings", "s.ini"},
                                 line, error))
        << error;
    EXPECT_EQ(line.out, "a.svg");
    EXPECT_EQ(line.size, 24);
    EXPECT_EQ(line.scale, 2);
    EXPECT_TRUE(line.flip && line.noLabels && line.noCaptured);
    EXPECT_TRUE(line.IsJob());
    CommandLine game, window;
    // Ply 0 is accepted, and so is an extension in capitals such as ".PNG".
    ASSERT_TRUE(ParseCommandLine({"--pgn", "g.pgn", "--ply", "0", "--out", "x.PNG"}, game, error)) << error;
    EXPECT_EQ(game.ply, 0);
    ASSERT_TRUE(ParseCommandLine({"--settings", "s.ini"}, window, error));
    // Settings alone ask for no output, so this line is not a job and leaves the window to open.
    EXPECT_FALSE(window.IsJob());
}

TEST(CommandLineArguments, BadLinesGiveAOneLineReason)
{
    // Each case holds only a piece of its reason. The order of checks shows: "--flip" alone fails
    // for lacking an output, and --out with --batch for using both.
    struct Case { std::vector<std::string> args; const char* reason; } cases[] = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"--out"}, "--out needs a value"},
        {{"--out", "a.tif"}, "the name must end in"},
        {{"--out", "a.png", "--size", "big"}, "--size big: expected a whole number"},
        {{"--out", "a.png", "--scale", "0"}, "--scale 0"},
        {{"--out", "a.png", "--fen", "rnbqkbnr/pppppppp/8/8"}, "--fen:"},
        {{"--out", "a.png", "--fen", "8/8/8/8/8/8/8/8 x"}, "side to move"},
        {{"--out", "a.png", "--fen", "8/8/8/8/8/8/8/8 w qK"}, "castling rights"},
        {{"--out", "a.png", "--fen", "8/8/8/8/8/8/8/8 w - e5"}, "e.p. square"},
        {{"--out", "a.png", "--fen", "8/8/8/8/8/8/8/8 w - - 0 ]"}, "move counters"},
        {{"--out", "a.png", "--settings", ""}, "--settings needs a value"},
        {{"--out", "a.png", "--ply", "3"}, "--ply needs --pgn"},
        {{"--out", "a.png", "--batch", "l.txt"}, "cannot be used together"},
        {{"--flip"}, "need --out or --batch"},
    };
    for (const auto& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, line, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Each reason must fit on one line, since it is printed as the program's single error
        // line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The help says each range once, and the check takes exactly that range.
TEST(CommandLineArguments, TheHelpGivesTheRangesTheCheckTakes)
{
    const std::string help = UsageText();
    for (const char* option : {"--size", "--scale", "--ply"}) {
        // The option is found as it starts a help line, indented by two spaces, and its range is
        // the first parenthesis after it, such as "(6 to 200)".
        const auto line = help.find(std::string("  ") + option);
        ASSERT_NE(line, std::string::npos) << option;
        const auto open = help.find('(', line);
        int low = 0, high = 0;
        ASSERT_EQ(std::sscanf(help.c_str() + open, "(%d to %d)", &low, &high), 2) << option;
        // --ply is only valid with a game, so a game file is added; the option is tested, not its
        // dependency.
        const auto parses = [&](int value) {
            CommandLine parsed;
            std::string error;
            std::vector<std::string> args{"--out", "a.png", option, std::to_string(value)};
            if (std::string(option) == "--ply")
                args.insert(args.end(), {"--pgn", "g.pgn"});
            const bool ok = ParseCommandLine(args, parsed, error);
            if (!ok) {
                // A rejected value's message must quote the same range the help shows, so the two
                // cannot drift apart.
                EXPECT_NE(error.find("from " + std::to_string(low) + " to " + std::to_string(high)), std::string::npos)
                    << error;
            }
            return ok;
        };
        EXPECT_TRUE(parses(low) && parses(high)) << option;
        // One below the low end and one above the high end must both fail, so the check takes
        // exactly the range in the help.
        EXPECT_FALSE(parses(low - 1) || parses(high + 1)) << option;
    }
}

TEST(CommandLineArguments, AFenBecomesAGameThatStartsFromIt)
{
    // A FEN with only placement and side to move gets "-" for castling and e.p. and "0 1" for the
    // counters, and is wrapped as a game with no moves.
    EXPECT_EQ(PgnForFen("8/8/8/8/8/8/8/K6k b"), "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/K6k b - - 0 1\"]\n\n*\n");
}

TEST(CommandLineProgram, HelpAndVersion)
{
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--batch LIST"), std::string::npos);
    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "merrowin 1.0.0\n");
}

TEST(CommandLineProgram, BadArgumentsExitWithOneAndOneLine)
{
    const ProgramRun run = RunProgram({"--out", "x.png", "--size"});
    EXPECT_EQ(run.status, 1);
    // An option given last with no value gives status 1 and one line that begins with the
    // program's name.
    EXPECT_EQ(OwnLines(run.err), std::vector<std::string>{"merrowin: --size needs a value"});
}

// A copy of the program in a folder of its own, with or without a library beside it.
class LonelyProgram : public SettingsFixture {
protected:
    // The copy sits in its own bin folder, so there is no library beside it or in the lib folder
    // next to bin.
    std::string Copy()
    {
        const std::string exe = (fs::path(Dir()) / "bin" / "merrowin").string();
        fs::create_directories(fs::path(exe).parent_path());
        fs::copy_file(MERROWIN_EXE, exe);
        return exe;
    }
};

TEST_F(LonelyProgram, AMissingLibraryGivesAMessageAndStatusThree)
{
    const std::string exe = Copy();
    const ProgramRun run = RunProgram({"--out", Dir() + "/d.png", "--settings", Ini()}, exe);
    EXPECT_EQ(run.status, 3);
    ASSERT_EQ(OwnLines(run.err).size(), 1u) << run.err;
    // The message names the library, and the next check expects it to list where the program
    // looked, including the lib folder next to bin.
    EXPECT_NE(run.err.find("cannot find the board control libvelmora.so"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(Dir() + "/lib/libvelmora.so"), std::string::npos) << "names where it looked";
    // No picture is written when there is no control to draw it.
    EXPECT_FALSE(fs::exists(Dir() + "/d.png"));
}

TEST_F(LonelyProgram, ALibraryWithoutTheEntryPointGivesAMessageAndStatusThree)
{
    const std::string exe = Copy();
    fs::create_directories(Dir() + "/lib");
    // This library is found in the second place the loader looks, so the failure comes from the
    // missing entry point, not from the search.
    fs::copy_file(NO_ENTRY_LIBRARY, Dir() + "/lib/libvelmora.so");
    const ProgramRun run = RunProgram({"--out", Dir() + "/d.png", "--settings", Ini()}, exe);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("has no velmora_create entry point"), std::string::npos) << run.err;
}

TEST(ControlLoader, LooksBesideTheProgramThenInLibThenOnTheSearchPath)
{
    // The order of search is beside the program first, then lib next to its folder. The bare name,
    // last, leaves the search to the system loader; there may be more places in between.
    const auto places = ControlLibrary::Candidates("/opt/m/bin");
    ASSERT_GE(places.size(), 3u);
    EXPECT_EQ(places[0], "/opt/m/bin/libvelmora.so");
    EXPECT_EQ(places[1], "/opt/m/lib/libvelmora.so");
    EXPECT_EQ(places.back(), "libvelmora.so");
    ControlLibrary library;
    std::string error;
    EXPECT_FALSE(library.Open({"/nonexistent/libvelmora.so"}, error));
    EXPECT_NE(error.find("/nonexistent/libvelmora.so"), std::string::npos) << error;
    EXPECT_FALSE(library.Open({NO_ENTRY_LIBRARY}, error));
    // A library whose entry point is missing leaves no create function behind after the failed
    // open.
    EXPECT_EQ(library.Entry().create, nullptr);
}

}  // namespace
