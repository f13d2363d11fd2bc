#pragma once
// The mover: carries out one move a user makes on a game line's board in play mode, under
// the rules of chess. The move generator decides whether the move is legal; the mover asks
// for the promotion man, puts the men on the board, tells the user about a refused move or
// a stalemate, and answers what was played: the move, the positions before and after it
// and its text with the check or mate mark. It keeps no state between two moves.
#include <optional>
#include <string>
#include <vector>

#include "control/chess/types.h"

namespace velmora {

class cboard;
class cgameline;

// A move the mover made: the legal move, the positions on both sides of it (castling
// rights, e.p. square and counters of each included), and its text as the grid shows it
// ("Nf3", "exd6 e.p.", "e8=Q++").
struct PlayedMove {
    velmora::Move move;
    Position before;
    Position after;
    std::string san;
};

// A played move as a traced procedure's result writes it: its text.
inline std::vector<std::string> result_trace(const std::optional<PlayedMove>& played)
{
    return {played ? played->san : std::string()};
}

class cgamemove {
public:
    cgamemove();

    // Binds the mover to its line's board.
    void Initialize(cgameline* line);
    // Carries out the move from origin to target in `before`, the position on the line's
    // board with the side of the man on origin to move: writes the men that change on the
    // board and answers what was played; nothing when the move was refused or the
    // promotion was cancelled, and then the board is as it was.
    std::optional<PlayedMove> Move(const Position& before, Square origin, Square target);

    void SetTrace();
    std::string Module() const { return "cgamemove"; }

private:
    // Gets the legal move between the squares; for a promotion the user's man, asked only
    // once the promotion is known to be legal. Nothing when refused or cancelled; `asked`
    // tells a cancelled promotion from a refusal.
    std::optional<velmora::Move> find_move(const Position& before, Square origin, Square target, bool& asked);
    char ask_promotion(Color color);
    // Writes the squares whose men differ from the board's.
    void place_men(const Position& after);

    cboard* m_board = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
