#include "control/board/cscratchboard.h"

#include "control/board/cchessman.h"
#include "control/board/cking.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

constexpr bool is_king(char man) { return piece_of(man) == 'K'; }

// Calls found(attacker, ray, at) for every man of byColor that attacks the square, in a
// fixed order: pawns, knights, the king, then along each ray the first man met when it is
// a queen, or a rook on a line, or a bishop on a diagonal. For such a ray man, ray and at
// give the squares walked from the attacked square before it; for the others ray is
// nullptr. The walk stops early when found returns true; the result says whether it did.
template <typename Found>
bool for_each_attacker(const men_array& men, int square, Color byColor, Found found)
{
    const int file = file_of(square);
    // A pawn attacks diagonally forward, so it stands one rank behind the square.
    const int pawnRank = byColor == Color::White ? rank_of(square) - 1 : rank_of(square) + 1;
    for (int df : {-1, 1})
        if (on_board(file + df, pawnRank) && men[square_at(file + df, pawnRank)] == colored('P', byColor) &&
            found(square_at(file + df, pawnRank), nullptr, 0))
            return true;

    for (const auto& [table, man] : {std::pair{&kKnightJumps, 'N'}, std::pair{&kKingSteps, 'K'}}) {
        const square_steps& steps = (*table)[square];
        for (int i = 0; i < steps.count; ++i)
            if (men[steps.squares[i]] == colored(man, byColor) && found(steps.squares[i], nullptr, 0))
                return true;
    }

    const char queen = colored('Q', byColor);
    for (int direction = 0; direction < 8; ++direction) {
        const char slider = colored(direction % 2 == 0 ? 'R' : 'B', byColor);
        const square_ray& ray = kRays[square][direction];
        for (int i = 0; i < ray.count; ++i) {
            const char man = men[ray.squares[i]];
            if (man == kNoMan)
                continue;
            if ((man == queen || man == slider) && found(ray.squares[i], &ray, i))
                return true;
            break;
        }
    }
    return false;
}

}  // namespace

void cscratchboard::Load(const men_array& men, int epSquare, bool trace)
{
    m_men = men;
    m_ep = epSquare;
    m_trace = trace;
}

bool cscratchboard::attacked(const men_array& men, int square, Color byColor)
{
    return for_each_attacker(men, square, byColor, [](int, const square_ray*, int) { return true; });
}

bool cscratchboard::exposes_own_king(const men_array& men, int from, int to)
{
    const Color color = man_color(men[from]);
    men_array after = men;
    after[to] = after[from];
    after[from] = kNoMan;
    const char king = colored('K', color);
    for (int square = 0; square < 64; ++square)
        if (after[square] == king)
            return attacked(after, square, opposite(color));
    return false;
}

int cscratchboard::king_square(Color color) const
{
    return run<int>(m_trace, "cboard", "king_square", -1, [&](int& result) {
        const char king = colored('K', color == Color::White ? Color::White : Color::Black);
        for (int square = 0; square < 64; ++square)
            if (m_men[square] == king) {
                result = square;
                return;
            }
    }, color);
}

// Every checker counts; the first one also gives its square and the squares between it and
// the king, listed from the checker's side.
check_paths cscratchboard::king_check_paths(Color color, int king) const
{
    return run<check_paths>(m_trace, "cboard", "king_check_paths", check_paths{}, [&](check_paths& result) {
        for_each_attacker(m_men, king, opposite(color), [&](int checker, const square_ray* ray, int at) {
            if (++result.count == 1) {
                result.checker = checker;
                for (int j = at - 1; ray && j >= 0; --j)
                    result.between.add(ray->squares[j]);
            }
            return false;
        });
    }, color, Square(king));
}

bool cscratchboard::is_check(Color color, int king) const
{
    return run<bool>(m_trace, "cboard", "is_check", false,
                     [&](bool& result) { result = attacked(m_men, king, opposite(color)); },
                     color, Square(king));
}

bool cscratchboard::is_checkmate(Color color, int king, const check_paths& paths)
{
    return run<bool>(m_trace, "cboard", "is_checkmate", false, [&](bool& mate) {
        mate = true;
        if (can_move_king(color, king))
            mate = false;
        // Only a king move answers a double check.
        if (paths.count > 1)
            return;
        if (mate && can_capture_checker(color, king, paths))
            mate = false;
        if (mate && can_block_checker(color, king, paths))
            mate = false;
    }, color, Square(king));
}

bool cscratchboard::trial_is_safe(Color color, int from, int to, int king, int captured)
{
    const char moving = m_men[from];
    const char target = m_men[to];
    const char taken = captured >= 0 ? m_men[captured] : kNoMan;
    m_men[to] = moving;
    m_men[from] = kNoMan;
    if (captured >= 0)
        m_men[captured] = kNoMan;
    const bool safe = !attacked(m_men, is_king(moving) ? to : king, opposite(color));
    if (captured >= 0)
        m_men[captured] = taken;
    m_men[from] = moving;
    m_men[to] = target;
    return safe;
}

// The king's steps are tried from its list of squares without its own men; its own square
// is empty during the trials, so a line through it is seen as open.
bool cscratchboard::can_move_king(Color color, int king)
{
    return run<bool>(m_trace, "cboard", "can_move_king", false, [&](bool& result) {
        square_list steps;
        cking::eligible_from(m_men, king, steps);
        for (int square : steps)
            if (trial_is_safe(color, king, square, king)) {
                result = true;
                return;
            }
    }, color, Square(king));
}

// The pawn that has just made its double step stands one rank beyond the en-passant square,
// as the side sees it, beside the pawns that can take it.
bool cscratchboard::safe_ep_capture(Color color, int king, int taking)
{
    if (m_ep < 0 || m_ep > 63 || m_men[m_ep] != kNoMan)
        return false;
    const Color side = color == Color::White ? Color::White : Color::Black;
    if (rank_of(m_ep) != (side == Color::White ? 5 : 2))
        return false;
    const int captured = square_at(file_of(m_ep), side == Color::White ? 4 : 3);
    if (m_men[captured] != colored('P', opposite(side)) || (taking >= 0 && captured != taking))
        return false;
    for (int df : {-1, 1}) {
        const int file = file_of(captured) + df;
        const int pawn = square_at(file, rank_of(captured));
        if (on_board(file, rank_of(captured)) && m_men[pawn] == colored('P', side) &&
            trial_is_safe(color, pawn, m_ep, king, captured))
            return true;
    }
    return false;
}

bool cscratchboard::can_capture_checker(Color color, int king, const check_paths& paths)
{
    return run<bool>(m_trace, "cboard", "can_capture_checker", false, [&](bool& result) {
        const int checker = paths.checker;
        if (checker < 0)
            return;
        const Color side = color == Color::White ? Color::White : Color::Black;
        for (int square = 0; square < 64 && !result; ++square) {
            if (man_color(m_men[square]) != side)
                continue;
            square_list reach;
            cchessman::eligible_squares(m_men, square, reach);
            if (reach.contains(checker) && trial_is_safe(color, square, checker, king))
                result = true;
        }
        // A pawn that has just made its double step may be taken en passant.
        if (!result)
            result = safe_ep_capture(color, king, checker);
    }, color, Square(king));
}

bool cscratchboard::can_block_checker(Color color, int king, const check_paths& paths)
{
    return run<bool>(m_trace, "cboard", "can_block_checker", false, [&](bool& result) {
        if (paths.between.count == 0)
            return;
        const Color side = color == Color::White ? Color::White : Color::Black;
        for (int square = 0; square < 64 && !result; ++square) {
            if (man_color(m_men[square]) != side || is_king(m_men[square]))
                continue;
            square_list reach;
            cchessman::eligible_squares(m_men, square, reach);
            for (int block : paths.between)
                if (reach.contains(block) && trial_is_safe(color, square, block, king)) {
                    result = true;
                    break;
                }
        }
        if (!result && paths.between.contains(m_ep))
            result = safe_ep_capture(color, king);
    }, color, Square(king));
}

// Stalemate when no man of the side has a move that leaves its king safe. The lists of
// queens, rooks, bishops and knights end at the first man of their own side; that square
// is not a move.
bool cscratchboard::is_stalemate(Color color, int king)
{
    return run<bool>(m_trace, "cboard", "is_stalemate", true, [&](bool& result) {
        const Color side = color == Color::White ? Color::White : Color::Black;
        for (int square = 0; square < 64 && result; ++square) {
            if (man_color(m_men[square]) != side)
                continue;
            square_list reach;
            cchessman::eligible_squares(m_men, square, reach);
            for (int target : reach)
                if (man_color(m_men[target]) != side && trial_is_safe(color, square, target, king)) {
                    result = false;
                    break;
                }
        }
        if (result && safe_ep_capture(color, king))
            result = false;
    }, color, Square(king));
}

}  // namespace velmora
