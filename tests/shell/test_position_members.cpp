// The members for hosts that work with positions and games, through Invoke: the FEN of
// the position on show and setting one up, the facts the men allow, the game mode,
// stepping, saving, the size that shows the grid, and the change report of a new
// position.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "control/core/itoolkit.h"
#include "control/display/ctbl.h"
#include "control/shell/cdispatch.h"
#include "control/game/cgame.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

// The FEN of the standard starting position, which SetUp puts on show before each test.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A value that is not a string gives a placeholder, so a check fails with readable output instead
// of throwing std::bad_variant_access.
std::string text(const Variant& value)
{
    const auto* s = std::get_if<std::string>(&value);
    return s ? *s : "(not a text)";
}

// A value that is not an int32 gives -999, a number no size member here returns.
std::int32_t integer(const Variant& value)
{
    const auto* i = std::get_if<std::int32_t>(&value);
    return i ? *i : -999;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every test starts from the starting position. Files go into a folder for each process, which is
// removed after each test.
class PositionMembers : public ::testing::Test {
protected:
    void SetUp() override { host.call(member::SetStartingPosition); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string fen() { return text(host.get(member::FEN)); }
    // The folder is made on first use; the return value is only the path.
    std::string file(const std::string& name)
    {
        std::filesystem::create_directories(m_dir);
        return (m_dir / name).string();
    }

    ControlHost host;
    // The process id in the folder name keeps test processes that run at once from sharing files.
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("velmora_position_" + std::to_string(::getpid()));
};

TEST_F(PositionMembers, TheFenFollowsMovesAndSteps)
{
    EXPECT_EQ(fen(), kStart);
    // Drags are moves only in play mode; in set-up mode they move men freely.
    host.put(member::GameMode, enumGameMode::gmPlay);
    for (const char* move : {"e2e4", "c7c5", "e4e5", "d7d5"})
        host.drag(std::string(move, 2), std::string(move + 2, 2));
    // After 1. e4 c5 2. e5 d5, d6 is the en passant square, because Black's d-pawn stepped twice
    // beside White's pawn on e5. White is to move in move 3.
    EXPECT_EQ(fen(), "rnbqkbnr/pp2pppp/8/2ppP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    host.call(member::MovePrevious);
    // One step back shows the position after 2. e5. It has no en passant square, because e4e5 was
    // a single step.
    EXPECT_EQ(fen(), "rnbqkbnr/pp1ppppp/8/2p1P3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2");
    host.call(member::MoveFirst);
    EXPECT_EQ(fen(), kStart);
    host.call(member::MoveNext);
    // After 1. e4 the FEN names e3, although no black pawn stands next to the pawn that made the
    // double step.
    EXPECT_EQ(fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    host.call(member::MoveLast);
    EXPECT_EQ(fen(), "rnbqkbnr/pp2pppp/8/2ppP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    // The halfmove clock counts the moves since a pawn moved or a man was taken.
    host.drag("g1", "f3");
    // 3. Nf3 Nc6 moves no pawn and takes nothing, so the halfmove clock goes from 0 to 2.
    host.drag("b8", "c6");
    EXPECT_EQ(fen(), "r1bqkbnr/pp2pppp/2n5/2ppP3/8/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 4");
    host.drag("f1", "b5");
    EXPECT_EQ(fen(), "r1bqkbnr/pp2pppp/2n5/1BppP3/8/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 4");
    host.drag("c8", "d7");
    host.drag("b5", "c6");
    // Bd7 brings the clock to 4, and Bxc6 is a capture, so it goes back to 0 with Black to move in
    // move 5.
    EXPECT_EQ(fen(), "r2qkbnr/pp1bpppp/2B5/2ppP3/8/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 5") << "a capture";
}

TEST_F(PositionMembers, ASetUpPositionKeepsOnlyTheFactsItsMenAllow)
{
    // Each case gives the FEN written, the FEN read back, and the castling and en passant texts.
    // KQkq drops to "-" with no rooks on the board. d6 stays only while a black pawn stands on d5
    // beside White's e5 pawn. A FEN without its counters reads back with 0 and 1.
    struct Case { const char* written; const char* read; const char* castling; const char* ep; } cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R b K - 3 12", "4k3/8/8/8/8/8/8/4K2R b K - 3 12", "K", ""},
        {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "-", ""},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQkq", ""},
        // The d-pawn's double step can have left d6; e3 belongs to the other side.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 9", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 9", "-", "d6"},
        {"4k3/8/8/4P3/8/8/8/4K3 w - d6 0 9", "4k3/8/8/4P3/8/8/8/4K3 w - - 0 9", "-", ""},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 9", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 9", "-", "d3"},
        // Without its counters.
        {"8/8/8/8/8/8/8/K6k b - -", "8/8/8/8/8/8/8/K6k b - - 0 1", "-", ""},
    };
    for (const Case& c : cases) {
        // A successful write answers with an empty Variant.
        EXPECT_EQ(host.put(member::FEN, std::string(c.written)), Variant()) << c.written;
        EXPECT_EQ(fen(), c.read) << c.written;
        // No castling right reads as "-", but no en passant square reads as an empty text.
        EXPECT_EQ(text(host.get(member::PossibleCastling)), c.castling) << c.written;
        EXPECT_EQ(text(host.get(member::PossibleEPSquares)), c.ep) << c.written;
    }
}

TEST_F(PositionMembers, MalformedFenIsRefusedAndChangesNothing)
{
    // The inputs are: empty, not a position at all, only four ranks, and an unknown side to move
    // "x".
    for (const char* bad : {"", "not a position", "rnbqkbnr/pppppppp/8/8 w - - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1"}) {
        const Variant answer = host.put(member::FEN, std::string(bad));
        ASSERT_TRUE(is_error(answer)) << bad;
        EXPECT_EQ(std::get<DispatchError>(answer).code, ErrFailed);
        // rfind with start position 0 can match only at the front, so this checks that the message
        // begins with "FEN: ".
        EXPECT_EQ(std::get<DispatchError>(answer).text.rfind("FEN: ", 0), 0u) << std::get<DispatchError>(answer).text;
        // Every refused write leaves the starting position on show.
        EXPECT_EQ(fen(), kStart);
    }
    // A number instead of a text is refused as well.
    EXPECT_TRUE(is_error(host.put(member::FEN, 5)));
}

TEST_F(PositionMembers, InPlayModeAFenStartsAGameWithItsSideToMove)
{
    host.put(member::GameMode, enumGameMode::gmPlay);
    host.drag("e2", "e4");
    host.put(member::FEN, std::string("4k3/8/8/8/8/8/4P3/4K3 b - - 0 40"));
    // A single row is the header only: 1. e4 has gone with the game the FEN replaced.
    EXPECT_EQ(host.pieces().kMoveGrid().Rows(), 1) << "the moves went with the old game";
    PromptHook::ClearShown();
    // Black is to move, so dragging White's pawn is refused with one prompt instead of being
    // played.
    host.drag("e2", "e4");  // White's move while Black is to move
    ASSERT_EQ(PromptHook::Shown().size(), 1u);
    EXPECT_EQ(PromptHook::Shown()[0].text, "Black moves next.");
    host.drag("e8", "d7");
    // Kd7 moves no pawn, so the halfmove clock goes from 0 to 1. Black's move ends move 40, so the
    // fullmove number becomes 41.
    EXPECT_EQ(fen(), "8/3k4/8/8/8/8/4P3/4K3 w - - 1 41");
    // The move grid numbers its moves from the FEN's move 40.
    EXPECT_EQ(host.pieces().kMoveGrid().TextMatrix(1, 0), "40.");
}

TEST_F(PositionMembers, InSetUpModeAFenSetsTheBoardAndKeepsTheMoves)
{
    host.put(member::GameMode, enumGameMode::gmPlay);
    host.drag("e2", "e4");
    host.put(member::GameMode, enumGameMode::gmSetup);
    host.put(member::FEN, std::string("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_EQ(host.typed().Game().BoardImage().find_first_not_of(' '), 4u) << "only the kings";
    host.put(member::GameMode, enumGameMode::gmPlay);
    // Back in play mode, the 1. e4 played before set-up mode is still in the grid.
    EXPECT_EQ(host.pieces().kMoveGrid().TextMatrix(1, 1), "e4");
}

TEST_F(PositionMembers, AFenWithBlackToMoveSavesAndReadsBackTheSame)
{
    const std::string position = "4k3/8/8/8/8/8/4P3/4K3 b - - 7 40";
    host.put(member::FEN, position);
    // Both save members are tried, and each saved file is loaded into a new host.
    for (const auto& [id, name] : {std::pair{member::SaveStandardPGN, "standard.pgn"},
                                   std::pair{member::SavePGNFile, "dialect.pgn"}}) {
        // A successful save answers 0.
        ASSERT_EQ(host.call(id, {file(name)}), Variant(0)) << name;
        EXPECT_NE(file_text(file(name)).find(position), std::string::npos) << file_text(file(name));
        ControlHost other;
        ASSERT_EQ(other.typed().LoadPGNFile(file(name)), 0) << name;
        EXPECT_EQ(text(other.get(member::FEN)), position) << name;
    }
    // A path that cannot be written answers 1 rather than an error. A call without its path
    // argument is an error.
    EXPECT_EQ(host.call(member::SaveStandardPGN, {file("no such folder/x.pgn")}), Variant(1));
    EXPECT_TRUE(is_error(host.call(member::SavePGNFile, {})));
}

// A game started anew, from the starting position, an empty board or a position in play
// mode, is saved without the tags of the game loaded before it.
TEST_F(PositionMembers, ANewGameSavesNoneOfTheLoadedGamesTags)
{
    { std::ofstream(file("loaded.pgn")) << "[Event \"Club\"]\n[White \"Alpha\"]\n\n1. e4 e5 *\n"; }
    // The three ways tried to start a new game; the loop reloads the tagged game before each one.
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"ClearGame", [&] { host.call(member::ClearGame); }},
        {"SetStartingPosition", [&] { host.call(member::SetStartingPosition); }},
        {"FEN in play mode", [&] {
             host.put(member::GameMode, enumGameMode::gmPlay);
             host.put(member::FEN, std::string("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"));
         }}};
    for (const auto& [name, start] : starts) {
        // Set-up mode is restored on each pass, because the third start leaves the control in play
        // mode.
        host.put(member::GameMode, enumGameMode::gmSetup);
        ASSERT_EQ(host.typed().LoadPGNFile(file("loaded.pgn")), 0);
        ASSERT_EQ(host.call(member::SaveStandardPGN, {file("before.pgn")}), Variant(0));
        // The tags must be in the file before the new start, or the checks after it would prove
        // nothing.
        ASSERT_NE(file_text(file("before.pgn")).find("Alpha"), std::string::npos) << "the loaded game's tags";
        start();
        ASSERT_EQ(host.call(member::SaveStandardPGN, {file("new.pgn")}), Variant(0)) << name;
        const std::string saved = file_text(file("new.pgn"));
        EXPECT_EQ(saved.find("Alpha"), std::string::npos) << name << "\n" << saved;
        EXPECT_EQ(saved.find("Club"), std::string::npos) << name << "\n" << saved;
    }
}

TEST_F(PositionMembers, ANewPositionOnShowIsReportedOnceHoweverItCame)
{
    // changes() returns the reports gathered since its last call, so this first call drops the
    // reports from SetUp.
    host.changes();
    host.put(member::BoardColor, 0x123456);
    EXPECT_EQ(host.changes(), std::vector<std::string>{"BoardColor"}) << "not a new position";
    host.drag("g1", "f3");
    // In set-up mode the drag from g1 moves the knight to f3. The new position is reported once,
    // as FEN.
    EXPECT_EQ(host.changes(), std::vector<std::string>{"FEN"}) << "a set-up drop";
    host.call(member::ClearGame);
    EXPECT_EQ(host.changes(), std::vector<std::string>{"FEN"});
    host.call(member::ClearGame);
    // Clearing a board that is already empty shows no new position, so nothing is reported.
    EXPECT_TRUE(host.changes().empty()) << "the same empty board";
    host.put(member::FEN, std::string(kStart));
    host.put(member::GameMode, enumGameMode::gmPlay);
    // The FEN write is reported first; the switch to play mode then reports Enabled and GameMode,
    // in that order.
    EXPECT_EQ(host.changes(), (std::vector<std::string>{"FEN", "Enabled", "GameMode"}));
    host.drag("d2", "d4");
    host.call(member::MoveFirst);
    // The move d4 and the step back to the first position are two new positions, so FEN is
    // reported twice.
    EXPECT_EQ(host.changes(), (std::vector<std::string>{"FEN", "FEN"}));
    // The user's flip from the control's own menu is reported; the host's write is not.
    PromptHook::Queue(PromptAnswer::ChooseItem(kFlipBoard));
    // The queued answer picks Flip board from the menu of this right click on the table panel,
    // which turns the orientation from 1 to 2.
    testing::click(host.piece(host.pieces().kTable()), QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(host.get(member::BoardOrientation), Variant(2));
    EXPECT_EQ(host.changes(), std::vector<std::string>{"BoardOrientation"});
    // The host's own write turning the board back raises no report.
    host.put(member::BoardOrientation, 1);
    EXPECT_TRUE(host.changes().empty());
}

TEST_F(PositionMembers, TheFittingSizeShowsTheGridAndTheCommentBoxBesideTheBoard)
{
    // In set-up mode the fitting size is the same as the least size.
    EXPECT_EQ(host.get(member::FitWidth), host.get(member::MinWidth)) << "set-up mode";
    EXPECT_EQ(host.get(member::FitHeight), host.get(member::MinHeight));
    host.put(member::GameMode, enumGameMode::gmPlay);
    host.put(member::CommentFormat, enumCommentFormat::cfNormal);
    // The size members are in twips; both FitWidth and FitHeight are divided by the X ratio to get
    // pixels.
    const int px = host.typed().TwipsPerPixelX();
    const int width = integer(host.get(member::FitWidth)) / px;
    const int height = integer(host.get(member::FitHeight)) / px;
    // The control is resized to its fitting size twice, and the fitting size must stay the same
    // after each pass.
    for (int pass = 0; pass < 2; ++pass) {  // a second fit changes nothing
        host.widget().resize(width, height);
        QApplication::processEvents();
        EXPECT_EQ(integer(host.get(member::FitWidth)) / px, width);
        EXPECT_EQ(integer(host.get(member::FitHeight)) / px, height);
    }
    const QRect board = host.piece(host.pieces().kBoard()).geometry();
    const QRect grid = host.piece(host.pieces().kMoveGrid()).geometry();
    const QRect comment = host.piece(host.pieces().kComment()).geometry();
    EXPECT_GT(grid.left(), board.right()) << "the grid stands beside the board";
    EXPECT_LE(grid.right(), width);
    // The grid must be tall enough for eight rows. RowHeight is in twips, so it is divided by the
    // same ratio.
    EXPECT_GE(grid.height(), 8 * host.pieces().kMoveGrid().RowHeight(0) / px);
    EXPECT_TRUE(host.pieces().kComment().Visible());
    EXPECT_GE(comment.height(), 50) << "a few lines";
    EXPECT_LE(comment.bottom(), height);
}

}  // namespace
}  // namespace velmora
