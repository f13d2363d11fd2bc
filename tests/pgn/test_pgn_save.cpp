// Writing the dialect: the text of each line, the sections of the variations, the set-up
// start, and what the writer must keep from breaking the file; and round trips of games
// made in the grid.
#include "tests/pgn/pgn_support.h"

#include <signal.h>
#include <sys/resource.h>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/notation/pgnwriter.h"
#include "platform/qt/prompthook.h"

namespace velmora::testing {
namespace {

using Moves = std::vector<std::string>;

class PgnSave : public ::testing::Test {
protected:
    // Saves the game and gives the file's bytes.
    std::string saved()
    {
        EXPECT_EQ(host.game().SavePGNFile(dir.file("game.pgn")), 0);
        return read_bytes(dir.file("game.pgn"));
    }

    // Inserts a variation beside a cell of the current line and plays moves there.
    void enter_variation(int row, int col, const std::string& moves)
    {
        host.list().SelectCell(row, col);
        host.list().InsertVariation();
        host.play(moves);
    }
    void back() { host.list().SelectCell(0, 0); }

    cmovedetail& record(cgameline& line, int row, int col) { return *line.MoveList().MoveCell(row, col)->MoveDetail(); }

    // Saves, loads the file back, and checks that the game reads back the same and is
    // then written again byte for byte.
    void expect_round_trip() { EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn"))); }

    ScratchDir dir;
    GameHost host;
};

TEST_F(PgnSave, MainLineOnly)
{
    host.game().SetStartingPosition();
    EXPECT_EQ(saved(), "\r\n");
    host.game().GameMode(gmPlay);
    host.play("e2e4 e7e5 g1f3");
    EXPECT_EQ(saved(), "1. e4 e5 2. Nf3\r\n");
}

TEST_F(PgnSave, AVariationIsAReferenceAndASection)
{
    host.start_play();
    host.play("e2e4 e7e5 g1f3");
    enter_variation(2, 1, "b1c3");
    back();
    host.game().PGNFile().Header().PGNWhitePlayer("Anderssen");
    EXPECT_EQ(saved(), "[White \"Anderssen\"]\r\n"
                       "1. e4 e5 2. Nf3 $[Nc3 0002]$\r\n"
                       "\r\n"
                       "[Gameline: 0002]\r\n"
                       "[FEN rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR]\r\n"
                       "2. Nc3\r\n");
}

TEST_F(PgnSave, ABlackVariationOpensWithDotsAndCommentsFollowTheirMoves)
{
    host.start_play();
    host.play("e2e4 e7e5");
    host.line().Comment("Open game");
    record(host.line(), 1, 1).Comment("  best by test ");
    enter_variation(1, 2, "c7c5 g1f3");
    back();
    EXPECT_EQ(saved(), "{Open game} 1. e4 {best by test} e5 $[c5 0002]$\r\n"
                       "\r\n"
                       "[Gameline: 0002]\r\n"
                       "[FEN rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR]\r\n"
                       "1. ... c5 2. Nf3\r\n");
}

// An empty variation ("???") is no move and is not written.
TEST_F(PgnSave, AnEmptyVariationIsNotWritten)
{
    host.start_play();
    host.play("e2e4 e7e5");
    host.list().SelectCell(1, 2);
    host.list().InsertVariation();
    EXPECT_EQ(saved(), "1. e4 e5\r\n");
}

TEST_F(PgnSave, LongTextIsBrokenAtSpacesIntoLinesOfAtMost80)
{
    const std::string word = "abcdefghij";
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += word + " ";
    const std::string broken = break_lines(text);
    std::string joined;
    for (const std::string& line : split_words(broken))
        joined += line + " ";
    EXPECT_EQ(joined, text);
    std::size_t start = 0;
    for (std::size_t end; (end = broken.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = broken.substr(start, end - start);
        EXPECT_LE(line.size(), 80u) << line;
        EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << line;
    }
    EXPECT_EQ(start, broken.size());
    // A word longer than a line stands whole on its own line.
    EXPECT_EQ(break_lines("a " + std::string(100, 'x') + " b"), "a\r\n" + std::string(100, 'x') + "\r\nb\r\n");
    EXPECT_EQ(break_lines(""), "\r\n");
}

// A set-up start is written as a FEN record and played from it when read back.
TEST_F(PgnSave, ASetUpStartIsWrittenWithItsFen)
{
    host.set_up("Ke1 Ra1 Pb7 kh7 pg2");
    host.line().CastlingString("Q");
    host.game().GameMode(gmPlay);
    PromptHook::Queue(PromptAnswer::ClickLabel("Q"));
    PromptHook::Queue(PromptAnswer::ClickLabel("n"));
    host.play("b7b8 g2g1 e1c1 h7g6");
    EXPECT_EQ(host.messages(), Moves{});
    EXPECT_EQ(line_moves(host.line()), (Moves{"b8=Q", "g1=N", "O-O-O", "Kg6"}));
    const std::string text = saved();
    EXPECT_EQ(text.substr(0, text.find("1. ")),
              "[SetUp \"1\"]\r\n[FEN \"8/1P5k/8/8/8/8/6p1/R3K3 w Q - 0 1\"]\r\n");
    expect_round_trip();
}

// A right whose king or rook is off its square is not written, in either form.
TEST_F(PgnSave, ASetUpStartIsWrittenWithTheRightsItsMenAllow)
{
    host.set_up("Ke1 Pe2 ke8");
    host.play("e2e4");
    ASSERT_EQ(line_moves(host.line()), (Moves{"e4"}));
    const std::string fen = "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\r\n";
    EXPECT_NE(saved().find(fen), std::string::npos) << saved();
    ASSERT_EQ(host.game().SaveStandardPGN(dir.file("std.pgn")), 0);
    EXPECT_NE(read_bytes(dir.file("std.pgn")).find(fen), std::string::npos) << read_bytes(dir.file("std.pgn"));
}

// Comments and tags keep what would end their record or start a section.
TEST_F(PgnSave, CommentsAndTagsCannotBreakTheFile)
{
    host.start_play();
    host.play("e2e4 e7e5");
    const std::string comment = "see {this} and [Gameline: 0002] or \\x7d, C:\\dir";
    record(host.line(), 1, 1).Comment(comment);
    host.line().Comment("line } comment");
    host.game().PGNFile().Header().PGNEvent("Cup [GAMELINE: 0003] final]");
    const std::string text = saved();
    EXPECT_EQ(text.find("[Gameline: 0002]"), std::string::npos) << text;
    EXPECT_EQ(text.find("[GAMELINE: 0003]"), std::string::npos) << text;
    ASSERT_EQ(host.game().LoadPGNFile(dir.file("game.pgn")), 0) << text;
    EXPECT_EQ(record(host.line(), 1, 1).Comment(), comment);
    EXPECT_EQ(host.line().Comment(), "line } comment");
    EXPECT_EQ(host.game().PGNFile().Header().PGNEvent(), "Cup [GAMELINE: 0003] final]");
    EXPECT_EQ(host.game().GameLines(), 1);
}

TEST_F(PgnSave, TagValuesWithBackslashesSurviveLoadAndSave)
{
    write_bytes(dir.file("game.pgn"), "[Site \"\\\\fileserver\\pgn\"]\r\n1. e4\r\n");
    ASSERT_EQ(host.game().LoadPGNFile(dir.file("game.pgn")), 0);
    EXPECT_EQ(saved(), "[Site \"\\\\fileserver\\pgn\"]\r\n1. e4\r\n");
    ASSERT_EQ(host.game().LoadPGNFile(dir.file("game.pgn")), 0);
    EXPECT_EQ(host.game().PGNFile().Header().PGNSite(), "\\\\fileserver\\pgn");
}

// A save that cannot be written says so and leaves the file that was there whole.
TEST_F(PgnSave, AFailedSaveLeavesTheOldFile)
{
    host.start_play();
    host.play("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5");
    EXPECT_EQ(host.game().SavePGNFile(dir.file("missing/game.pgn")), 1);

    write_bytes(dir.file("game.pgn"), "1. d4\r\n");
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::int32_t result = host.game().SavePGNFile(dir.file("game.pgn"));
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(read_bytes(dir.file("game.pgn")), "1. d4\r\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.file("")))
        ++files;
    EXPECT_EQ(files, 1u);
}

// A game with variations on both sides, variations of variations, comments on moves and
// lines, e.p. and castling on both sides reads back the same and is written again the same.
TEST_F(PgnSave, AGameWithVariationsRoundTrips)
{
    host.start_play();
    host.play("e2e4 d7d5 e4e5 f7f5 e5f6 g8f6 g1f3 c8g4 f1e2 d8d6 e1g1 b8c6 d2d3 e8c8");
    cgameline& main = host.line();
    main.Comment("A main line");
    record(main, 1, 1).Comment("best by test");
    enter_variation(2, 1, "b1c3 g8f6");  // line 2, on white's 2nd move
    back();
    const int nxf6 = 5;
    ASSERT_EQ(main.MoveList().MoveCell(nxf6, 2)->Text(), "Nxf6");
    enter_variation(nxf6, 2, "e7f6 d2d4");  // line 3, on black's 3rd move
    host.line().Comment("recaptures with the pawn");
    back();
    host.game().SelectGameLine(2);
    enter_variation(1, 1, "e4d5");  // line 4, on the variation's first move
    back();
    ASSERT_EQ(host.list().MoveCell(3, 2)->Text(), "Nf6");
    record(host.line(), 3, 2).Comment("solid");
    enter_variation(3, 2, "d5e4 c3e4");  // line 5, on the variation's black move
    back();
    back();
    ASSERT_EQ(host.game().GameLines(), 5);
    expect_round_trip();
    // Read back, the lines are numbered depth first: the variation's own variations
    // come right after it.
    EXPECT_EQ(line_moves(*host.game().GameLine(4)), (Moves{"dxe4", "Nxe4"}));
    EXPECT_EQ(host.game().GameLine(4)->BackLine(), host.game().GameLine(2));
    EXPECT_EQ(line_moves(*host.game().GameLine(5)), (Moves{"exf6", "d4"}));
}

}  // namespace
}  // namespace velmora::testing
