#include "control/notation/pgntree.h"

namespace velmora {

std::int32_t PgnGame::add_node(std::int32_t line, PgnNode node)
{
    const auto index = static_cast<std::int32_t>(nodes.size());
    nodes.push_back(std::move(node));
    this->line(line).nodes.push_back(index);
    return index;
}

std::int32_t PgnGame::add_variation(std::int32_t node)
{
    const auto index = static_cast<std::int32_t>(lines.size());
    lines.push_back(PgnLine{});
    this->node(node).variations.push_back(index);
    return index;
}

// Depth first on an explicit stack: each entry is a line and how far along it, and along
// the variations of its current move, the walk has come. A line met a second time (which
// no reader makes) is not walked again, so the walk always ends.
std::vector<std::int32_t> lines_in_order(const PgnGame& game)
{
    struct At {
        std::int32_t line;
        std::size_t node = 0;
        std::size_t variation = 0;
    };
    std::vector<std::int32_t> order{PgnGame::kMainLine};
    std::vector<bool> seen(game.lines.size(), false);
    seen[PgnGame::kMainLine] = true;
    std::vector<At> stack{At{PgnGame::kMainLine}};
    while (!stack.empty()) {
        At& at = stack.back();
        const PgnLine& line = game.line(at.line);
        if (at.node >= line.nodes.size()) {
            stack.pop_back();
            continue;
        }
        const PgnNode& node = game.node(line.nodes[at.node]);
        if (at.variation >= node.variations.size()) {
            ++at.node;
            at.variation = 0;
            continue;
        }
        const std::int32_t child = node.variations[at.variation++];
        if (seen.at(static_cast<std::size_t>(child)))
            continue;
        seen[static_cast<std::size_t>(child)] = true;
        order.push_back(child);
        stack.push_back(At{child});
    }
    return order;
}

}  // namespace velmora
