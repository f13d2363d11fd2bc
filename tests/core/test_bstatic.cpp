/*
 * Checks the square and man helpers. A square index is (rank − 1) × 8 + (file − 1) from a1 = 0, so
 * e4 is 3 × 8 + 4 = 28. Text that is not exactly one file letter and one rank digit gives −1.
 * GetSquareIndexAndAN writes both outputs: on failure the index is −1 and the name is either
 * emptied or, for " e4", kept as given.
 */
#include <gtest/gtest.h>

#include "control/core/bstatic.h"

using namespace velmora;

TEST(SquareNotation, NamesAndIndexesConvertBothWays)
{
    const struct { int index; const char* name; } cases[] = {
        {0, "a1"}, {7, "h1"}, {8, "a2"}, {28, "e4"}, {63, "h8"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SquareAN(c.index), c.name);
        EXPECT_EQ(ANSquareIndex(c.name), c.index);
    }
}

TEST(SquareNotation, SquareIndexOfTexts)
{
    // Upper-case letters are accepted. Any extra or surrounding character, or a wrong order, gives
    // −1.
    const struct { const char* text; int index; } cases[] = {
        {"a1", 0}, {"H8", 63}, {"e4", 28}, {"i1", -1}, {"a0", -1}, {"a9", -1},
        {"e", -1}, {"e44", -1}, {"", -1}, {" e4", -1}, {"e4 ", -1}, {"4e", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ANSquareIndex(c.text), c.index) << '"' << c.text << '"';
}

TEST(SquareNotation, IndexAndNameOfTextOrNumber)
{
    const struct { const char* text; int index; const char* name; } texts[] = {
        {"E4", 28, "e4"}, {"z9", -1, ""}, {" e4", -1, " e4"}, {"e9", -1, ""}, {"", -1, ""}};
    for (const auto& c : texts) {
        int index = 99;
        std::string name = "unchanged";
        GetSquareIndexAndAN(std::string(c.text), index, name);
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(ValidSquare(std::string(c.text)), c.index >= 0) << c.text;
    }
    // Numbers 0 to 63 name a square. 64 and −1 give index −1 and an empty name.
    const struct { int number; int index; const char* name; } numbers[] = {
        {28, 28, "e4"}, {0, 0, "a1"}, {64, -1, ""}, {-1, -1, ""}};
    for (const auto& c : numbers) {
        int index = 99;
        std::string name = "unchanged";
        GetSquareIndexAndAN(c.number, index, name);
        EXPECT_EQ(index, c.index) << c.number;
        EXPECT_EQ(name, c.name) << c.number;
        EXPECT_EQ(ValidSquare(c.number), c.index >= 0) << c.number;
    }
}

TEST(SquareNotation, ValidMen)
{
    // Empty or blank text counts as a valid man, as does one man letter followed by spaces. Two
    // letters or an unknown letter fail.
    const struct { const char* text; bool valid; } cases[] = {
        {"", true}, {"   ", true}, {"K", true}, {"p", true}, {"k ", true},
        {"X", false}, {"Kq", false}, {"x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidMan(c.text), c.valid) << '"' << c.text << '"';
}

TEST(SquareNotation, ValidBoardImages)
{
    const std::string start = kStartingImage;
    std::string withX = start;
    withX[30] = 'x';
    std::string withSlash = start;
    withSlash[0] = '/';
    // A valid image is exactly 64 characters, each a man letter or a space. A NUL character or a
    // slash makes it invalid.
    const struct { std::string image; bool valid; } cases[] = {
        {std::string(64, ' '), true}, {start, true}, {std::string(63, ' '), false},
        {std::string(65, ' '), false}, {withX, false}, {withSlash, false},
        {std::string(63, ' ') + std::string(1, '\0'), false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidBoardImage(c.image), c.valid) << '"' << c.image << '"';
}

TEST(SquareNotation, OppositeColorsAndFileRank)
{
    // OppositeColor swaps 1 and 2 and maps any other number to 0.
    EXPECT_EQ(OppositeColor(1), 2);
    EXPECT_EQ(OppositeColor(2), 1);
    EXPECT_EQ(OppositeColor(0), 0);
    EXPECT_EQ(OppositeColor(3), 0);

    // Files and ranks count from 1 here, so e4 is file 5, rank 4. A rank that is no digit reads as
    // 0.
    EXPECT_EQ(FileRankAN(5, 4), "e4");
    int file = 0, rank = 0;
    ANFileRank("e4", file, rank);
    EXPECT_EQ(file, 5);
    EXPECT_EQ(rank, 4);
    EXPECT_EQ(ANFileNumber("H8"), 8);
    EXPECT_EQ(ANRankNumber("hx"), 0);
}
