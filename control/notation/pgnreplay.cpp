/*
 * Converts between FEN text and the replay position. position_of_fen lays a FEN record over a
 * known position, and fen_of_position writes one back. replay_move plays a SAN move on a position
 * and returns its squares and the position after it. For a bare placement, castling_of_image works
 * out the castling rights from the men.
 */
#include "control/notation/pgnreplay.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "control/chess/movegen.h"
#include "control/chess/setupfacts.h"
#include "control/chess/types.h"
#include "control/core/bstatic.h"
#include "control/notation/fen.h"
#include "control/notation/san.h"

namespace velmora {

namespace {

// Accepts both "[FEN "<fields>"]" and the dialect's "[FEN <placement>]": the prefix and closing
// bracket are dropped, quotes become blanks, and what remains is split on whitespace.
std::vector<std::string> fen_fields(const std::string& record)
{
    std::string inner = trim_blanks(record);
    if (inner.rfind("[FEN", 0) == 0)
        inner.erase(0, 4);
    if (!inner.empty() && inner.back() == ']')
        inner.pop_back();
    for (char& c : inner)
        if (c == '"')
            c = ' ';
    std::istringstream in(inner);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

}  // namespace

ReplayPosition position_of_fen(const std::string& record, const ReplayPosition& base)
{
    ReplayPosition position = base;
    const std::vector<std::string> fields = fen_fields(record);
    // An empty record leaves the base position unchanged.
    if (fields.empty())
        return position;
    position.image = placement_to_image(fields[0]);
    // The short form gives the placement alone: where it is the position already known,
    // that position's rights stand; elsewhere the men tell what castling is left.
    const bool known = position.image == base.image;
    // Without a side field the base's side stands; any value other than "b" or "B" means white.
    if (fields.size() > 1)
        position.side = fields[1] == "b" || fields[1] == "B" ? kBlack : kWhite;
    if (fields.size() > 2)
        position.castling = fields[2];
    else if (!known)
        position.castling = castling_of_image(position.image);
    if (position.castling.empty())
        position.castling = "-";
    // The halfmove clock and move number fields, if present, are not read.
    if (fields.size() > 3)
        position.ep = fields[3];
    else if (!known)
        position.ep = "-";
    return position;
}

std::string castling_of_image(const std::string& image)
{
    // A malformed image yields "-" and never reaches Position::from_image.
    if (image.size() != 64)
        return "-";
    return possible_castling(Position::from_image(image)).text();
}

std::string fen_of_position(const ReplayPosition& position, std::int32_t moveNumber)
{
    // The halfmove clock is always written as 0 and the move number is at least 1, so a moveNumber
    // of 0 ends the text with "0 1".
    return image_to_placement(position.image) + (position.side == kBlack ? " b " : " w ") +
           (position.castling.empty() ? "-" : position.castling) + " " +
           (position.ep.empty() ? "-" : position.ep) + " 0 " + std::to_string(std::max(1, moveNumber));
}

std::optional<ReplayedMove> replay_move(const ReplayPosition& position, std::int32_t color,
                                        const std::string& text)
{
    if (!IsValidBoardImage(position.image))
        return std::nullopt;
    Position before = Position::from_image(position.image);
    // The color argument, not position.side, decides who moves.
    before.side = color_of_code(color);
    before.castling = CastlingRights::parse(position.castling);
    before.ep = Square::parse(position.ep);
    const std::optional<Move> move = parse_san(before, text);
    // A move the SAN reader cannot match on this position gives no result.
    if (!move)
        return std::nullopt;
    const Position after = play(before, *move);
    ReplayedMove played;
    played.from = move->from.name();
    played.to = move->to.name();
    played.after.image = after.image();
    played.after.side = color_code(after.side);
    played.after.castling = after.castling.text();
    played.after.ep = ep_text(after.ep);
    return played;
}

}  // namespace velmora
