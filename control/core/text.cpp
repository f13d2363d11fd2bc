/*
 * Implements the shared text helpers on plain bytes: ASCII-only case shifts, trimming and
 * splitting on spaces alone, a lenient number reader that scans for the longest numeric prefix
 * itself and passes only that to strtod, and a range-checked rounding to 32 bits.
 */
#include "control/core/text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace velmora {

namespace {

// Moves the letters from `first` to `last` by the distance between the two alphabets.
std::string shift_letters(std::string_view text, char first, char last, char to)
{
    std::string result(text);
    for (char& c : result)
        if (c >= first && c <= last)
            c = static_cast<char>(c - first + to);
    return result;
}

}  // namespace

std::string upper_case(std::string_view text) { return shift_letters(text, 'a', 'z', 'A'); }

std::string lower_case(std::string_view text) { return shift_letters(text, 'A', 'Z', 'a'); }

std::string trim_blanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> split_blanks(std::string_view text)
{
    std::vector<std::string> pieces;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        // find gives npos for the last piece, which min clamps to the text's length.
        const size_t end = std::min(text.find(' ', at), text.size());
        pieces.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

double lenient_number(std::string_view text)
{
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return 0;
    const size_t start = at;
    const auto digits = [&] {
        const size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    // A sign or point with no digit, such as "-." or "+", reads as no number at all.
    if (mantissa == 0)
        return 0;
    size_t end = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() > 0)
            end = at;
    }
    return std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
}

std::optional<std::int32_t> rounded_int32(double value)
{
    const double rounded = std::nearbyint(value);
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace velmora
