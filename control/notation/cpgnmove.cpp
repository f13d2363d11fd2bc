/*
 * Resolves one SAN move against the men on a cboard and writes the result back. PGNMove drops the
 * colour letter, reads the SAN parts, builds the position to search from with position_before,
 * lets parse_san choose the move, plays it and copies only the changed squares to the board with
 * place_men. The position reached is kept in m_last, so the next call for the other colour on an
 * unchanged board keeps the castling rights and e.p. square that men alone cannot show. Every
 * accessor runs through run or run_void with the trace flag read at construction or by SetTrace.
 */
#include "control/notation/cpgnmove.h"

#include "control/board/cboard.h"
#include "control/chess/movegen.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/core/text.h"
#include "control/notation/san.h"

namespace velmora {

namespace {

std::string last_two(const std::string& text)
{
    // Keeps at most the last two characters: "Nbd7" gives "d7", and a text of two characters or
    // fewer, even an empty one, is returned whole.
    return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

// The castling rights a bare board allows: those whose king and rook stand at home.
CastlingRights rights_at_home(const Position& position)
{
    CastlingRights rights;
    // Each plan grants its right only when both its king square and its rook square hold that
    // colour's men, so a king at home with one rook gone keeps only the other side's right.
    for (const CastlingPlan& plan : kCastlingPlans)
        rights.set(plan.right, position.man(plan.king) == colored('K', plan.color) &&
                                   position.man(plan.rook) == colored('R', plan.color));
    return rights;
}

// The target as the e.p. square when an enemy pawn could just have passed over it: the
// square empty, the pawn behind it, the square the pawn left empty.
Square possible_ep(const Position& position, Square target)
{
    const int step = position.side == Color::White ? 1 : -1;
    // Rank index 5 when white is to move, 2 when black is. The square one step further must be
    // empty because the pawn left it, and the square one step back must hold the enemy pawn. Any
    // failure, including an unparsable target, gives the default Square, meaning no e.p.
    if (!target.valid() || target.rank() != (position.side == Color::White ? 5 : 2) ||
        position.man(target) != kNoMan || position.man(Square::at(target.file(), target.rank() + step)) != kNoMan ||
        position.man(Square::at(target.file(), target.rank() - step)) != colored('P', opposite(position.side)))
        return Square();
    return target;
}

}  // namespace

cpgnmove::cpgnmove() : m_trace(TracingOn()) {}

cpgnmove::~cpgnmove() = default;

void cpgnmove::SetTrace() { m_trace = TracingOn(); }

cboard* cpgnmove::Board() const
{
    return run<cboard*>(m_trace, "cpgnmove", "Get_Board", nullptr, [&](cboard*& result) { result = m_board; });
}

void cpgnmove::Board(cboard* objBoard)
{
    run_void(m_trace, "cpgnmove", "Let_Board", [&] { m_board = objBoard; });
}

std::string cpgnmove::PGNMove() const
{
    return run<std::string>(m_trace, "cpgnmove", "Get_PGNMove", "",
                            [&](std::string& result) { result = m_pgnMove; });
}

std::string cpgnmove::FromSquare() const
{
    return run<std::string>(m_trace, "cpgnmove", "Get_FromSquare", "",
                            [&](std::string& result) { result = m_fromSquare; });
}

std::string cpgnmove::ToSquare() const
{
    return run<std::string>(m_trace, "cpgnmove", "Get_ToSquare", "",
                            [&](std::string& result) { result = m_toSquare; });
}

void cpgnmove::PGNMove(const std::string& text)
{
    run_void(m_trace, "cpgnmove", "Let_PGNMove", [&] {
        m_pgnMove = text;
        m_fromSquare.clear();
        std::string move = trim_blanks(text);
        // Only a leading 'W' means white; an empty text or any other first letter gives black, and
        // that first character is dropped either way.
        const Color color = !move.empty() && move.front() == 'W' ? Color::White : Color::Black;
        if (!move.empty())
            move.erase(0, 1);
        const san_parts parts = read_san_parts(move);
        m_toSquare = last_two(parts.residual);
        // For castling the target is the rook square of the plan whose colour and text match, so
        // ToSquare names it even when parse_san then fails.
        for (const CastlingPlan& plan : kCastlingPlans)
            if (parts.castling && plan.color == color && parts.residual == plan.text)
                m_toSquare = plan.rook.name();
        const Position before = position_before(color, parts);
        const std::optional<Move> found = parse_san(before, move);
        // On failure the board and m_last stay as they were, FromSquare stays empty and ToSquare
        // keeps the guess made above.
        if (!found)
            return;
        const Position after = play(before, *found);
        place_men(after);
        m_last = after;
        m_fromSquare = found->from.name();
        // Castling keeps the rook square chosen above instead of the king's target.
        if (found->kind != MoveKind::Castling)
            m_toSquare = found->to.name();
    }, text);
}

Position cpgnmove::position_before(Color color, const san_parts& parts) const
{
    // Reusing m_last needs both the colour to move and every man to match; after a move m_last's
    // side is the other colour, so alternating calls on an untouched board chain.
    if (m_last && m_last->side == color && m_last->men == board().MenArray())
        return *m_last;
    Position position;
    position.men = board().MenArray();
    position.side = color;
    position.castling = rights_at_home(position);
    // The e.p. guess takes the SAN's last two characters as the square, so only a move onto a
    // square that passes possible_ep gets one.
    position.ep = possible_ep(position, Square::parse(last_two(parts.residual)));
    return position;
}

void cpgnmove::place_men(const Position& after)
{
    const men_array men = board().MenArray();
    // Only squares that differ are written, each as a one-character string of the new man.
    for (int square = 0; square < 64; ++square)
        if (men[static_cast<size_t>(square)] != after.men[static_cast<size_t>(square)])
            board().Man(square, std::string(1, after.men[static_cast<size_t>(square)]));
}

cboard& cpgnmove::board() const
{
    // Every path that needs the board throws when none has been set.
    if (m_board == nullptr)
        throw run_time_error("no board");
    return *m_board;
}

}  // namespace velmora
