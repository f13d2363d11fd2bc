#pragma once
// The SAN move reader: reads one move in standard algebraic notation, finds the man that
// makes it on a board and carries the move out there. It is the move engine of the PGN
// reader, which replays a file's moves on a scratch board. The rules are parse_san's:
// only a legal move is found, and among men the text cannot tell apart the one on the
// lowest square index moves.
//
// The board holds men only. The reader keeps the position its last move left; while the
// board still shows it, the next move starts from its castling rights and e.p. square.
// On any other board the rights are those of kings and rooks standing at home, and a
// pawn may be taken en passant when it could just have made its double step.
#include <memory>
#include <optional>
#include <string>

#include "control/chess/types.h"

namespace velmora {

class cboard;
struct san_parts;

class cpgnmove {
public:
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
    // The target square; for castling the rook's square. When no man was found, the last
    // two characters of what the text names.
    std::string ToSquare() const;

    void SetTrace();
    std::string Module() const { return "cpgnmove"; }

private:
    Position position_before(Color color, const san_parts& parts) const;
    void place_men(const Position& after);
    cboard& board() const;

    cboard* m_board = nullptr;
    std::optional<Position> m_last;  // the position the last move left
    std::string m_pgnMove;
    std::string m_fromSquare;
    std::string m_toSquare;
    bool m_trace;
};

}  // namespace velmora
