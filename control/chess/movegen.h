#pragma once
// The rules of chess over a Position: the legal moves of the side to move, whether one
// move is legal, the position a move leads to, check, and perft counts. Pure functions:
// no board, no window, nothing asked of a user.
#include <array>
#include <cstdint>

#include "control/chess/types.h"

namespace velmora {

// A list of moves on the stack; 256 places hold the moves of any position.
class MoveList {
public:
    void add(const Move& move) { m_moves[static_cast<size_t>(m_count++)] = move; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const Move& operator[](int i) const { return m_moves[static_cast<size_t>(i)]; }
    const Move* begin() const { return m_moves.data(); }
    const Move* end() const { return m_moves.data() + m_count; }

private:
    std::array<Move, 256> m_moves;
    int m_count = 0;
};

// Gets every legal move of the side to move, ordered by origin square (a1 first); a
// promotion comes once for each man in the order Q, R, B, N. A side without a king can
// never be in check, so all its moves that follow the men's rules are legal.
MoveList legal_moves(const Position& position);

// Gets the legal moves of the man on one square.
MoveList legal_moves_from(const Position& position, Square from);

// True when the move is one of the legal moves, kind and promotion man included.
bool is_legal(const Position& position, const Move& move);

// True when the side's king stands attacked; false for a side without a king.
bool in_check(const Position& position, Color color);

// Gets the position after a move, which must be legal there: the men moved, the side to
// move swapped, the castling rights and e.p. square of the new position, the half-move
// clock and the move number.
Position play(const Position& position, const Move& move);

// Counts the leaf nodes of the legal move tree to a depth.
std::uint64_t perft(const Position& position, int depth);

}  // namespace velmora
