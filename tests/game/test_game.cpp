// The game's list of lines, its current line, its mode, clearing and starting anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/movelist/cmovedetail.h"
#include "tests/game/game_host.h"

namespace velmora::testing {
namespace {

TEST(GameTest, NewGameHasNoLineAndIgnoresDrops)
{
    GameHost host;
    cgame& game = host.game();

    EXPECT_EQ(game.GameLines(), 0);
    EXPECT_EQ(game.CurrentGameLine(), nullptr);
    EXPECT_EQ(game.Orientation(), 1);
    EXPECT_EQ(game.GameMode(), gmSetup);
    // With no line there is nothing to take the drop, so the board stays empty and its image is ""
    // rather than 64 blanks.
    game.ManMoved("", "K", "e1", "");
    EXPECT_EQ(game.Man("e1"), "");
    EXPECT_EQ(game.BoardImage(), "");
}

TEST(GameTest, StartingPositionMakesTheMainLine)
{
    GameHost host;
    // Setting the starting position makes the first line, keyed "MAIN" at position 1.
    host.game().SetStartingPosition();

    ASSERT_EQ(host.game().GameLines(), 1);
    cgameline& line = host.line();
    EXPECT_EQ(line.Key(), "MAIN");
    EXPECT_EQ(line.AAIndex(), 1);
    EXPECT_EQ(line.MoveNumber(), 1);
    EXPECT_EQ(line.CastlingString(), "KQkq");
    EXPECT_EQ(line.EPSquare(), "-");
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
    // The view has already drawn the position: label 4 shows the white king.
    EXPECT_EQ(host.square_label(4).Caption(), "K");
    // Row 0 of the grid is the header; a main line shows "[Home]" there, a variation "[Back]".
    EXPECT_EQ(host.grid().TextMatrix(0, 0), "[Home]");
}

// A game that is cleared keeps an empty main line, so men dropped on the board show.
TEST(GameTest, ClearGameLeavesAnEmptyMainLine)
{
    GameHost host;
    host.start_play();
    host.play("e2e4 e7e5");
    host.game().ClearGame();

    ASSERT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(host.line().Key(), "MAIN");
    // The line remains, so the board image is 64 blanks and not the "" of a game without lines.
    EXPECT_EQ(host.game().BoardImage(), std::string(64, ' '));
    EXPECT_EQ(host.grid().Rows(), 1);
    // Men are dropped freely only in set-up mode.
    host.game().GameMode(gmSetup);
    host.game().ManMoved("", "K", "e1", "");
    EXPECT_EQ(host.game().Man("e1"), "K");
    EXPECT_EQ(host.square_label(4).Caption(), "K");
}

// Starting again drops every line of the old game; the new main line is line 1.
TEST(GameTest, StartingPositionClearsTheGameFirst)
{
    GameHost host;
    host.start_play();
    host.play("e2e4 e7e5");
    // Selecting white's first move and inserting a variation starts a second line there, which
    // takes the next move.
    host.list().SelectCell(1, 1);
    host.list().InsertVariation();
    host.play("d2d4");
    ASSERT_EQ(host.game().GameLines(), 2);

    host.game().SetStartingPosition();

    ASSERT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(host.line().AAIndex(), 1);
    // The new main line has no back line, because it branches from nothing.
    EXPECT_EQ(host.line().BackLine(), nullptr);
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
    EXPECT_EQ(host.grid_rows(), std::vector<std::string>{"[Home]|White|Black"});
}

TEST(GameTest, DeletingALineRenumbersTheOthers)
{
    GameHost host;
    cgame& game = host.game();
    // Lines are made directly here, without positions; AAIndex is a line's 1-based place in the
    // game's list.
    cgameline* first = game.CreateGameLine("MAIN");
    cgameline* second = game.CreateGameLine("0002");
    cgameline* third = game.CreateGameLine("0003");

    // Removing the second line moves the third from place 3 to place 2, and its AAIndex follows.
    game.DeleteGameLine(second);
    ASSERT_EQ(game.GameLines(), 2);
    EXPECT_EQ(game.GameLine(2), third);
    EXPECT_EQ(third->AAIndex(), 2);
    EXPECT_EQ(game.CurrentGameLine(), third);

    // Removing the current line leaves no current line at all; it does not fall back to the first
    // one.
    game.DeleteGameLine(third);
    EXPECT_EQ(game.CurrentGameLine(), nullptr);
    EXPECT_EQ(game.GameLine(1), first);
    EXPECT_EQ(game.GameLine(2), nullptr);
}

TEST(GameTest, SelectsLinesOnlyByAValidPosition)
{
    GameHost host;
    cgame& game = host.game();
    game.CreateGameLine("MAIN");
    cgameline* variation = game.CreateGameLine("0002");
    game.SelectGameLine(1);

    // Places 0 and 3 lie outside 1 to 2 and are ignored, so the current line stays as it was.
    game.SelectGameLine(0);
    EXPECT_EQ(game.CurrentGameLine(), game.GameLine(1));
    game.SelectGameLine(3);
    EXPECT_EQ(game.CurrentGameLine(), game.GameLine(1));
    game.SelectGameLine(2);
    EXPECT_EQ(game.CurrentGameLine(), variation);
    EXPECT_EQ(host.grid().TextMatrix(0, 0), "[Back]");

    EXPECT_EQ(game.GamelineKeyToObject("0002"), variation);
    // Keys match only exactly: "2" does not find "0002".
    EXPECT_EQ(game.GamelineKeyToObject("2"), nullptr);
}

TEST(GameTest, ModeShowsGridOrBox)
{
    GameHost host;
    cgame& game = host.game();

    game.GameMode(gmPlay);
    EXPECT_TRUE(host.table().ShowMoveGrid());
    EXPECT_FALSE(host.table().ShowChessBox());
    // The locked mode shows the grid, just as play mode does.
    game.GameMode(bsLocked);
    EXPECT_TRUE(host.table().ShowMoveGrid());
    EXPECT_FALSE(host.table().ShowChessBox());
    game.GameMode(gmSetup);
    EXPECT_FALSE(host.table().ShowMoveGrid());
    EXPECT_TRUE(host.table().ShowChessBox());

    game.Orientation(2);
    EXPECT_EQ(host.table().Orientation(), 2);
}

// Removing a variation removes the variations branching from it, and nothing in the game
// leads to a removed line any more.
TEST(GameTest, RemovedLinesCannotBeReachedAgain)
{
    GameHost host;
    host.start_play();
    host.play("e2e4 e7e5");
    host.list().SelectCell(1, 1);
    host.list().InsertVariation();
    host.play("d2d4 d7d5");
    // The second line branches at e4; selecting its d5 and inserting again makes a third line,
    // whose back line is the second.
    cgameline* variation = host.game().CurrentGameLine();
    host.list().SelectCell(1, 2);
    host.list().InsertVariation();
    host.play("g8f6");
    ASSERT_EQ(host.game().GameLines(), 3);
    EXPECT_EQ(host.line().BackLine(), variation);

    host.list().SelectCell(0, 0);
    host.list().SelectCell(0, 0);
    ASSERT_EQ(host.game().CurrentGameLine(), host.game().GameLine(1));
    // Held past the deletion: whoever still holds the record must not reach the line.
    const std::shared_ptr<cmovedetail> branch = host.list().MoveCell(2, 1)->MoveDetail();
    ASSERT_EQ(branch->VaryLine(), variation);

    host.list().DeleteVariation(2, 1);

    // The second line and the third line, which branches from it, are both removed, so one line is
    // left.
    EXPECT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(branch->VaryLine(), nullptr);
    EXPECT_EQ(host.game().CurrentGameLine(), host.game().GameLine(1));
}

// A line that branches from nothing stays where it is when its header cell is selected.
TEST(GameTest, LeavingALineWithoutParentDoesNothing)
{
    GameHost host;
    host.start_play();
    // Made directly, this line has no back line; it gets its own starting position and a move.
    cgameline* orphan = host.game().CreateGameLine("0002");
    host.game().SelectGameLine(2);
    orphan->SetStartingPosition();
    host.play("e2e4");

    // On a line without a back line the header selection keeps the line, selects row 0 and shows
    // the position before e4.
    host.list().SelectCell(0, 0);

    EXPECT_EQ(host.game().CurrentGameLine(), orphan);
    EXPECT_EQ(host.list().SelectedRow(), 0);
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
}

// Switched on after the game was built, tracing reaches its lines and their parts, and a
// move leaves the steps it went through in the trace file.
TEST(GameTest, TracingReachesEveryPartOfALine)
{
    // The process id in the folder name keeps simultaneous runs from sharing a trace folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora_game_trace_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    init_debug(folder.string());
    {
        GameHost host;
        host.start_play();
        // The level is set and applied first; SetTrace then passes it on to the game, which was
        // built before tracing was on.
        TraceLevel(1);
        Tracer()->ApplyTraceLevel();
        host.game().SetTrace();
        host.play("e2e4");
        // Tracing goes off again, and the block closes the host before the file is read.
        TraceLevel(0);
        Tracer()->ApplyTraceLevel();
        host.game().SetTrace();
    }
    std::ifstream in(folder / "dyv_1.trc");
    std::stringstream text;
    text << in.rdbuf();
    // The folder is removed before the checks, so a failing check still leaves nothing behind.
    std::filesystem::remove_all(folder);

    // Each entry only has to appear somewhere in the trace; their order is not checked.
    for (const char* line : {"cgameline.ManMoved[e2][P][e4][]", "cgamemove.Move[e2][e4]",
                             "cgamemove.Move exits[e4]", "cmovelist.AddRecord exits[Added]",
                             "cmovelist.SelectCell[1][1]", "cgameline.AddRecord exits[True]"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace velmora::testing
