// The members a C++ host reaches only through the typed interface: the game mode with
// what it shows and enables, the abstraction type, the comment format, PGN files.
#include <gtest/gtest.h>

#include <filesystem>

#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovelist.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

// Steps one host through play, locked and set-up modes in that order, so each case starts from the
// mode before it rather than from a new control. Locked differs from play only in disabling the
// control; the box stays hidden and the grid shown.
TEST(TypedMembers, GameModeShowsItsPiecesAndLocksTheBoard)
{
    struct Case {
        std::int32_t mode;
        bool box, grid, enabled;
    };
    ControlHost host;
    for (const Case& c : {Case{enumGameMode::gmPlay, false, true, true},
                          Case{enumGameMode::bsLocked, false, true, false},  // keeps the layout
                          Case{enumGameMode::gmSetup, true, false, true}}) {
        host.typed().GameMode(c.mode);
        EXPECT_EQ(host.typed().GameMode(), c.mode);
        EXPECT_EQ(host.pieces().kBox().Visible(), c.box) << c.mode;
        EXPECT_EQ(host.pieces().kMoveGrid().Visible(), c.grid) << c.mode;
        EXPECT_EQ(host.get(member::Enabled), Variant(c.enabled)) << c.mode;
        // Every mode write reports both Enabled and GameMode, even the first switch to play, where
        // Enabled stays true.
        EXPECT_EQ(host.changes(), (std::vector<std::string>{"Enabled", "GameMode"})) << c.mode;
    }
}

TEST(TypedMembers, AbstractionTypeActsOnlyOnAChange)
{
    ControlHost host;
    host.call(member::SetStartingPosition);
    // Drops what setting the position reported, so the final empty check sees only the abstraction
    // type writes.
    host.changes();
    host.typed().AbstractionType(enumAbstractionType::atVisual);
    const std::int32_t width = host.typed().MinWidth();
    // The table is hidden by hand between two writes of the same value. It stays hidden, so the
    // repeated write lays nothing out, while the switch to atCyber shows it again without changing
    // MinWidth.
    host.pieces().kTable().Visible(false);
    host.typed().AbstractionType(enumAbstractionType::atVisual);  // the same: nothing
    EXPECT_FALSE(host.pieces().kTable().Visible());
    host.typed().AbstractionType(enumAbstractionType::atCyber);
    EXPECT_EQ(host.typed().AbstractionType(), enumAbstractionType::atCyber);
    EXPECT_TRUE(host.pieces().kTable().Visible());
    EXPECT_EQ(host.typed().MinWidth(), width);
    // No abstraction type write is reported as a change, just as none is reported when it is read
    // from a store.
    EXPECT_TRUE(host.changes().empty());
}

TEST(TypedMembers, CommentFormatPlacesTheCommentBoxOutsideSetUp)
{
    ControlHost host;
    // The format is written while still in set-up mode, so the comment box stays hidden until the
    // mode becomes play.
    host.typed().CommentFormat(enumCommentFormat::cfWide);
    EXPECT_FALSE(host.pieces().kComment().Visible());  // never in set-up mode
    host.typed().GameMode(enumGameMode::gmPlay);
    EXPECT_TRUE(host.pieces().kComment().Visible());
    EXPECT_EQ(host.typed().CommentFormat(), enumCommentFormat::cfWide);
    // One CommentFormat change, then the two changes that the mode write reports.
    EXPECT_EQ(host.changes(), (std::vector<std::string>{"CommentFormat", "Enabled", "GameMode"}));
}

TEST(TypedMembers, PGNFilesCarryTheGameFromOneControlToAnother)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora_shell_game.pgn";
    {
        ControlHost host;
        host.start_play();
        for (const char* move : {"e2e4", "c7c5", "g1f3", "d7d6"})
            host.drag(std::string(move, 2), std::string(move + 2, 2));
        // The first host is destroyed at the end of this block, so the second control can only
        // learn the game from the file.
        EXPECT_EQ(host.typed().SavePGNFile(file.string()), 0);
    }
    ControlHost other;
    other.start_play();
    EXPECT_EQ(other.typed().LoadPGNFile(file.string()), 0);
    const IGrid& grid = other.pieces().kMoveGrid();
    // Row 1 holds White's and Black's first moves and row 2 their second, in columns 1 and 2, so
    // the four cells join to "e4c5Nf3d6": moves dragged in coordinates come back in algebraic
    // notation.
    EXPECT_EQ(grid.TextMatrix(1, 1) + grid.TextMatrix(1, 2) + grid.TextMatrix(2, 1) + grid.TextMatrix(2, 2),
              "e4c5Nf3d6");
    // A missing file gives 1, the same failure code as a refused save.
    EXPECT_EQ(other.typed().LoadPGNFile((file.parent_path() / "no such file.pgn").string()), 1);
    std::filesystem::remove(file);
}

// A game saved over a link reaches the link's file, as an editor's save would; a game file
// that is read-only is refused and keeps its text.
TEST(TypedMembers, SavePGNFileWritesThroughALinkAndRefusesAReadOnlyFile)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "velmora_shell_save_targets";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The link is relative and made before its target exists, so it points at nothing until the
    // save creates games/real.pgn through it.
    fs::create_symlink("games/real.pgn", dir / "link.pgn");
    fs::create_directories(dir / "games");
    ControlHost host;
    host.start_play();
    host.drag("e2", "e4");
    EXPECT_EQ(host.typed().SavePGNFile((dir / "link.pgn").string()), 0);
    // The link must still be a link after saving, so the save has to write into its target instead
    // of replacing the link with a new file.
    EXPECT_TRUE(fs::is_symlink(dir / "link.pgn"));
    EXPECT_GT(fs::file_size(dir / "games/real.pgn"), 0u);

    // Only the owner's read bit is left. The size taken now is compared after the refused save
    // returns 1, so any truncation or partial write would show.
    fs::permissions(dir / "games/real.pgn", fs::perms::owner_read);
    const auto size = fs::file_size(dir / "games/real.pgn");
    host.drag("e7", "e5");
    EXPECT_EQ(host.typed().SavePGNFile((dir / "link.pgn").string()), 1);
    EXPECT_EQ(fs::file_size(dir / "games/real.pgn"), size);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The board labels' places and whether they show.
std::vector<std::pair<QRect, bool>> label_places(ControlHost& host)
{
    std::vector<std::pair<QRect, bool>> places;
    // Rank labels come first, then file labels, eight of each, so two results can be compared
    // place by place.
    for (ILabelArray* labels : {&host.pieces().kRankLabel(), &host.pieces().kFileLabel()})
        for (int k = 0; k < 8; ++k)
            places.emplace_back(host.label(*labels, k).geometry(), labels->Element(k)->Visible());
    return places;
}

TEST(TypedMembers, AFontChangeKeepsTheLabelsAsSetAndDrawsTheCapturedMenInTheFont)
{
    for (const bool shown : {false, true}) {
        ControlHost host;
        host.call(member::SetStartingPosition);
        // Emptying d8 takes Black's queen off the board and puts it among the captured men, so the
        // taken labels have a man to draw in the new font.
        host.typed().Game().CurrentGameLine()->Man("d8", "");  // a black queen among the captured men
        host.put(member::ShowBoardLabels, shown);
        host.put(member::ChessFontName, std::string("Chess Cases"));
        host.put(member::ChessFontString, std::string("kqrbnplwtvmo"));
        const auto afterFont = label_places(host);
        for (const auto& [place, visible] : afterFont)
            EXPECT_EQ(visible, shown);
        // A layout of its own puts the labels where the font change left them.
        host.put(member::BoardSquareSize, host.get(member::BoardSquareSize));
        EXPECT_EQ(label_places(host), afterFont) << "labels shown: " << shown;
        // Only the first two taken labels are checked for the new font.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(host.pieces().kTakenLabel().Element(i)->FontName(), "Chess Cases");
    }
}

}  // namespace
}  // namespace velmora
