// The published interface by member identifier: every member's round trip, the change
// reports, the read-only members and the error results of bad calls.
#include <gtest/gtest.h>

#include "control/core/bstatic.h"
#include "control/game/cgame.h"
#include "control/shell/cdispatch.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

// One member's write-then-read case; written and read differ where the control converts what it is
// given, as 12.0 reading back as 12, or a character code in the font string reading back as the
// character itself.
struct RoundTrip {
    const char* name;
    std::int32_t id;
    Variant written;
    Variant read;     // what a read gives afterwards
    bool reported;    // a change report names the property
};

// Gives gtest the case's name to print for a failing parameter, in place of the raw bytes it would
// otherwise dump for a struct it cannot print.
void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.name; }

class DispatchRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Each case gets a new host, whose constructor clears the reports made by InitProperties, so
// changes() holds only what this one write caused.
TEST_P(DispatchRoundTrip, ReadAfterWriteGivesTheValueAndReportsTheChange)
{
    ControlHost host;
    const RoundTrip& trip = GetParam();
    // A write that succeeds answers an empty Variant, not the value it stored.
    EXPECT_EQ(host.put(trip.id, trip.written), Variant());
    EXPECT_EQ(host.get(trip.id), trip.read);
    // The BoardOrientation rows carry reported false, so for them the write must leave the change
    // list empty.
    const std::vector<std::string> expected =
        trip.reported ? std::vector<std::string>{trip.name} : std::vector<std::string>{};
    EXPECT_EQ(host.changes(), expected);
}

// The letters the ChessFontString row expects to read back after writing "((75))QRBNPkqrbnp",
// whose leading code stands for its first letter.
const std::string kLetters = "KQRBNPkqrbnp";

INSTANTIATE_TEST_SUITE_P(
    EveryWritableMember, DispatchRoundTrip,
    ::testing::Values(
        RoundTrip{"CapturedManSize", member::CapturedManSize, 20, 20, true},
        RoundTrip{"BoxSquareSize", member::BoxSquareSize, 22, 22, true},
        RoundTrip{"BoardSquareSize", member::BoardSquareSize, 24, 24, true},
        // A whole number given as a double is an integer argument.
        RoundTrip{"BoardSquareSize", member::BoardSquareSize, 12.0, 12, true},
        RoundTrip{"BackColor", member::BackColor, 0x00336699, 0x00336699, true},
        RoundTrip{"ShowBoardLabels", member::ShowBoardLabels, false, false, true},
        RoundTrip{"ShowCapturedMen", member::ShowCapturedMen, false, false, true},
        RoundTrip{"LabelColor", member::LabelColor, 0x0000FF, 0x0000FF, true},
        RoundTrip{"BoardColor", member::BoardColor, 0x008000, 0x008000, true},
        RoundTrip{"HighlightColor", member::HighlightColor, 0x123456, 0x123456, true},
        RoundTrip{"HighlightMoves", member::HighlightMoves, true, true, true},
        RoundTrip{"Enabled", member::Enabled, false, false, true},
        RoundTrip{"ChessFontString", member::ChessFontString, std::string("kqrbnplwtvmo"),
                  std::string("kqrbnplwtvmo"), true},
        // A character written by its code reads back as the character.
        RoundTrip{"ChessFontString", member::ChessFontString,
                  std::string("((75))QRBNPkqrbnp"), kLetters, true},
        RoundTrip{"ChessFontName", member::ChessFontName, std::string("Chess Cases"),
                  std::string("Chess Cases"), true},
        RoundTrip{"BoardOrientation", member::BoardOrientation, 2, 2, false},
        // Orientations are passed on unchecked.
        RoundTrip{"BoardOrientation", member::BoardOrientation, 7, 7, false}));

// Each of Version, MinWidth and MinHeight must refuse a write with ErrNotWritable, put its own
// name from the dispatch table's row into the error text, keep the value it had and report no
// change.
TEST(Dispatch, ReadOnlyMembersAnswerAndRefuseWrites)
{
    ControlHost host;
    EXPECT_EQ(host.get(member::Version), Variant(std::string("1.0.0")));
    for (std::int32_t id : {member::Version, member::MinWidth, member::MinHeight}) {
        const Variant before = host.get(id);
        const Variant answer = host.put(id, 5);
        ASSERT_TRUE(is_error(answer));
        EXPECT_EQ(std::get<DispatchError>(answer).code, ErrNotWritable);
        EXPECT_NE(std::get<DispatchError>(answer).text.find(cdispatch::Find(id)->name),
                  std::string::npos);
        EXPECT_EQ(host.get(id), before);
    }
    // The minimum size is the laid-out table panel's, which the host sizes the control by.
    EXPECT_GT(std::get<std::int32_t>(host.get(member::MinWidth)), 2000);
    EXPECT_GT(std::get<std::int32_t>(host.get(member::MinHeight)), 2000);
    EXPECT_TRUE(host.changes().empty());
}

// A bare velmora_create with no InitProperties, show or processEvents has had no layout yet, so
// both minimums read 0.
TEST(Dispatch, MinimumSizeIsZeroBeforeTheFirstLayout)
{
    std::unique_ptr<QWidget> widget(velmora_create(nullptr));
    IControl& control = *velmora_control(widget.get());
    EXPECT_EQ(control.Invoke(member::MinWidth, InvokeKind::PropertyGet, {}), Variant(0));
    EXPECT_EQ(control.Invoke(member::MinHeight, InvokeKind::PropertyGet, {}), Variant(0));
}

// One malformed call with the error code it must answer and a piece of text the error message must
// contain.
struct BadCall {
    const char* what;
    std::int32_t id;
    InvokeKind kind;
    std::vector<Variant> args;
    std::int32_t code;
    std::string named;  // what the error text names
};

void PrintTo(const BadCall& call, std::ostream* out) { *out << call.what; }

class DispatchErrors : public ::testing::TestWithParam<BadCall> {};

// The board square size is read before and after the call, and the change list must be empty, to
// show that a refused call altered nothing.
TEST_P(DispatchErrors, AnswerAnErrorNamingTheMemberAndChangeNothing)
{
    ControlHost host;
    const BadCall& bad = GetParam();
    const Variant size = host.get(member::BoardSquareSize);
    // Invoke is called directly rather than through get, put or call, because some rows use a kind
    // that no helper sends.
    const Variant answer = host.control().Invoke(bad.id, bad.kind, bad.args);
    ASSERT_TRUE(is_error(answer));
    EXPECT_EQ(std::get<DispatchError>(answer).code, bad.code);
    EXPECT_NE(std::get<DispatchError>(answer).text.find(bad.named), std::string::npos)
        << std::get<DispatchError>(answer).text;
    EXPECT_EQ(host.get(member::BoardSquareSize), size);
    EXPECT_TRUE(host.changes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadCalls, DispatchErrors,
    ::testing::Values(
        BadCall{"unknown identifier", 0x68030006, InvokeKind::PropertyGet, {},
                ErrUnknownMember, "0x68030006"},
        BadCall{"unknown method", member::method(99), InvokeKind::Method, {}, ErrUnknownMember,
                "0x60030063"},
        BadCall{"write of a read-only member", member::Version, InvokeKind::PropertyPut,
                {std::string("2.0.0")}, ErrNotWritable, "Version"},
        BadCall{"read of TraceLevel", member::TraceLevel, InvokeKind::PropertyGet, {},
                ErrNotReadable, "TraceLevel"},
        BadCall{"text for a size", member::BoardSquareSize, InvokeKind::PropertyPut,
                {std::string("18")}, ErrTypeMismatch, "BoardSquareSize"},
        BadCall{"fraction for a size", member::BoardSquareSize, InvokeKind::PropertyPut, {18.5},
                ErrTypeMismatch, "BoardSquareSize"},
        BadCall{"integer for a Boolean", member::ShowBoardLabels, InvokeKind::PropertyPut, {1},
                ErrTypeMismatch, "ShowBoardLabels"},
        BadCall{"number for a text", member::ChessFontName, InvokeKind::PropertyPut, {3},
                ErrTypeMismatch, "ChessFontName"},
        BadCall{"picture for a colour", member::BoardColor, InvokeKind::PropertyPut,
                {std::make_shared<Picture>()}, ErrTypeMismatch, "BoardColor"},
        BadCall{"error for a size", member::BoardSquareSize, InvokeKind::PropertyPut,
                {DispatchError{1, "x"}}, ErrTypeMismatch, "BoardSquareSize"},
        BadCall{"write without a value", member::BoardSquareSize, InvokeKind::PropertyPut, {},
                ErrMissingArgument, "BoardSquareSize"},
        BadCall{"write with two values", member::BoardSquareSize, InvokeKind::PropertyPut,
                {18, 19}, ErrWrongArgumentCount, "BoardSquareSize"},
        BadCall{"read with a value", member::BoardSquareSize, InvokeKind::PropertyGet, {18},
                ErrWrongArgumentCount, "BoardSquareSize"},
        BadCall{"picture without its argument", member::BoardPicture, InvokeKind::Method, {},
                ErrMissingArgument, "BoardPicture"},
        BadCall{"picture with a text argument", member::BoardPicture, InvokeKind::Method,
                {std::string("yes")}, ErrTypeMismatch, "BoardPicture"},
        BadCall{"method with arguments", member::ClearGame, InvokeKind::Method, {true},
                ErrWrongArgumentCount, "ClearGame"},
        BadCall{"method read as a property", member::SetStartingPosition,
                InvokeKind::PropertyGet, {}, ErrUnknownMember, "SetStartingPosition"},
        BadCall{"unknown kind of call", member::BoardSquareSize, static_cast<InvokeKind>(9), {},
                ErrUnknownMember, "BoardSquareSize"}));

// Invoking a property as a method with no arguments falls through to a read; 18 is the square size
// InitProperties leaves.
TEST(Dispatch, PropertyCalledAsAMethodWithoutArgumentsIsRead)
{
    ControlHost host;
    EXPECT_EQ(host.call(member::BoardSquareSize), Variant(18));
}

// Methods act on the game itself: the starting position gives kStartingImage, and ClearGame leaves
// all 64 squares blank.
TEST(Dispatch, MethodsReachTheGame)
{
    ControlHost host;
    EXPECT_EQ(host.call(member::SetStartingPosition), Variant());
    EXPECT_EQ(host.typed().Game().BoardImage(), kStartingImage);
    EXPECT_EQ(host.call(member::ClearGame), Variant());
    EXPECT_EQ(host.typed().Game().BoardImage(), std::string(64, ' '));
}

// Every BoardPicture call builds a new Picture held only by the caller: use_count is 1, and a
// second call returns another pointer with the same pixels.
TEST(Dispatch, BoardPicturesBelongToTheCaller)
{
    ControlHost host;
    host.call(member::SetStartingPosition);
    const Variant with = host.call(member::BoardPicture, {true});
    const Variant without = host.call(member::BoardPicture, {false});
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Picture>>(with));
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Picture>>(without));
    const auto& withMen = std::get<std::shared_ptr<Picture>>(with);
    const auto& board = std::get<std::shared_ptr<Picture>>(without);
    ASSERT_FALSE(board->image.empty());
    EXPECT_EQ(withMen->image.width, board->image.width);
    // Asking for the men gives a picture of the same width but taller than the bare board.
    EXPECT_GT(withMen->image.height, board->image.height);
    EXPECT_EQ(withMen.use_count(), 1);
    const Variant again = host.call(member::BoardPicture, {false});
    EXPECT_NE(std::get<std::shared_ptr<Picture>>(again), board);
    EXPECT_EQ(std::get<std::shared_ptr<Picture>>(again)->image.pixels, board->image.pixels);
}

// The published list must match the dispatch table in size and each identifier must have a row, so
// a member added to or dropped from the table fails here until this list is changed to match.
TEST(Dispatch, EveryMemberHasOneRow)
{
    const std::vector<std::int32_t> published = {
        member::Version, member::CapturedManSize, member::BoxSquareSize,
        member::BoardSquareSize, member::BackColor, member::ShowBoardLabels,
        member::ShowCapturedMen, member::LabelColor, member::BoardColor, member::HighlightColor,
        member::HighlightMoves, member::TraceLevel, member::Enabled, member::MinHeight,
        member::MinWidth, member::ChessFontString, member::ChessFontName,
        member::BoardOrientation, member::BoardPicture, member::ClearGame,
        member::SetStartingPosition, member::Unattended, member::FEN, member::GameMode, member::CommentFormat,
        member::PossibleCastling, member::PossibleEPSquares, member::SavePGNFile,
        member::SaveStandardPGN, member::MoveFirst, member::MovePrevious, member::MoveNext,
        member::MoveLast, member::FitWidth, member::FitHeight, member::Arrows, member::MarkedSquares,
        member::LastMove, member::FollowLastMove, member::ShowCheck, member::LightSquareColor,
        member::DarkSquareColor, member::ScaleWithSquares, member::ClearAnnotations};
    ASSERT_EQ(cdispatch::Members().size(), published.size());
    for (std::int32_t id : published)
        EXPECT_NE(cdispatch::Find(id), nullptr) << std::hex << id;
}

}  // namespace
}  // namespace velmora
