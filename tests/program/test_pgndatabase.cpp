// Cutting a PGN file into its games, and telling PGN text from other text.
#include <gtest/gtest.h>

#include "program/pgndatabase.h"

using namespace merrowin;

namespace {

// One parameterised case: the name that PrintTo shows, the PGN text to split, and the tags
// expected for each game in the order White, Black, Event, Result. A game that lacks a tag expects
// an empty string in its place.
struct Split {
    const char* name;
    const char* text;
    std::vector<std::vector<std::string>> games;  // White, Black, Event, Result of each
};

// GoogleTest uses this overload to print a parameter in failure output and test names, so a
// failing case shows its short name instead of its whole PGN text.
void PrintTo(const Split& c, std::ostream* out) { *out << c.name; }

class SplitGames : public ::testing::TestWithParam<Split> {};

TEST_P(SplitGames, EachGameWithItsTags)
{
    const std::vector<PgnGame> games = SplitPgnGames(GetParam().text);
    std::vector<std::vector<std::string>> tags;
    // The four tags are packed in the same order as Split::games, so one EXPECT_EQ compares every
    // game and every tag and also catches a wrong game count.
    for (const PgnGame& game : games)
        tags.push_back({game.white, game.black, game.event, game.result});
    EXPECT_EQ(tags, GetParam().games);
    // The games together are the file: nothing is lost between them.
    std::string whole;
    for (const PgnGame& game : games)
        whole += game.text;
    // The concatenation is checked only when games were found. In the blanks-only case "  \n\n "
    // no game comes out, so whole stays "" and would never equal the input.
    if (!games.empty()) {
        EXPECT_EQ(whole, GetParam().text);
    }
}

// The dialect's bracketed lines without a quoted value, such as the Gameline and unquoted FEN
// lines, must not open a new game: the Anderssen game keeps them, and only the Morphy tag starts
// the second game. Brackets inside a {} comment, after ';' and on a '%' line are not tags either.
// Tag values are unescaped, as the expected strings show for \" and \\. Movetext before any tag is
// a game of its own with four empty tags.
INSTANTIATE_TEST_SUITE_P(
    Files, SplitGames,
    ::testing::Values(
        Split{"two standard games",
              "[Event \"A\"]\n[White \"W1\"]\n[Black \"B1\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n"
              "[Event \"B\"]\n[White \"W2\"]\n[Black \"B2\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n",
              {{"W1", "B1", "A", "1-0"}, {"W2", "B2", "B", "0-1"}}},
        Split{"the dialect's sections stay with their game",
              "[White \"Anderssen\"]\n{An open game} 1. e4 e5 $[c5 0002]$ 2. Nf3\n\n[Gameline: 0002]\n"
              "[FEN rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR]\n1. ... c5\n\n"
              "[White \"Morphy\"]\n1. e4 *\n",
              {{"Anderssen", "", "", ""}, {"Morphy", "", "", ""}}},
        Split{"brackets in comments are not tags",
              "[Event \"C\"]\n1. e4 {[Event \"not a game\"]} e5 ; [White \"nor this\"]\n"
              "% [Black \"nor this\"]\n2. Nf3 *\n",
              {{"", "", "C", ""}}},
        Split{"escaped tag values",
              "[White \"The \\\"Open\\\"\"]\n[Black \"C:\\\\chess\"]\n[Event \"a \\x5d b\"]\n1. f3 *\n",
              {{"The \"Open\"", "C:\\chess", "a ] b", ""}}},
        Split{"moves without tags, then a game with them",
              "1. e4 e5 *\n[Result \"1/2-1/2\"]\n1. d4 *\n", {{"", "", "", ""}, {"", "", "", "1/2-1/2"}}},
        Split{"a setup position's FEN is one of its tags",
              "[White \"X\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n\n*\n", {{"X", "", "", ""}}},
        Split{"blanks only", "  \n\n ", {}}));

// The blank line between two games belongs to the end of the first game's text and not to the
// start of the second. This is what lets the concatenation in EachGameWithItsTags rebuild the file
// exactly.
TEST(SplitGames, AGameKeepsItsOwnText)
{
    const std::string text = "[White \"A\"]\n1. e4 *\n\n[White \"B\"]\n1. d4 *\n";
    const std::vector<PgnGame> games = SplitPgnGames(text);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].text, "[White \"A\"]\n1. e4 *\n\n");
    EXPECT_EQ(games[1].text, "[White \"B\"]\n1. d4 *\n");
}

TEST(LooksLikePgn, TagsOrANumberedFirstMove)
{
    // A text counts as PGN when it starts with a real tag line or with a numbered move, and
    // leading blanks are allowed ("  1. e4"). "[not a tag]" has brackets but no tag form. "page 1.
    // intro" has a number only after other words. A FEN and the empty string are both refused.
    struct Case { const char* text; bool pgn; } cases[] = {
        {"[Event \"x\"]\n", true}, {"  1. e4 e5 2. Nf3", true}, {"1.d4", true}, {"1... e5", true},
        {"hello world", false}, {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false},
        {"[not a tag]", false}, {"page 1. intro", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(LooksLikePgn(c.text), c.pgn) << c.text;
}

}  // namespace
