// PGN text to a plain tree and back, with no game in sight: what the readers make of
// standard PGN and of the dialect's sections, what they refuse and say so, and that the
// writers give text the readers read back to the same tree at any depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/notation/pgnreader.h"
#include "control/notation/pgnwriter.h"

using namespace velmora;

namespace {

// A line as "san$nag{comment} (variation) ..."; enough to tell two trees apart.
std::string dump_line(const PgnGame& game, std::int32_t line)
{
    std::string text;
    if (!game.line(line).comment.empty())
        text += "{" + game.line(line).comment + "} ";
    for (const std::int32_t index : game.line(line).nodes) {
        const PgnNode& node = game.node(index);
        text += node.san;
        for (const std::int32_t nag : node.nags)
            text += "$" + std::to_string(nag);
        if (!node.comment.empty())
            text += "{" + node.comment + "}";
        text += " ";
        for (const std::int32_t variation : node.variations)
            text += "(" + dump_line(game, variation) + ") ";
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string dump(const PgnGame& game) { return dump_line(game, PgnGame::kMainLine); }

bool mentions(const std::vector<std::string>& errors, const std::string& part)
{
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& error) { return error.find(part) != std::string::npos; });
}

// The depth of a chain of variations, each replacing the first move of the one before.
int chain_depth(const PgnGame& game)
{
    int depth = 0;
    std::int32_t line = PgnGame::kMainLine;
    while (!game.line(line).nodes.empty() && !game.node(game.line(line).nodes.front()).variations.empty()) {
        line = game.node(game.line(line).nodes.front()).variations.front();
        ++depth;
    }
    return depth;
}

TEST(PgnTree, StandardGameWithTagsGlyphsCommentsAndNestedVariations)
{
    const PgnRead read = read_pgn(
        "[Event \"The \\\"Open\\\"\"]\n[Site \"C:\\\\chess\"]\n[Result \"1-0\"]\n\n"
        "{Before} 1. e4 $1 e5 2. Nf3 !? {develops} (2. f4 exf4 (2... d5) 3. Nf3) 2... Nc6 ; line end\n"
        "3. Bb5 1-0\n");
    EXPECT_TRUE(read.errors.empty()) << ::testing::PrintToString(read.errors);
    EXPECT_TRUE(read.survey.standard);
    EXPECT_EQ(read.game.tags, (std::vector<PgnTag>{{"Event", "The \"Open\""}, {"Site", "C:\\chess"}, {"Result", "1-0"}}));
    EXPECT_EQ(read.game.result, "1-0");
    EXPECT_EQ(dump(read.game), "{Before} e4$1 e5 Nf3$5{develops} (f4 exf4 (d5) Nf3) Nc6{line end} Bb5");
    const PgnNode& d5 = read.game.node(read.game.line(read.game.node(read.game.line(1).nodes[1]).variations[0]).nodes[0]);
    EXPECT_EQ(d5.number, 2);
    EXPECT_EQ(d5.side, 2);
}

// A section hangs under the move whose reference names it, wherever it stands in the
// file; a reference without a section is a variation of its one move.
TEST(PgnTree, DialectSectionsHangUnderTheirReferences)
{
    const PgnRead read = read_pgn(
        "[White \"Anderssen\"]\n1. e4 e5 $[c5 0002]$ 2. Nf3 $[Nc3 0004]$\n\n"
        "[Gameline: 0003]\n[FEN rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR]\n2. c3\n\n"
        "[Gameline: 0002]\n[FEN rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR]\n1. ... c5 {Sicilian} 2. Nf3 $[c3 0003]$ d6\n");
    EXPECT_TRUE(read.errors.empty()) << ::testing::PrintToString(read.errors);
    EXPECT_FALSE(read.survey.standard);
    EXPECT_EQ(dump(read.game), "e4 e5 (c5{Sicilian} Nf3 (c3) d6) Nf3 (Nc3)");
    const PgnLine& sicilian = read.game.line(read.game.node(read.game.line(0).nodes[1]).variations[0]);
    EXPECT_EQ(sicilian.key, "0002");
    EXPECT_EQ(sicilian.fen, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
}

// What the dialect writer never writes cannot be read back the same, so the reader says
// what it did not read.
TEST(PgnTree, SectionsTheWriterNeverMakesAreReported)
{
    const struct {
        const char* name;
        const char* text;
        const char* tree;
        const char* error;
    } cases[] = {
        {"a section of the main line", "1. e4 e5\n[Gameline: MAIN]\n1. d4", "e4 e5", "cannot hold the main line"},
        {"a section no move refers to", "1. e4\n[Gameline: 0002]\n1. d4", "e4", "not referred to by any move"},
        {"two sections of one line", "1. e4 $[d4 0002]$\n[Gameline: 0002]\n1. d4\n[Gameline: 0002]\n1. c4",
         "e4 (d4)", "a second section"},
        {"an empty section", "1. e4 $[d4 0002]$\n[Gameline: 0002]\n[FEN 8/8/8/8/8/8/8/8]", "e4 (d4)", "holds no moves"},
        {"a section that starts elsewhere", "1. e4 $[d4 0002]$\n[Gameline: 0002]\n1. c4", "e4", "begins with c4"},
        {"a FEN record after the moves", "1. e4 $[d4 0002]$\n[Gameline: 0002]\n1. d4 [FEN 8/8/8/8/8/8/8/8]",
         "e4 (d4)", "FEN record after the first move"},
        {"moves after a result", "1. e4 $[d4 0002]$\n[Gameline: 0002]\n1. d4 * d5", "e4 (d4)",
         "follows the result * is not read: d5"},
        {"a line referred to twice", "1. e4 $[d4 0002]$ $[d4 0002]$\n[Gameline: 0002]\n1. d4", "e4 (d4)",
         "referred to twice"},
        {"a line that refers to itself", "1. e4 $[d4 0002]$\n[Gameline: 0002]\n1. d4 $[c4 0002]$", "e4 (d4)",
         "referred to twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PgnRead read = read_pgn(c.text);
        EXPECT_EQ(dump(read.game), c.tree);
        EXPECT_TRUE(mentions(read.errors, c.error)) << ::testing::PrintToString(read.errors);
    }
}

TEST(PgnTree, MovesAfterAResultAreReportedNotDropped)
{
    const PgnRead read = read_pgn("1. e4 * e5 2. Nf3");
    EXPECT_EQ(dump(read.game), "e4");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_NE(read.errors.front().find("MAIN"), std::string::npos) << read.errors.front();
    EXPECT_NE(read.errors.front().find("e5 2. Nf3"), std::string::npos) << read.errors.front();

    // The next game's tags after a result start another game, which is counted, not read.
    const PgnRead games = read_pgn("[Event \"a\"]\n1. e4 1-0\n\n[Event \"b\"]\n1. d4 0-1\n");
    EXPECT_TRUE(games.errors.empty()) << ::testing::PrintToString(games.errors);
    EXPECT_EQ(dump(games.game), "e4");
    EXPECT_EQ(games.survey.games, 2);
}

TEST(PgnTree, OtherProgramsCastlingAndPromotionInStandardPgnOnly)
{
    const PgnRead standard = read_pgn("1. 0-0 0-0-0+ 2. a8Q exd1q# 3. Nf3 *");
    EXPECT_EQ(dump(standard.game), "O-O O-O-O+ a8=Q exd1=q# Nf3");
    // The dialect reads a word that starts with a digit as a move number.
    const PgnRead dialect = read_pgn("1. e4 $[d4 0002]$ 0-0\n[Gameline: 0002]\n1. d4");
    EXPECT_EQ(dump(dialect.game), "e4 (d4)");
    EXPECT_EQ(standard_move_text("Qa8"), "Qa8");
    EXPECT_EQ(standard_move_text("b8=Q+"), "b8=Q+");
}

TEST(PgnTree, AByteOrderMarkIsPassedOver)
{
    const PgnRead read = read_pgn("\xEF\xBB\xBF[Event \"x\"]\n1. e4 *");
    EXPECT_EQ(read.game.tags, (std::vector<PgnTag>{{"Event", "x"}}));
    EXPECT_EQ(dump(read.game), "e4");
    EXPECT_EQ(read.survey.games, 1);
}

// Whatever a value holds, the writer's escapes read back to it: standard PGN's "\" and
// "\\" wherever they stand, and the dialect's own.
TEST(PgnTree, TagValuesReadBackAsWritten)
{
    for (const std::string value : {"a\"]", "\\", "\\\"]\"", "x ] [Gameline: 0002]", "end\\", "\"", "] \" ]"}) {
        SCOPED_TRACE(value);
        PgnGame game;
        game.tags = {{"Event", value}, {"Site", "after"}};
        game.nodes.push_back(PgnNode{"e4", 1, 1, {}, {}, {}});
        game.line(0).nodes = {0};
        for (const bool standard : {true, false}) {
            const PgnRead read = read_pgn(standard ? write_standard_pgn(game) : write_dialect_pgn(game));
            EXPECT_EQ(read.game.tags, game.tags) << (standard ? "standard" : "dialect");
            EXPECT_EQ(dump(read.game), "e4");
        }
    }
}

TEST(PgnTree, WritersGiveTextThatReadsBackToTheSameTree)
{
    const PgnRead read = read_pgn(
        "[Event \"x\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 3 40\"]\n\n"
        "{Line} 40... Kd7 {first} 41. e4 $14 $18 (41. e3 {quiet} Kd6 (41... Ke6 42. Kf2)) 41... Kd6 *");
    ASSERT_TRUE(read.errors.empty()) << ::testing::PrintToString(read.errors);
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard" : "dialect");
        const std::string text = standard ? write_standard_pgn(read.game) : write_dialect_pgn(read.game);
        const PgnRead again = read_pgn(text);
        EXPECT_TRUE(again.errors.empty()) << ::testing::PrintToString(again.errors) << text;
        EXPECT_EQ(again.game.fen, "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40");
        // The dialect has no glyphs: other readers of it would take "$14" for a number.
        EXPECT_EQ(dump(again.game), standard ? dump(read.game) : "{Line} Kd7{first} e4 (e3{quiet} Kd6 (Ke6 Kf2)) Kd6");
        EXPECT_EQ(standard ? write_standard_pgn(again.game) : write_dialect_pgn(again.game), text);
    }
}

// Sections are numbered in one walk of the tree, depth first, whatever order the file
// had them in; past 9,999 the numbers take more digits.
TEST(PgnTree, DialectLinesAreNumberedDepthFirst)
{
    const PgnRead read = read_pgn(
        "1. e4 $[d4 0005]$ e5 $[c5 0002]$\n[Gameline: 0002]\n1. ... c5\n"
        "[Gameline: 0005]\n1. d4 $[c4 0003]$\n[Gameline: 0003]\n1. c4");
    ASSERT_TRUE(read.errors.empty()) << ::testing::PrintToString(read.errors);
    EXPECT_EQ(write_dialect_pgn(read.game),
              "1. e4 $[d4 0002]$ e5 $[c5 0004]$\r\n"
              "\r\n[Gameline: 0002]\r\n1. d4 $[c4 0003]$\r\n"
              "\r\n[Gameline: 0003]\r\n1. c4\r\n"
              "\r\n[Gameline: 0004]\r\n1. ... c5\r\n");
    EXPECT_EQ(dialect_line_key(2), "0002");
    EXPECT_EQ(dialect_line_key(10000), "10000");

    PgnGame many;
    many.add_node(PgnGame::kMainLine, PgnNode{"e4", 1, 1, {}, {}, {}});
    for (int i = 0; i < 10001; ++i)
        many.add_node(many.add_variation(0), PgnNode{i % 2 ? "c4" : "d4", 1, 1, {}, {}, {}});
    const std::string text = write_dialect_pgn(many);
    EXPECT_NE(text.find("[Gameline: 10002]"), std::string::npos);
    const PgnRead again = read_pgn(text);
    EXPECT_TRUE(again.errors.empty()) << ::testing::PrintToString(again.errors);
    EXPECT_EQ(dump(again.game), dump(many));
}

// Nesting is followed on explicit stacks: a chain of 100,000 variations is read, written
// in both forms and read back whole.
TEST(PgnTree, DeepNestingIsNeitherCutNorACrash)
{
    const int depth = 100000;
    std::string text = "1. e4";
    for (int i = 0; i < depth; ++i)
        text += i % 2 ? " (1. e4" : " (1. d4";
    text += std::string(depth, ')') + " *";
    const PgnRead read = read_pgn(text);
    ASSERT_TRUE(read.errors.empty());
    EXPECT_EQ(chain_depth(read.game), depth);
    const std::string standard = write_standard_pgn(read.game);
    EXPECT_EQ(std::count(standard.begin(), standard.end(), '('), depth);
    EXPECT_EQ(chain_depth(read_pgn(standard).game), depth);
    const PgnRead dialect = read_pgn(write_dialect_pgn(read.game));
    EXPECT_TRUE(dialect.errors.empty());
    EXPECT_EQ(chain_depth(dialect.game), depth);
}

}  // namespace
