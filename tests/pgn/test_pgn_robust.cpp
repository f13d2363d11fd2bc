// Bad input: whatever a file holds, a load ends, answers 0, 1 or 2, and leaves a game
// with its main line.
#include "tests/pgn/pgn_support.h"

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

// Mutated files of every kind the reader knows: no crash, no hang, an answer of 0, 1 or 2.
TEST_F(PgnRobust, MutatedFilesLoadOrFailCleanly)
{
    std::vector<std::string> seeds;
    for (const char* name : {"dialect_variation.pgn", "ep_reference.pgn", "standard_annotated.pgn",
                             "standard_semicolons.pgn", "setup_start.pgn"})
        seeds.push_back(read_bytes(fixture(name)));
    const std::string alphabet = std::string("[]{}()$;%.\"\\ \r\n0123456789abcdefghKQRBNPxO-+#=e.p.*", 50) + '\0';
    std::mt19937 random(20261213);
    auto pick = [&](std::size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        std::string text = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(8));
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = pick(text.size());
            switch (pick(4)) {
            case 0: text.erase(at, 1 + pick(10)); break;
            case 1: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
            case 2: text.insert(at, text.substr(pick(text.size()), pick(40))); break;
            default: text.resize(at); break;
            }
        }
        SCOPED_TRACE(text);
        const std::int32_t result = load_text(text);
        EXPECT_TRUE(result == 0 || result == 1 || result == 2) << result;
        EXPECT_GE(host.game().GameLines(), 1);
    }
}

}  // namespace
}  // namespace velmora::testing
