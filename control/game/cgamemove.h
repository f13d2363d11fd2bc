#pragma once
// The mover: carries out one move a user makes on a game line's board in play mode, under
// the rules of chess. It asks the man on the origin whether the move can be made, carries
// out an ordinary move, castling, an en-passant capture or a promotion, refuses a move that
// leaves the mover's own king in check and puts the board back, keeps the line's castling
// rights and en-passant square, and gives the move's text with its check or mate mark.
// It keeps no state between two moves.
#include <cstdint>
#include <string>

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
    // Ways a move can end before it stands.
    enum class Outcome { Done, Refused, Cancelled };

    Outcome execute(csquare& origin, csquare& target, std::int32_t moveType, std::string& text);
    void do_stock_move(csquare& origin, csquare& target);
    void do_castling(csquare& origin, csquare& target);
    void do_ep_capture(csquare& origin, csquare& target);
    bool do_pawn_promotion(csquare& origin, csquare& target, std::string& text);
    bool is_castling_ok(csquare& origin, csquare& target);
    bool is_ep_capture_ok(csquare& target);
    bool is_promotion_ok(csquare& origin, csquare& target);
    void set_castling_flags(const std::string& origin, const std::string& target);
    std::string ask_promotion(std::int32_t color);

    cgameline* m_line = nullptr;
    cboard* m_board = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
