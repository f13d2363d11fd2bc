// Standard PGN as other chess programs write it, read into the game; and the game written
// as standard PGN.
#include "tests/pgn/pgn_support.h"

namespace velmora::testing {
namespace {

using Moves = std::vector<std::string>;

// Each test gets a fresh GameHost and its own folder. Line indices start at 1, with line(1) the
// main line. load passes on the value LoadPGNFile returns: 0 for a clean read in these tests, 2
// for the null-move file.
class PgnStandard : public ::testing::Test {
protected:
    std::int32_t load(const std::string& name) { return host.game().LoadPGNFile(fixture(name)); }
    cgameline& line(std::int32_t i) { return *host.game().GameLine(i); }
    cpgnheader& header() { return host.game().PGNFile().Header(); }
    // Rows are move numbers and columns are the side, 1 for White and 2 for Black. In the
    // annotated game, record(1, 2, 1) is 2. f4 and record(1, 3, 2) is 3... Qh4+.
    const cmovedetail& record(std::int32_t i, int row, int col)
    {
        return *line(i).MoveList().MoveCell(row, col)->MoveDetail();
    }

    // The folder that saves are written into and read back from.
    ScratchDir dir;
    GameHost host;
};

// Results end the moves, glyphs and stray annotations are skipped, and nested variations
// become variations of variations.
TEST_F(PgnStandard, AnnotatedGameWithNestedVariations)
{
    ASSERT_EQ(load("standard_annotated.pgn"), 0) << ::testing::PrintToString(host.game().PGNFile().LoadErrors());
    // A result token ends the main line, so it stops at 8. Nh4 after fifteen half-moves.
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5", "f4", "exf4", "Bc4", "Qh4+", "Kf1", "b5", "Bxb5",
                                          "Nf6", "Nf3", "Qh6", "d3", "Nh5", "Nh4"}));
    EXPECT_EQ(header().PGNWhitePlayer(), "Anderssen, Adolf");
    EXPECT_EQ(header().PGNDate(), "1851.06.21");
    EXPECT_EQ(header().PGNResult(), "1-0");
    EXPECT_EQ(header().PGNECO(), "C33");
    EXPECT_EQ(host.game().PGNFile().GamesInFile(), 1);
    // Row 3, column 2 is 3... Qh4+, which keeps its brace comment.
    EXPECT_EQ(record(1, 3, 2).Comment(), "The king must move.");

    ASSERT_EQ(host.game().GameLines(), 3);
    EXPECT_EQ(line_moves(line(2)), (Moves{"Nf6", "Nf3", "Qh6", "d3"}));
    EXPECT_EQ(line(2).BackLine(), &line(1));
    EXPECT_EQ(line_moves(line(3)), (Moves{"Qh5", "d3"}));
    EXPECT_EQ(line(3).BackLine(), &line(2));
    // The grid holds them as Insert Variation makes them.
    EXPECT_EQ(host.table_rows()[5], "--->4.|...|Nf6");
    EXPECT_EQ(line(2).MoveList().MoveCell(3, 2)->Text(), "Qh5");
}

TEST_F(PgnStandard, ClockCommentsAndNumbersAfterComments)
{
    ASSERT_EQ(load("standard_clock_comments.pgn"), 0);
    // Suffix glyphs such as "?!" stay in the move text that line_moves reports.
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5", "Qh5?!", "Nc6", "Bc4", "Nf6??", "Qxf7#"}));
    // A clock command is kept word for word as the first move's comment.
    EXPECT_EQ(record(1, 1, 1).Comment(), "[%clk 0:03:00]");
    EXPECT_EQ(header().PGNTimeControl(), "180+0");
    // AfterImage has one char per square, a1 = 0, rank by rank. So f7 is (7-1)*8 + 5 = 53, and a
    // 'Q' there shows Qxf7# was played.
    EXPECT_EQ(record(1, 4, 1).AfterImage()[53], 'Q');  // f7
}

TEST_F(PgnStandard, SemicolonCommentsAndEscapeLines)
{
    ASSERT_EQ(load("standard_semicolons.pgn"), 0) << ::testing::PrintToString(host.game().PGNFile().LoadErrors());
    EXPECT_EQ(line_moves(line(1)), (Moves{"d4", "d5", "c4", "e6", "Nc3"}));
    // A semicolon comment runs to the end of its line, so the "}" inside it is kept as text.
    EXPECT_EQ(record(1, 1, 1).Comment(), "a queen pawn opening } with a brace");
    ASSERT_EQ(host.game().GameLines(), 2);
    EXPECT_EQ(line_moves(line(2)), (Moves{"Nf3", "Nf6"}));
    EXPECT_EQ(record(2, 1, 1).Comment(), "the quiet way");
    EXPECT_EQ(header().PGNEvent(), "Semicolons");
}

TEST_F(PgnStandard, SeveralGamesLoadTheFirst)
{
    // Only the first game is loaded, but GamesInFile still counts all three games in the file.
    ASSERT_EQ(load("standard_several_games.pgn"), 0);
    EXPECT_EQ(line_moves(line(1)), (Moves{"d4", "d5", "c4", "c6"}));
    EXPECT_EQ(header().PGNEvent(), "First");
    EXPECT_EQ(header().PGNResult(), "1/2-1/2");
    EXPECT_EQ(host.game().PGNFile().GamesInFile(), 3);
}

TEST_F(PgnStandard, EscapedTagValuesAreUnescaped)
{
    ASSERT_EQ(load("standard_escaped_tags.pgn"), 0);
    EXPECT_EQ(header().PGNEvent(), "The \"Open\"");
    EXPECT_EQ(header().PGNSite(), "C:\\chess");
    EXPECT_EQ(line_moves(line(1)), (Moves{"f3", "e5", "g4", "Qh4#"}));
}

// Other programs write castling with zeros and a promotion without "=".
TEST_F(PgnStandard, CastlingWithZerosAndPromotionWithoutEquals)
{
    ASSERT_EQ(load("standard_zero_castling.pgn"), 0) << ::testing::PrintToString(host.game().PGNFile().LoadErrors());
    EXPECT_EQ(line_moves(line(1)), (Moves{"O-O", "Kd7", "a8=Q", "Kd6"}));
    // Squares e1..h1 are indices 4..7. After O-O the rook is on f1 and the king on g1, with e1 and
    // h1 empty.
    EXPECT_EQ(record(1, 1, 1).AfterImage().substr(4, 4), " RK ");  // e1 to h1
    // Index 56 is a8, so the promotion written "a8Q" made a queen.
    EXPECT_EQ(record(1, 2, 1).AfterImage()[56], 'Q');             // a8
}

TEST_F(PgnStandard, ANullMoveEndsItsLineWithItsReason)
{
    // Loading stops at the null move but keeps the moves before it, and reports one error.
    ASSERT_EQ(load("standard_null_move.pgn"), 2);
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5"}));
    ASSERT_EQ(host.game().PGNFile().LoadErrors().size(), 1u);
    const std::string& reason = host.game().PGNFile().LoadErrors().front();
    // The reason names the move number, the side and the token it stopped at.
    EXPECT_NE(reason.find("move 2 (white): --"), std::string::npos) << reason;
    EXPECT_NE(reason.find("null move"), std::string::npos) << reason;
}

TEST_F(PgnStandard, GlyphsAreKeptAndWrittenBack)
{
    ASSERT_EQ(load("standard_annotated.pgn"), 0);
    // 2. f4 holds glyph 1, which the save writes as "$1".
    EXPECT_EQ(record(1, 2, 1).Nags(), (std::vector<std::int32_t>{1}));
    ASSERT_EQ(host.game().SaveStandardPGN(dir.file("std.pgn")), 0);
    const std::string text = read_bytes(dir.file("std.pgn"));
    // After a Black move with a variation, the variation restarts its numbering with "4...", and
    // every glyph is written as $n.
    for (const char* part : {"2. f4 $1 exf4", "b5 $6 (4... Nf6", "8. Nh4 $5"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // Loading the saved file and saving again gives the same bytes, so the glyphs and layout
    // survive a round trip.
    ASSERT_EQ(host.game().LoadPGNFile(dir.file("std.pgn")), 0);
    EXPECT_EQ(record(1, 2, 1).Nags(), (std::vector<std::int32_t>{1}));
    ASSERT_EQ(host.game().SaveStandardPGN(dir.file("again.pgn")), 0);
    EXPECT_EQ(read_bytes(dir.file("again.pgn")), text);
}

// A tag value is read with its escapes wherever they stand, so whatever the save writes
// reads back the same.
TEST_F(PgnStandard, TagValuesReadBackAsSaved)
{
    ASSERT_EQ(load("standard_tag_bracket.pgn"), 0) << ::testing::PrintToString(host.game().PGNFile().LoadErrors());
    // A "]" inside a quoted value does not end the tag.
    EXPECT_EQ(header().PGNEvent(), "a\"]");
    EXPECT_EQ(header().PGNSite(), "\\\\server");
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4"}));
    // Each value is saved and reloaded: quotes, backslashes, a bracket, and text shaped like a
    // tag.
    for (const std::string value : {"a\"]", "\\", "x \\\" ] y", "\"\"", "[Gameline: 0002]"}) {
        SCOPED_TRACE(value);
        header().PGNEvent(value);
        ASSERT_EQ(host.game().SaveStandardPGN(dir.file("std.pgn")), 0);
        ASSERT_EQ(host.game().LoadPGNFile(dir.file("std.pgn")), 0);
        EXPECT_EQ(header().PGNEvent(), value);
        EXPECT_EQ(line_moves(line(1)), (Moves{"e4"}));
    }
}

TEST_F(PgnStandard, SaveWritesTheRosterVariationsCommentsAndResult)
{
    host.start_play();
    host.play("f2f3 e7e5 g2g4");
    // Cell (2, 1) is White's g4. InsertVariation makes the next moves, g3 d5, an alternative to
    // it.
    host.list().SelectCell(2, 1);
    host.list().InsertVariation();
    host.play("g2g3 d7d5");
    // The expected text shows that after this selection d8h4 continues the main line after g4.
    host.list().SelectCell(0, 0);
    host.play("d8h4");
    line(1).MoveList().MoveCell(1, 2)->MoveDetail()->Comment("a \"fine\" } move");
    header().PGNWhitePlayer("Fool, \"The\"");
    header().PGNWhiteELO("1000");
    ASSERT_EQ(host.game().SaveStandardPGN(dir.file("std.pgn")), 0);
    EXPECT_EQ(read_bytes(dir.file("std.pgn")),
              "[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n"
              "[White \"Fool, \\\"The\\\"\"]\r\n[Black \"?\"]\r\n[Result \"*\"]\r\n[WhiteElo \"1000\"]\r\n"
              "\r\n"
              "1. f3 e5 {a \"fine\" ) move} 2. g4 (2. g3 d5) 2... Qh4# *\r\n\r\n");

    // Read back, the file gives the same lines.
    ASSERT_EQ(host.game().LoadPGNFile(dir.file("std.pgn")), 0);
    EXPECT_EQ(header().PGNWhitePlayer(), "Fool, \"The\"");
    EXPECT_EQ(line_moves(line(1)), (Moves{"f3", "e5", "g4", "Qh4#"}));
    EXPECT_EQ(line_moves(line(2)), (Moves{"g3", "d5"}));
}

TEST_F(PgnStandard, SaveWritesASetUpStartAndDropsTheEpSuffix)
{
    ScratchDir scratch;
    // A set-up start at move 30, White to move, whose capture carries an "e.p." suffix.
    write_bytes(scratch.file("in.pgn"), "[FEN \"4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 30\"]\r\n30. e4 dxe3 e.p. *\r\n");
    ASSERT_EQ(host.game().LoadPGNFile(scratch.file("in.pgn")), 0);
    ASSERT_EQ(host.game().SaveStandardPGN(dir.file("std.pgn")), 0);
    const std::string text = read_bytes(dir.file("std.pgn"));
    // The save puts SetUp "1" before the FEN tag.
    EXPECT_NE(text.find("[SetUp \"1\"]\r\n[FEN \"4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 30\"]\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("30. e4 dxe3 *"), std::string::npos) << text;
}

}  // namespace
}  // namespace velmora::testing
