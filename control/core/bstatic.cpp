/*
 * Wraps the chess type helpers in the text and 32-bit forms the control exchanges: square names
 * and indexes, man and board image checks, colour codes, and file and rank numbers counted from 1.
 */
#include "control/core/bstatic.h"

#include <cstring>

namespace velmora {

std::string SquareAN(std::int32_t index) { return Square(index).name(); }

// Blanks around a name are not trimmed here, so " e4" names no square.
std::int32_t ANSquareIndex(const std::string& name) { return parse_square(name); }

void GetSquareIndexAndAN(const std::string& square, std::int32_t& index, std::string& name)
{
    if (Square::parse(trim_blanks(square)).valid()) {
        name = lower_case(square);
        index = ANSquareIndex(name);
        return;
    }
    index = -1;
    name.clear();
}

void GetSquareIndexAndAN(std::int32_t square, std::int32_t& index, std::string& name)
{
    index = Square(square).index();
    name = Square(square).name();
}

bool ValidSquare(const std::string& square)
{
    std::int32_t index;
    std::string name;
    GetSquareIndexAndAN(square, index, name);
    // A name with blanks around it passes the trimmed check yet converts to -1, so it counts as no
    // square here.
    return index >= 0 && index <= 63;
}

bool ValidSquare(std::int32_t square) { return Square(square).valid(); }

bool IsValidMan(const std::string& man)
{
    const std::string t = trim_blanks(man);
    return t.empty() || (t.size() == 1 && is_man_letter(t[0]));
}

bool IsValidBoardImage(const std::string& image)
{
    if (image.size() != 64)
        return false;
    for (char c : image)
        if (c != kNoMan && !is_man_letter(c))
            return false;
    return true;
}

// Codes other than 1 or 2 become None and stay None, giving 0.
std::int32_t OppositeColor(std::int32_t color) { return color_code(opposite(color_of_code(color))); }

std::string FileRankAN(std::int32_t file, std::int32_t rank)
{
    // Files count from 1: file 5, rank 4 gives "e4".
    return std::string(1, static_cast<char>('a' + file - 1)) + std::to_string(rank);
}

void ANFileRank(const std::string& name, std::int32_t& file, std::int32_t& rank)
{
    const std::string t = lower_case(trim_blanks(name));
    // "E4" gives file 5 and rank 4; empty text gives 0 and 0, and a last character that is not a
    // digit gives rank 0.
    file = t.empty() ? 0 : t.front() - 'a' + 1;
    const char last = t.empty() ? '\0' : t.back();
    rank = last >= '0' && last <= '9' ? last - '0' : 0;
}

std::int32_t ANFileNumber(const std::string& name)
{
    std::int32_t file, rank;
    ANFileRank(name, file, rank);
    return file;
}

std::int32_t ANRankNumber(const std::string& name)
{
    std::int32_t file, rank;
    ANFileRank(name, file, rank);
    return rank;
}

}  // namespace velmora
