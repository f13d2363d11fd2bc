/*
 * Keeps one game line's position in m_men beside 64 csquare objects, and routes most public calls
 * through run or run_void with the module name, the procedure name and the arguments, so the trace
 * flag decides how each call runs. Reads go through square_of, which maps a name or an index to a
 * square or to nullptr. Writes of men go to each square's own write_man and gather a 64-bit mask
 * of changed squares, which men_changed hands to the listener once per operation. PushBoard and
 * PopBoard keep whole positions on a stack. KingStatus and MoveQualifier build their answers from
 * a cscratchboard and san_qualifier and write nothing to the board.
 */
#include "control/board/cboard.h"

#include <array>

#include "control/chess/san_qualifier.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

// m_trace is read from TracingOn once here, and SetTrace reads it again later; m_men is filled
// with kNoMan before the squares are set up, so the position starts with no men.
cboard::cboard() : m_trace(TracingOn())
{
    m_men.fill(kNoMan);
    for (int i = 0; i < 64; ++i) {
        // A traced board sets each square through its traced setters, Man("") included, so the
        // setup itself goes through the squares' own calls.
        if (m_trace) {
            m_squares[i].Board(this);
            m_squares[i].SquareIndex(i);
            m_squares[i].Man("");
            continue;
        }
        // Untraced, a square that starts empty (no man letter, no man object) only learns
        // its board and place: every game line has a board, and a file of many variations
        // makes many of them.
        m_squares[i].m_board = this;
        m_squares[i].m_index = i;
    }
}

cboard::~cboard() = default;

namespace {
int index_of(const std::string& square) { return parse_square(square); }
int index_of(std::int32_t square) { return velmora::Square(square).index(); }
}  // namespace

template <typename Key>
csquare* cboard::square_of(const Key& square)
{
    // A negative index means the argument names no square; the caller gets nullptr, and every
    // reader and writer below then skips the square.
    const int index = index_of(square);
    return index < 0 ? nullptr : &m_squares[static_cast<size_t>(index)];
}

template <typename Key>
const csquare* cboard::square_of(const Key& square) const
{
    const int index = index_of(square);
    return index < 0 ? nullptr : &m_squares[static_cast<size_t>(index)];
}

// Each Square overload hands back nullptr for an argument that names no square; the const and
// non-const pairs differ only in the pointer they return.
csquare* cboard::Square(const std::string& square)
{
    return run<csquare*>(m_trace, "cboard", "Get_Square", nullptr,
                         [&](csquare*& result) { result = square_of(square); }, square);
}

csquare* cboard::Square(std::int32_t square)
{
    return run<csquare*>(m_trace, "cboard", "Get_Square", nullptr,
                         [&](csquare*& result) { result = square_of(square); }, square);
}

const csquare* cboard::Square(const std::string& square) const
{
    return run<const csquare*>(m_trace, "cboard", "Get_Square", nullptr,
                               [&](const csquare*& result) { result = square_of(square); }, square);
}

const csquare* cboard::Square(std::int32_t square) const
{
    return run<const csquare*>(m_trace, "cboard", "Get_Square", nullptr,
                               [&](const csquare*& result) { result = square_of(square); }, square);
}

// A square property read through the board: `start` when the argument names no square.
template <typename R, typename Key, typename Read>
R cboard::read_square(const char* procName, R start, const Key& square, Read read) const
{
    // result keeps start when square_of finds nothing, so Man reads "" and ManColor reads 0 for an
    // argument that names no square.
    return run<R>(m_trace, "cboard", procName, std::move(start), [&](R& result) {
        if (const csquare* s = square_of(square))
            result = read(*s);
    }, square);
}

template <typename Key>
void cboard::write_square(const Key& square, const std::string& man)
{
    // A square that is not found gets no write and raises no error.
    run_void(m_trace, "cboard", "Let_Man", [&] {
        if (csquare* s = square_of(square))
            s->Man(man);
    }, square, man);
}

template <typename ManAt>
void cboard::write_men(ManAt man_at)
{
    // Bit p of changed stands for square p, with a1 as bit 0; a bit is set only when the square's
    // write_man reports a change.
    std::uint64_t changed = 0;
    for (size_t p = 0; p < 64; ++p) {
        const char man = man_at(p);
        // An empty square written empty stays as it is (csquare::write_man), uncalled.
        if ((man != kNoMan || m_men[p] != kNoMan) && m_squares[p].write_man(man))
            changed |= std::uint64_t{1} << p;
    }
    // The listener is told once for the whole batch, however many squares changed.
    men_changed(changed);
}

void cboard::men_changed(std::uint64_t squares) const
{
    // A zero mask is not passed on, so a write that changed no square makes no listener call.
    if (m_listener && squares != 0)
        m_listener->MenChanged(*this, squares);
}

void cboard::highlight_changed(int square) const
{
    if (m_listener)
        m_listener->HighlightChanged(*this, square);
}

namespace {
// Stateless lambdas handed to read_square as its Read, each shared by both overloads of its
// getter.
constexpr auto kManOf = [](const csquare& s) { return s.Man(); };
constexpr auto kPieceOf = [](const csquare& s) { return s.Piece(); };
constexpr auto kColorOf = [](const csquare& s) { return s.ManColor(); };
}  // namespace

std::string cboard::Man(const std::string& square) const
{
    return read_square("Get_Man", std::string(), square, kManOf);
}

std::string cboard::Man(std::int32_t square) const
{
    return read_square("Get_Man", std::string(), square, kManOf);
}

void cboard::Man(const std::string& square, const std::string& man) { write_square(square, man); }
void cboard::Man(std::int32_t square, const std::string& man) { write_square(square, man); }

std::string cboard::Piece(const std::string& square) const
{
    return read_square("Get_Piece", std::string(), square, kPieceOf);
}

std::string cboard::Piece(std::int32_t square) const
{
    return read_square("Get_Piece", std::string(), square, kPieceOf);
}

std::int32_t cboard::ManColor(const std::string& square) const
{
    return read_square("Get_ManColor", std::int32_t{0}, square, kColorOf);
}

std::int32_t cboard::ManColor(std::int32_t square) const
{
    return read_square("Get_ManColor", std::int32_t{0}, square, kColorOf);
}

bool cboard::HighlightSquare(const std::string& square) const
{
    return read_square("Get_HighlightSquare", false, square, [](const csquare& s) { return s.HighlightSquare(); });
}

void cboard::HighlightSquare(const std::string& square, bool on)
{
    run_void(m_trace, "cboard", "Let_HighlightSquare", [&] {
        if (csquare* s = square_of(square))
            s->HighlightSquare(on);
    }, square, on);
}

std::string cboard::BoardImage() const
{
    // m_men holds 64 characters with a1 first, so the text is copied from it as it stands.
    return run<std::string>(m_trace, "cboard", "Get_BoardImage", "",
                            [&](std::string& result) { result.assign(m_men.begin(), m_men.end()); });
}

// Each man goes through its square's own write rather than straight into the position, so
// the square makes its man object anew.
void cboard::BoardImage(const std::string& image)
{
    run_void(m_trace, "cboard", "Let_BoardImage", [&] {
        write_men([&](size_t p) {
            // A text shorter than 64 empties the remaining squares: writing "RNBQKBNR" puts the
            // uppercase back rank on a1 to h1 and clears the other 56 squares.
            const char c = p < image.size() ? image[p] : kNoMan;
            return is_man_letter(c) ? c : kNoMan;
        });
    }, image);
}

// Only the squares whose men differ are written: a move leaves the rest of the board and
// its man objects as they were.
void cboard::MenArray(const men_array& men)
{
    run_void(m_trace, "cboard", "Let_MenArray", [&] {
        // Here the compare comes first, so a square whose letter already matches is never written;
        // playing e2e4 changes squares 12 and 28, which gives a mask of 0x10001000.
        std::uint64_t changed = 0;
        for (size_t p = 0; p < 64; ++p)
            if (m_men[p] != men[p] && m_squares[p].write_man(is_man_letter(men[p]) ? men[p] : kNoMan))
                changed |= std::uint64_t{1} << p;
        men_changed(changed);
    });
}

void cboard::ClearBoard()
{
    // write_men skips squares that are already empty, so clearing an empty board tells the
    // listener nothing.
    run_void(m_trace, "cboard", "ClearBoard", [&] { write_men([](size_t) { return kNoMan; }); });
}

void cboard::SetStartingPosition()
{
    run_void(m_trace, "cboard", "SetStartingPosition", [&] {
        // The men of the first two ranks and the last two; the squares between keep theirs.
        std::uint64_t changed = 0;
        // Indexes 0 to 15 are ranks 1 and 2, and 48 to 63 are ranks 7 and 8; each of these squares
        // is written, and write_man decides whether anything changed.
        for (size_t p = 0; p < 64; ++p)
            if ((p < 16 || p >= 48) && m_squares[p].write_man(kStartingImage[p]))
                changed |= std::uint64_t{1} << p;
        men_changed(changed);
    });
}

void cboard::ResetHighlight()
{
    run_void(m_trace, "cboard", "ResetHighlight", [&] {
        // Each square is switched off through its own setter, whether it was lit or not.
        for (csquare& square : m_squares)
            square.HighlightSquare(false);
    });
}

void cboard::PushBoard()
{
    // The stack holds copies of m_men, so later writes do not change a pushed position.
    run_void(m_trace, "cboard", "PushBoard", [&] { m_stack.push_back(m_men); });
}

void cboard::PopBoard()
{
    run_void(m_trace, "cboard", "PopBoard", [&] {
        // With nothing pushed, the call throws run_time_error before any square is written.
        if (m_stack.empty())
            throw run_time_error("no pushed position");
        const men_array top = m_stack.back();
        write_men([&](size_t p) { return top[p]; });
        m_stack.pop_back();
    });
}

// Each man on the board strikes the first man of its letter from the full set of a side,
// so a promoted man leaves its pawn counted as missing.
std::string cboard::CapturedManString(std::int32_t color) const
{
    return run<std::string>(m_trace, "cboard", "Get_CapturedManString", "", [&](std::string& result) {
        // Colour codes other than 1 and 2 leave the set empty, so the answer is "".
        const char* set = color == 1 ? "KQRRBBNNPPPPPPPP" : color == 2 ? "kqrrbbnnpppppppp" : "";
        // Each man on the board accounts for one of its letters in the full set.
        std::array<int, 128> onBoard{};
        // The & 127 keeps any byte's count inside the 128-entry table.
        for (char man : m_men)
            ++onBoard[static_cast<unsigned char>(man) & 127];
        // Each letter of the set uses up one counted man, and goes into the answer when none is
        // left. For example, a white side whose e-pawn promoted to a second queen reads "P": the
        // set's one Q finds two queens, and its eight Ps find only seven pawns.
        for (const char* man = set; *man; ++man)
            if (onBoard[static_cast<unsigned char>(*man)]-- <= 0)
                result += *man;
    }, color);
}

bool cboard::Locked() const
{
    return run<bool>(m_trace, "cboard", "Get_Locked", false, [&](bool& result) { result = m_locked; });
}

// The board refuses nothing while locked; only its display stops taking input. The
// listener hears of a change only, so a write of the state the board has costs nothing.
void cboard::Locked(bool locked)
{
    run_void(m_trace, "cboard", "Let_Locked", [&] {
        // Writing the state the board already has returns here, before the listener is told.
        if (locked == m_locked)
            return;
        m_locked = locked;
        if (m_listener)
            m_listener->LockedChanged(*this);
    }, locked);
}

bool cboard::HighlightMoves() const
{
    return run<bool>(m_trace, "cboard", "Get_HighlightMoves", false,
                     [&](bool& result) { result = m_highlightMoves; });
}

void cboard::HighlightMoves(bool on)
{
    run_void(m_trace, "cboard", "Let_HighlightMoves", [&] { m_highlightMoves = on; }, on);
}

std::int32_t cboard::HighlightColor() const
{
    return run<std::int32_t>(m_trace, "cboard", "Get_HighlightColor", 0,
                             [&](std::int32_t& result) { result = m_highlightColor; });
}

void cboard::HighlightColor(std::int32_t color)
{
    run_void(m_trace, "cboard", "Let_HighlightColor", [&] { m_highlightColor = color; }, color);
}

std::int32_t cboard::AbstractionType() const
{
    return run<std::int32_t>(m_trace, "cboard", "Get_AbstractionType", 0,
                             [&](std::int32_t& result) { result = m_abstractionType; });
}

void cboard::AbstractionType(std::int32_t type)
{
    run_void(m_trace, "cboard", "Let_AbstractionType", [&] { m_abstractionType = type; }, type);
}

std::int32_t cboard::KingStatus(std::int32_t kingColor, std::int32_t moverColor, const std::string& epSquare) const
{
    return run<std::int32_t>(m_trace, "cboard", "Get_KingStatus", kKingSafe, [&](std::int32_t& status) {
        // The tests run on a scratchboard built from m_men with the parsed en passant square; the
        // method is const, so this board is not written.
        const cscratchboard scratch(m_men, color_of_code(kingColor), velmora::Square::parse(epSquare), m_trace);
        const int king = scratch.king_square();
        // With no king of that colour, the status stays kKingSafe.
        if (king < 0)
            return;
        // Check is tested first, so a checked king is never reported as stalemated; mate is tried
        // only on a check, with the check paths handed to is_checkmate.
        if (scratch.is_check(king)) {
            status = kKingInCheck;
            if (kingColor != moverColor && scratch.is_checkmate(king, scratch.king_check_paths(king)))
                status = kKingMated;
            return;
        }
        // Stalemate is tried only on an unchecked king and, like mate, only when the king's side
        // is not the side that moved.
        if (kingColor != moverColor && scratch.is_stalemate(king))
            status = kKingStalemated;
    }, kingColor, moverColor);
}

// The method is static, so cchessman::validate can use it on its own square names without a board.
std::string cboard::qualifier_of(std::string_view origin, std::string_view others)
{
    // An empty origin throws run_time_error instead of reaching san_qualifier.
    if (origin.empty())
        throw run_time_error("no origin square");
    return san_qualifier(origin, others);
}

std::string cboard::MoveQualifier(const std::string& origin, const std::string& target, const std::string& others) const
{
    return run<std::string>(m_trace, "cboard", "MoveQualifier", "",
                            [&](std::string& result) { result = qualifier_of(origin, others); },
                            origin, target, others);
}

void cboard::SetTrace()
{
    // TracingOn is read again and each square's SetTrace is called, so the board and its squares
    // are switched together.
    m_trace = TracingOn();
    for (csquare& square : m_squares)
        square.SetTrace();
}

}  // namespace velmora
