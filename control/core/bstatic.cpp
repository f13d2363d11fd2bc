#include "control/core/bstatic.h"

#include <cctype>
#include <cstring>

namespace velmora {

std::string trim_blanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

static char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string SquareAN(std::int32_t index)
{
    std::string name(1, static_cast<char>('a' + index % 8));
    return name + std::to_string(index / 8 + 1);
}

std::int32_t ANSquareIndex(const std::string& name)
{
    if (trim_blanks(name).size() != 2)
        return -1;
    const char file = lower(name.front());
    const char rankChar = name.back();
    if (file < 'a' || file > 'h')
        return -1;
    const int rank = std::isdigit(static_cast<unsigned char>(rankChar)) ? rankChar - '0' : 0;
    if (rank < 1 || rank > 8)
        return -1;
    return (file - 'a') + 8 * rank - 8;
}

void GetSquareIndexAndAN(const std::string& square, std::int32_t& index, std::string& name)
{
    const std::string t = trim_blanks(square);
    if (t.size() == 2 && lower(t[0]) >= 'a' && lower(t[0]) <= 'h' && t[1] >= '1' && t[1] <= '8') {
        name.clear();
        for (char c : square)
            name += lower(c);
        index = ANSquareIndex(name);
        return;
    }
    index = -1;
    name.clear();
}

void GetSquareIndexAndAN(std::int32_t square, std::int32_t& index, std::string& name)
{
    if (square >= 0 && square <= 63) {
        index = square;
        name = SquareAN(square);
    } else {
        index = -1;
        name.clear();
    }
}

bool ValidSquare(const std::string& square)
{
    std::int32_t index;
    std::string name;
    GetSquareIndexAndAN(square, index, name);
    return index >= 0 && index <= 63;
}

bool ValidSquare(std::int32_t square) { return square >= 0 && square <= 63; }

bool IsValidMan(const std::string& man)
{
    const std::string t = trim_blanks(man);
    return t.empty() || (t.size() == 1 && std::strchr(kManLetters, t[0]) != nullptr);
}

bool IsValidBoardImage(const std::string& image)
{
    if (image.size() != 64)
        return false;
    for (char c : image)
        if (c == '\0' || std::strchr("KQRBNPkqrbnp ", c) == nullptr)
            return false;
    return true;
}

std::int32_t OppositeColor(std::int32_t color)
{
    return color == kWhite ? kBlack : color == kBlack ? kWhite : kNoColor;
}

std::string FileRankAN(std::int32_t file, std::int32_t rank)
{
    return std::string(1, static_cast<char>('a' + file - 1)) + std::to_string(rank);
}

void ANFileRank(const std::string& name, std::int32_t& file, std::int32_t& rank)
{
    const std::string t = trim_blanks(name);
    file = t.empty() ? 0 : lower(t.front()) - 'a' + 1;
    const char last = t.empty() ? '\0' : t.back();
    rank = std::isdigit(static_cast<unsigned char>(last)) ? last - '0' : 0;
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
