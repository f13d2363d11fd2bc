/*
 * Draws the board, steps it one ply and feeds each new picture to a GifAnimation. It stops at the
 * plan's ply count, at a repeated picture or at the byte limit, and frame delays are milliseconds
 * rounded to hundredths.
 */
#include "program/gameanimation.h"

#include <algorithm>

#include "platform/image/gifanimation.h"

namespace merrowin {

AnimationOutcome AnimateGame(DiagramBoard& board, const AnimationPlan& plan, QByteArray& bytes, std::string& error)
{
    velmora::GifAnimation animation;
    QImage last;
    // Each step forward shows the next ply; a step that changes nothing is the game's end.
    for (int ply = 0; ply <= plan.plies; ++ply, board.StepForward()) {
        QImage frame = board.Picture(plan.size, error);
        if (frame.isNull())
            return AnimationOutcome::Failed;
        if (!last.isNull() && frame == last)
            break;
        if (!animation.AddFrame(frame, plan.delay, error))
            return AnimationOutcome::Failed;
        // The check comes after AddFrame, so the frame that passes mostBytes is already stored;
        // TooLarge returns before Finish and leaves bytes as they were.
        if (animation.StoredBytes() > plan.mostBytes)
            return AnimationOutcome::TooLarge;
        last = std::move(frame);
    }
    animation.HoldLast(plan.lastDelay);
    return animation.Finish(bytes, error) ? AnimationOutcome::Done : AnimationOutcome::Failed;
}

AnimationPlan PlanWithDelay(int milliseconds)
{
    AnimationPlan plan;
    plan.delay = GifDelayOf(milliseconds);
    plan.lastDelay = GifDelayOf(3 * milliseconds);
    return plan;
}

// Rounds to the nearest hundredth: 125 ms gives (125 + 5) / 10 = 13, while 4 ms gives 0 and is
// raised to 1.
int GifDelayOf(int milliseconds) { return std::max(1, (milliseconds + 5) / 10); }

}  // namespace merrowin
