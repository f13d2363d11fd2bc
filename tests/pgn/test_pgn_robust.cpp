// Bad input: whatever a file holds, a load ends, answers 0, 1 or 2, and leaves a game
// with its main line.
#include "tests/pgn/pgn_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace velmora::testing {
namespace {

using Moves = std::vector<std::string>;

class PgnRobust : public ::testing::Test {
protected:
    std::int32_t load_text(const std::string& text)
    {
        write_bytes(dir.file("bad.pgn"), text);
        return host.game().LoadPGNFile(dir.file("bad.pgn"));
    }

    ScratchDir dir;
    GameHost host;
};

TEST_F(PgnRobust, NulBytesAreBlanks)
{
    const std::string text("1. e4\0\0e5 {a\0\0b} 2. Nf3\0", 25);
    ASSERT_EQ(load_text(text), 0);
    EXPECT_EQ(line_moves(*host.game().GameLine(1)), (Moves{"e4", "e5", "Nf3"}));
    EXPECT_EQ(host.game().GameLine(1)->MoveList().MoveCell(1, 2)->MoveDetail()->Comment(), "a b");
}

TEST_F(PgnRobust, TenMegabyteLines)
{
    const std::size_t size = 10u << 20;

    EXPECT_EQ(load_text("1. e4 {" + std::string(size, 'x') + "} e5"), 0);
    EXPECT_EQ(host.game().GameLine(1)->MoveList().MoveCell(1, 1)->MoveDetail()->Comment().size(), size);
    EXPECT_EQ(load_text("1. e4 " + std::string(size, 'x')), 2);
    std::string moves = "1. e4 e5 ";
    while (moves.size() < size)
        moves += "Nf3 Nf6 ";
    EXPECT_EQ(load_text(moves), 2);
    EXPECT_EQ(line_moves(*host.game().GameLine(1)), (Moves{"e4", "e5", "Nf3", "Nf6"}));
    EXPECT_EQ(load_text(std::string(size, '(')), 0);
    EXPECT_EQ(load_text("[Event \"" + std::string(size, '"')), 2);
}

TEST_F(PgnRobust, AThousandNestedVariations)
{
    std::string text = "1. e4";
    for (int i = 0; i < 1000; ++i)
        text += i % 2 ? " (1. e4" : " (1. d4";
    text += std::string(1000, ')');
    EXPECT_EQ(load_text(text), 0);
    EXPECT_EQ(host.game().GameLines(), 1001);
    EXPECT_EQ(host.game().GameLine(1001)->BackLine(), host.game().GameLine(1000));
}

TEST_F(PgnRobust, AThousandVariationsOfOneMove)
{
    std::string text = "1. e4";
    for (int i = 0; i < 1000; ++i)
        text += i % 2 ? " (1. c4)" : " (1. d4)";
    text += " e5";
    EXPECT_EQ(load_text(text), 0);
    EXPECT_EQ(host.game().GameLines(), 1001);
    EXPECT_EQ(host.table_rows().back(), "1.|...|e5");
}

// A seeded mutation fuzz of the load: files of every kind the reader knows, cut, spliced
// and sprinkled with the dialect's and standard PGN's own tokens. Whatever a file holds,
// the load ends with 0, 1 or 2 and leaves a game with its main line; a file that loads
// with 0 saves in the dialect to a file that loads with 0 to the same game and saves to
// the same bytes, and saves in standard PGN to a file that loads with 0 to as many moves
// and lines. VELMORA_PGN_FUZZ_ROUNDS and VELMORA_PGN_FUZZ_SEED run it longer or otherwise.
TEST_F(PgnRobust, MutatedFilesLoadCleanlyAndRoundTrip)
{
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(fixture("")))
        seeds.push_back(read_bytes(entry.path().string()));
    std::sort(seeds.begin(), seeds.end());
    const std::vector<std::string> tokens = {
        "(", ")", "{", "}", "[", "]", "$[Nc3 0002]$", "$[d4 0003]$", "\r\n[Gameline: 0002]\r\n", "[Gameline: 0003]",
        "[Gameline: MAIN]", "[FEN rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR]", "[FEN \"8/8/8/8/8/8/8/8 b - - 0 1\"]",
        "*", "1-0", "1/2-1/2", "$1", "$14", "!?", "--", "0-0", "O-O-O", "a8Q", " e.p.", "12.", "...", ";", "%",
        "\"", "\\", "\xEF\xBB\xBF", std::string(1, '\0'), " Nf3 ", " e5 ", "[Event \"a\\\"]\"]",
    };
    const char* rounds = std::getenv("VELMORA_PGN_FUZZ_ROUNDS");
    const char* seed = std::getenv("VELMORA_PGN_FUZZ_SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::stoul(seed)) : 20261213u);
    auto pick = [&](std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const int count = rounds ? std::stoi(rounds) : 300;
    int loaded = 0;
    for (int round = 0; round < count; ++round) {
        std::string text = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(6));
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = pick(text.size() + 1);
            switch (pick(5)) {
            case 0: text.erase(at, 1 + pick(10)); break;
            case 1: text.insert(at, tokens[pick(tokens.size())]); break;
            case 2: text.insert(at, text.substr(pick(text.size() + 1), pick(60))); break;
            case 3: text.resize(at); break;
            default:
                if (at < text.size())
                    text[at] = static_cast<char>(pick(256));
                break;
            }
        }
        const std::int32_t result = load_text(text);
        ASSERT_TRUE(result == 0 || result == 1 || result == 2) << result << "\n" << text;
        ASSERT_GE(host.game().GameLines(), 1) << text;
        if (result != 0)
            continue;
        ++loaded;
        const std::int32_t plies = host.game().PGNFile().PliesLoaded();
        const std::int32_t lines = host.game().GameLines();
        ASSERT_TRUE(dialect_round_trip(host.game(), dir.file("again.pgn"))) << "round " << round << ":\n" << text;
        ASSERT_EQ(host.game().SaveStandardPGN(dir.file("standard.pgn")), 0);
        ASSERT_EQ(host.game().LoadPGNFile(dir.file("standard.pgn")), 0)
            << ::testing::PrintToString(host.game().PGNFile().LoadErrors()) << "\n" << read_bytes(dir.file("standard.pgn"))
            << "\nfrom\n" << text;
        EXPECT_EQ(host.game().PGNFile().PliesLoaded(), plies) << text;
        EXPECT_EQ(host.game().GameLines(), lines) << text;
    }
    std::printf("%d mutated files, %d loaded with 0 and came back the same\n", count, loaded);
    EXPECT_GT(loaded, count / 10);
}

}  // namespace
}  // namespace velmora::testing
