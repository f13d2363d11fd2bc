/*
 * Answers the king-safety questions for one side over the scratchboard's own copy of the position:
 * where its king stands, which men check it, and whether it is mated or stalemated. Each query
 * goes through run with the trace flag, the module name "cboard", its method name and a default
 * result, which is false for most and true for is_stalemate. is_checkmate expects the check_paths
 * from king_check_paths. It asks can_move_king first, then runs the capture and block tests over
 * one shared list of legal moves. exposes_own_king is static and works on any men array without an
 * object.
 */
#include "control/board/cscratchboard.h"

#include "control/chess/attacks.h"
#include "control/chess/movegen.h"
#include "control/core/procedure.h"

namespace velmora {

cscratchboard::cscratchboard(const men_array& men, Color color, Square ep, bool trace) : m_trace(trace)
{
    m_position.men = men;
    m_position.side = color == Color::White ? Color::White : Color::Black;
    m_position.ep = ep;
}

// The move is played as a plain relocation: whatever stood on `to` is overwritten and no other
// square changes.
bool cscratchboard::exposes_own_king(const men_array& men, int from, int to)
{
    const Color color = man_color(men[from]);
    men_array after = men;
    after[to] = after[from];
    after[from] = kNoMan;
    const char king = colored('K', color);
    // The first king of the mover's colour found from index 0 decides the answer; with no such
    // king the result is false.
    for (int square = 0; square < 64; ++square)
        if (after[square] == king)
            return attacked(after, square, opposite(color));
    return false;
}

int cscratchboard::king_square() const
{
    return run<int>(m_trace, "cboard", "king_square", -1,
                    [&](int& result) { result = m_position.king(m_position.side).index(); }, m_position.side);
}

// Every checker counts; the first one also gives its square and the squares between it and
// the king, listed from the checker's side.
check_paths cscratchboard::king_check_paths(int king) const
{
    return run<check_paths>(m_trace, "cboard", "king_check_paths", check_paths{}, [&](check_paths& result) {
        for_each_attacker(m_position.men, king, opposite(m_position.side), [&](int checker, const square_ray* ray, int at) {
            // Returning false after each attacker lets the walk reach every checker, which the
            // count needs.
            if (++result.count == 1) {
                result.checker = checker;
                // ray is null for a checker that is not on a ray, leaving between empty; otherwise
                // j counts down from at - 1 to 0, so with the checker at place 3 on its ray,
                // places 2, 1 and 0 are added in that order.
                for (int j = at - 1; ray && j >= 0; --j)
                    result.between.add(ray->squares[j]);
            }
            return false;
        });
    }, m_position.side, Square(king));
}

bool cscratchboard::is_check(int king) const
{
    // Tests attacks on the square given, which need not be where the side's king stands.
    return run<bool>(m_trace, "cboard", "is_check", false,
                     [&](bool& result) { result = attacked(m_position.men, king, opposite(m_position.side)); },
                     m_position.side, Square(king));
}

bool cscratchboard::is_checkmate(int king, const check_paths& paths) const
{
    return run<bool>(m_trace, "cboard", "is_checkmate", false, [&](bool& mate) {
        // A king that can move is never mated, so the capture and block tests are skipped.
        mate = !can_move_king(king);
        // Only a king move answers a double check.
        if (paths.count > 1 || !mate)
            return;
        // One list of the side's legal moves serves both the capture and the block test.
        const MoveList moves = legal_moves(m_position);
        if (can_capture_checker(king, paths, moves))
            mate = false;
        // The block test runs only when no capture of the checker was found.
        if (mate && can_block_checker(king, paths, moves))
            mate = false;
    }, m_position.side, Square(king));
}

bool cscratchboard::can_move_king(int king) const
{
    return run<bool>(m_trace, "cboard", "can_move_king", false, [&](bool& result) {
        result = !legal_moves_from(m_position, Square(king)).empty();
    }, m_position.side, Square(king));
}

// The king may take the checker too; a pawn that has just made its double step may be
// taken en passant.
bool cscratchboard::can_capture_checker(int king, const check_paths& paths, const MoveList& moves) const
{
    return run<bool>(m_trace, "cboard", "can_capture_checker", false, [&](bool& result) {
        const Square checker(paths.checker);
        for (const Move& move : moves) {
            // An en passant move takes the pawn on the target's file and the mover's rank: a pawn
            // on e5 taking onto d6 removes the man on d5.
            const Square taken = move.kind == MoveKind::EnPassant ? Square::at(move.to.file(), move.from.rank()) : move.to;
            // A checker square that is not valid matches no move.
            if (checker.valid() && taken == checker) {
                result = true;
                return;
            }
        }
    }, m_position.side, Square(king));
}

bool cscratchboard::can_block_checker(int king, const check_paths& paths, const MoveList& moves) const
{
    return run<bool>(m_trace, "cboard", "can_block_checker", false, [&](bool& result) {
        for (const Move& move : moves)
            if (move.from.index() != king && paths.between.contains(move.to.index())) {
                result = true;
                return;
            }
    }, m_position.side, Square(king));
}

// Stalemate when no man of the side has a move that leaves its king safe.
bool cscratchboard::is_stalemate(int king) const
{
    // The king parameter is not used by the test itself, only passed on to run; the whole side's
    // moves decide the answer.
    return run<bool>(m_trace, "cboard", "is_stalemate", true,
                     [&](bool& result) { result = !has_legal_move_out_of_check(m_position); }, m_position.side,
                     Square(king));
}

}  // namespace velmora
