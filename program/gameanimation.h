#pragma once
// A game as an animated GIF: one frame for each ply of the game on a DiagramBoard, from the
// position on show to a last ply or the game's end, each frame shown for a delay and the
// last one longer. Used by the command line's --animate, the window's Export Game as GIF
// and the service's /game.gif.
#include <QByteArray>
#include <cstddef>
#include <limits>
#include <string>

#include "program/diagramboard.h"

namespace merrowin {

struct AnimationPlan {
    int plies = std::numeric_limits<int>::max();  // the most plies after the first frame
    int delay = 100;                              // hundredths of a second for each ply
    int lastDelay = 300;                          // for the last frame
    DiagramSize size;
    std::size_t mostBytes = std::numeric_limits<std::size_t>::max();  // frames kept while it is made
};

enum class AnimationOutcome { Done, TooLarge, Failed };

// A plan that shows each ply for milliseconds and the last frame three times as long.
AnimationPlan PlanWithDelay(int milliseconds);

// Steps the board forward from the position it shows and encodes one frame for each
// position into bytes. TooLarge when the frames would hold more than plan.mostBytes,
// Failed with a reason when a picture or the encoder fails.
AnimationOutcome AnimateGame(DiagramBoard& board, const AnimationPlan& plan, QByteArray& bytes, std::string& error);

// A delay in milliseconds as a GIF holds it: hundredths of a second, at least one.
int GifDelayOf(int milliseconds);

}  // namespace merrowin
