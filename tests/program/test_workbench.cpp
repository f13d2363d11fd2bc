// The window as a workbench, with the real control: games and positions opened, pasted and
// dropped, stepped through, copied, undone, played and saved, the recent files, the keys
// the menus show, and a window that fits the control.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program/bgenutil.h"
#include "program/fmain.h"
#include "program/foptions.h"
#include "program/gameio.h"
#include "program/positionfacts.h"
#include "program/prompts.h"
#include "program/recentfiles.h"
#include "program/screen.h"
#include "program/setupundo.h"
#include "program/windowfit.h"
#include "tests/program/board_widgets.h"
#include "tests/program/real_control.h"

using namespace merrowin;
namespace member = velmora::member;

namespace {

const std::string kData = VELMORA_TEST_DATA "/program/";
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// After 1. e4 e5 2. f4 exf4 3. Bc4 of the first game of two_games.pgn, and after 3... d5,
// the first move of its variation.
constexpr const char* kAfterBc4 = "rnbqkbnr/pppp1ppp/8/8/2B1Pp2/8/PPPP2PP/RNBQK1NR b KQkq - 1 3";
constexpr const char* kAfterD5 = "rnbqkbnr/ppp2ppp/8/3p4/2B1Pp2/8/PPPP2PP/RNBQK1NR w KQkq d6 0 4";

// Reads the whole file in binary mode. A file that is missing gives "", which the save tests then
// see as a mismatch.
std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every test gets a new fMain over the real control in the fixture's folder, shown and at the
// starting position. Several tests compare against kStart without setting it themselves.
class Workbench : public RealControl {
protected:
    void SetUp() override
    {
        RealControl::SetUp();
        // When the base SetUp skipped the test, no window is built; GoogleTest then does not run
        // the test body.
        if (IsSkipped())
            return;
        m_window = std::make_unique<fMain>(m_entry, Dir());
        m_window->Board().Call(member::SetStartingPosition);
        m_window->show();
        // Handles pending events so the shown window has laid out its widgets before a test reads
        // sizes or clicks cells.
        QApplication::processEvents();
    }
    fMain& W() { return *m_window; }
    BoardControl& B() { return m_window->Board(); }
    std::string Fen() { return B().Text(member::FEN); }
    QAction* Action(const char* name) { return W().findChild<QAction*>(name); }
    // Actions are found by object name. An unknown name gives a null pointer, which would crash
    // the test here instead of failing it.
    void Trigger(const char* name) { Action(name)->trigger(); }
    // Returns "" when no prompt has been shown, so tests can compare messages without checking the
    // list first.
    std::string LastMessage() { return Prompts::Shown().empty() ? "" : Prompts::Shown().back().text; }
    std::string Path(const std::string& name) { return Dir() + "/" + name; }
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    QTableWidget& Grid() { return *B().Widget()->findChild<QTableWidget*>(); }
    // The move grid's cell: its row 0 is the table's header, so row r is the table's r - 1.
    QTableWidgetItem& Cell(int row, int col) { return *Grid().item(row - 1, col); }
    // visualItemRect is in viewport coordinates, which is what QTest clicks on the grid's viewport
    // expect.
    QPoint CellCentre(int row, int col) { return Grid().visualItemRect(&Cell(row, col)).center(); }
    void ClickCell(int row, int col, bool twice = false)
    {
        if (twice)
            QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, col));
        else
            QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, col));
        QApplication::processEvents();
    }

    ScopedPrompts m_prompts;
    std::unique_ptr<fMain> m_window;
};

// ---- Open --------------------------------------------------------------------------------

TEST_F(Workbench, AFileOfSeveralGamesOffersThemAndOpensTheOneChosen)
{
    // Game(1) picks the second game of the file (counting from 0), Morphy – Duke, as the listing
    // of rows checks.
    Prompts::Queue(PromptAnswer::Game(1));
    EXPECT_EQ(W().Games().OpenFile(kData + "two_games.pgn"), Taken::Game);
    ASSERT_EQ(Prompts::Shown().size(), 1u);
    EXPECT_EQ(Prompts::Shown()[0].kind, PromptKind::ChooseGame);
    EXPECT_EQ(Prompts::Shown()[0].games, (std::vector<GameRow>{{"Anderssen", "Kieseritzky", "Casual", "1-0"},
                                                               {"Morphy", "Duke", "Second", "1-0"}}));
    // The game opens at its start, in play mode with its moves in the grid.
    EXPECT_EQ(Fen(), kStart);
    // A checked mnuBP and GameMode 1 both mean play mode.
    EXPECT_TRUE(Action("mnuBP")->isChecked());
    EXPECT_EQ(B().Int(member::GameMode), 1);
    EXPECT_TRUE(Grid().isVisible());
    // End jumps to the last position of the chosen game.
    Trigger("mnuBE");
    EXPECT_EQ(Fen(), "rn1qkbnr/ppp2ppp/3p4/4p3/3PP1b1/5N2/PPP2PPP/RNBQKB1R w KQkq - 1 4");
    EXPECT_EQ(RecentFiles::Load(), std::vector<std::string>{kData + "two_games.pgn"});

    // A cancelled choice leaves the game as it was.
    Prompts::Queue(PromptAnswer::CancelGame());
    // A cancelled game choice returns Taken::Nothing, and the board keeps the final position of
    // the game opened before.
    EXPECT_EQ(W().Games().OpenFile(kData + "two_games.pgn"), Taken::Nothing);
    EXPECT_EQ(Fen(), "rn1qkbnr/ppp2ppp/3p4/4p3/3PP1b1/5N2/PPP2PPP/RNBQKB1R w KQkq - 1 4");
}

TEST_F(Workbench, TheKeysAndTheGridStepThroughTheGameAndItsVariation)
{
    Prompts::Queue(PromptAnswer::Game(0));
    W().Games().OpenFile(kData + "two_games.pgn");
    const struct { const char* key; const char* action; } keys[] = {
        {"Home", "mnuBH"}, {"Left", "mnuBL"}, {"Right", "mnuBR"}, {"End", "mnuBE"}};
    for (const auto& k : keys)
        EXPECT_EQ(Action(k.action)->shortcut(), QKeySequence(k.key)) << k.key;
    // Five steps forward play 1. e4 e5 2. f4 exf4 3. Bc4, which reaches kAfterBc4. One step back
    // and one forward must land on the same position.
    for (int i = 0; i < 5; ++i)
        Trigger("mnuBR");
    EXPECT_EQ(Fen(), kAfterBc4);
    Trigger("mnuBL");
    Trigger("mnuBR");
    EXPECT_EQ(Fen(), kAfterBc4);
    // The variation's first move stands in row 4 ("--->3."), Black's column; a click shows
    // its position, a double click opens its line, where the keys go on.
    ClickCell(4, 2);
    EXPECT_EQ(Fen(), kAfterD5);
    ClickCell(4, 2, true);
    // After the double click, Right follows the variation's own next move, which gives a position
    // different from the main line.
    Trigger("mnuBR");
    EXPECT_EQ(Fen(), "rnbqkbnr/ppp2ppp/8/3B4/4Pp2/8/PPPP2PP/RNBQK1NR b KQkq - 0 4");
    Trigger("mnuBL");
    EXPECT_EQ(Fen(), kAfterD5);
}

TEST_F(Workbench, ClearAnnotationsTakesTheArrowsAndMarkedSquaresAway)
{
    ASSERT_TRUE(B().Set(member::Arrows, std::string("Ge2e4,Rd1d8")));
    ASSERT_TRUE(B().Set(member::MarkedSquares, std::string("Ya3")));
    Trigger("mnuEA");
    EXPECT_EQ(B().Text(member::Arrows), "");
    EXPECT_EQ(B().Text(member::MarkedSquares), "");
}

TEST_F(Workbench, AFenFileSetsUpItsPosition)
{
    const std::string fen = "4k3/8/8/3pP3/8/8/8/4K2R w K d6 0 30";
    EXPECT_EQ(W().Games().OpenFile(Write("p.fen", fen + "\n")), Taken::Position);
    EXPECT_EQ(Fen(), fen);
    // Opening a FEN sets up the position in set-up mode (GameMode 0), and the facts panel beside
    // the board is shown.
    EXPECT_EQ(B().Int(member::GameMode), 0) << "set-up mode stays";
    EXPECT_FALSE(W().Facts().isHidden());
    // The facts beside the board show it: only White's short castling can be held.
    auto* whiteShort = W().Facts().findChild<QCheckBox*>("kCastleWK");
    auto* blackShort = W().Facts().findChild<QCheckBox*>("kCastleBK");
    EXPECT_TRUE(whiteShort->isEnabled() && whiteShort->isChecked());
    EXPECT_FALSE(blackShort->isEnabled());
    EXPECT_EQ(W().Facts().findChild<QComboBox*>("kEpSquare")->currentText(), "d6");
}

TEST_F(Workbench, WhatCannotBeOpenedIsSaidAndChangesNothing)
{
    // Each case must leave the board at kStart and show a message that begins with the given text.
    // The third text is a FEN that the board refuses, so its message starts with the board's
    // reason.
    struct Case { const char* name; const char* text; const char* message; } cases[] = {
        {"empty.pgn", "", "empty.pgn could not be read."},
        {"letter.txt", "Dear Sir,\nthank you.\n", "letter.txt holds no game in PGN and no position in FEN."},
        {"bad.fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1\n",
         "The board cannot show this position: FEN: "},
    };
    for (const Case& c : cases) {
        Prompts::ClearShown();
        EXPECT_EQ(W().Games().OpenFile(Write(c.name, c.text)), Taken::Nothing) << c.name;
        // rfind(message, 0) == 0 is a prefix test, because the FEN case's message goes on with a
        // reason after "FEN: ".
        EXPECT_EQ(LastMessage().rfind(c.message, 0), 0u) << LastMessage();
        EXPECT_EQ(Fen(), kStart) << c.name;
    }
    Prompts::ClearShown();
    EXPECT_EQ(W().Games().OpenFile(Path("missing.pgn")), Taken::Nothing);
    EXPECT_EQ(LastMessage(), "missing.pgn could not be read.");
    // No failed open, including the missing file, may enter the recent files.
    EXPECT_TRUE(RecentFiles::Load().empty());
}

TEST_F(Workbench, AGameWithAMoveThatCannotBeReadOpensUpToIt)
{
    Prompts::ClearShown();
    // 2. Ke3 cannot be played from the position after 1. e4 e5, so the game opens with its first
    // two plies and a message. End then stops after 1... e5.
    EXPECT_EQ(W().Games().OpenFile(Write("g.pgn", "[White \"A\"]\n1. e4 e5 2. Ke3 Nc6 *\n")), Taken::Game);
    EXPECT_NE(LastMessage().find("Some moves of g.pgn could not be read"), std::string::npos) << LastMessage();
    Trigger("mnuBE");
    EXPECT_EQ(Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

TEST_F(Workbench, OpenAsksForAFileInTheFolderOfGames)
{
    Prompts::Queue(PromptAnswer::OpenAs(Write("p.fen", "8/8/8/8/8/8/8/K6k w - - 0 1")));
    EXPECT_EQ(W().Games().OpenDialog(), Taken::Position);
    const SaveFileRequest& asked = Prompts::Shown().at(0).request;
    EXPECT_EQ(asked.title, kOpenTitle);
    EXPECT_EQ(asked.directory, Dir());
    EXPECT_EQ(Action("mnuFO")->shortcut(), QKeySequence::Open);
    Prompts::Queue(PromptAnswer::CancelOpen());
    Trigger("mnuFO");
    // The menu's Open dialog is asked with Dir() plus a trailing slash, while calling OpenDialog
    // directly passes Dir() without one. The cancelled dialog leaves the FEN from the first open
    // in place.
    EXPECT_EQ(Prompts::Shown().back().request.directory, Dir() + "/");
    EXPECT_EQ(Fen(), "8/8/8/8/8/8/8/K6k w - - 0 1");
}

// ---- Paste, drop, copy ---------------------------------------------------------------------

TEST_F(Workbench, PasteTakesAFenOrAGameAndNothingElse)
{
    // Blanks around the text are dropped, and the missing move counters are filled in as "0 1".
    QGuiApplication::clipboard()->setText("  8/8/3k4/8/8/3K4/8/8 b - -  \n");
    Trigger("mnuEP");
    EXPECT_EQ(Fen(), "8/8/3k4/8/8/3K4/8/8 b - - 0 1");
    // Text that is neither FEN nor PGN gives kNothingToPaste and leaves the board unchanged.
    QGuiApplication::clipboard()->setText("a shopping list");
    Trigger("mnuEP");
    EXPECT_EQ(LastMessage(), kNothingToPaste);
    EXPECT_EQ(Fen(), "8/8/3k4/8/8/3K4/8/8 b - - 0 1");
    // Movetext alone, without tags, is enough to be taken as a game; it switches to play mode.
    QGuiApplication::clipboard()->setText("1. d4 d5 2. c4 *");
    Trigger("mnuEP");
    EXPECT_EQ(B().Int(member::GameMode), 1);
    Trigger("mnuBE");
    EXPECT_EQ(Fen(), "rnbqkbnr/ppp1pppp/8/3p4/2PP4/8/PP2PPPP/RNBQKBNR b KQkq c3 0 2");
    EXPECT_EQ(Action("mnuEP")->shortcut(), QKeySequence::Paste);
}

// A position pasted in set-up mode over an opened game is a game of its own: it keeps its
// side to move, and neither the old moves nor the old players come back in play or in a
// save; the paste is one step to undo.
TEST_F(Workbench, APositionPastedOverAGameLeavesNothingOfTheGame)
{
    Prompts::Queue(PromptAnswer::Game(0));
    ASSERT_EQ(W().Games().OpenFile(kData + "two_games.pgn"), Taken::Game);
    Trigger("mnuBE");
    Trigger("mnuBP");  // back to set-up
    ASSERT_EQ(B().Int(member::GameMode), 0);
    const std::string before = Fen();
    // The undo count is recorded so the test can prove the paste adds exactly one step, named
    // "Paste".
    const int steps = W().Undo().Stack().count();
    QGuiApplication::clipboard()->setText("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    Trigger("mnuEP");
    EXPECT_EQ(Fen(), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    EXPECT_EQ(W().Undo().Stack().count(), steps + 1);
    EXPECT_EQ(W().Undo().Stack().undoText(), "Paste");
    Trigger("mnuEU");
    EXPECT_EQ(Fen(), before) << "undoing the paste brings back the board it replaced";
    // Redo brings the pasted position back before play mode is entered again.
    Trigger("mnuER");

    Trigger("mnuBP");
    Trigger("mnuBE");
    // End must not move: the pasted position has no moves of its own, and the old game's moves
    // must be gone.
    EXPECT_EQ(Fen(), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1") << "no move of the old game to step to";
    Prompts::ClearShown();
    Prompts::Queue(PromptAnswer::SaveAs(Path("pasted.pgn")));
    Trigger("mnuFG");
    EXPECT_EQ(Prompts::Shown().at(0).request.fileName, kNewGameName) << "not the name of the file opened";
    const std::string saved = file_text(Path("pasted.pgn"));
    EXPECT_NE(saved.find("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Anderssen"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("e4"), std::string::npos) << saved;
}

TEST_F(Workbench, DropsOfFilesAndFenTextOpenThem)
{
    // The same QMimeData goes to a drag-enter event and then to a drop event. The window must
    // accept the enter for the drop to count.
    const auto drop = [&](QMimeData& data) {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&W(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&W(), &dropped);
    };
    QMimeData text;
    text.setText("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    drop(text);
    EXPECT_EQ(Fen(), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QString::fromStdString(kData + "two_games.pgn"))});
    Prompts::Queue(PromptAnswer::Game(1));
    drop(file);
    EXPECT_EQ(B().Int(member::GameMode), 1);
    // Cell(1, 1) is White's first move and Cell(2, 2) is Black's second. "d6" shows it is the
    // Morphy game (Game(1)) that opened.
    EXPECT_EQ(Cell(1, 1).text(), "e4");
    EXPECT_EQ(Cell(2, 2).text(), "d6");
    // Anything else is not taken.
    QMimeData image;
    image.setUrls({QUrl::fromLocalFile("/tmp/picture.png")});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    // A QEvent starts out accepted, so it is ignored first; otherwise isAccepted would be true
    // whether or not the window took the PNG file.
    enter.ignore();
    QApplication::sendEvent(&W(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(Workbench, CopiesComeBackFromTheClipboard)
{
    Trigger("mnuEC");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QImage picture = B().BoardPicture(true).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32), picture);
    const QByteArray svg = data->data("image/svg+xml");
    EXPECT_TRUE(svg.startsWith("<?xml") && svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(data->hasImage());

    // Flipping the board changes the picture but not the FEN, so the copied FEN is still kStart.
    Trigger("mnuBF");
    Trigger("mnuEF");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kStart);
    // A copied FEN pasted back gives the same position.
    Trigger("mnuBC");
    Trigger("mnuEP");
    EXPECT_EQ(Fen(), kStart);
    const std::pair<const char*, QKeySequence> keys[] = {
        {"mnuEC", QKeySequence::Copy}, {"mnuEF", QKeySequence("Ctrl+Shift+C")}, {"mnuFS", QKeySequence::Save},
        {"mnuFG", QKeySequence("Ctrl+Shift+S")}, {"mnuFX", QKeySequence::Quit}, {"mnuEU", QKeySequence::Undo},
        {"mnuER", QKeySequence("Ctrl+Shift+Z")}};
    for (const auto& [name, key] : keys)
        EXPECT_EQ(Action(name)->shortcut(), key) << name;
}

// ---- Undo ----------------------------------------------------------------------------------

TEST_F(Workbench, EverySetUpChangeIsUndoneAndRedone)
{
    QUndoStack& stack = W().Undo().Stack();
    // One change to make through the UI, with the undo text it must leave and the FEN and
    // BoardOrientation expected after it (1 before flipping, 2 after).
    struct Step { const char* text; std::function<void()> change; std::string fen; int orientation; };
    const std::vector<Step> steps = {
        {"Move Man", [&] { DragMan(*B().Widget(), "g1", "f3"); },
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 0 1", 1},
        {"Remove Man", [&] { B().Control().Invoke(member::FEN, velmora::InvokeKind::PropertyPut,
                                                  {std::string("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB2 w Qkq - 0 1")}); },
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB2 w Qkq - 0 1", 1},
        {"Flip", [&] { Trigger("mnuBF"); }, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB2 w Qkq - 0 1", 2},
        {"Side to Move", [&] { W().Facts().findChild<QRadioButton*>("kBlackToMove")->click(); },
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB2 b Qkq - 0 1", 2},
        {"Clear", [&] { Trigger("mnuBC"); }, "8/8/8/8/8/8/8/8 w - - 0 1", 2},
        {"Starting Position", [&] { Trigger("mnuBS"); }, kStart, 2},
    };
    // seen starts with the position before any change, so undoing every step must arrive back at
    // seen[0].
    std::vector<std::pair<std::string, int>> seen{{Fen(), 1}};
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(stack.undoText().toStdString(), step.text);
        EXPECT_EQ(Fen(), step.fen) << step.text;
        seen.emplace_back(Fen(), B().Int(member::BoardOrientation));
        EXPECT_EQ(seen.back().second, step.orientation) << step.text;
    }
    EXPECT_EQ(Action("mnuEU")->text(), "&Undo Starting Position");
    // Undo walks back from the last entry, and each undo must restore both the FEN and the
    // orientation of the entry before. Redo then walks forward over the same pairs.
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        Trigger("mnuEU");
        EXPECT_EQ(std::pair(Fen(), B().Int(member::BoardOrientation)), seen[i - 1]) << "undo " << i;
    }
    EXPECT_FALSE(stack.canUndo());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        Trigger("mnuER");
        EXPECT_EQ(std::pair(Fen(), B().Int(member::BoardOrientation)), seen[i]) << "redo " << i;
    }
    // Undoing wrote nothing new onto the stack.
    EXPECT_EQ(stack.count(), static_cast<int>(steps.size()));
}

TEST_F(Workbench, PlayModeLeavesTheUndoStackToTheGame)
{
    Trigger("mnuBC");
    ASSERT_TRUE(W().Undo().Stack().canUndo());
    Trigger("mnuBS");
    // setChecked (not trigger) switches to play mode, which empties the undo stack. A move played
    // there is not put on the stack either.
    Action("mnuBP")->setChecked(true);
    EXPECT_FALSE(W().Undo().Stack().canUndo()) << "the set-up is over";
    DragMan(*B().Widget(), "e2", "e4");
    EXPECT_EQ(Fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_FALSE(W().Undo().Stack().canUndo()) << "a move is the game's, not a set-up change";
}

// ---- Play and save -------------------------------------------------------------------------

TEST_F(Workbench, MovesPlayedAreSavedAsStandardPgnOrInTheDialect)
{
    Trigger("mnuBP");
    EXPECT_EQ(B().Int(member::GameMode), 1);
    EXPECT_EQ(B().Int(member::CommentFormat), 1) << "the comment box is shown";
    EXPECT_TRUE(W().Facts().isHidden());
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        DragMan(*B().Widget(), std::string(move, 2), std::string(move + 2, 2));
    ASSERT_EQ(Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");

    // The name is given without an extension, and the file is then read back as standard.pgn.
    Prompts::Queue(PromptAnswer::SaveAs(Path("standard")));
    Trigger("mnuFG");
    EXPECT_EQ(LastMessage(), kGameSaved);
    const SaveFileRequest& asked = Prompts::Shown().at(0).request;
    EXPECT_EQ(asked.fileName, "game.pgn");
    // The filter string's first entry, the part before ";;", must be standard PGN.
    EXPECT_EQ(asked.filter.substr(0, asked.filter.find(";;")), kStandardPgnFilter) << "standard PGN first";
    const std::string standard = file_text(Path("standard.pgn"));
    EXPECT_NE(standard.find("1. e4 e5 2. Nf3"), std::string::npos) << standard;
    EXPECT_EQ(standard.find("Gameline"), std::string::npos);

    Prompts::Queue(PromptAnswer::SaveAs(Path("dialect.pgn"), kDialectPgnFilter));
    Trigger("mnuFG");
    EXPECT_EQ(LastMessage(), kGameSaved);
    // The dialect file must differ from the standard file, yet both must open as the same game.
    EXPECT_NE(file_text(Path("dialect.pgn")), standard);
    // Either file opens as the same game.
    for (const char* name : {"standard.pgn", "dialect.pgn"}) {
        Trigger("mnuBS");
        ASSERT_EQ(W().Games().OpenFile(Path(name)), Taken::Game) << name;
        Trigger("mnuBE");
        EXPECT_EQ(Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2")
            << name;
    }
    // The next save offers the name the game was opened from; a name in use is replaced
    // only when the user says so.
    Prompts::ClearShown();
    Prompts::Queue(PromptAnswer::SaveAs(Path("standard.pgn")));
    // The answer No to the question about replacing an existing file leaves standard.pgn exactly
    // as before.
    Prompts::Queue(PromptAnswer::No());
    Trigger("mnuFG");
    EXPECT_EQ(Prompts::Shown().at(0).request.fileName, "dialect.pgn");
    EXPECT_EQ(Prompts::Shown().back().kind, PromptKind::Question);
    EXPECT_EQ(file_text(Path("standard.pgn")), standard);
    // Saving into a folder that does not exist gives a "was not saved" message.
    Prompts::Queue(PromptAnswer::SaveAs(Path("no folder/x.pgn")));
    Trigger("mnuFG");
    EXPECT_NE(LastMessage().find("was not saved"), std::string::npos) << LastMessage();
}

// ---- Recent files --------------------------------------------------------------------------

TEST_F(Workbench, RecentFilesKeepTheLastEightNewestFirst)
{
    std::vector<std::string> files;
    // The ten FEN files differ only in their move number, so the position on the board tells which
    // file opened.
    for (int i = 0; i < 10; ++i)
        files.push_back(Write("p" + std::to_string(i) + ".fen", "8/8/8/8/8/8/8/K6k w - - 0 " + std::to_string(i + 1)));
    for (const std::string& file : files)
        W().Games().OpenFile(file);
    W().Games().OpenFile(files[5]);  // opened again: first, and only once
    // Opening p0 to p9 leaves the eight newest, p9 to p2. Opening p5 again moves it to the front
    // without a second entry, which gives p5, p9, p8, p7, p6, p4, p3, p2.
    const std::vector<std::string> expected{files[5], files[9], files[8], files[7],
                                            files[6], files[4], files[3], files[2]};
    EXPECT_EQ(RecentFiles::Load(), expected);
    EXPECT_EQ(ReadIniValue("RecentFiles", "File1", ""), files[5]) << "kept in the settings file";

    QMenu* recent = W().Menu().recent;
    // The menu's entries are built when aboutToShow is emitted, so it is emitted before actions()
    // is read.
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 8);
    // Entries are numbered from 1 with an accelerator and show only the file name.
    EXPECT_EQ(recent->actions()[1]->text(), "&2 p9.fen");
    recent->actions()[1]->trigger();
    EXPECT_EQ(Fen(), "8/8/8/8/8/8/8/K6k w - - 0 10");
    // A file that is gone is said so and leaves the list.
    std::filesystem::remove(files[9]);
    emit recent->aboutToShow();
    // Triggering p9 just now moved it to the front. Once its file is removed, opening it gives a
    // message and the list drops to 7 entries.
    recent->actions()[0]->trigger();  // p9.fen, now first
    EXPECT_NE(LastMessage().find("is no longer there"), std::string::npos);
    EXPECT_EQ(RecentFiles::Load().size(), 7u);
}

}  // namespace

namespace {

// ---- A window that fits --------------------------------------------------------------------

TEST(FittedFrame, ShowsTheContentWholeWithinTheScreen)
{
    // A screen of 1000×700 and a window at (100, 50). The numbers show that the frame adds 10 to
    // the content's width and 30 + 25 to its height.
    const QRect screen(0, 0, 1000, 700);
    const WindowFrame window{QRect(100, 50, 400, 300), QSize(10, 30), QSize(0, 25)};
    // 300×200 gives 310×255 in place. 950 wide gives 960, which is moved to x = 1000 − 960 = 40.
    // 900 tall needs 955, so the frame takes the screen's 700 and gains the 16-pixel scroll bar in
    // width: 300 + 10 + 16 = 326. Too large both ways is the screen itself.
    struct Case { const char* name; QSize content; QRect frame; } cases[] = {
        {"fits where it is", QSize(300, 200), QRect(100, 50, 310, 255)},
        {"grows, moving left to stay on the screen", QSize(950, 200), QRect(40, 50, 960, 255)},
        {"too tall: as tall as the screen, a scroll bar wide more", QSize(300, 900), QRect(100, 0, 326, 700)},
        {"too large both ways: the screen, scrolling", QSize(2000, 2000), QRect(0, 0, 1000, 700)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedFrame(window, c.content, screen, 16), c.frame) << c.name;
}

}  // namespace

namespace {

class WindowFit : public Workbench {
protected:
    QScrollArea& Scroll() { return *W().findChild<QScrollArea*>("kScroll"); }
    // The client area shows whole, without scroll bars.
    bool ShowsWhole()
    {
        // The client area shows whole when neither scroll bar is visible and the viewport is at
        // least as large as the scrolled widget in both directions.
        return !Scroll().horizontalScrollBar()->isVisible() && !Scroll().verticalScrollBar()->isVisible()
               && Scroll().viewport()->width() >= Scroll().widget()->width()
               && Scroll().viewport()->height() >= Scroll().widget()->height();
    }
    // Sets the board's square size, then lets the window refit itself to the control's new size.
    void Size(int points)
    {
        B().Set(member::BoardSquareSize, std::int32_t{points});
        W().ResizeTable();
        QApplication::processEvents();
    }
};

TEST_F(WindowFit, TheWindowGrowsAndShrinksWithTheControl)
{
    Size(28);
    const QSize large = W().size();
    EXPECT_TRUE(ShowsWhole());
    Size(8);
    EXPECT_TRUE(ShowsWhole());
    EXPECT_LT(W().width(), large.width());
    EXPECT_LT(W().height(), large.height());
    // The grid and the comment box of play mode come in whole too.
    Trigger("mnuBP");
    QApplication::processEvents();
    EXPECT_TRUE(ShowsWhole());
    // In play mode the grid and comment box join the client area, which must still be at least as
    // wide as the control.
    EXPECT_GE(Scroll().widget()->width(), B().Widget()->width());
}

TEST_F(WindowFit, AControlLargerThanTheScreenScrolls)
{
    // A square size of 90 makes the control larger than the screen. The window stays on the
    // screen, and the scroll ranges cover exactly the part that does not fit.
    Size(90);
    const QRect screen = W().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(W().frameGeometry())) << "within the screen";
    const QSize client = Scroll().widget()->size();
    ASSERT_GT(client.width(), Scroll().viewport()->width());
    EXPECT_EQ(Scroll().horizontalScrollBar()->maximum(), client.width() - Scroll().viewport()->width());
    EXPECT_EQ(Scroll().verticalScrollBar()->maximum(), client.height() - Scroll().viewport()->height());
}

// A window kept from a larger screen, or larger than a small one, opens within the screen
// with its menus in reach, and its client area scrolls.
TEST_F(WindowFit, AWindowLargerThanTheScreenOpensWithinIt)
{
    const QRect screen = W().screen()->availableGeometry();
    // A placement 150 px left of and 100 px above the screen, at twice the screen's size, is saved
    // in twips for a new window to read when it opens.
    SaveWindowPlacement("MainWindow", 0, ToTwipsX(screen.left() - 150), ToTwipsY(screen.top() - 100),
                        ToTwipsX(2 * screen.width()), ToTwipsY(2 * screen.height()));
    fMain large(m_entry, Dir());
    large.show();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(large.frameGeometry())) << "within the screen";
    // Such a window opens at the screen's top-left corner, which keeps its menus in reach.
    EXPECT_EQ(large.frameGeometry().topLeft(), screen.topLeft());
}

}  // namespace

namespace {

// ---- The chess font ------------------------------------------------------------------------

// A font chosen in the options dialog draws the board, the box and the captured men as a
// window started with that font does: the box and the captured men are measured in it.
TEST_F(Workbench, AChessFontChangeDrawsAsAStartWithThatFont)
{
    // A position with men missing, so captured men are drawn and measured in the font.
    B().Control().Invoke(member::FEN, velmora::InvokeKind::PropertyPut,
                         {std::string("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKB1R w KQkq - 0 1")});
    B().Set(member::ShowBoardLabels, false);
    Prompts::Queue(PromptAnswer::Font("DejaVu Sans"));
    {
        // The font button answers the queued font prompt. The dialog is then rejected, and the
        // test expects the font change to stay after that.
        fOptions options(B(), [&] { W().ResizeTable(); }, &W());
        options.Prepare();
        options.findChild<QPushButton*>("kChessFontButton")->click();
        options.reject();
    }
    QApplication::processEvents();

    // These settings give a window started afresh the same font and labels. The fresh window's
    // sizes and picture are compared with the ones after the change.
    WriteIniValue("ChessFont", "FontName", "DejaVu Sans");
    WriteIniValue("ChessFont", "FontString", "KQRBNPkqrbnp");
    WriteIniValue("Appearance", "ShowLabels", "0");
    fMain fresh(m_entry, Dir());
    fresh.Board().Control().Invoke(member::FEN, velmora::InvokeKind::PropertyPut,
                                   {std::string("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKB1R w KQkq - 0 1")});
    fresh.show();
    QApplication::processEvents();
    // The minimum size, the box's square size and the captured men's size must match as well as
    // the picture. std::hex prints the failing member's id.
    for (std::int32_t id : {member::MinWidth, member::MinHeight, member::BoxSquareSize, member::CapturedManSize})
        EXPECT_EQ(B().Int(id), fresh.Board().Int(id)) << std::hex << id;
    EXPECT_EQ(B().BoardPicture(true), fresh.Board().BoardPicture(true));
}

}  // namespace
