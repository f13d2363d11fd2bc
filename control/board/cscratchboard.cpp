#include "control/board/cscratchboard.h"

#include "control/board/cchessman.h"
#include "control/board/cking.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

constexpr bool is_king(char man) { return piece_of(man) == 'K'; }

}  // namespace

void cscratchboard::Load(const men_array& men, int epSquare, bool trace)
{
    m_men = men;
    m_ep = epSquare;
    m_trace = trace;
}

bool cscratchboard::attacked(const men_array& men, int square, std::int32_t byColor)
{
    const int file = file_of(square);
    const int rank = rank_of(square);

    // A pawn attacks diagonally forward, so it stands one rank behind the square.
    const int pawnRank = byColor == 1 ? rank - 1 : rank + 1;
    const char pawn = colored('P', byColor);
    if (pawnRank >= 0 && pawnRank < 8) {
        if (file > 0 && men[square_at(file - 1, pawnRank)] == pawn)
            return true;
        if (file < 7 && men[square_at(file + 1, pawnRank)] == pawn)
            return true;
    }

    const char knight = colored('N', byColor);
    const square_steps& jumps = kKnightJumps[square];
    for (int i = 0; i < jumps.count; ++i)
        if (men[jumps.squares[i]] == knight)
            return true;

    const char king = colored('K', byColor);
    const square_steps& steps = kKingSteps[square];
    for (int i = 0; i < steps.count; ++i)
        if (men[steps.squares[i]] == king)
            return true;

    // Along each ray the first man met decides: a queen, or a rook on a line, or a bishop
    // on a diagonal, of the attacking side.
    const char queen = colored('Q', byColor);
    const char rook = colored('R', byColor);
    const char bishop = colored('B', byColor);
    for (int direction = 0; direction < 8; ++direction) {
        const char slider = direction % 2 == 0 ? rook : bishop;
        const square_ray& ray = kRays[square][direction];
        for (int i = 0; i < ray.count; ++i) {
            const char man = men[ray.squares[i]];
            if (man == kNoMan)
                continue;
            if (man == queen || man == slider)
                return true;
            break;
        }
    }
    return false;
}

bool cscratchboard::exposes_own_king(const men_array& men, int from, int to)
{
    const std::int32_t color = man_color(men[from]);
    men_array after = men;
    after[to] = after[from];
    after[from] = kNoMan;
    const char king = colored('K', color);
    for (int square = 0; square < 64; ++square)
        if (after[square] == king)
            return attacked(after, square, enemy_of(color));
    return false;
}

int cscratchboard::king_square(std::int32_t color) const
{
    return run<int>(m_trace, "cboard", "king_square", -1, [&](int& result) {
        const char king = colored('K', color == 1 ? 1 : 2);
        for (int square = 0; square < 64; ++square)
            if (m_men[square] == king) {
                result = square;
                return;
            }
    }, color);
}

check_paths cscratchboard::king_check_paths(std::int32_t color, int king) const
{
    return run<check_paths>(m_trace, "cboard", "king_check_paths", check_paths{}, [&](check_paths& result) {
        const std::int32_t enemy = enemy_of(color);
        const auto found = [&](int checker) {
            if (++result.count == 1)
                result.checker = checker;
        };

        const int file = file_of(king);
        const int pawnRank = enemy == 1 ? rank_of(king) - 1 : rank_of(king) + 1;
        if (pawnRank >= 0 && pawnRank < 8)
            for (int df : {-1, 1})
                if (on_board(file + df, pawnRank) && m_men[square_at(file + df, pawnRank)] == colored('P', enemy))
                    found(square_at(file + df, pawnRank));

        const square_steps& jumps = kKnightJumps[king];
        for (int i = 0; i < jumps.count; ++i)
            if (m_men[jumps.squares[i]] == colored('N', enemy))
                found(jumps.squares[i]);

        const square_steps& steps = kKingSteps[king];
        for (int i = 0; i < steps.count; ++i)
            if (m_men[steps.squares[i]] == colored('K', enemy))
                found(steps.squares[i]);

        for (int direction = 0; direction < 8; ++direction) {
            const char slider = colored(direction % 2 == 0 ? 'R' : 'B', enemy);
            const square_ray& ray = kRays[king][direction];
            for (int i = 0; i < ray.count; ++i) {
                const char man = m_men[ray.squares[i]];
                if (man == kNoMan)
                    continue;
                if (man == colored('Q', enemy) || man == slider) {
                    // The squares walked from the king, listed from the checker's side.
                    if (result.count == 0)
                        for (int j = i - 1; j >= 0; --j)
                            result.between.add(ray.squares[j]);
                    found(ray.squares[i]);
                }
                break;
            }
        }
    }, color, square_ref{king});
}

bool cscratchboard::is_check(std::int32_t color, int king) const
{
    return run<bool>(m_trace, "cboard", "is_check", false,
                     [&](bool& result) { result = attacked(m_men, king, enemy_of(color)); },
                     color, square_ref{king});
}

bool cscratchboard::is_checkmate(std::int32_t color, int king, const check_paths& paths)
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
    }, color, square_ref{king});
}

bool cscratchboard::trial_is_safe(std::int32_t color, int from, int to, int king, int captured)
{
    const char moving = m_men[from];
    const char target = m_men[to];
    const char taken = captured >= 0 ? m_men[captured] : kNoMan;
    m_men[to] = moving;
    m_men[from] = kNoMan;
    if (captured >= 0)
        m_men[captured] = kNoMan;
    const bool safe = !attacked(m_men, is_king(moving) ? to : king, enemy_of(color));
    if (captured >= 0)
        m_men[captured] = taken;
    m_men[from] = moving;
    m_men[to] = target;
    return safe;
}

// The king's steps are tried from its list of squares without its own men; its own square
// is empty during the trials, so a line through it is seen as open.
bool cscratchboard::can_move_king(std::int32_t color, int king)
{
    return run<bool>(m_trace, "cboard", "can_move_king", false, [&](bool& result) {
        square_list steps;
        cking::eligible_from(m_men, king, steps);
        for (int square : steps)
            if (trial_is_safe(color, king, square, king)) {
                result = true;
                return;
            }
    }, color, square_ref{king});
}

int cscratchboard::ep_capturers(std::int32_t color, int (&pawns)[2], int& captured) const
{
    if (m_ep < 0 || m_ep > 63 || m_men[m_ep] != kNoMan)
        return 0;
    const std::int32_t side = color == 1 ? 1 : 2;
    const int landingRank = side == 1 ? 5 : 2;
    const int step = side == 1 ? 1 : -1;
    if (rank_of(m_ep) != landingRank)
        return 0;
    captured = square_at(file_of(m_ep), landingRank - step);
    if (m_men[captured] != colored('P', enemy_of(side)))
        return 0;
    int count = 0;
    for (int df : {-1, 1}) {
        const int file = file_of(m_ep) + df;
        if (on_board(file, rank_of(captured)) && m_men[square_at(file, rank_of(captured))] == colored('P', side))
            pawns[count++] = square_at(file, rank_of(captured));
    }
    return count;
}

bool cscratchboard::can_capture_checker(std::int32_t color, int king, const check_paths& paths)
{
    return run<bool>(m_trace, "cboard", "can_capture_checker", false, [&](bool& result) {
        const int checker = paths.checker;
        if (checker < 0)
            return;
        const std::int32_t side = color == 1 ? 1 : 2;
        for (int square = 0; square < 64 && !result; ++square) {
            if (man_color(m_men[square]) != side)
                continue;
            square_list reach;
            cchessman::eligible_squares(m_men, square, reach);
            if (reach.contains(checker) && trial_is_safe(color, square, checker, king))
                result = true;
        }
        // A pawn that has just made its double step may be taken en passant.
        int pawns[2];
        int captured = -1;
        const int count = ep_capturers(color, pawns, captured);
        for (int i = 0; i < count && !result && captured == checker; ++i)
            result = trial_is_safe(color, pawns[i], m_ep, king, captured);
    }, color, square_ref{king});
}

bool cscratchboard::can_block_checker(std::int32_t color, int king, const check_paths& paths)
{
    return run<bool>(m_trace, "cboard", "can_block_checker", false, [&](bool& result) {
        if (paths.between.count == 0)
            return;
        const std::int32_t side = color == 1 ? 1 : 2;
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
        int pawns[2];
        int captured = -1;
        const int count = ep_capturers(color, pawns, captured);
        for (int i = 0; i < count && !result && paths.between.contains(m_ep); ++i)
            result = trial_is_safe(color, pawns[i], m_ep, king, captured);
    }, color, square_ref{king});
}

// Stalemate when no man of the side has a move that leaves its king safe. The lists of
// queens, rooks, bishops and knights end at the first man of their own side; that square
// is not a move.
bool cscratchboard::is_stalemate(std::int32_t color, int king)
{
    return run<bool>(m_trace, "cboard", "is_stalemate", true, [&](bool& result) {
        const std::int32_t side = color == 1 ? 1 : 2;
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
        int pawns[2];
        int captured = -1;
        const int count = ep_capturers(color, pawns, captured);
        for (int i = 0; i < count && result; ++i)
            if (trial_is_safe(color, pawns[i], m_ep, king, captured))
                result = false;
    }, color, square_ref{king});
}

}  // namespace velmora
