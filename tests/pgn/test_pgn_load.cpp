// Reading files in the control's dialect: lines, variations, comments, tags, and the
// faults a file can hold.
#include "tests/pgn/pgn_support.h"

#include "control/board/cboard.h"
#include "control/core/bstatic.h"

namespace velmora::testing {
namespace {

using Moves = std::vector<std::string>;

class PgnLoad : public ::testing::Test {
protected:
    std::int32_t load(const std::string& name) { return host.game().LoadPGNFile(fixture(name)); }
    cgameline& line(std::int32_t i) { return *host.game().GameLine(i); }
    cpgnfile& file() { return host.game().PGNFile(); }

    GameHost host;
};

TEST_F(PgnLoad, DialectFileGivesTheMainLineAndItsVariation)
{
    ASSERT_EQ(load("dialect_variation.pgn"), 0) << ::testing::PrintToString(file().LoadErrors());
    ASSERT_EQ(host.game().GameLines(), 2);
    EXPECT_EQ(line(1).Key(), "MAIN");
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5", "Nf3"}));
    EXPECT_EQ(line(1).Comment(), "An open game");
    EXPECT_EQ(line(2).Key(), "0002");
    EXPECT_EQ(line(2).BackLine(), &line(1));
    EXPECT_EQ(line_moves(line(2)), (Moves{"c5", "Nf3", "d6"}));
    EXPECT_EQ(line(2).MoveList().MoveCell(1, 2)->MoveDetail()->Comment(), "Sicilian");
    EXPECT_EQ(file().Header().PGNWhitePlayer(), "Anderssen");
    EXPECT_EQ(file().Header().PGNResult(), "1-0");
    EXPECT_EQ(file().PGNFileName(), fixture("dialect_variation.pgn"));

    // The variation hangs below black's first move, as Insert Variation puts it.
    EXPECT_EQ(host.table_rows(), (Moves{"[Home]|White|Black", "1.|e4|e5", "--->1.|...|c5", "2.|Nf3|"}));
    EXPECT_EQ(host.grid_rows(), host.table_rows());
    const cmovedetail& nf3 = *line(1).MoveList().MoveCell(3, 1)->MoveDetail();
    EXPECT_EQ(nf3.Comment(), "develops");
    EXPECT_EQ(nf3.FromSquare() + nf3.ToSquare(), "g1f3");
    EXPECT_EQ(nf3.MoveNumber(), 2);
    // After the variation the main line goes on from the main move, not the variation's.
    EXPECT_EQ(nf3.BeforeImage()[ANSquareIndex("e5")], 'p');
    EXPECT_EQ(host.game().CurrentGameLine(), &line(1));
    EXPECT_EQ(host.game().BoardImage(), kStartingImage);
}

// The lines of a file are built out of sight and drawn once: the labels then show what a
// redraw of the line on show gives, nothing of the game before, and every line's board
// still draws on them when its line is shown.
TEST_F(PgnLoad, TheLabelsShowTheLineOnShowAfterALoad)
{
    host.start_play();
    host.play("e2e4 d7d5 e4d5");
    ASSERT_FALSE(host.taken_label(1).Caption().empty());
    for (int load_count = 0; load_count < 2; ++load_count) {
        SCOPED_TRACE(load_count);
        ASSERT_EQ(load("dialect_variation.pgn"), 0);
        const std::vector<std::string> shown = host.label_shot();
        EXPECT_TRUE(host.taken_label(0).Caption().empty());
        EXPECT_TRUE(host.taken_label(1).Caption().empty());
        host.game().SelectGameLine(1);
        EXPECT_EQ(host.label_shot(), shown);
    }
    host.game().SelectGameLine(2);
    ASSERT_EQ(host.game().Man("c5"), "p");
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(host.square_label(i).Caption().empty(), host.game().Man(SquareAN(i)).empty()) << SquareAN(i);
    const std::vector<std::string> variation = host.label_shot();
    host.list().SelectCell(host.list().SelectedRow(), host.list().SelectedCol());
    EXPECT_EQ(host.label_shot(), variation);
}

TEST_F(PgnLoad, AFileThatCannotBeReadChangesNothing)
{
    host.game().LoadPGNFile(fixture("dialect_variation.pgn"));
    const std::vector<std::string> before = game_shot(host.game());
    for (const char* name : {"missing.pgn", "empty.pgn", "blank.pgn"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load(name), 1);
        EXPECT_EQ(game_shot(host.game()), before);
        EXPECT_EQ(file().Header().PGNWhitePlayer(), "Anderssen");
        EXPECT_EQ(file().PGNFileName(), fixture("dialect_variation.pgn"));
    }
}

// A second file replaces the first whole: no line, tag or side counter is left over.
TEST_F(PgnLoad, AReadableFileReplacesGameTagsAndCounters)
{
    ASSERT_EQ(load("dialect_variation.pgn"), 0);
    ASSERT_EQ(load("tag_backslash.pgn"), 0);
    EXPECT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(file().Header().PGNWhitePlayer(), "");
    EXPECT_EQ(file().Header().PGNResult(), "");
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4"}));

    // The last file ended after a white move; a text without a number starts with white.
    ScratchDir dir;
    write_bytes(dir.file("bare.pgn"), "f3 e5 g4 Qh4++");
    ASSERT_EQ(host.game().LoadPGNFile(dir.file("bare.pgn")), 0);
    EXPECT_EQ(line_moves(line(1)), (Moves{"f3", "e5", "g4", "Qh4++"}));
}

// A line loads the file through the game; the line itself is replaced with the rest, and
// the new main line shows its start.
TEST_F(PgnLoad, AGameLineLoadsThroughTheGame)
{
    host.start_play();
    host.play("e2e4 e7e5");
    EXPECT_EQ(host.line().LoadPGNFile(fixture("missing.pgn")), 1);
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5"}));

    EXPECT_EQ(host.line().LoadPGNFile(fixture("setup_start.pgn")), 0);
    EXPECT_EQ(host.game().FileType(), 1);
    EXPECT_EQ(line_moves(line(1)), (Moves{"Kd7", "e4", "Kd6"}));
    EXPECT_EQ(line(1).MoveList().SelectedRow(), 0);
    EXPECT_EQ(line(1).MoveList().SelectedCol(), 0);
    EXPECT_EQ(host.game().CurrentGameLine(), &line(1));
}

TEST_F(PgnLoad, TagValuesAreReadAsWritten)
{
    ASSERT_EQ(load("tag_backslash.pgn"), 0);
    EXPECT_EQ(file().Header().PGNSite(), R"(\\fileserver\pgn)");
    EXPECT_EQ(file().Header().PGNEvent(), R"(He said "go")");
}

// Comments after one move join with a space; an empty one ("{}", a lone ";") adds
// nothing, so the comment is what a save writes back.
TEST_F(PgnLoad, EmptyCommentsAddNothing)
{
    ASSERT_EQ(load("empty_comments.pgn"), 0) << ::testing::PrintToString(file().LoadErrors());
    EXPECT_EQ(line(1).MoveList().MoveCell(1, 1)->MoveDetail()->Comment(), "(develops");
    EXPECT_EQ(line(1).MoveList().MoveCell(1, 2)->MoveDetail()->Comment(), "a b");
}

TEST_F(PgnLoad, EnPassantWithASpacedSuffixIsOneMove)
{
    ASSERT_EQ(load("ep_with_space.pgn"), 0) << ::testing::PrintToString(file().LoadErrors());
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "a6", "e5", "d5", "exd6 e.p.", "Nf6"}));
    const cmovedetail& ep = *line(1).MoveList().MoveCell(3, 1)->MoveDetail();
    EXPECT_EQ(ep.AfterImage()[ANSquareIndex("d5")], ' ');
    EXPECT_EQ(ep.AfterImage()[ANSquareIndex("d6")], 'P');
    EXPECT_EQ(line(1).MoveList().MoveCell(3, 2)->MoveDetail()->MoveColor(), kBlack);
}

// The key of a reference follows its last space; the move before it may hold one.
TEST_F(PgnLoad, AVariationReferenceSplitsAtItsLastSpace)
{
    ASSERT_EQ(load("ep_reference.pgn"), 0) << ::testing::PrintToString(file().LoadErrors());
    ASSERT_EQ(host.game().GameLines(), 2);
    EXPECT_EQ(line(2).Key(), "0002");
    EXPECT_EQ(line_moves(line(2)), (Moves{"exd6 e.p.", "Nf6"}));
    EXPECT_EQ(line(1).MoveList().MoveCell(4, 1)->Text(), "exd6 e.p.");
}

TEST_F(PgnLoad, ASetUpStartIsPlayedFromItsPosition)
{
    ASSERT_EQ(load("setup_start.pgn"), 0) << ::testing::PrintToString(file().LoadErrors());
    EXPECT_EQ(line_moves(line(1)), (Moves{"Kd7", "e4", "Kd6"}));
    EXPECT_EQ(host.table_rows(), (Moves{"[Home]|White|Black", "40.|...|Kd7", "41.|e4|Kd6"}));
    const cmovedetail& first = *line(1).MoveList().MoveCell(1, 2)->MoveDetail();
    EXPECT_EQ(first.BeforeImage()[ANSquareIndex("e8")], 'k');
    EXPECT_EQ(first.BeforeCastlingString(), "-");
    EXPECT_EQ(line(1).StartingBoard(), first.BeforeImage());
    EXPECT_EQ(host.game().BoardImage(), first.BeforeImage());
}

// A file that holds a position and no move shows the position, and is saved with it.
TEST_F(PgnLoad, APositionAloneShowsOnTheBoard)
{
    ASSERT_EQ(load("position_only.pgn"), 0);
    EXPECT_EQ(host.game().GameLines(), 1);
    EXPECT_EQ(host.game().Man("e8"), "k");
    EXPECT_EQ(host.game().Man("e2"), "P");
    EXPECT_EQ(host.game().Man("d1"), "");
    EXPECT_EQ(host.square_label(ANSquareIndex("e8")).Caption().empty(), false);
    EXPECT_EQ(line(1).CastlingString(), "-");

    ScratchDir dir;
    ASSERT_EQ(host.game().SavePGNFile(dir.file("again.pgn")), 0);
    EXPECT_EQ(read_bytes(dir.file("again.pgn")),
              "[SetUp \"1\"]\r\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\r\n\r\n");
}

// An unresolved move is reported with its line, number and text; it and the rest of its
// section are not recorded.
TEST_F(PgnLoad, AMoveThatCannotBePlayedEndsItsSection)
{
    ASSERT_EQ(load("unresolved_move.pgn"), 2);
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5"}));
    ASSERT_EQ(file().LoadErrors().size(), 1u);
    const std::string& reason = file().LoadErrors().front();
    EXPECT_NE(reason.find("MAIN"), std::string::npos) << reason;
    EXPECT_NE(reason.find("move 2"), std::string::npos) << reason;
    EXPECT_NE(reason.find("Nf9"), std::string::npos) << reason;
}

// Moves that would build impossible positions are unresolved moves.
TEST_F(PgnLoad, ImpossibleMovesAreUnresolved)
{
    const struct {
        const char* file;
        Moves recorded;
        const char* move;
    } cases[] = {
        {"castling_blocked.pgn", {"e4", "e5"}, "O-O"},
        {"castling_without_rook.pgn", {}, "O-O"},
        {"pawn_without_promotion.pgn", {}, "a8"},
        {"ep_not_allowed.pgn", {"e4", "d5", "e5", "a6"}, "exd6 e.p."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(load(c.file), 2);
        EXPECT_EQ(line_moves(line(1)), c.recorded);
        ASSERT_EQ(file().LoadErrors().size(), 1u);
        EXPECT_NE(file().LoadErrors().front().find(c.move), std::string::npos) << file().LoadErrors().front();
    }
}

// Each move is counted once: a variation's first move, named in its reference and again
// in its section, too.
TEST_F(PgnLoad, PliesLoadedCountsEachMoveOnce)
{
    const struct {
        const char* file;
        std::int32_t plies;
    } cases[] = {{"dialect_variation.pgn", 6}, {"dialect_creation_order.pgn", 21}, {"standard_annotated.pgn", 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(load(c.file), 0);
        EXPECT_EQ(file().PliesLoaded(), c.plies);
    }
}

TEST_F(PgnLoad, AByteOrderMarkIsSkipped)
{
    ASSERT_EQ(load("byte_order_mark.pgn"), 0) << ::testing::PrintToString(file().LoadErrors());
    EXPECT_EQ(file().Header().PGNEvent(), "With a byte-order mark");
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5"}));
}

// A result ends the moves; what follows it in the same game is named, not dropped.
TEST_F(PgnLoad, MovesAfterAResultAreReported)
{
    ASSERT_EQ(load("result_mid_moves.pgn"), 2);
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4"}));
    ASSERT_EQ(file().LoadErrors().size(), 1u);
    EXPECT_NE(file().LoadErrors().front().find("e5 2. Nf3"), std::string::npos) << file().LoadErrors().front();
}

TEST_F(PgnLoad, UnclosedBraceShowsMajorErrorOnceAndTheNextSectionLoads)
{
    host.messages();
    ASSERT_EQ(load("unclosed_brace.pgn"), 2);
    EXPECT_EQ(host.messages(), (Moves{"Major error"}));
    EXPECT_EQ(line_moves(line(1)), (Moves{"e4", "e5"}));
    ASSERT_EQ(host.game().GameLines(), 2);
    EXPECT_EQ(line_moves(line(2)), (Moves{"d4", "d5"}));

    ASSERT_EQ(load("unclosed_bracket.pgn"), 2);
    EXPECT_EQ(host.messages(), (Moves{"Major error"}));
    EXPECT_EQ(host.game().GameLines(), 1);
}

}  // namespace
}  // namespace velmora::testing
