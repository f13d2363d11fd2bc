#pragma once
// The SAN move reader: reads one move in standard algebraic notation, finds the man that
// makes it on a board and carries the move out there by placing and removing men. It is
// the move engine of the PGN reader, which replays a file's moves on a scratch board.
//
// Only a man that can legally make the move is a candidate: it must reach the target,
// must not land on a man of its own side, and must not leave its own king in check. Among
// the candidates the text cannot tell apart, the one on the lowest square index moves.
// Castling rights, the side to move and whether a double step has just been made are not
// known here.
#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class cboard;

class cpgnmove {
public:
    // Move kinds found in the text.
    static constexpr std::int32_t kStandard = 1;
    static constexpr std::int32_t kCastling = 2;
    static constexpr std::int32_t kEnPassant = 3;
    static constexpr std::int32_t kPromotion = 4;

    cpgnmove();
    ~cpgnmove();
    cpgnmove(const cpgnmove&) = delete;
    cpgnmove& operator=(const cpgnmove&) = delete;

    // The board moves are resolved and carried out on (not owned).
    cboard* Board() const;
    void Board(cboard* objBoard);

    // Takes the mover's colour letter ("W" for white, anything else black) followed by the
    // SAN text, resolves the move and carries it out on the board. A move whose man is not
    // found leaves the board as it was and FromSquare empty.
    void PGNMove(const std::string& text);
    // The last text written, unchanged.
    std::string PGNMove() const;

    // The square the man left; for castling the king's square. Empty when no man was found.
    std::string FromSquare() const;
    // The target square; for castling the rook's square.
    std::string ToSquare() const;

    void SetTrace();
    std::string Module() const { return "cpgnmove"; }

private:
    std::string strip_x(const std::string& text);
    std::string strip_special_chars(const std::string& text);
    std::string check_move_suffix(const std::string& text);
    std::string check_promote(const std::string& text);
    void check_castle(const std::string& text);
    std::string check_ep_capture(const std::string& text);
    void set_move_qualifier();
    void check_unmarked_ep();

    void do_standard_move();
    void do_promotion();
    void do_ep_capture();
    void do_castle();

    // Gets the lowest square index holding `man` that can move to ToSquare, whose name
    // contains the qualifier, and whose move keeps its own king safe; -1 when none.
    // `placed` is what stands on the target afterwards; for an en-passant capture the
    // pawn beside the target is taken too and must be an enemy pawn.
    int find_man(char man, char placed, const std::string& qualifier, bool enPassant);
    bool keeps_king_safe(int from, int to, char placed, int captured);
    cboard& board() const;

    cboard* m_board = nullptr;
    std::unique_ptr<cboard> m_trial;  // where candidate moves are tried for king safety
    std::string m_pgnMove;
    std::int32_t m_color = 0;
    std::int32_t m_kind = 0;
    std::string m_residual;
    std::string m_qualifier;
    std::string m_promotionMan;
    std::string m_fromSquare;
    std::string m_toSquare;
    bool m_trace;
};

}  // namespace velmora
