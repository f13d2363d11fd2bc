#pragma once
// The chess values every part of the control passes around: a colour, a square, the
// castling rights, a move and a position. Each has one spelling inside the control; the
// texts the control publishes ("W", "e4", "KQkq", a 64-character board image) are made
// from them and read into them here.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// ---- Colours ----------------------------------------------------------------------------

// The codes are the published colour codes: 0 none, 1 white, 2 black.
enum class Color : std::int8_t { None = 0, White = 1, Black = 2 };

// Gets the other side; None stays None.
constexpr Color opposite(Color color)
{
    return color == Color::White ? Color::Black : color == Color::Black ? Color::White : Color::None;
}

// Gets the published colour code (0, 1, 2).
constexpr std::int32_t color_code(Color color) { return static_cast<std::int32_t>(color); }

// Gets the colour of a published code; anything but 1 or 2 is None.
constexpr Color color_of_code(std::int32_t code)
{
    return code == 1 ? Color::White : code == 2 ? Color::Black : Color::None;
}

// A colour as traced procedures write it: its code.
inline std::string trace_text(Color color) { return std::to_string(color_code(color)); }

// Gets the side letter of the move records and FEN: "W" for white, "B" for black, "" for none.
std::string color_letter(Color color);

// Gets the side a letter names: "W"/"w" white, "B"/"b" black, anything else None.
Color color_of_letter(std::string_view letter);

// "White" or "Black", as messages name a side.
std::string color_name(Color color);

// The message that refuses a move of the side whose turn it is not: "White moves next."
std::string moves_next_message(Color side);

// ---- Men --------------------------------------------------------------------------------

// A man is its letter: "KQRBNP" white, "kqrbnp" black; a blank is an empty square.
inline constexpr char kNoMan = ' ';

constexpr bool is_man_letter(char c)
{
    switch (c) {
    case 'K': case 'Q': case 'R': case 'B': case 'N': case 'P':
    case 'k': case 'q': case 'r': case 'b': case 'n': case 'p':
        return true;
    default:
        return false;
    }
}

// Gets the colour of a man letter; None for anything that is not one.
constexpr Color man_color(char man)
{
    if (!is_man_letter(man))
        return Color::None;
    return man >= 'a' ? Color::Black : Color::White;
}

// Gets the man's kind as its white letter ("K" for "K" and "k").
constexpr char piece_of(char man) { return man >= 'a' && man <= 'z' ? static_cast<char>(man - 'a' + 'A') : man; }

// Gets the letter of a kind ("KQRBNP") in a colour: upper case for white, lower otherwise.
constexpr char colored(char piece, Color color)
{
    return color == Color::White ? piece : static_cast<char>(piece - 'A' + 'a');
}

// ---- Squares ----------------------------------------------------------------------------

// Square index = file + 8 * rank, both from 0: a1 = 0, h1 = 7, h8 = 63.
constexpr int file_of(int square) { return square & 7; }
constexpr int rank_of(int square) { return square >> 3; }
constexpr bool on_board(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
constexpr int square_at(int file, int rank) { return rank * 8 + file; }

// Gets the index of a square name ("e4", "E4"), or -1 when the text is not exactly one.
constexpr int parse_square(std::string_view name)
{
    if (name.size() != 2)
        return -1;
    char file = name[0];
    if (file >= 'A' && file <= 'H')
        file = static_cast<char>(file - 'A' + 'a');
    if (file < 'a' || file > 'h' || name[1] < '1' || name[1] > '8')
        return -1;
    return square_at(file - 'a', name[1] - '1');
}

// Appends the lower-case name of a square 0 to 63.
inline void append_square_name(std::string& text, int square)
{
    text += static_cast<char>('a' + file_of(square));
    text += static_cast<char>('1' + rank_of(square));
}

// A square of the board, or no square.
class Square {
public:
    constexpr Square() = default;
    // An index outside 0 to 63 makes no square.
    constexpr explicit Square(int index) : m_index(index >= 0 && index < 64 ? static_cast<std::int8_t>(index) : -1) {}
    static constexpr Square at(int file, int rank) { return on_board(file, rank) ? Square(square_at(file, rank)) : Square(); }
    // Reads a name ("e4", "E4"); no square for anything else.
    static constexpr Square parse(std::string_view name) { return Square(parse_square(name)); }

    constexpr bool valid() const { return m_index >= 0; }
    constexpr int index() const { return m_index; }
    constexpr int file() const { return file_of(m_index); }
    constexpr int rank() const { return rank_of(m_index); }
    // The lower-case name, "" for no square.
    std::string name() const;

    constexpr auto operator<=>(const Square&) const = default;

private:
    std::int8_t m_index = -1;
};

// A square as traced procedures write it: its name.
inline std::string trace_text(Square square) { return square.name(); }

// The published e.p. text: the square's name, "-" for none.
std::string ep_text(Square square);

// ---- Castling rights --------------------------------------------------------------------

// The four rights in their FEN order K, Q, k, q.
class CastlingRights {
public:
    enum Right : std::uint8_t { WhiteShort = 1, WhiteLong = 2, BlackShort = 4, BlackLong = 8 };

    constexpr CastlingRights() = default;
    static constexpr CastlingRights all() { return CastlingRights(WhiteShort | WhiteLong | BlackShort | BlackLong); }
    // Takes the letters K, Q, k, q wherever they stand in the text; others are ignored.
    static CastlingRights parse(std::string_view text);

    constexpr bool has(Right right) const { return (m_bits & right) != 0; }
    constexpr void set(Right right, bool held)
    {
        m_bits = static_cast<std::uint8_t>(held ? m_bits | right : m_bits & ~right);
    }
    constexpr bool none() const { return m_bits == 0; }
    // Gets these rights less the other's.
    constexpr CastlingRights without(CastlingRights other) const { return CastlingRights(m_bits & ~other.m_bits); }
    // Gets those of these rights the other holds too.
    constexpr CastlingRights within(CastlingRights other) const { return CastlingRights(m_bits & other.m_bits); }
    constexpr std::uint8_t bits() const { return m_bits; }
    // The rights a move leaves: a king leaving its square loses both of its side, a rook's
    // corner loses its own right whether the rook leaves it or is taken there.
    CastlingRights after_move(Square from, Square to) const;
    // "KQkq" in that order, "-" for none.
    std::string text() const;

    constexpr bool operator==(const CastlingRights&) const = default;

private:
    constexpr explicit CastlingRights(int bits) : m_bits(static_cast<std::uint8_t>(bits)) {}
    std::uint8_t m_bits = 0;
};

// The squares one castling uses, and the right it needs.
struct CastlingPlan {
    Color color;
    CastlingRights::Right right;
    Square king;     // where the king starts
    Square kingTo;
    Square rook;     // the rook's corner
    Square rookTo;
    const char* text;  // "O-O" or "O-O-O"
};

inline constexpr std::array<CastlingPlan, 4> kCastlingPlans = {{
    {Color::White, CastlingRights::WhiteShort, Square(4), Square(6), Square(7), Square(5), "O-O"},
    {Color::White, CastlingRights::WhiteLong, Square(4), Square(2), Square(0), Square(3), "O-O-O"},
    {Color::Black, CastlingRights::BlackShort, Square(60), Square(62), Square(63), Square(61), "O-O"},
    {Color::Black, CastlingRights::BlackLong, Square(60), Square(58), Square(56), Square(59), "O-O-O"},
}};

// ---- Moves ------------------------------------------------------------------------------

// The codes are the published move types.
enum class MoveKind : std::int8_t { None = 0, Ordinary = 1, Castling = 2, EnPassant = 3, Promotion = 4 };

// One move: for castling the king's squares, for a promotion the man the pawn becomes
// (its letter in the mover's colour), kNoMan otherwise.
struct Move {
    Square from;
    Square to;
    MoveKind kind = MoveKind::None;
    char promotion = kNoMan;

    // The squares run together, with the promotion letter in lower case ("e7e8q").
    std::string text() const;
    constexpr bool operator==(const Move&) const = default;
};

// ---- Positions --------------------------------------------------------------------------

// The 64 man letters, a1 first and h8 last, a blank for an empty square.
using men_array = std::array<char, 64>;

inline constexpr const char* kStartingImage =
    "RNBQKBNRPPPPPPPP                                pppppppprnbqkbnr";

struct Position {
    men_array men = empty_men();
    Color side = Color::White;
    CastlingRights castling;
    Square ep;  // the square a pawn passed over in its double step just made, if any
    std::int32_t halfMoves = 0;  // since the last capture or pawn move
    std::int32_t fullMoves = 1;

    static constexpr men_array empty_men()
    {
        men_array men{};
        men.fill(kNoMan);
        return men;
    }
    // The standard starting position, white to move, all rights.
    static Position starting();
    // A position with the men of a board image (anything but a man letter, or a missing
    // character of a short text, is an empty square), white to move, no rights.
    static Position from_image(std::string_view image);

    // The 64-character board image.
    std::string image() const;
    char man(Square square) const { return square.valid() ? men[static_cast<size_t>(square.index())] : kNoMan; }
    // Gets the square of the side's king, no square when it has none.
    Square king(Color color) const;

    bool operator==(const Position&) const = default;
};

}  // namespace velmora
