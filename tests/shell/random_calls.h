#pragma once
// Seeded random calls on a control's dispatch interface: random identifiers, kinds,
// argument types and values, huge sizes, negative colours, unknown orientations.
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "control/shell/cdispatch.h"

namespace velmora::testing {

class RandomCalls {
public:
    // freshTexts: half the texts are new ones, as a host that tries font after font sends.
    explicit RandomCalls(std::uint32_t seed, bool freshTexts = false) : m_random(seed), m_freshTexts(freshTexts) {}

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

    // A text not seen before: a font name no font has, up to 10,000 characters long.
    std::string fresh_text()
    {
        std::string text = "font " + std::to_string(m_random());
        text.resize(text.size() + pick(2) * pick(10000), 'a' + static_cast<char>(pick(26)));
        return text;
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
        if (m_freshTexts && pick(2) == 0)
            return fresh_text();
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
    bool m_freshTexts = false;
};

}  // namespace velmora::testing
