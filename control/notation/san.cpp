/*
 * Reads and writes standard algebraic notation against a Position. Reading first strips a text
 * into san_parts. read_target then turns the residual into a man letter, an optional file or rank,
 * and a target square. parse_san tries the legal moves of each matching man, in square order,
 * until matches accepts one. Writing builds the body from the moving man, a qualifier when another
 * man of the same kind reaches the same square, the capture sign and any promotion; make_san then
 * adds the check or mate sign judged on the position after the move.
 */
#include "control/notation/san.h"

#include <cstring>

#include "control/chess/movegen.h"
#include "control/core/text.h"

namespace velmora {

namespace {

// '\0' is excluded first because strchr finds the terminator of its set and would report it as a
// piece letter.
bool is_piece_letter(char c) { return c != '\0' && std::strchr("KQRBN", c) != nullptr; }
bool is_file_letter(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank_digit(char c) { return c >= '1' && c <= '8'; }

// Whether a text ends with an upper-case ending, in any case.
bool ends_with(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    text.remove_prefix(text.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if ((text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i]) != end[i])
            return false;
    return true;
}

// Removes the spaces at both ends, in place.
void strip_blanks(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    std::size_t start = 0;
    while (start < end && text[start] == ' ')
        ++start;
    // Erasing the tail before the head keeps `end` valid as an index; with an all-space text `end`
    // reaches 0 and the two erases leave it empty.
    text.erase(end);
    text.erase(0, start);
}

// Removes trailing characters found in `set`, spaces first trimmed, in place.
void strip_trailing(std::string& text, const char* set)
{
    strip_blanks(text);
    while (!text.empty() && std::strchr(set, text.back()) != nullptr)
        text.pop_back();
}

// What a residual says of the move beyond its target: the man and the qualifier.
struct san_target {
    char piece = 'P';
    int fromFile = -1;
    int fromRank = -1;
    Square to;
};

std::optional<san_target> read_target(const std::string& residual)
{
    if (residual.size() < 2)
        return std::nullopt;
    san_target target;
    // The last two characters are the target, and its first character must also be a lower-case
    // file letter, whatever Square::parse accepts; "Nd7" gives target d7 and qualifier "N".
    target.to = Square::parse(residual.substr(residual.size() - 2));
    if (!target.to.valid() || !is_file_letter(residual[residual.size() - 2]))
        return std::nullopt;
    std::string_view qualifier(residual.data(), residual.size() - 2);
    if (!qualifier.empty() && is_piece_letter(qualifier.front())) {
        target.piece = qualifier.front();
        qualifier.remove_prefix(1);
    }
    // After the piece letter at most a file and a rank remain, as in "Qh4e1" (qualifier "h4");
    // three or more characters name no move.
    if (qualifier.size() > 2)
        return std::nullopt;
    // A pawn without its file letter moves straight ahead.
    if (target.piece == 'P' && qualifier.empty())
        target.fromFile = target.to.file();
    // A file is taken only before any rank, and a rank only once: "h4" sets both, while "4h" and
    // "ee" give nothing.
    for (char c : qualifier) {
        if (is_file_letter(c) && target.fromFile < 0 && target.fromRank < 0)
            target.fromFile = c - 'a';
        else if (is_rank_digit(c) && target.fromRank < 0)
            target.fromRank = c - '1';
        else
            return std::nullopt;
    }
    return target;
}

bool matches(const Position& position, const Move& move, const san_parts& parts, const san_target& target)
{
    // The letter piece_of gives for the man on the from square must equal the letter from the
    // text, so a text naming N never matches a bishop that reaches the same square.
    if (move.to != target.to || piece_of(position.man(move.from)) != target.piece)
        return false;
    if ((target.fromFile >= 0 && move.from.file() != target.fromFile) ||
        (target.fromRank >= 0 && move.from.rank() != target.fromRank))
        return false;
    // An e.p. suffix only narrows the match; a plain pawn-capture text still matches an en passant
    // move.
    if (parts.enPassant && move.kind != MoveKind::EnPassant)
        return false;
    // A promotion move needs a written promotion of the same piece; a promotion written on any
    // other move makes the match fail.
    if (move.kind == MoveKind::Promotion)
        return parts.promotes && piece_of(move.promotion) == piece_of(parts.promotion);
    return !parts.promotes;
}

}  // namespace

// Traced: "exd8=Q+!" loses its first x ("ed8=Q+!"), then "!" and then "+" go, leaving "ed8=Q";
// "=Q" sets promotes with promotion 'Q' and residual "ed8". Only the first x or X is removed.
san_parts read_san_parts(std::string_view text)
{
    san_parts parts;
    std::string& move = parts.residual;
    move.assign(text);
    const auto x = move.find_first_of("xX");
    if (x != std::string::npos)
        move.erase(x, 1);
    // Because '=' is in this set, a trailing "=" with no letter after it is dropped and sets no
    // promotion.
    strip_trailing(move, "!?= ");
    strip_trailing(move, "+# ");
    if (move.size() >= 2 && move[move.size() - 2] == '=') {
        parts.promotes = true;
        parts.promotion = move.back();
        move.resize(move.size() - 2);
    }
    // Castling must match exactly with capital O; "0-0" or "o-o" is not castling here and goes on
    // to read_target, which refuses it.
    parts.castling = move == "O-O" || move == "O-O-O";
    // "exd6 e.p." reaches here as "ed6 e.p.", since '.' is in neither stripped set; the suffix is
    // cut to "ed6 " and strip_blanks leaves "ed6".
    for (const std::string_view suffix : {"EP", "E.P."})
        if (ends_with(move, suffix)) {
            move.resize(move.size() - suffix.size());
            parts.enPassant = true;
        }
    strip_blanks(move);
    return parts;
}

// Only the men the text can name are asked for their moves: the king for castling, else
// the men of the named kind on the named file or rank, lowest square first.
std::optional<Move> parse_san(const Position& position, std::string_view text)
{
    const san_parts parts = read_san_parts(text);
    // A side to move that is neither colour gives no move.
    if (position.side != Color::White && position.side != Color::Black)
        return std::nullopt;
    // Only the king's legal moves are asked. The written residual must equal the text of the plan
    // whose king start and target match the move, so "O-O" cannot pick the long castle.
    if (parts.castling) {
        for (const Move& move : legal_moves_from(position, position.king(position.side)))
            if (move.kind == MoveKind::Castling)
                for (const CastlingPlan& plan : kCastlingPlans)
                    if (plan.king == move.from && plan.kingTo == move.to && parts.residual == plan.text)
                        return move;
        return std::nullopt;
    }
    const std::optional<san_target> target = read_target(parts.residual);
    if (!target)
        return std::nullopt;
    const char man = colored(target->piece, position.side);
    // Squares are visited by index from 0 to 63, and the first legal match is returned.
    for (int index = 0; index < 64; ++index) {
        const Square from(index);
        if (position.man(from) != man || (target->fromFile >= 0 && from.file() != target->fromFile) ||
            (target->fromRank >= 0 && from.rank() != target->fromRank))
            continue;
        for (const Move& move : legal_moves_from(position, from))
            if (matches(position, move, parts, *target))
                return move;
    }
    return std::nullopt;
}

std::string make_san_body(const Position& position, const Move& move)
{
    if (move.kind == MoveKind::Castling)
        for (const CastlingPlan& plan : kCastlingPlans)
            if (plan.king == move.from && plan.kingTo == move.to)
                return plan.text;
    const char piece = piece_of(position.man(move.from));
    // A capture is a man on the target square, or en passant, whose target square is empty.
    const bool capture = position.man(move.to) != kNoMan || move.kind == MoveKind::EnPassant;
    std::string text;
    // A pawn writes its file only when it captures: "exd5" but "e4".
    if (piece == 'P') {
        if (capture)
            text += static_cast<char>('a' + move.from.file());
    } else {
        text += piece;
        std::string others;
        // Other legal moves to the same square by a man of the same letter and colour collect
        // their square names: with knights on b1 and f1 both reaching d2, moving b1 gives others
        // "f1", and san_qualifier chooses what is written.
        for (const Move& other : legal_moves(position))
            if (other.to == move.to && other.from != move.from && position.man(other.from) == position.man(move.from))
                others += other.from.name();
        if (!others.empty())
            text += san_qualifier(move.from.name(), others);
    }
    if (capture)
        text += 'x';
    text += move.to.name();
    if (move.kind == MoveKind::Promotion) {
        text += '=';
        text += piece_of(move.promotion);
    }
    return text;
}

std::string make_san(const Position& position, const Move& move)
{
    const Position after = play(position, move);
    std::string text = make_san_body(position, move);
    // The check is tested for the side to move after the move; it is mate when that side has no
    // legal move.
    if (in_check(after, after.side))
        text += has_legal_move(after) ? "+" : "#";
    return text;
}

}  // namespace velmora
