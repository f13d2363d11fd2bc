#pragma once
// What a board tells whoever shows it: which men changed, a square's highlight, the lock.
// A board without a listener changes quietly; the listener draws from the board's values.
#include <cstdint>

namespace velmora {

class cboard;

class IBoardListener {
public:
    virtual ~IBoardListener() = default;
    // The men of some squares changed, bit i of `squares` standing for square index i. Told
    // once for each write of the board, after the write, and only when a man changed.
    virtual void MenChanged(const cboard& board, std::uint64_t squares) = 0;
    // A square's highlight went on or off.
    virtual void HighlightChanged(const cboard& board, int square) = 0;
    // The board was locked or unlocked.
    virtual void LockedChanged(const cboard& board) = 0;
};

}  // namespace velmora
