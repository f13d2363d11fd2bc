#include "control/shell/cshownposition.h"

#include <algorithm>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/chess/setupfacts.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"

namespace velmora {

namespace {

// The record whose number the shown position's counter follows: the selected cell's, or
// at the header the line's first move.
const cmovedetail* numbered_record(const cmovelist& list)
{
    if (const cmovecell* cell = list.SelectedCell(); cell && cell->MoveDetail())
        return cell->MoveDetail().get();
    return list.Tree().first_record().get();
}

// The number of the move the position waits for: the record's own, one more when White
// is to move after Black's move.
std::int32_t full_moves(const cgameline& line, Color side)
{
    const cmovedetail* record = numbered_record(line.MoveList());
    if (!record || record->MoveNumber() <= 0)
        return std::max(1, line.MoveNumber());
    const bool afterBlack = record->Before().side == Color::Black && side == Color::White;
    return record->MoveNumber() + (afterBlack ? 1 : 0);
}

}  // namespace

Position cshownposition::Get(const cgame& game)
{
    Position position;
    const cgameline* line = game.CurrentGameLine();
    if (!line)
        return position;
    const cmovelist& list = line->MoveList();
    position.men = line->Board().MenArray();
    const Position* selected = list.SelectedPosition();
    const Color turn = list.SideToMove();
    position.side = turn != Color::None ? turn : selected ? selected->side : Color::White;
    position.castling = line->Castling();
    position.ep = line->EP();
    position.halfMoves = line->HalfMoves();
    position.fullMoves = full_moves(*line, position.side);
    return with_possible_facts(position);
}

void cshownposition::SetUp(cgame& game, const Position& position)
{
    if (!game.CurrentGameLine())
        game.ClearGame();
    cgameline* line = game.CurrentGameLine();
    if (!line)
        return;
    const Position possible = with_possible_facts(position);
    line->StartFrom(possible);
    line->MoveNumber(possible.fullMoves);
    line->MoveList().StartSide(possible.side);
}

}  // namespace velmora
