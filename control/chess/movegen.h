#pragma once
// The rules of chess over a Position: the legal moves of the side to move, whether one
// move is legal, the position a move leads to, check, and perft counts. Pure functions:
// no board, no window, nothing asked of a user.
#include <array>
#include <cstdint>

#include "control/chess/types.h"

namespace velmora {

// A list of moves on the stack; 256 places hold the moves of any position.
// The places are left uninitialised until a move is added, since most lists stay short.
class MoveList {
    union slot {
        slot() {}
        Move move;
    };

public:
    class iterator {
    public:
        explicit iterator(const slot* at) : m_at(at) {}
        const Move& operator*() const { return m_at->move; }
        const Move* operator->() const { return &m_at->move; }
        iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        const slot* m_at;
    };

    void add(const Move& move) { m_slots[static_cast<size_t>(m_count++)].move = move; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const Move& operator[](int i) const { return m_slots[static_cast<size_t>(i)].move; }
    iterator begin() const { return iterator(m_slots.data()); }
    iterator end() const { return iterator(m_slots.data() + m_count); }

private:
    std::array<slot, 256> m_slots;
    int m_count = 0;
};

// Gets every legal move of the side to move, ordered by origin square (a1 first); a
// promotion comes once for each man in the order Q, R, B, N. A side without a king can
// never be in check, so all its moves that follow the men's rules are legal.
MoveList legal_moves(const Position& position);

// Gets the legal moves of the man on one square.
MoveList legal_moves_from(const Position& position, Square from);

// True when the side to move has a legal move; stops at the first man that has one.
bool has_legal_move(const Position& position);

// The same for a side the caller knows is not in check, which spares asking again.
bool has_legal_move_out_of_check(const Position& position);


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
