/*
 * Converts the chess values to and from their published texts and builds positions; castling
 * letters share one table for reading and printing, and after_move updates rights from a move's
 * squares alone.
 */
#include "control/chess/types.h"

#include <cstring>

namespace velmora {

std::string color_letter(Color color)
{
    return color == Color::White ? "W" : color == Color::Black ? "B" : "";
}

Color color_of_letter(std::string_view letter)
{
    if (letter == "W" || letter == "w")
        return Color::White;
    if (letter == "B" || letter == "b")
        return Color::Black;
    return Color::None;
}

std::string color_name(Color color)
{
    return color == Color::White ? "White" : color == Color::Black ? "Black" : "";
}

std::string moves_next_message(Color side) { return color_name(side) + " moves next."; }

std::string Square::name() const
{
    std::string text;
    if (valid())
        append_square_name(text, m_index);
    return text;
}

std::string ep_text(Square square) { return square.valid() ? square.name() : "-"; }

namespace {

// Letter i stands for bit 1 << i, matching the Right values K=1, Q=2, k=4, q=8.
constexpr char kRightLetters[] = "KQkq";

}  // namespace

CastlingRights CastlingRights::parse(std::string_view text)
{
    CastlingRights rights;
    // Letters are matched by case and repeats are harmless: "Kq" and "qKK" both give bits 9.
    for (int i = 0; i < 4; ++i)
        if (text.find(kRightLetters[i]) != std::string_view::npos)
            rights.m_bits = static_cast<std::uint8_t>(rights.m_bits | (1 << i));
    return rights;
}

CastlingRights CastlingRights::after_move(Square from, Square to) const
{
    CastlingRights left = *this;
    // No man is looked at: any move from e1 clears both white rights, and any move onto h8 clears
    // black's short right.
    for (const CastlingPlan& plan : kCastlingPlans)
        if (from == plan.king || from == plan.rook || to == plan.rook)
            left.set(plan.right, false);
    return left;
}

std::string CastlingRights::text() const
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        if (m_bits & (1 << i))
            text += kRightLetters[i];
    return text.empty() ? "-" : text;
}

std::string Move::text() const
{
    std::string result = from.name() + to.name();
    if (promotion != kNoMan)
        result += colored(piece_of(promotion), Color::Black);
    return result;
}

Position Position::starting()
{
    Position position = from_image(kStartingImage);
    // from_image grants no rights, so the start's four are set here.
    position.castling = CastlingRights::all();
    return position;
}

Position Position::from_image(std::string_view image)
{
    Position position;
    // A short image leaves the remaining squares empty; characters past 64 are ignored.
    for (size_t p = 0; p < 64 && p < image.size(); ++p)
        position.men[p] = is_man_letter(image[p]) ? image[p] : kNoMan;
    return position;
}

std::string Position::image() const { return std::string(men.begin(), men.end()); }

Square Position::king(Color color) const
{
    const void* found = std::memchr(men.data(), colored('K', color), men.size());
    // memchr finds the first match, so with two kings of a colour the lower square wins; the byte
    // offset is the square index.
    return found ? Square(static_cast<int>(static_cast<const char*>(found) - men.data())) : Square();
}

}  // namespace velmora
