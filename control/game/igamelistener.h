#pragma once
// What a game tells whoever shows it: which line is on show, the game mode and the board's
// orientation. The game holds values only; the listener draws the line on show from its
// board and move list, which it listens to in turn.
#include <cstdint>

namespace velmora {

class cgameline;

class IGameListener {
public:
    virtual ~IGameListener() = default;
    // The line whose board and move list are on show; nullptr while none is (before the
    // first line, while a file's lines are built, once the line shown was removed). Told
    // before the line it replaces goes away.
    virtual void LineShown(cgameline* line) = 0;
    virtual void GameModeChanged(std::int32_t mode) = 0;
    // Which side is at the bottom of the board: 1 white, 2 black.
    virtual void OrientationChanged(std::int32_t orientation) = 0;
};

}  // namespace velmora
