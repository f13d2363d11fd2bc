// Sizes far past any a host would ask for: the control keeps the number it was given, but
// draws no more than can be drawn, so its pieces still stack without gaps or negative
// lengths, and a board picture too large to make is an error, never a black one.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "control/core/ilabel.h"
#include "control/shell/cdispatch.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

struct SizeCase {
    const char* name;
    std::int32_t member;
    std::int32_t value;
};

class UndrawableSize : public ::testing::TestWithParam<SizeCase> {};

int bottom(const IVisual& piece) { return piece.Top() + piece.Height(); }

TEST_P(UndrawableSize, IsKeptAndTheTableStillStacks)
{
    const SizeCase& c = GetParam();
    ControlHost host;
    host.call(member::SetStartingPosition);
    ASSERT_FALSE(is_error(host.put(c.member, c.value)));
    EXPECT_EQ(std::get<std::int32_t>(host.get(c.member)), c.value);

    const cpieces& pieces = host.pieces();
    const IVisual& board = pieces.kBoard();
    const IVisual& box = pieces.kBox();
    ILabel& first = *pieces.kTakenLabel().Element(0);
    ILabel& second = *pieces.kTakenLabel().Element(1);
    const IVisual& upper = first.Top() < second.Top() ? first : second;
    const IVisual& lower = first.Top() < second.Top() ? second : first;
    for (const IVisual* piece : {&board, &box, &upper, &lower}) {
        EXPECT_GT(piece->Width(), 0);
        EXPECT_GT(piece->Height(), 0);
    }
    // Upper captured men, board and lower captured men one under the other, the box
    // beside the board, and the table holding them all.
    EXPECT_EQ(upper.Top(), 0);
    EXPECT_EQ(board.Top(), bottom(upper));
    EXPECT_EQ(lower.Top(), bottom(board));
    EXPECT_EQ(box.Left(), board.Width());
    const int tableHeight = std::get<std::int32_t>(host.get(member::MinHeight));
    EXPECT_GE(tableHeight, std::max(bottom(lower), bottom(box)));
    EXPECT_GE(std::get<std::int32_t>(host.get(member::MinWidth)), box.Left() + box.Width());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, UndrawableSize,
    ::testing::Values(SizeCase{"captured_20000", member::CapturedManSize, 20000},
                      SizeCase{"captured_largest", member::CapturedManSize, std::numeric_limits<std::int32_t>::max()},
                      SizeCase{"captured_negative", member::CapturedManSize, -20000},
                      SizeCase{"board_20000", member::BoardSquareSize, 20000},
                      SizeCase{"box_100000", member::BoxSquareSize, 100000}),
    [](const auto& info) { return std::string(info.param.name); });

// A board some 36,000 pixels wide is past what Qt draws: the picture is refused at once
// (without the gigabytes a grab of it would take), and a drawable size brings it back.
TEST(UndrawablePicture, IsAnErrorAndADrawableSizeBringsThePictureBack)
{
    ControlHost host;
    host.call(member::SetStartingPosition);
    ASSERT_FALSE(is_error(host.put(member::BoardSquareSize, 3000)));
    for (bool withTakenMen : {false, true}) {
        const Variant refused = host.call(member::BoardPicture, {withTakenMen});
        ASSERT_TRUE(is_error(refused));
        EXPECT_EQ(std::get<DispatchError>(refused).code, ErrFailed);
    }
    ASSERT_FALSE(is_error(host.put(member::BoardSquareSize, 18)));
    const Variant picture = host.call(member::BoardPicture, {true});
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Picture>>(picture));
    EXPECT_GT(std::get<std::shared_ptr<Picture>>(picture)->image.width, 0);
}

}  // namespace
}  // namespace velmora
