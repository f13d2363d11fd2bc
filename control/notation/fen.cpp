/*
 * Converts between FEN text and Position. placement_to_image and image_to_placement translate the
 * first FEN field to and from a board image of eight characters per rank, whose first rank is the
 * placement's last. parse_fen checks the fields in order and returns the first FenError met,
 * filling the Position as it goes. parse_fen_record adds the one-field form and trims castling
 * rights to what the men allow, and make_fen writes all six fields back.
 */
#include "control/notation/fen.h"

#include <vector>

#include "control/chess/setupfacts.h"
#include "control/core/text.h"

namespace velmora {

std::string placement_to_image(std::string_view placement)
{
    // Starts with one rank so that text before the first '/' has a place; each '/' opens the next
    // rank.
    std::vector<std::string> ranks(1);
    for (char c : placement) {
        if (c >= '1' && c <= '9')
            ranks.back().append(static_cast<size_t>(c - '0'), ' ');
        else if (c == '/')
            ranks.emplace_back();
        else
            ranks.back() += c;
    }
    std::string image;
    // Reversing puts the placement's last rank first: a placement ending "/RNBQKBNR" gives an
    // image starting "RNBQKBNR".
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank)
        image += *rank;
    return image;
}

std::string image_to_placement(std::string_view image)
{
    std::string placement;
    // Row 7, the image's last eight characters, is written first. A row "  P  k  " becomes
    // "2P2k2", because a run is flushed before each man and at the row's end.
    for (int row = 7; row >= 0; --row) {
        int run = 0;
        for (size_t p = 8u * row; p < 8u * row + 8 && p < image.size(); ++p) {
            if (image[p] == ' ') {
                ++run;
                continue;
            }
            if (run != 0)
                placement += std::to_string(run);
            run = 0;
            placement += image[p];
        }
        if (run != 0)
            placement += std::to_string(run);
        if (row != 0)
            placement += '/';
    }
    return placement;
}

namespace {

// Checks the placement's shape: eight ranks of eight squares, men and digits 1 to 8 only.
bool valid_placement(std::string_view placement)
{
    // Each '/' needs exactly eight squares before it; "4P3" counts 4 + 1 + 3 = 8. The digit 9,
    // which placement_to_image would expand, is refused here.
    int ranks = 1;
    int squares = 0;
    for (char c : placement) {
        if (c == '/') {
            if (squares != 8)
                return false;
            ++ranks;
            squares = 0;
        } else if (c >= '1' && c <= '8') {
            squares += c - '0';
        } else if (is_man_letter(c)) {
            ++squares;
        } else {
            return false;
        }
        // This is checked after every character, so an overlong rank fails at once.
        if (squares > 8)
            return false;
    }
    return ranks == 8 && squares == 8;
}

bool valid_castling(std::string_view field)
{
    if (field == "-")
        return true;
    // Each letter found cuts the order up to and including itself, so "KQkq" and "Kq" pass while
    // "QK" and "KK" fail. An empty field fails at the end.
    std::string_view order = "KQkq";
    for (char c : field) {
        const size_t at = order.find(c);
        if (at == std::string_view::npos)
            return false;
        order.remove_prefix(at + 1);  // each letter once, in the order K Q k q
    }
    return !field.empty();
}

// A counter is a whole number of decimal digits, not negative.
bool read_counter(std::string_view field, std::int32_t& value)
{
    // Nine digits at most keep the value below 1,000,000,000, inside int32.
    if (field.empty() || field.size() > 9)
        return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::variant<Position, FenError> parse_fen(std::string_view text)
{
    const std::vector<std::string> fields = split_blanks(text);
    if (fields.size() != 4 && fields.size() != 6)
        return FenError{"a FEN record has four or six fields"};
    if (!valid_placement(fields[0]))
        return FenError{"the piece placement is not eight ranks of eight squares"};
    Position position = Position::from_image(placement_to_image(fields[0]));
    // Only a one-character field reaches color_of_letter; anything else becomes Color::None and is
    // refused.
    position.side = fields[1].size() == 1 ? color_of_letter(fields[1]) : Color::None;
    if (position.side == Color::None)
        return FenError{"the side to move is neither w nor b"};
    if (!valid_castling(fields[2]))
        return FenError{"the castling field is neither - nor letters of KQkq"};
    position.castling = CastlingRights::parse(fields[2]);
    if (fields[3] != "-") {
        position.ep = Square::parse(fields[3]);
        // The first character must be at or above 'a', so an upper-case file is refused whatever
        // Square::parse makes of it.
        const int rank = position.side == Color::White ? 5 : 2;
        if (!position.ep.valid() || fields[3][0] < 'a' || position.ep.rank() != rank)
            return FenError{"the e.p. square is not a square behind a pawn of the side that just moved"};
    }
    // With four fields the counters keep Position's defaults; with six, the move number must also
    // be at least 1.
    if (fields.size() == 6 && (!read_counter(fields[4], position.halfMoves) ||
                               !read_counter(fields[5], position.fullMoves) || position.fullMoves < 1))
        return FenError{"a move counter is not a whole number"};
    return position;
}

std::variant<Position, FenError> parse_fen_record(std::string_view text)
{
    const std::vector<std::string> fields = split_blanks(text);
    // This starting error survives only for zero fields, the one case no branch replaces.
    std::variant<Position, FenError> read = FenError{"a FEN record has one, four or six fields"};
    if (fields.size() == 1 && valid_placement(fields[0])) {
        Position position = Position::from_image(placement_to_image(fields[0]));
        // The bare placement grants every right, and the trim below cuts them to those the men
        // allow.
        position.castling = CastlingRights::all();
        read = position;
    } else if (fields.size() == 1) {
        read = FenError{"the piece placement is not eight ranks of eight squares"};
    } else if (fields.size() > 1) {
        read = parse_fen(text);
    }
    if (Position* position = std::get_if<Position>(&read))
        position->castling = position->castling.within(possible_castling(*position));
    return read;
}

std::string make_fen(const Position& position)
{
    // A side with no letter is written as "w"; any letter is lower-cased.
    std::string side = color_letter(position.side);
    return image_to_placement(position.image()) + " " + lower_case(side.empty() ? "w" : side) + " " +
           position.castling.text() + " " + ep_text(position.ep) + " " + std::to_string(position.halfMoves) +
           " " + std::to_string(position.fullMoves);
}

}  // namespace velmora
