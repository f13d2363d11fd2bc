/*
 * Implements cfen's properties and conversions. Every getter, setter and helper hands its body to
 * run or run_void, together with the trace flag, the module name "cfen" and a procedure name. The
 * placement and the board image are kept in step: writing either one rebuilds the other through
 * placement_to_image or image_to_placement. The tag form is parsed field by field with take_field,
 * stopping quietly when the text runs out. It is built by joining the six stored fields. The
 * constructor and ClearBoard both reset through clear_mvars.
 */
#include "control/notation/cfen.h"

#include <optional>

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/core/text.h"
#include "control/notation/fen.h"

namespace velmora {

namespace {

// The empty board's placement, stored by an empty FENBoard write and by clear_mvars.
constexpr const char* kEmptyPlacement = "8/8/8/8/8/8/8/8";
constexpr const char* kStartingPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::string kEmptyImage(64, ' ');

// Gets the number a counter field's leading characters spell, rounded; 0 when they spell
// none. A value beyond 32 bits is an error.
std::int32_t counter_value(const std::string& field)
{
    // A dash counts as 0. When rounded_int32 finds no 32-bit value the counter becomes an error
    // rather than a clamped number.
    const std::optional<std::int32_t> value = rounded_int32(lenient_number(field == "-" ? "0" : field));
    if (!value)
        throw run_time_error("FEN counter out of range");
    return *value;
}

// Takes the next field off the front of the rest: the text up to the first blank.
std::string take_field(std::string& rest)
{
    // Only the first blank splits, and the field and the rest are each trimmed, so several blanks
    // between fields count as one: "w  KQkq - 0 1" gives "w" and leaves "KQkq - 0 1". With no
    // blank left, the whole rest is the field and rest becomes empty, which is how the parser
    // knows the last field was taken.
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

}  // namespace

// m_trace is set before clear_mvars runs, since clear_mvars and the FENBoard call inside it are
// traced under it.
cfen::cfen() : m_trace(TracingOn())
{
    clear_mvars();
}

// Rereads the tracing switch, which is otherwise read only when the object is built.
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
        // Writing the placement rebuilds the image, so B64Board always reads the image of the
        // current placement.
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
        // The reverse direction: the placement is rebuilt from the new image.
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
    // Only the first character is kept: "White" stores "w", and an empty side stores "".
    run_void(m_trace, "cfen", "Let_ColorToMove",
             [&] { m_colorToMove = lower_case(trim_blanks(side).substr(0, 1)); }, side);
}

std::string cfen::ColorToMove() const
{
    // The stored letter is lower case and fen_string_build writes it so; only this getter
    // upper-cases it, "w" reading "W".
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
    // Lower-cased but not checked: "E3" is stored as "e3".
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
        // Goes through the FENBoard setter so that the image follows the new placement; the other
        // fields are set directly.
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
    // Example: [FEN "8/8/8/8/8/8/8/8 b - - 3 40"] loses its brackets, then the four characters
    // "FEN " and its quotes, and yields board 8/8/8/8/8/8/8/8, side "b", no castling, no e.p.
    // square, clock 3 and move 40.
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
        // A dash is stored as empty and written back as a dash by fen_string_build.
        m_castlingFlags = castling == "-" ? "" : castling;
        if (rest.empty())
            return;
        const std::string ep = lower_case(take_field(rest));
        m_epSquare = ep == "-" ? "" : ep;
        if (rest.empty())
            return;
        m_fiftyMoveClock = counter_value(take_field(rest));
        if (rest.empty())
            return;
        // The last field is the whole rest. A counter out of range throws after the earlier fields
        // have already been stored.
        m_fullMoves = counter_value(rest);
    }, text);
}

// Joins the six fields and wraps them in the tag form.
std::string cfen::fen_string_build() const
{
    return run<std::string>(m_trace, "cfen", "fen_string_build", "", [&](std::string& result) {
        // Empty castling and e.p. fields are written as "-". After SetStartingPosition this gives
        // [FEN "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"].
        const std::string fields = m_fenBoard + " " + m_colorToMove + " " +
                                   (m_castlingFlags.empty() ? "-" : m_castlingFlags) + " " +
                                   (m_epSquare.empty() ? "-" : m_epSquare) + " " +
                                   std::to_string(m_fiftyMoveClock) + " " + std::to_string(m_fullMoves);
        result = "[FEN \"" + fields + "\"]";
    });
}

void cfen::fenboard_to_b64board()
{
    run_void(m_trace, "cfen", "fenboard_to_b64board", [&] { m_b64Board = placement_to_image(m_fenBoard); });
}

void cfen::b64board_to_fenboard()
{
    run_void(m_trace, "cfen", "b64board_to_fenboard", [&] { m_fenBoard = image_to_placement(m_b64Board); });
}

void cfen::clear_mvars()
{
    run_void(m_trace, "cfen", "clear_mvars", [&] {
        // Through the setter, so the image becomes that of the empty placement. The full-move
        // count is reset to 0 here but set to 1 by SetStartingPosition.
        FENBoard(kEmptyPlacement);
        m_colorToMove.clear();
        m_castlingFlags.clear();
        m_epSquare.clear();
        m_fiftyMoveClock = 0;
        m_fullMoves = 0;
    });
}

}  // namespace velmora
