// What a traced board writes: its procedures under their own names, property reads and
// writes as Get_ and Let_, squares by name, and the board in place of an object argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/board/cboard.h"
#include "control/core/cdebug.h"
#include "tests/board/board_images.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

class TracedBoard : public ::testing::Test {
protected:
    // Each test traces into its own temporary folder, named after the test and emptied first so
    // that no earlier trace is read.
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("velmora-board-trace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // init_debug points the trace output at that folder.
        init_debug(folder.string());
    }
    void TearDown() override
    {
        // The trace level goes back to 0 before the folder is removed.
        trace_level(0);
        fs::remove_all(folder);
    }
    // Setting the level alone is not enough: ApplyTraceLevel makes the tracer act on it.
    static void trace_level(std::int32_t level)
    {
        TraceLevel(level);
        Tracer()->ApplyTraceLevel();
    }
    // The trace lines without their time stamps and indentation.
    std::vector<std::string> lines() const
    {
        std::ifstream in(folder / "dyv_1.trc", std::ios::binary);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The first nine characters hold the time stamp; the text begins at the first
            // non-blank after them, and a line with nothing more reads as empty.
            const size_t text = line.find_first_not_of(' ', 9);
            result.push_back(text == std::string::npos ? "" : line.substr(text));
        }
        return result;
    }
    bool traced(const std::string& text) const
    {
        const auto all = lines();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    fs::path folder;
};

}  // namespace

TEST_F(TracedBoard, ProceduresTraceUnderTheirOwnNames)
{
    // Building the board is traced as well, since each square is given its board.
    trace_level(1);
    cboard board;
    EXPECT_TRUE(traced("csquare.Let_Board[cboard]"));
    board.Locked(true);
    EXPECT_TRUE(traced("cboard.Let_Locked[True]"));
    board.BoardImage(board_test::image_of("Kg1 Pf2 Pg2 Ph2 re1 ka8"));
    EXPECT_EQ(board.Man("g1"), "K");
    EXPECT_TRUE(traced("cboard.Get_Man[g1]"));
    EXPECT_TRUE(traced("cboard.Get_Man exits[K]"));
    // Here the rook on e1 checks the white king on g1, and the king cannot move; KingStatus
    // returns 2, and the trace shows the is_check and can_move_king calls it makes.
    EXPECT_EQ(board.KingStatus(1, 2), 2);
    EXPECT_TRUE(traced("cboard.Get_KingStatus[1][2]"));
    EXPECT_TRUE(traced("cboard.is_check[1][g1]"));
    EXPECT_TRUE(traced("cboard.can_move_king exits[False]"));
    EXPECT_TRUE(traced("cboard.Get_KingStatus exits[2]"));
}

TEST_F(TracedBoard, ABoardFollowsTheTraceLevelAtItsNextSetTrace)
{
    // The board is built before the level is raised, so it does not trace until SetTrace reads the
    // new level.
    cboard board;
    trace_level(1);
    board.Locked(true);
    EXPECT_FALSE(traced("cboard.Let_Locked[True]"));
    board.SetTrace();
    board.Locked(true);
    EXPECT_TRUE(traced("cboard.Let_Locked[True]"));
}
