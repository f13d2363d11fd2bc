#include "control/notation/cfen.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

constexpr const char* kEmptyPlacement = "8/8/8/8/8/8/8/8";
constexpr const char* kStartingPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::string kEmptyImage(64, ' ');

std::string lower_case(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper_case(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gets the number that the leading characters of a field spell (sign, digits, a decimal
// part), rounded half to even; 0 when they spell none. A value beyond 32 bits is an error.
std::int32_t leading_number(const std::string& field)
{
    std::size_t end = 0;
    if (end < field.size() && (field[end] == '+' || field[end] == '-'))
        ++end;
    const std::size_t digitsStart = end;
    while (end < field.size() && is_digit(field[end]))
        ++end;
    if (end < field.size() && field[end] == '.') {
        ++end;
        while (end < field.size() && is_digit(field[end]))
            ++end;
    }
    const std::string number = field.substr(0, end);
    if (number.find_first_of("0123456789", digitsStart) == std::string::npos)
        return 0;
    const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw run_time_error("FEN counter out of range");
    return static_cast<std::int32_t>(value);
}

// Takes the next field off the front of the rest: the text up to the first blank.
std::string take_field(std::string& rest)
{
    const auto space = rest.find(' ');
    std::string field;
    if (space == std::string::npos) {
        field = trim_blanks(rest);
        rest.clear();
    } else {
        field = trim_blanks(rest.substr(0, space));
        rest = trim_blanks(rest.substr(space + 1));
    }
    return field;
}

std::string counter_field(const std::string& field)
{
    return field == "-" ? "0" : field;
}

}  // namespace

cfen::cfen() : m_trace(TracingOn())
{
    clear_mvars();
}

void cfen::SetTrace() { m_trace = TracingOn(); }

void cfen::FENString(const std::string& text)
{
    run_void(m_trace, "cfen", "Let_FENString", [&] { fen_string_parse(text); }, text);
}

std::string cfen::FENString() const
{
    return run<std::string>(m_trace, "cfen", "Get_FENString", "", [&](std::string& result) {
        result = fen_string_build();
    });
}

void cfen::FENBoard(const std::string& placement)
{
    run_void(m_trace, "cfen", "Let_FENBoard", [&] {
        m_fenBoard = placement.empty() ? kEmptyPlacement : placement;
        fenboard_to_b64board();
    }, placement);
}

std::string cfen::FENBoard() const
{
    return run<std::string>(m_trace, "cfen", "Get_FENBoard", "",
                            [&](std::string& result) { result = m_fenBoard; });
}

void cfen::B64Board(const std::string& image)
{
    run_void(m_trace, "cfen", "Let_B64Board", [&] {
        m_b64Board = image.empty() ? kEmptyImage : image;
        b64board_to_fenboard();
    }, image);
}

std::string cfen::B64Board() const
{
    return run<std::string>(m_trace, "cfen", "Get_B64Board", "",
                            [&](std::string& result) { result = m_b64Board; });
}

void cfen::ColorToMove(const std::string& side)
{
    run_void(m_trace, "cfen", "Let_ColorToMove",
             [&] { m_colorToMove = lower_case(trim_blanks(side).substr(0, 1)); }, side);
}

std::string cfen::ColorToMove() const
{
    return run<std::string>(m_trace, "cfen", "Get_ColorToMove", "",
                            [&](std::string& result) { result = upper_case(m_colorToMove); });
}

void cfen::CastlingFlags(const std::string& flags)
{
    run_void(m_trace, "cfen", "Let_CastlingFlags", [&] { m_castlingFlags = flags; }, flags);
}

std::string cfen::CastlingFlags() const
{
    return run<std::string>(m_trace, "cfen", "Get_CastlingFlags", "",
                            [&](std::string& result) { result = m_castlingFlags; });
}

void cfen::EPSquare(const std::string& square)
{
    run_void(m_trace, "cfen", "Let_EPSquare", [&] { m_epSquare = lower_case(square); }, square);
}

std::string cfen::EPSquare() const
{
    return run<std::string>(m_trace, "cfen", "Get_EPSquare", "",
                            [&](std::string& result) { result = m_epSquare; });
}

void cfen::FiftyMoveClock(std::int32_t halfMoves)
{
    run_void(m_trace, "cfen", "Let_FiftyMoveClock", [&] { m_fiftyMoveClock = halfMoves; }, halfMoves);
}

std::int32_t cfen::FiftyMoveClock() const
{
    return run<std::int32_t>(m_trace, "cfen", "Get_FiftyMoveClock", 0,
                             [&](std::int32_t& result) { result = m_fiftyMoveClock; });
}

void cfen::FullMoves(std::int32_t moves)
{
    run_void(m_trace, "cfen", "Let_FullMoves", [&] { m_fullMoves = moves; }, moves);
}

std::int32_t cfen::FullMoves() const
{
    return run<std::int32_t>(m_trace, "cfen", "Get_FullMoves", 0,
                             [&](std::int32_t& result) { result = m_fullMoves; });
}

void cfen::SetStartingPosition()
{
    run_void(m_trace, "cfen", "SetStartingPosition", [&] {
        FENBoard(kStartingPlacement);
        m_colorToMove = "w";
        m_castlingFlags = "KQkq";
        m_epSquare.clear();
        m_fiftyMoveClock = 0;
        m_fullMoves = 1;
    });
}

void cfen::ClearBoard()
{
    run_void(m_trace, "cfen", "ClearBoard", [&] { clear_mvars(); });
}

// Reads the fields of a FEN record into the object, leaving fields the text lacks as they are.
void cfen::fen_string_parse(const std::string& text)
{
    run_void(m_trace, "cfen", "fen_string_parse", [&] {
        std::string rest = text;
        if (!rest.empty() && rest.front() == '[')
            rest.erase(0, 1);
        if (!rest.empty() && rest.back() == ']')
            rest.pop_back();
        // The tag name and its blank; blanks around the value are not part of any field.
        rest = trim_blanks(rest.size() > 4 ? rest.substr(4) : std::string());
        if (!rest.empty() && rest.front() == '"')
            rest.erase(0, 1);
        if (!rest.empty() && rest.back() == '"')
            rest.pop_back();
        rest = trim_blanks(rest);
        if (rest.empty())
            return;

        FENBoard(take_field(rest));
        if (rest.empty())
            return;
        m_colorToMove = lower_case(take_field(rest));
        if (rest.empty())
            return;
        const std::string castling = take_field(rest);
        m_castlingFlags = castling == "-" ? "" : castling;
        if (rest.empty())
            return;
        const std::string ep = lower_case(take_field(rest));
        m_epSquare = ep == "-" ? "" : ep;
        if (rest.empty())
            return;
        m_fiftyMoveClock = leading_number(counter_field(take_field(rest)));
        if (rest.empty())
            return;
        m_fullMoves = leading_number(counter_field(rest));
    }, text);
}

// Joins the six fields and wraps them in the tag form.
std::string cfen::fen_string_build() const
{
    return run<std::string>(m_trace, "cfen", "fen_string_build", "", [&](std::string& result) {
        const std::string fields = m_fenBoard + " " + m_colorToMove + " " +
                                   (m_castlingFlags.empty() ? "-" : m_castlingFlags) + " " +
                                   (m_epSquare.empty() ? "-" : m_epSquare) + " " +
                                   std::to_string(m_fiftyMoveClock) + " " + std::to_string(m_fullMoves);
        result = "[FEN \"" + fields + "\"]";
    });
}

// Expands the placement into the image: rank 8 comes first in FEN and last in the image,
// so the ranks are gathered first and joined from the last one back. Digits 1 to 9 are
// runs of empty squares; nothing else is checked, so a wrong placement gives an image of
// the matching wrong shape.
void cfen::fenboard_to_b64board()
{
    run_void(m_trace, "cfen", "fenboard_to_b64board", [&] {
        std::vector<std::string> ranks(1);
        for (char c : m_fenBoard) {
            if (c >= '1' && c <= '9')
                ranks.back().append(static_cast<std::size_t>(c - '0'), ' ');
            else if (c == '/')
                ranks.emplace_back();
            else
                ranks.back() += c;
        }
        std::string image;
        for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank)
            image += *rank;
        m_b64Board = std::move(image);
    });
}

// Compresses the image into the placement, rank 8 first. Squares past the end of a short
// image contribute nothing.
void cfen::b64board_to_fenboard()
{
    run_void(m_trace, "cfen", "b64board_to_fenboard", [&] {
        std::string placement;
        for (int row = 7; row >= 0; --row) {
            std::string rank;
            int run = 0;
            for (std::size_t p = 8 * row; p < 8u * row + 8 && p < m_b64Board.size(); ++p) {
                const char c = m_b64Board[p];
                if (c == ' ') {
                    ++run;
                    continue;
                }
                if (run != 0)
                    rank += std::to_string(run);
                run = 0;
                rank += c;
            }
            if (run != 0)
                rank += std::to_string(run);
            placement += rank;
            if (row != 0)
                placement += '/';
        }
        m_fenBoard = placement;
    });
}

void cfen::clear_mvars()
{
    run_void(m_trace, "cfen", "clear_mvars", [&] {
        FENBoard(kEmptyPlacement);
        m_colorToMove.clear();
        m_castlingFlags.clear();
        m_epSquare.clear();
        m_fiftyMoveClock = 0;
        m_fullMoves = 0;
    });
}

}  // namespace velmora
