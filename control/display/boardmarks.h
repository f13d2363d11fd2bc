#pragma once
// What is drawn over a board beside its men: arrows and marked squares, the last move and
// the king in check. Display state only: the board's men and squares never hold it.
#include <optional>

#include "control/notation/annotationtext.h"

namespace velmora {

struct BoardMarks {
    Annotations annotations;
    std::optional<Arrow> lastMove;  // its two squares are tinted
    int checkSquare = -1;           // the square of the king in check; -1 for none
    bool operator==(const BoardMarks&) const = default;
};

// The RGB colour of a mark of this colour: arrows are drawn in it, marked squares tinted.
std::int32_t MarkRgb(MarkColor color);

}  // namespace velmora
