#pragma once
// Replays a file's moves: resolves a move in SAN against a position and gives the position
// after it. Only a legal move is resolved, so a file cannot build an impossible position:
// no castling without the king and rook at home, the right and the squares between them
// empty, no pawn on its last rank without a promotion man, no e.p. capture the previous
// move did not allow.
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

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

// Resolves the move `text` of the side `color` in the position; nothing when it is not a
// legal move there.
std::optional<ReplayedMove> replay_move(const ReplayPosition& position, std::int32_t color,
                                        const std::string& text);

}  // namespace velmora
