#pragma once
// Replays a file's moves: resolves a move in SAN against a position and gives the position
// after it. A move that cannot be made in the position is not resolved: one whose man is
// not found, castling without the king and rook on their home squares, the right to castle
// and the squares between them empty, a pawn reaching its last rank without a promotion
// man, and a capture en passant that the previous move did not allow.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class cboard;
class cpgnmove;

// A position as the reader follows it from move to move.
struct ReplayPosition {
    std::string image;          // board image, a1 first
    std::int32_t side = 1;      // to move: 1 white, 2 black
    std::string castling = "-"; // "KQkq" ... "-"
    std::string ep = "-";       // e.p. square or "-"
};

struct ReplayedMove {
    std::string from;
    std::string to;
    ReplayPosition after;
};

// Gets the position of a FEN record in either of its forms ([FEN "<six fields>"] or
// [FEN <placement>]); fields the record lacks stay as in `base`.
ReplayPosition position_of_fen(const std::string& record, const ReplayPosition& base);
// Gets the castling rights the men of an image still allow: a king and a rook on their
// home squares.
std::string castling_of_image(const std::string& image);
// Gets the six-field FEN of a position with its move number.
std::string fen_of_position(const ReplayPosition& position, std::int32_t moveNumber);

class pgn_replay {
public:
    pgn_replay();
    ~pgn_replay();
    pgn_replay(const pgn_replay&) = delete;
    pgn_replay& operator=(const pgn_replay&) = delete;

    // Resolves the move `text` of the side `color` in the position; nothing when it cannot
    // be made there.
    std::optional<ReplayedMove> play(const ReplayPosition& position, std::int32_t color,
                                     const std::string& text);

private:
    bool castling_allowed(const ReplayPosition& position, std::int32_t color, bool queenSide) const;

    std::unique_ptr<cboard> m_board;
    std::unique_ptr<cpgnmove> m_reader;
};

}  // namespace velmora
