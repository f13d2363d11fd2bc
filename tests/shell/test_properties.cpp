// The saved properties: a new control's initial values, the reading defaults of a store
// without keys, what is written and in which order, and a locked control restored.
#include <gtest/gtest.h>

#include "control/display/ctbl.h"
#include "control/game/cgame.h"
#include "control/shell/cpropertymap.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

std::vector<std::pair<std::int32_t, Variant>> published_values(const ControlHost& host)
{
    std::vector<std::pair<std::int32_t, Variant>> values;
    for (std::int32_t id : {member::CapturedManSize, member::BoxSquareSize, member::BoardSquareSize,
                            member::BackColor, member::ShowBoardLabels, member::ShowCapturedMen,
                            member::LabelColor, member::BoardColor, member::HighlightColor,
                            member::HighlightMoves, member::Enabled, member::ChessFontString,
                            member::ChessFontName})
        values.emplace_back(id, host.get(id));
    return values;
}

TEST(SavedProperties, NewControlGetsTheInitialValues)
{
    ControlHost host;
    const shell::velmora& control = host.typed();
    EXPECT_EQ(control.BoardSquareSize(), 18);
    EXPECT_EQ(control.BoxSquareSize(), 14);  // not the store's default 16
    EXPECT_EQ(control.CapturedManSize(), 14);
    EXPECT_EQ(control.BackColor(), 0xC0C0C0);
    EXPECT_EQ(control.BoardColor(), 128);
    EXPECT_EQ(control.LabelColor(), 0xFFFFFF);
    EXPECT_EQ(control.HighlightColor(), 128);
    EXPECT_FALSE(control.HighlightMoves());
    EXPECT_TRUE(control.ShowBoardLabels());
    EXPECT_TRUE(control.ShowCapturedMen());
    EXPECT_TRUE(control.Enabled());
    EXPECT_EQ(control.GameMode(), enumGameMode::gmSetup);
    EXPECT_EQ(control.CommentFormat(), enumCommentFormat::cfNone);
    EXPECT_EQ(control.ChessFontName(), "Courier New");
    EXPECT_EQ(control.ChessFontString(), "KQRBNPkqrbnp");
    // Set-up mode: the table panel is shown with the box, the grid and comment box are not.
    const cpieces& pieces = host.pieces();
    EXPECT_TRUE(pieces.kTable().Visible());
    EXPECT_TRUE(pieces.kBox().Visible());
    EXPECT_FALSE(pieces.kMoveGrid().Visible());
    EXPECT_FALSE(pieces.kComment().Visible());
}

TEST(SavedProperties, StoreWithoutKeysGivesTheReadingDefaults)
{
    cpropertymap empty;
    ControlHost host(&empty);
    const shell::velmora& control = host.typed();
    EXPECT_EQ(control.BoxSquareSize(), 16);
    EXPECT_EQ(control.BoardSquareSize(), 18);
    EXPECT_EQ(control.CapturedManSize(), 14);
    EXPECT_TRUE(host.pieces().kTable().Visible());
    EXPECT_EQ(control.BackColor(), 0);
    EXPECT_EQ(control.ChessFontString(), "");  // men drawn without a character
    EXPECT_EQ(control.GameMode(), enumGameMode::gmSetup);
    EXPECT_TRUE(control.Enabled());
    EXPECT_TRUE(control.ShowBoardLabels());
    EXPECT_FALSE(control.HighlightMoves());
    EXPECT_TRUE(empty.Written().empty());
}

TEST(SavedProperties, WritesOnlyWhatDiffersFromTheWritingDefaultsInOrder)
{
    ControlHost host;
    cpropertymap store;
    host.control().WriteProperties(store);
    // Keys without a writing default are always written; BoxSquareSize 14 is not 16. The
    // abstraction type is kept by the game line's board: 0 while there is no line.
    EXPECT_EQ(store.Written(),
              (std::vector<std::string>{"AbstractionType", "BackColor", "BoardColor", "BoxSquareSize",
                                        "ChessFontName", "ChessFontString", "HighlightMoves",
                                        "HighlightColor", "LabelColor"}));

    host.typed().GameMode(enumGameMode::gmPlay);
    host.typed().BoardSquareSize(20);
    host.typed().ShowCapturedMen(false);
    host.typed().CommentFormat(enumCommentFormat::cfWide);
    host.typed().CapturedManSize(16);
    store.Clear();
    host.control().WriteProperties(store);
    EXPECT_EQ(store.Written(),
              (std::vector<std::string>{"AbstractionType", "BackColor", "BoardColor",
                                        "BoardSquareSize", "GameMode",
                                        "BoxSquareSize", "ChessFontName", "ChessFontString",
                                        "HighlightMoves", "HighlightColor", "LabelColor",
                                        "ShowCapturedMen", "CommentFormat", "CapturedManSize"}));
    EXPECT_EQ(store.Values().at("GameMode"), Variant(1));
    EXPECT_EQ(store.Values().at("ShowCapturedMen"), Variant(false));
}

TEST(SavedProperties, WhatIsSavedIsRestored)
{
    cpropertymap store;
    std::vector<std::pair<std::int32_t, Variant>> saved;
    {
        ControlHost host;
        host.put(member::BoardSquareSize, 22);
        host.put(member::BoxSquareSize, 12);
        host.put(member::BoardColor, 0x224466);
        host.put(member::ShowBoardLabels, false);
        host.put(member::HighlightMoves, true);
        host.put(member::ChessFontString, std::string("kqrbnplwtvmo"));
        host.typed().GameMode(enumGameMode::gmPlay);
        host.typed().CommentFormat(enumCommentFormat::cfNormal);
        host.control().WriteProperties(store);
        saved = published_values(host);
    }
    ControlHost restored(&store);
    EXPECT_EQ(published_values(restored), saved);
    EXPECT_EQ(restored.typed().GameMode(), enumGameMode::gmPlay);
    EXPECT_EQ(restored.typed().CommentFormat(), enumCommentFormat::cfNormal);
}

TEST(SavedProperties, ReadingReportsEachPropertyThroughItsWrite)
{
    cpropertymap store({{"BoardSquareSize", 20}});
    ControlHost host(&store);
    const std::vector<std::string> changes = host.changes();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "BoardSquareSize"), 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "AbstractionType"), 0);
    EXPECT_EQ(host.typed().BoardSquareSize(), 20);
}

// A locked control restored from its store is as locked as one locked by a write: before
// the mend, "Enabled", saved as True and read after "GameMode", enabled it again.
TEST(SavedProperties, RestoredLockedControlStaysLocked)
{
    ControlHost written;
    written.typed().GameMode(enumGameMode::bsLocked);

    for (std::int32_t mode : {enumGameMode::gmSetup, enumGameMode::gmPlay, enumGameMode::bsLocked}) {
        cpropertymap store({{"GameMode", mode}});
        ControlHost restored(&store);
        EXPECT_EQ(restored.typed().GameMode(), mode);
        EXPECT_EQ(restored.typed().Game().GameMode(), mode);
        const bool locked = mode == enumGameMode::bsLocked;
        EXPECT_EQ(restored.typed().Enabled(), !locked) << mode;
        EXPECT_EQ(restored.pieces().kTable().Enabled(), !locked) << mode;
        if (locked) {
            EXPECT_EQ(restored.typed().Enabled(), written.typed().Enabled());
        }
    }
}

TEST(SavedProperties, StoredValuesOfAnotherTypeCountAsMissing)
{
    cpropertymap store({{"BoxSquareSize", std::string("big")}, {"ChessFontName", 7}});
    ControlHost host(&store);
    EXPECT_EQ(host.typed().BoxSquareSize(), 16);
    EXPECT_EQ(host.typed().ChessFontName(), "");
}

// A new font string shows on the board, in the box and among the captured men at once;
// the men used to keep their old characters until each was drawn again.
TEST(ChessFont, NewCharactersShowAtOnce)
{
    ControlHost host;
    host.start_play();
    for (const char* move : {"e2e4", "d7d5", "e4d5"})
        host.drag(std::string(move, 2), std::string(move + 2, 2));
    host.put(member::ChessFontName, std::string("Chess Cases"));
    host.put(member::ChessFontString, std::string("kqrbnplwtvmo"));
    const cpieces& pieces = host.pieces();
    EXPECT_EQ(pieces.kSquareLabel().Element(4)->Caption(), "k");    // the white king on e1
    EXPECT_EQ(pieces.kSquareLabel().Element(60)->Caption(), "l");   // the black king on e8
    EXPECT_EQ(pieces.kSquareLabel().Element(4)->FontName(), "Chess Cases");
    EXPECT_EQ(pieces.kBoxLabel().Element(0)->Caption(), "k");
    EXPECT_EQ(pieces.kBoxLabel().Element(11)->Caption(), "o");
    EXPECT_EQ(pieces.kTakenLabel().Element(1)->Caption(), "\r\no");  // Black's lost pawn
}

}  // namespace
}  // namespace velmora
