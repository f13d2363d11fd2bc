/*
 * Builds the shortest text that sets a move's origin square apart from its rivals, comparing
 * lower-cased squares.
 */
#include "control/chess/san_qualifier.h"

namespace velmora {

namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

}  // namespace

std::string san_qualifier(std::string_view origin, std::string_view others)
{
    const std::string from = lower(origin);
    const std::string list = lower(others);
    // Each square is two characters, so stepping by two from 0 visits only file letters and from 1
    // only rank digits.
    const auto occurs_at = [&](char c, size_t start) {
        for (size_t i = start; i < list.size(); i += 2)
            if (list[i] == c)
                return true;
        return false;
    };
    if (from.empty())
        return {};
    if (!occurs_at(from.front(), 0))
        return std::string(1, from.front());
    // Rooks on a1 and a5 reaching a3: file a clashes, rank 1 does not, so the answer is 1.
    if (!occurs_at(from.back(), 1))
        return std::string(1, from.back());
    return from;
}

}  // namespace velmora
