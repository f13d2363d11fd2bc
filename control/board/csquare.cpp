/*
 * Implements one board square. Its index gives the file, rank, algebraic names and background
 * colour, its man letter lives in the board's m_men array, and a variant holds the matching man
 * object. Most getters and setters go through run or run_void with the trace flag, the module name
 * "csquare" and a Get_ or Let_ name, plus any argument. Writing a man rebuilds the man object,
 * hands it the board and the trace setting, and reports a changed letter to the board as a one-bit
 * mask. The move questions are forwarded to that object with the square's own name as origin. A
 * board must be attached before the man is read or written.
 */
#include "control/board/csquare.h"

#include "control/board/cboard.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/core/text.h"

namespace velmora {

// Tracing follows the global setting when the square is made; SetTrace reads it again later.
csquare::csquare() : m_trace(TracingOn()) {}

void csquare::Board(cboard* objBoard)
{
    // Objects are not traced: the write traces the board's Module instead.
    run_void(m_trace, "csquare", "Let_Board", [&] { m_board = objBoard; },
             objBoard ? objBoard->Module() : std::string());
}

void csquare::SquareIndex(std::int32_t index)
{
    run_void(m_trace, "csquare", "Let_SquareIndex", [&] {
        // An out-of-range index throws inside run_void and leaves m_index as it was.
        if (index < 0 || index > 63)
            throw run_time_error("square index out of range");
        m_index = index;
    }, index);
}

std::int32_t csquare::SquareIndex() const { return m_index; }

std::int32_t csquare::File() const
{
    // file_of is counted from 0, so squares on the a-file give 1 and those on the h-file give 8.
    return run<std::int32_t>(m_trace, "csquare", "Get_File", 0,
                             [&](std::int32_t& result) { result = file_of(m_index) + 1; });
}

std::int32_t csquare::Rank() const
{
    return run<std::int32_t>(m_trace, "csquare", "Get_Rank", 0,
                             [&](std::int32_t& result) { result = rank_of(m_index) + 1; });
}

std::string csquare::ANFile() const
{
    return run<std::string>(m_trace, "csquare", "Get_ANFile", "", [&](std::string& result) {
        // The letter counts up from 'a': index 28 (e4) has file 4 and gives "e".
        result = std::string(1, static_cast<char>('a' + file_of(m_index)));
    });
}

std::string csquare::ANRank() const
{
    return run<std::string>(m_trace, "csquare", "Get_ANRank", "", [&](std::string& result) {
        // For e4 the rank is 3, so '1' + 3 gives "4".
        result = std::string(1, static_cast<char>('1' + rank_of(m_index)));
    });
}

std::string csquare::ANSquare() const
{
    return run<std::string>(m_trace, "csquare", "Get_ANSquare", "",
                            [&](std::string& result) { append_square_name(result, m_index); });
}

// a1 is dark: a square is dark when its file and rank are both odd or both even.
std::int32_t csquare::NormalColor() const
{
    // For a1 file and rank are both 0, the sum is even, so dark; b1 sums to 1 and is light. This
    // getter is not traced.
    return (file_of(m_index) + rank_of(m_index)) % 2 == 0 ? kDarkSquareColor : kLightSquareColor;
}

char csquare::man_letter() const
{
    if (!m_board)
        throw run_time_error("square without a board");
    // The square keeps no copy of its man: the letter is the board's m_men entry at this index.
    return m_board->m_men[static_cast<size_t>(m_index)];
}

std::string csquare::Man() const
{
    return run<std::string>(m_trace, "csquare", "Get_Man", "", [&](std::string& result) {
        const char letter = man_letter();
        if (letter != kNoMan)
            result = std::string(1, letter);
    });
}

void csquare::Man(const std::string& man)
{
    run_void(m_trace, "csquare", "Let_Man", [&] {
        const std::string letter = trim_blanks(man);
        // The board hears of the write only when write_man reports a change, as a mask with bit
        // m_index set, for example 1 << 28 for e4.
        if (write_man(letter.size() == 1 && is_man_letter(letter[0]) ? letter[0] : kNoMan))
            m_board->men_changed(std::uint64_t{1} << m_index);
    }, man);
}

// Every write makes a fresh man object, so MoveType and ShortMove start over; the object
// lives inside the square and costs no allocation.
bool csquare::write_man(char letter)
{
    if (!m_board)
        throw run_time_error("square without a board");
    char& held = m_board->m_men[static_cast<size_t>(m_index)];
    // An empty square has no man object to make anew, so it stays as it is (a board of a
    // new game line is cleared and written many times while a file loads).
    if (letter == kNoMan && held == kNoMan)
        return false;
    // changed compares against the old letter, so rewriting the same man still rebuilds the object
    // but returns false.
    const bool changed = held != letter;
    held = letter;
    // Emplacing destroys the previous man object, which drops its last MoveType and ShortMove; any
    // kind outside the six leaves the variant empty.
    switch (piece_of(letter)) {
    case 'K': m_man.emplace<cking>(); break;
    case 'Q': m_man.emplace<cqueen>(); break;
    case 'R': m_man.emplace<crook>(); break;
    case 'B': m_man.emplace<cbishop>(); break;
    case 'N': m_man.emplace<cknight>(); break;
    case 'P': m_man.emplace<cpawn>(); break;
    default: m_man.emplace<std::monostate>(); break;
    }
    // A fresh man object starts without a board and with tracing off, so both are set before it
    // answers questions.
    if (IChessMan* object = ManObject()) {
        object->Initialize(m_board);
        object->SetTrace();
    }
    return changed;
}

std::string csquare::Piece() const
{
    return run<std::string>(m_trace, "csquare", "Get_Piece", "", [&](std::string& result) {
        const char letter = man_letter();
        if (letter != kNoMan)
            result = std::string(1, piece_of(letter));
    });
}

std::int32_t csquare::ManColor() const
{
    return run<std::int32_t>(m_trace, "csquare", "Get_ManColor", 0,
                             [&](std::int32_t& result) { result = color_code(man_color(man_letter())); });
}

bool csquare::HighlightSquare() const
{
    return run<bool>(m_trace, "csquare", "Get_HighlightSquare", false,
                     [&](bool& result) { result = m_highlight; });
}

void csquare::HighlightSquare(bool on)
{
    run_void(m_trace, "csquare", "Let_HighlightSquare", [&] {
        // Setting the value it already has does nothing and sends the board no notice.
        if (on == m_highlight)
            return;
        m_highlight = on;
        // Without a board the flag still changes; only the notice is skipped.
        if (m_board)
            m_board->highlight_changed(m_index);
    }, on);
}

namespace {

// The man object of a square's variant, nullptr for an empty square; Man is IChessMan with
// the variant's constness.
template <typename Man, typename Variant>
Man* man_object(Variant& man)
{
    // std::visit yields nullptr for monostate and otherwise the address of the held man, which
    // converts to Man* through its IChessMan base.
    return std::visit([](auto& object) -> Man* {
        if constexpr (std::is_same_v<std::decay_t<decltype(object)>, std::monostate>)
            return nullptr;
        else
            return &object;
    }, man);
}

}  // namespace

const IChessMan* csquare::ManObject() const { return man_object<const IChessMan>(m_man); }

IChessMan* csquare::ManObject() { return man_object<IChessMan>(m_man); }

std::string csquare::EligibleSquares() const
{
    return run<std::string>(m_trace, "csquare", "Get_EligibleSquares", "", [&](std::string& result) {
        // The man object receives this square's algebraic name, not its index, as the origin.
        if (const IChessMan* man = ManObject())
            result = man->EligibleSquares(ANSquare());
    });
}

std::string csquare::PathToKing(const std::string& kingSquare) const
{
    return run<std::string>(m_trace, "csquare", "Get_PathToKing", "", [&](std::string& result) {
        if (const IChessMan* man = ManObject())
            result = man->PathToKing(ANSquare(), kingSquare);
    }, kingSquare);
}

void csquare::ValidateMove(const std::string& targetSquare)
{
    run_void(m_trace, "csquare", "ValidateMove", [&] {
        // The answer is kept in the man object; MoveType and ShortMove read it back until the next
        // write_man replaces that object.
        if (IChessMan* man = ManObject())
            man->ValidateMove(ANSquare(), targetSquare);
    }, targetSquare);
}

std::int32_t csquare::MoveType() const
{
    return run<std::int32_t>(m_trace, "csquare", "Get_MoveType", 0, [&](std::int32_t& result) {
        if (const IChessMan* man = ManObject())
            result = man->MoveType();
    });
}

std::string csquare::ShortMove() const
{
    return run<std::string>(m_trace, "csquare", "Get_ShortMove", "", [&](std::string& result) {
        if (const IChessMan* man = ManObject())
            result = man->ShortMove();
    });
}

// Built from the index alone, so it needs no board and is not traced.
std::string csquare::Module() const { return "csquare(" + std::to_string(m_index) + ")"; }

void csquare::SetTrace()
{
    // Rereads the global switch and passes the call on to the man object when the square holds
    // one.
    m_trace = TracingOn();
    if (IChessMan* man = ManObject())
        man->SetTrace();
}

}  // namespace velmora
