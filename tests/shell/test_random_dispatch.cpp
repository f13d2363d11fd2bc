// Ten thousand seeded random calls on a live control: random identifiers, kinds,
// argument types and values, huge sizes, negative colours, unknown orientations. Every
// answer is a value or an error result, nothing escapes, and the control still lays out
// and draws afterwards.
#include <gtest/gtest.h>

#include "control/shell/cdispatch.h"
#include "control_host.h"
#include "random_calls.h"

namespace velmora {
namespace {

using testing::ControlHost;
using testing::RandomCalls;

TEST(RandomDispatch, TenThousandCallsLeaveAWorkingControl)
{
    ControlHost host;
    host.call(member::SetStartingPosition);
    RandomCalls random(20261213);
    int errors = 0;
    int writes = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t id = random.identifier();
        const InvokeKind kind = random.kind();
        const std::vector<Variant> args = random.arguments();
        Variant answer;
        ASSERT_NO_THROW(answer = host.control().Invoke(id, kind, args)) << i;
        const DispatchMember* row = cdispatch::Find(id);
        if (!row) {
            ASSERT_TRUE(is_error(answer)) << i;
            EXPECT_EQ(std::get<DispatchError>(answer).code, ErrUnknownMember);
        }
        if (is_error(answer)) {
            ++errors;
            ASSERT_FALSE(std::get<DispatchError>(answer).text.empty()) << i;
        } else if (kind == InvokeKind::PropertyPut) {
            ++writes;
        } else if (kind == InvokeKind::PropertyGet && row) {
            ASSERT_FALSE(std::holds_alternative<std::monostate>(answer)) << row->name;
        }
        if (i % 500 == 0)
            QApplication::processEvents();
    }
    // Both kinds of answer came often: the calls reached the members, not only the checks.
    EXPECT_GT(errors, 1000);
    EXPECT_GT(writes, 500);

    // Sane values again, and the control lays out and draws as a new one does.
    ControlHost fresh;
    // The font first: the man sizes are applied before it and measure in it.
    host.put(member::ChessFontName, std::string("Courier New"));
    host.control().InitProperties();
    host.put(member::BoardOrientation, 1);
    host.put(member::ChessFontString, std::string("KQRBNPkqrbnp"));
    host.call(member::SetStartingPosition);
    // The display state over the board is not among the saved properties.
    host.call(member::ClearAnnotations);
    host.put(member::FollowLastMove, false);
    host.put(member::ShowCheck, false);
    host.put(member::ScaleWithSquares, false);
    host.put(member::LightSquareColor, fresh.get(member::LightSquareColor));
    host.put(member::DarkSquareColor, fresh.get(member::DarkSquareColor));
    QApplication::processEvents();
    EXPECT_EQ(host.get(member::MinWidth), fresh.get(member::MinWidth));
    EXPECT_EQ(host.get(member::MinHeight), fresh.get(member::MinHeight));
    const Variant picture = host.call(member::BoardPicture, {false});
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Picture>>(picture));
    fresh.call(member::SetStartingPosition);
    const Variant expected = fresh.call(member::BoardPicture, {false});
    EXPECT_EQ(std::get<std::shared_ptr<Picture>>(picture)->image.pixels,
              std::get<std::shared_ptr<Picture>>(expected)->image.pixels);
}

}  // namespace
}  // namespace velmora
