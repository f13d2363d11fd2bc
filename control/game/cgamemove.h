#pragma once
// The mover: carries out one move a user makes on a game line's board in play mode, under
// the rules of chess. The move generator decides whether the move is legal; the mover asks
// for the promotion man, puts the men on the board, keeps the line's castling rights and
// en-passant square, tells the user about a refused move or a stalemate, and gives the
// move's text with its check or mate mark. It keeps no state between two moves.
#include <cstdint>
#include <optional>
#include <string>

#include "control/chess/types.h"

namespace velmora {

class cboard;
class cgameline;
class csquare;

class cgamemove {
public:
    cgamemove();

    // Binds the mover to its line and the line's board.
    void Initialize(cgameline* line);
    // Carries out the move from origin to target (squares of the line's board) and gives
    // its text, or "" when the move was refused or the promotion was cancelled.
    std::string Move(csquare& origin, csquare& target);

    // The castling rights left after a move from one square to another (the origin
    // first): a king leaving its square loses both rights of its side, and a rook's corner
    // loses its right whether the rook leaves it or is taken there.
    static std::string rights_after_move(const std::string& rights, const std::string& origin,
                                         const std::string& target);
    // The square a move passes over when it is a pawn's double step in the position
    // given as a board image, else "".
    static std::string ep_square_of_move(const std::string& image, const std::string& origin,
                                         const std::string& target);

    void SetTrace();
    std::string Module() const { return "cgamemove"; }

private:
    // The position the move starts from: the board's men, the origin man's side to move,
    // the line's castling rights and e.p. square.
    Position position_before(const csquare& origin) const;
    // Gets the legal move between the squares; for a promotion the user's man, asked only
    // once the promotion is known to be legal. Nothing when refused or cancelled; `asked`
    // tells a cancelled promotion from a refusal.
    std::optional<velmora::Move> find_move(const Position& before, const csquare& origin,
                                           const csquare& target, bool& asked);
    char ask_promotion(Color color);
    // Writes the squares whose men differ from the board's.
    void place_men(const Position& after);
    void set_castling_flags(const Position& after);

    cgameline* m_line = nullptr;
    cboard* m_board = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
