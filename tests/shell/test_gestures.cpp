// The user's gestures on a real control with real mouse events: men dragged on, between
// and off the squares in each mode, BoardChanged with its texts, the popup menu of the
// table panel, and the comment box's focus and edits.
#include <gtest/gtest.h>

#include "control/core/bstatic.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblcomments.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovelist.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;
using testing::RecordingSink;

constexpr int kKnightBox = 4;   // box label 4 holds "N"
constexpr int kQueenBoxBlack = 7;  // box label 7 holds "q"

class SetupDrops : public ::testing::Test {
protected:
    void SetUp() override { host.call(member::SetStartingPosition); }
    cgame& game() { return host.typed().Game(); }
    QWidget& board_panel() { return host.piece(host.pieces().kBoard()); }

    ControlHost host;
};

// Where a man dragged off the board can land: each point is inside the named piece and
// on no piece inside it.
struct OffBoard {
    const char* where;
    std::function<std::pair<QWidget*, QPoint>(ControlHost&)> target;
};

void PrintTo(const OffBoard& place, std::ostream* out) { *out << place.where; }

class DropsOffTheBoard : public ::testing::TestWithParam<OffBoard> {};

TEST_P(DropsOffTheBoard, RaiseBoardChangedBeforeTheManGoes)
{
    ControlHost host;
    host.call(member::SetStartingPosition);
    const auto [widget, point] = GetParam().target(host);
    host.drag(host.square("g1"), *widget, point);

    ASSERT_EQ(host.sink().events.size(), 1u);
    const RecordingSink::Event& event = host.sink().events[0];
    EXPECT_EQ(event.texts, (std::array<std::string, 4>{"g1", "N", "", ""}));
    EXPECT_EQ(event.image, kStartingImage);  // still on g1 while the host hears of it
    EXPECT_EQ(host.typed().Game().Man("g1"), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryPieceThatTakesADrop, DropsOffTheBoard,
    ::testing::Values(
        OffBoard{"board margin", [](ControlHost& host) {
                     return std::pair{&host.piece(host.pieces().kBoard()), QPoint(2, 2)};
                 }},
        OffBoard{"rank label", [](ControlHost& host) {
                     QWidget& label = host.label(host.pieces().kRankLabel(), 3);
                     return std::pair{&label, testing::centre(label)};
                 }},
        OffBoard{"file label", [](ControlHost& host) {
                     QWidget& label = host.label(host.pieces().kFileLabel(), 5);
                     return std::pair{&label, testing::centre(label)};
                 }},
        OffBoard{"captured-men label", [](ControlHost& host) {
                     QWidget& label = host.label(host.pieces().kTakenLabel(), 0);
                     return std::pair{&label, QPoint(3, 3)};
                 }},
        OffBoard{"box label", [](ControlHost& host) {
                     QWidget& label = host.box_label(kKnightBox);
                     return std::pair{&label, testing::centre(label)};
                 }},
        OffBoard{"table panel beside the box", [](ControlHost& host) {
                     QWidget& box = host.piece(host.pieces().kBox());
                     return std::pair{&host.piece(host.pieces().kTable()),
                                      QPoint(box.x() + box.width() / 2, box.y() - 2)};
                 }},
        // A host that gives the control more room than its table leaves the rest blank:
        // right of the box is off the board as much as below it.
        OffBoard{"the control's blank area right of the table", [](ControlHost& host) {
                     QWidget& table = host.piece(host.pieces().kTable());
                     return std::pair{&host.widget(), QPoint(table.width() + 20, table.height() / 2)};
                 }}));

TEST_F(SetupDrops, HandlerThatChangesTheTextsChangesWhatTheGameDoes)
{
    host.sink().change = [](std::string&, std::string& man, std::string& square, std::string&) {
        man = "N";
        square = "h3";  // put it there instead of taking it off
    };
    host.drag(host.square("g1"), board_panel(), QPoint(2, 2));
    ASSERT_EQ(host.sink().events.size(), 1u);
    EXPECT_EQ(game().Man("g1"), "");
    EXPECT_EQ(game().Man("h3"), "N");
}

TEST_F(SetupDrops, BoxManPlacedOnASquareWithoutEvent)
{
    host.drag(host.box_label(kQueenBoxBlack), host.square("e4"));
    EXPECT_EQ(game().Man("e4"), "q");
    host.drag(host.box_label(kKnightBox), host.square("e4"));  // replaces what stood there
    EXPECT_EQ(game().Man("e4"), "N");
    EXPECT_TRUE(host.sink().events.empty());
}

TEST_F(SetupDrops, MenMoveFreelyBetweenSquares)
{
    host.drag("d1", "d5");
    EXPECT_EQ(game().Man("d5"), "Q");
    EXPECT_EQ(game().Man("d1"), "");
    const std::string image = game().BoardImage();
    host.drag("d5", "d5");  // on itself
    host.drag("e4", "e5");  // an empty square onto an empty one
    EXPECT_EQ(game().BoardImage(), image);
    EXPECT_TRUE(host.sink().events.empty());
}

TEST_F(SetupDrops, BoxManDroppedOffTheBoardOrAnEmptySquareDraggedOffDoNothing)
{
    host.drag(host.box_label(kKnightBox), board_panel(), QPoint(2, 2));
    host.drag(host.square("e4"), board_panel(), QPoint(2, 2));
    EXPECT_EQ(game().BoardImage(), kStartingImage);
    EXPECT_TRUE(host.sink().events.empty());
}

class PlayDrops : public ::testing::Test {
protected:
    void SetUp() override { host.start_play(); }
    cgame& game() { return host.typed().Game(); }
    cmovelist& list() { return game().CurrentGameLine()->MoveList(); }

    ControlHost host;
};

TEST_F(PlayDrops, IllegalDropChangesNothingAndALegalOneIsRecorded)
{
    host.drag("g1", "g3");
    EXPECT_EQ(game().BoardImage(), kStartingImage);
    EXPECT_EQ(list().Rows(), 1);  // the header only

    host.drag("g1", "f3");
    EXPECT_EQ(game().Man("f3"), "N");
    ASSERT_EQ(list().Rows(), 2);
    EXPECT_EQ(host.pieces().kMoveGrid().TextMatrix(1, 1), "Nf3");
    EXPECT_TRUE(host.sink().events.empty());
}

TEST_F(PlayDrops, DragOffTheBoardDoesNothing)
{
    host.drag(host.square("g1"), host.piece(host.pieces().kBoard()), QPoint(2, 2));
    host.drag(host.square("g1"), host.label(host.pieces().kTakenLabel(), 1), QPoint(3, 3));
    EXPECT_TRUE(host.sink().events.empty());
    EXPECT_EQ(game().BoardImage(), kStartingImage);
}

TEST_F(PlayDrops, LockedControlTakesNoDrops)
{
    host.typed().GameMode(enumGameMode::bsLocked);
    host.drag("g1", "f3");
    host.drag(host.square("g1"), host.piece(host.pieces().kBoard()), QPoint(2, 2));
    EXPECT_EQ(game().BoardImage(), kStartingImage);
    EXPECT_TRUE(host.sink().events.empty());
}

// A right click on the table panel, a square or a captured-men label offers "Flip board".
TEST(FlipBoard, RightClickOffersTheMenuThatTurnsTheBoard)
{
    ControlHost host;
    host.call(member::SetStartingPosition);
    struct Case {
        QWidget* piece;
        std::int32_t before;
        std::int32_t after;
    };
    QWidget& square = host.square("e4");
    QWidget& taken = host.label(host.pieces().kTakenLabel(), 1);
    QWidget& table = host.piece(host.pieces().kTable());
    for (const Case& flip : {Case{&square, 1, 2}, Case{&taken, 2, 1}, Case{&square, 5, 2},
                             Case{&table, 2, 1}}) {
        host.put(member::BoardOrientation, flip.before);
        PromptHook::ClearShown();
        PromptHook::Queue(PromptAnswer::ChooseItem(kFlipBoard));
        QPoint at(3, 3);
        if (flip.piece == &table) {  // beside the board, above the box
            const QWidget& box = host.piece(host.pieces().kBox());
            at = QPoint(box.x() + box.width() / 2, box.y() - 2);
        }
        testing::click(*flip.piece, at, Qt::RightButton);
        ASSERT_EQ(PromptHook::Shown().size(), 1u);
        EXPECT_EQ(PromptHook::Shown()[0].text, "Flip board");
        EXPECT_EQ(host.get(member::BoardOrientation), Variant(flip.after));
    }
}

TEST(FlipBoard, NoMenuOnTheBoardMarginOrABoxLabel)
{
    ControlHost host;
    PromptHook::ClearShown();
    testing::click(host.piece(host.pieces().kBoard()), QPoint(2, 2), Qt::RightButton);
    testing::click(host.box_label(0), QPoint(2, 2), Qt::RightButton);
    EXPECT_TRUE(PromptHook::Shown().empty());
}

TEST(CommentBox, FocusAndEditsAreNoted)
{
    ControlHost host;
    host.start_play();
    host.typed().CommentFormat(enumCommentFormat::cfWide);
    QWidget& box = host.piece(host.pieces().kComment());
    ASSERT_TRUE(box.isVisible());
    box.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(host.pieces().kComment().HasFocus());
    testing::send_key(box, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_TRUE(host.typed().Table().TblComments().CommentChanged());
    EXPECT_EQ(host.pieces().kComment().Text(), "a");
}

// The comment box still reports losing the focus while the control is torn down; nothing
// that handled its events may be gone by then.
TEST(CommentBox, ControlGoesWhileTheBoxHasTheFocus)
{
    std::unique_ptr<QWidget> widget(velmora_create(nullptr));
    shell::velmora& control = *velmora_of(widget.get());
    control.InitProperties();
    widget->resize(640, 420);
    widget->show();
    control.SetStartingPosition();
    control.GameMode(enumGameMode::gmPlay);
    control.CommentFormat(enumCommentFormat::cfWide);
    widget->activateWindow();
    control.Pieces().kComment().SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control.Pieces().kComment().HasFocus());
    widget.reset();
    QApplication::processEvents();
}

}  // namespace
}  // namespace velmora
