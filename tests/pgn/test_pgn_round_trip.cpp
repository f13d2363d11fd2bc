// Dialect files saved, loaded and saved again: the same game and the same bytes, whatever
// order a file numbered its lines in, however many lines and however deep; and the section
// forms the writer never makes, which are read as it would write them back or refused.
#include "tests/pgn/pgn_support.h"

#include <algorithm>

namespace velmora::testing {
namespace {

using Moves = std::vector<std::string>;

class PgnRoundTrip : public ::testing::Test {
protected:
    std::int32_t load(const std::string& path) { return host.game().LoadPGNFile(path); }
    std::string errors() { return ::testing::PrintToString(host.game().PGNFile().LoadErrors()); }

    ScratchDir dir;
    GameHost host;
};

// The file numbers its lines in the order they were made; the save numbers them depth
// first, and from then on every save gives the same bytes.
TEST_F(PgnRoundTrip, SaveLoadSaveGivesTheSameBytes)
{
    ASSERT_EQ(load(fixture("dialect_creation_order.pgn")), 0) << errors();
    ASSERT_EQ(host.game().GameLines(), 5);
    EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn")));
    const std::string text = read_bytes(dir.file("game.pgn"));
    EXPECT_NE(text.find("2. e5 $[Nc3 0002]$"), std::string::npos) << text;
    EXPECT_NE(text.find("2. Nc3 $[exd5 0003]$ Nf6 {solid} $[dxe4 0004]$"), std::string::npos) << text;
    EXPECT_NE(text.find("$[exf6 0005]$"), std::string::npos) << text;
    EXPECT_NE(text.find("[Gameline: 0003]\r\n[FEN rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR]\r\n2. exd5\r\n"),
              std::string::npos)
        << text;
    // The lines read back are numbered as the file numbers them.
    EXPECT_EQ(line_moves(*host.game().GameLine(3)), (Moves{"exd5"}));
    EXPECT_EQ(host.game().GameLine(3)->Key(), "0003");
}

// A reference's move reads as a section reads its moves: an e.p. suffix with marks glued
// to it ("exd6 e.p.!?") stays part of the move, a reference broken over lines reads it
// with one space, a glyph standing alone is a glyph, and a reference that names no move
// ("12. Nc3") is refused. So a variation made from its reference alone saves and reads
// back the same.
TEST_F(PgnRoundTrip, AVariationReadsAsItsReferenceWritesIt)
{
    const struct {
        const char* file;
        std::int32_t answer;
        const char* move;
    } cases[] = {
        {"ep_reference_annotated.pgn", 0, "exd6 e.p.!?"},
        {"ep_reference_without_section.pgn", 0, "exd6 e.p.!?"},
        {"ep_reference_broken.pgn", 0, "exd6 e.p."},
        {"reference_glyph_without_section.pgn", 2, "exd6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(load(fixture(c.file)), c.answer) << errors();
        if (c.answer != 0) {
            EXPECT_NE(errors().find("$[12. Nc3 0003]$ names no move"), std::string::npos) << errors();
        }
        ASSERT_EQ(host.game().GameLines(), 2);
        EXPECT_EQ(line_moves(*host.game().GameLine(2)).front(), c.move);
        EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn")));
    }
}

// Each form either loads with 0 and comes back the same from a save, or is refused with
// 2 and its reason; the rest of the file is read.
TEST_F(PgnRoundTrip, SectionFormsTheWriterNeverMakes)
{
    const struct {
        const char* file;
        std::int32_t answer;
        const char* reason;
        Moves variation;  // the first variation's moves as read
    } cases[] = {
        {"section_fen_black_to_move.pgn", 2, "not the position before the move it replaces", {}},
        {"section_fen_black_reply.pgn", 0, "", {"c5", "Nf3"}},
        {"section_fen_after_moves.pgn", 2, "FEN record after the first move", {"d4", "d5"}},
        {"section_result.pgn", 2, "follows the result * is not read: d5 2. c4", {"d4"}},
        {"section_empty.pgn", 2, "holds no moves", {"d4"}},
        {"section_unreferenced.pgn", 2, "not referred to by any move", {}},
        {"section_main.pgn", 2, "cannot hold the main line", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(load(fixture(c.file)), c.answer) << errors();
        if (c.answer == 0)
            EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn")));
        else
            EXPECT_NE(errors().find(c.reason), std::string::npos) << errors();
        EXPECT_EQ(line_moves(*host.game().GameLine(1)).size() >= 2, true);
        if (c.variation.empty())
            EXPECT_EQ(host.game().GameLines(), 1);
        else
            EXPECT_EQ(line_moves(*host.game().GameLine(2)), c.variation);
    }
}

// A white move may jump ahead in its numbering; a black reply and a variation's first move
// are numbered by the moves they follow and replace, whatever the text says, so the grid
// and the file show the same numbers.
TEST_F(PgnRoundTrip, MoveNumbersFollowTheMoves)
{
    const struct {
        const char* text;
        Moves numbers;  // of the main line, then of the variation
    } cases[] = {
        {"1. e4 e5 7. Nf3 9... Nc6", {"1", "1", "7", "7"}},
        {"1. e4 a6 2. e5 d5 3. Nf3 $[exd6 e.p. 0002]$ Nf6\r\n[Gameline: 0002]\r\n93. exd6 e.p. 95... Nf6",
         {"1", "1", "2", "2", "3", "3", "3", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes(dir.file("numbers.pgn"), c.text);
        ASSERT_EQ(load(dir.file("numbers.pgn")), 0) << errors();
        Moves numbers;
        for (std::int32_t i = 1; i <= host.game().GameLines(); ++i)
            for (const Ply& ply : host.game().GameLine(i)->MoveList().Tree().plies())
                numbers.push_back(std::to_string(ply.record->MoveNumber()));
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn")));
    }
}

// Line numbers take a fifth digit past 9,999 and are read back the same.
TEST_F(PgnRoundTrip, MoreThanNineThousandNineHundredNinetyNineLines)
{
    std::string text = "1. e4";
    for (int i = 0; i < 10001; ++i)
        text += i % 2 ? " (1. c4)" : " (1. d4)";
    write_bytes(dir.file("many.pgn"), text + " e5 *\r\n");
    ASSERT_EQ(load(dir.file("many.pgn")), 0) << errors();
    ASSERT_EQ(host.game().GameLines(), 10002);
    EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn")));
    const std::string saved = read_bytes(dir.file("game.pgn"));
    EXPECT_NE(saved.find("$[d4 10002]$"), std::string::npos);
    EXPECT_NE(saved.find("[Gameline: 10002]\r\n"), std::string::npos);
    EXPECT_EQ(line_moves(*host.game().GameLine(10002)), (Moves{"d4"}));
}

// Both writers walk variations of any depth whole: 10,500 nested variations are written
// with 10,500 parentheses (or sections) and read back.
TEST_F(PgnRoundTrip, DeeplyNestedVariationsAreWrittenWhole)
{
    const int depth = 10500;
    std::string text = "1. e4";
    for (int i = 0; i < depth; ++i)
        text += i % 2 ? " (1. e4" : " (1. d4";
    write_bytes(dir.file("deep.pgn"), text + std::string(depth, ')') + " *\r\n");
    ASSERT_EQ(load(dir.file("deep.pgn")), 0) << errors();
    ASSERT_EQ(host.game().GameLines(), depth + 1);
    ASSERT_EQ(host.game().SaveStandardPGN(dir.file("deep_again.pgn")), 0);
    const std::string standard = read_bytes(dir.file("deep_again.pgn"));
    EXPECT_EQ(std::count(standard.begin(), standard.end(), '('), depth);
    EXPECT_EQ(std::count(standard.begin(), standard.end(), ')'), depth);
    EXPECT_TRUE(dialect_round_trip(host.game(), dir.file("game.pgn")));
    EXPECT_EQ(host.game().GameLines(), depth + 1);
    EXPECT_EQ(host.game().GameLine(depth + 1)->BackLine(), host.game().GameLine(depth));
}

}  // namespace
}  // namespace velmora::testing
