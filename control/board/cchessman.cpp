/*
 * Shared base of the chessmen. It reads the position from the board given to Initialize and
 * answers traced calls for eligible squares, move checks and paths to a king. For each, it parses
 * the square names, rejects an unknown or empty origin, and hands the men array to this man's
 * eligible, validate or path_to_king. ValidateMove leaves its result in m_moveType and
 * m_shortMove, so MoveType and ShortMove report the last ValidateMove. The static helpers dispatch
 * on the piece letter, walk the ray tables and build path texts; the move text tells apart rival
 * men of the same letter through cboard::qualifier_of.
 */
#include "control/board/cchessman.h"

#include "control/board/cbishop.h"
#include "control/board/cboard.h"
#include "control/board/cking.h"
#include "control/board/cknight.h"
#include "control/board/cpawn.h"
#include "control/board/cqueen.h"
#include "control/board/crook.h"
#include "control/board/cscratchboard.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

cchessman::cchessman(const char* module) : m_module(module), m_trace(TracingOn()) {}

const men_array& cchessman::men() const
{
    // Every call below that reads men() throws run_time_error until Initialize has supplied a
    // board.
    if (!m_board)
        throw run_time_error("man without a board");
    return m_board->MenArray();
}

void cchessman::Initialize(cboard* objBoard)
{
    // Only the pointer is stored, and each read goes through it to the board's current MenArray,
    // so a read sees the moves made since.
    run_void(m_trace, m_module, "Initialize", [&] { m_board = objBoard; });
}

void cchessman::SetTrace() { m_trace = TracingOn(); }

std::string cchessman::EligibleSquares(const std::string& szFromSquare) const
{
    return run<std::string>(m_trace, m_module, "Get_EligibleSquares", "", [&](std::string& result) {
        const int from = parse_square(szFromSquare);
        // An unparsable origin or an empty origin square yields "" without calling eligible.
        if (from < 0 || men()[from] == kNoMan)
            return;
        square_list squares;
        eligible(men(), from, squares);
        result = squares.text();
    }, szFromSquare);
}

void cchessman::ValidateMove(const std::string& szFromSquare, const std::string& szToSquare)
{
    run_void(m_trace, m_module, "ValidateMove", [&] {
        // Both fields are cleared first, so a rejected move leaves MoveKind::None and an empty
        // ShortMove rather than the previous move's answer.
        m_moveType = MoveKind::None;
        m_shortMove.clear();
        const int from = parse_square(szFromSquare);
        const int to = parse_square(szToSquare);
        // A move onto its own square, to or from an unknown square, or from an empty square is
        // rejected here.
        if (from < 0 || to < 0 || from == to || men()[from] == kNoMan)
            return;
        move_answer answer = validate(men(), from, to);
        m_moveType = answer.type;
        m_shortMove = std::move(answer.text);
    }, szFromSquare, szToSquare);
}

std::int32_t cchessman::MoveType() const
{
    return run<std::int32_t>(m_trace, m_module, "Get_MoveType", 0,
                             [&](std::int32_t& result) { result = static_cast<std::int32_t>(m_moveType); });
}

std::string cchessman::ShortMove() const
{
    return run<std::string>(m_trace, m_module, "Get_ShortMove", "",
                            [&](std::string& result) { result = m_shortMove; });
}

std::string cchessman::PathToKing(const std::string& szFromSquare, const std::string& szToSquare) const
{
    return run<std::string>(m_trace, m_module, "Get_PathToKing", "", [&](std::string& result) {
        const int from = parse_square(szFromSquare);
        if (from < 0 || men()[from] == kNoMan)
            return;
        result = path_to_king(men(), from, parse_square(szToSquare));
    }, szFromSquare, szToSquare);
}

void cchessman::eligible_squares(const men_array& men, int from, square_list& out)
{
    // The cases take piece_of as an uppercase letter; any other letter adds no squares.
    switch (piece_of(men[from])) {
    case 'K': cking::eligible_from(men, from, out); break;
    case 'Q': cqueen::eligible_from(men, from, out); break;
    case 'R': crook::eligible_from(men, from, out); break;
    case 'B': cbishop::eligible_from(men, from, out); break;
    case 'N': cknight::eligible_from(men, from, out); break;
    case 'P': cpawn::eligible_from(men, from, out); break;
    default: break;
    }
}

void cchessman::add_ray(const men_array& men, int from, int direction, square_list& out)
{
    // The walk goes outward along the precomputed ray, keeps the first occupied square of either
    // colour and stops there. For example, a bishop on c1 with d2 empty and a man on e3 gets d2
    // and e3; own men are filtered out later, in validate.
    const square_ray& ray = kRays[from][direction];
    for (int i = 0; i < ray.count; ++i) {
        out.add(ray.squares[i]);
        if (men[ray.squares[i]] != kNoMan)
            break;
    }
}

std::string cchessman::path_text(char letter, int from, const square_list& tail)
{
    // The letter is the man as stored, case kept, followed by its square and then the ray's
    // squares.
    std::string text(1, letter);
    append_square_name(text, from);
    return text + tail.text();
}

std::string cchessman::ray_path(const men_array& men, int from, int king, const int* directions, int count)
{
    for (int i = 0; i < count; ++i) {
        square_list ray;
        add_ray(men, from, directions[i], ray);
        // The ray ends at its first man, so a king found on it is always its last square and the
        // path text ends with the king's square.
        if (ray.contains(king))
            return path_text(men[from], from, ray);
    }
    return {};
}

namespace {

// The other men of the same letter that could go to the target too. A man whose move
// would leave its own king in check does not count: it cannot make the move, so the
// move text need not tell it apart.
template <typename Eligible>
square_list dup_moves(const men_array& men, int from, int to, Eligible eligible)
{
    square_list others;
    for (int square = 0; square < 64; ++square) {
        // Only men with the same letter are looked at, which means the same kind and colour, and
        // never the mover itself.
        if (square == from || men[square] != men[from])
            continue;
        square_list reach;
        eligible(men, square, reach);
        // A rival is listed only if it reaches the target and moving it there would not expose its
        // own king.
        if (reach.contains(to) && !cscratchboard::exposes_own_king(men, square, to))
            others.add(square);
    }
    return others;
}

}  // namespace

move_answer cchessman::validate(const men_array& men, int from, int to) const
{
    move_answer answer;
    square_list reach;
    eligible(men, from, reach);
    // A target out of reach, or one holding a man of the mover's colour, returns answer as
    // default-built.
    if (!reach.contains(to))
        return answer;
    const Color color = man_color(men[from]);
    if (man_color(men[to]) == color)
        return answer;

    // Wraps this man's eligible for dup_moves, which calls it on every rival square.
    const auto reach_of = [this](const men_array& position, int square, square_list& out) {
        eligible(position, square, out);
    };
    std::string qualifier;
    const square_list others = dup_moves(men, from, to, reach_of);
    // A qualifier is made only when a rival exists: with white knights on c3 and g1 both reaching
    // e2, the c3 knight's move gets qualifier_of("c3", others) between N and e2.
    if (others.count > 0) {
        std::string origin;
        append_square_name(origin, from);
        qualifier = cboard::qualifier_of(origin, others.text());
    }

    // The text is the piece letter, the qualifier, an 'x' when the target holds a man, then the
    // target; a lone white knight taking from f3 on e5 gives "Nxe5".
    answer.text += piece_of(men[from]);
    answer.text += qualifier;
    if (men[to] != kNoMan)
        answer.text += 'x';
    append_square_name(answer.text, to);
    // Every move accepted here is typed Ordinary.
    answer.type = MoveKind::Ordinary;
    return answer;
}

}  // namespace velmora
