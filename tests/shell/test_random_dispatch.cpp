// Ten thousand seeded random calls on a live control: random identifiers, kinds,
// argument types and values, huge sizes, negative colours, unknown orientations. Every
// answer is a value or an error result, nothing escapes, and the control still lays out
// and draws afterwards.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "control/shell/cdispatch.h"
#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

class RandomCalls {
public:
    explicit RandomCalls(std::uint32_t seed) : m_random(seed) {}

    std::int32_t identifier()
    {
        // Mostly real members, aside from those that write files (tracing on writes trace
        // files, the saves write games where a random text points; their refusals are in
        // the error table); now and then any number at all.
        if (pick(10) == 0)
            return static_cast<std::int32_t>(m_random());
        std::vector<std::int32_t> ids;
        for (const DispatchMember& row : cdispatch::Members())
            if (row.id != member::TraceLevel && row.id != member::SavePGNFile && row.id != member::SaveStandardPGN)
                ids.push_back(row.id);
        return ids[pick(ids.size())];
    }

    // Mostly writes; now and then a kind that is none of the three.
    InvokeKind kind()
    {
        static const int kinds[] = {2, 2, 2, 2, 2, 1, 1, 3, 3, 0};
        return static_cast<InvokeKind>(kinds[pick(std::size(kinds))]);
    }

    std::vector<Variant> arguments()
    {
        const std::size_t count = pick(8) < 7 ? 1 : pick(3);
        std::vector<Variant> args;
        for (std::size_t i = 0; i < count; ++i)
            args.push_back(value());
        return args;
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    std::int32_t integer()
    {
        static const std::int32_t edges[] = {0, 1, 2, 3, -1, -2, 8, 18, 72, 400, 100000,
                                             std::numeric_limits<std::int32_t>::max(),
                                             std::numeric_limits<std::int32_t>::min(),
                                             static_cast<std::int32_t>(0x80000005u),
                                             0x00FFFFFF};
        if (pick(2) == 0)
            return edges[pick(std::size(edges))];
        return static_cast<std::int32_t>(m_random());
    }

    std::string text()
    {
        static const std::string samples[] = {"", "Courier New", "Chess Cases", "KQRBNPkqrbnp",
                                              "((0))((255))((999))((", "\xC3\xA9\xE2\x99\x94",
                                              std::string(5000, 'x'), std::string(3, '\0')};
        return samples[pick(std::size(samples))];
    }

    Variant value()
    {
        switch (pick(10)) {
        case 0: return Variant();
        case 1:
        case 2: return pick(2) == 1;
        case 3:
        case 4:
        case 5: return integer();
        case 6: {
            static const double reals[] = {18.0, -3.0, 0.5, 1e300, -1e300,
                                           std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(), 2147483648.0};
            return reals[pick(std::size(reals))];
        }
        case 7: return text();
        case 8: return std::make_shared<Picture>();
        default: return DispatchError{ErrFailed, "a host's error"};
        }
    }

    std::mt19937 m_random;
};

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
