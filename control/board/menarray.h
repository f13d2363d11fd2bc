#pragma once
// The position as the move logic sees it: 64 man letters, a1 first and h8 last, a blank
// for an empty square. Beside it the board's fixed geometry (knight jumps, king steps and
// the eight rays of every square, all worked out at compile time) and a small list of
// squares. Everything here lives on the stack, so a move question allocates nothing.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/core/procedure.h"

namespace velmora {

using men_array = std::array<char, 64>;

inline constexpr char kNoMan = ' ';

constexpr int file_of(int square) { return square & 7; }  // 0 for the a-file
constexpr int rank_of(int square) { return square >> 3; }  // 0 for rank 1
constexpr bool on_board(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
constexpr int square_at(int file, int rank) { return rank * 8 + file; }

constexpr bool is_man_letter(char c)
{
    switch (c) {
    case 'K': case 'Q': case 'R': case 'B': case 'N': case 'P':
    case 'k': case 'q': case 'r': case 'b': case 'n': case 'p':
        return true;
    default:
        return false;
    }
}

// Gets the colour code of a man letter: 1 white, 2 black, 0 for anything else.
constexpr std::int32_t man_color(char c)
{
    if (!is_man_letter(c))
        return 0;
    return c >= 'a' ? 2 : 1;
}

// Gets the man's kind as its white letter ("K" for "K" and "k").
constexpr char piece_of(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Gets the letter of a kind ("KQRBNP") in a colour: upper case for white, lower otherwise.
constexpr char colored(char piece, std::int32_t color)
{
    return color == 1 ? piece : static_cast<char>(piece - 'A' + 'a');
}

// The side against a colour, where anything but white counts as black.
constexpr std::int32_t enemy_of(std::int32_t color) { return color == 1 ? 2 : 1; }

// Gets the index of a square name ("e4", "E4"), or -1 when the text names no square.
constexpr int parse_square(std::string_view name)
{
    if (name.size() != 2)
        return -1;
    char file = name[0];
    if (file >= 'A' && file <= 'H')
        file = static_cast<char>(file - 'A' + 'a');
    if (file < 'a' || file > 'h' || name[1] < '1' || name[1] > '8')
        return -1;
    return square_at(file - 'a', name[1] - '1');
}

inline void append_square_name(std::string& text, int square)
{
    text += static_cast<char>('a' + file_of(square));
    text += static_cast<char>('1' + rank_of(square));
}

// A square given to a traced procedure: traced by its name.
struct square_ref {
    int index;
};
inline std::string trace_text(square_ref square)
{
    std::string name;
    if (square.index >= 0 && square.index < 64)
        append_square_name(name, square.index);
    return name;
}

// A short list of squares in the order they were found. 32 places hold the longest list
// a man can have (a queen reaches 27 squares).
struct square_list {
    std::array<std::int8_t, 32> squares{};
    int count = 0;

    void add(int square)
    {
        if (count >= static_cast<int>(squares.size()))
            throw run_time_error("square list full");
        squares[count++] = static_cast<std::int8_t>(square);
    }
    bool contains(int square) const
    {
        for (int i = 0; i < count; ++i)
            if (squares[i] == square)
                return true;
        return false;
    }
    const std::int8_t* begin() const { return squares.data(); }
    const std::int8_t* end() const { return squares.data() + count; }
    // The square names run together ("e3e4").
    std::string text() const
    {
        std::string result;
        result.reserve(static_cast<size_t>(count) * 2);
        for (int square : *this)
            append_square_name(result, square);
        return result;
    }
};

// Up to eight squares around one square, in a fixed order.
struct square_steps {
    std::int8_t count = 0;
    std::array<std::int8_t, 8> squares{};
};

// One ray: the squares from next to its start outward to the edge.
struct square_ray {
    std::int8_t count = 0;
    std::array<std::int8_t, 7> squares{};
};

// Ray directions as (file change, rank change), in the queen's order.
enum ray_direction { North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };
inline constexpr std::array<std::array<int, 2>, 8> kRayDirections = {
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

// Knight jumps as (file change, rank change), in the order the knight lists them.
inline constexpr std::array<std::array<int, 2>, 8> kKnightOffsets = {
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

namespace geometry_detail {

constexpr std::array<square_steps, 64> make_knight_jumps()
{
    std::array<square_steps, 64> table{};
    for (int square = 0; square < 64; ++square)
        for (const auto& offset : kKnightOffsets) {
            const int file = file_of(square) + offset[0];
            const int rank = rank_of(square) + offset[1];
            if (on_board(file, rank))
                table[square].squares[table[square].count++] = static_cast<std::int8_t>(square_at(file, rank));
        }
    return table;
}

// The king's neighbours: file - 1 to file + 1 outside, rank - 1 to rank + 1 inside.
constexpr std::array<square_steps, 64> make_king_steps()
{
    std::array<square_steps, 64> table{};
    for (int square = 0; square < 64; ++square)
        for (int df = -1; df <= 1; ++df)
            for (int dr = -1; dr <= 1; ++dr) {
                const int file = file_of(square) + df;
                const int rank = rank_of(square) + dr;
                if ((df != 0 || dr != 0) && on_board(file, rank))
                    table[square].squares[table[square].count++] = static_cast<std::int8_t>(square_at(file, rank));
            }
    return table;
}

constexpr std::array<std::array<square_ray, 8>, 64> make_rays()
{
    std::array<std::array<square_ray, 8>, 64> table{};
    for (int square = 0; square < 64; ++square)
        for (int direction = 0; direction < 8; ++direction) {
            square_ray& ray = table[square][direction];
            int file = file_of(square) + kRayDirections[direction][0];
            int rank = rank_of(square) + kRayDirections[direction][1];
            while (on_board(file, rank)) {
                ray.squares[ray.count++] = static_cast<std::int8_t>(square_at(file, rank));
                file += kRayDirections[direction][0];
                rank += kRayDirections[direction][1];
            }
        }
    return table;
}

}  // namespace geometry_detail

inline constexpr std::array<square_steps, 64> kKnightJumps = geometry_detail::make_knight_jumps();
inline constexpr std::array<square_steps, 64> kKingSteps = geometry_detail::make_king_steps();
inline constexpr std::array<std::array<square_ray, 8>, 64> kRays = geometry_detail::make_rays();

}  // namespace velmora
