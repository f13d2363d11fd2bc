#pragma once
// The board's fixed geometry: knight jumps, king steps and the eight rays of every square,
// all worked out at compile time.
#include <array>
#include <cstdint>

#include "control/chess/types.h"

namespace velmora {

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
