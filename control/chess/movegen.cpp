#include "control/chess/movegen.h"

#include "control/chess/attacks.h"
#include "control/chess/geometry.h"

namespace velmora {

namespace {

constexpr char kPromotionPieces[] = {'Q', 'R', 'B', 'N'};
constexpr int kRookRays[] = {North, East, South, West};
constexpr int kBishopRays[] = {NorthEast, SouthEast, SouthWest, NorthWest};
constexpr int kQueenRays[] = {North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest};

constexpr std::uint64_t bit(int square) { return std::uint64_t{1} << square; }

// Gets the ray direction of a step (file change, rank change), each -1, 0 or 1.
constexpr int direction_of(int df, int dr)
{
    for (int direction = 0; direction < 8; ++direction)
        if (kRayDirections[direction][0] == df && kRayDirections[direction][1] == dr)
            return direction;
    return 0;
}

// The colour of what stands on a square of a position, whose men are letters or blanks.
constexpr Color color_on(char man) { return man == kNoMan ? Color::None : man >= 'a' ? Color::Black : Color::White; }

// How the generator tells a legal move: by knowing the checks and pins first, which
// pays when many moves are wanted, or by trying every move, which pays when the first
// legal move answers the question and the side is not in check.
enum class legality { Known, Tried, TriedOutOfCheck };

// Generates the legal moves of one side. Knowing checks and pins, a move is tried on a
// copy of the men only when it can expose the king: a king move, an e.p. capture, a move
// of a pinned man. In check, any other man's move must end on an evasion square.
class generator {
public:
    generator(const Position& position, MoveList& out, legality how = legality::Known)
        : m_pos(position), m_men(position.men), m_side(position.side), m_enemy(opposite(position.side)), m_out(out)
    {
        m_king = position.king(m_side).index();
        if (m_king < 0)
            return;
        if (how == legality::Tried)
            m_inCheck = attacked(m_men, m_king, m_enemy);
        m_tryAll = how != legality::Known && !m_inCheck;
        if (!m_tryAll) {
            find_checks();
            find_pins();
        }
    }

    // True when the man on the square belongs to the side to move.
    bool owns(int square) const { return color_on(m_men[square]) == m_side && m_side != Color::None; }

    void moves_from(int from)
    {
        const char man = m_men[from];
        if (!owns(from))
            return;
        switch (piece_of(man)) {
        case 'P': pawn_moves(from); break;
        case 'N': step_moves(from, kKnightJumps[from]); break;
        case 'B': ray_moves(from, kBishopRays); break;
        case 'R': ray_moves(from, kRookRays); break;
        case 'Q': ray_moves(from, kQueenRays); break;
        case 'K':
            step_moves(from, kKingSteps[from]);
            castling_moves(from);
            break;
        default: break;
        }
    }

private:
    // In check, a man other than the king can only take a single checker or step between
    // it and the king; against two checkers only the king moves.
    void find_checks()
    {
        int checkers = 0;
        for_each_attacker(m_men, m_king, m_enemy, [&](int checker, const square_ray* ray, int at) {
            ++checkers;
            m_evasions = bit(checker);
            for (int j = 0; ray && j < at; ++j)
                m_evasions |= bit(ray->squares[j]);
            return false;
        });
        m_inCheck = checkers > 0;
        if (checkers > 1)
            m_evasions = 0;
    }

    // True when the man on `from` is the only man between its king and an enemy slider
    // on the line through both; the pins of one man, found when it moves.
    bool pinned_on_its_line(int from) const
    {
        const int df = file_of(from) - file_of(m_king);
        const int dr = rank_of(from) - rank_of(m_king);
        if (df != 0 && dr != 0 && df != dr && df != -dr)
            return false;
        const int direction = direction_of(df > 0 ? 1 : df < 0 ? -1 : 0, dr > 0 ? 1 : dr < 0 ? -1 : 0);
        const square_ray& ray = kRays[m_king][direction];
        const char slider = colored(direction % 2 == 0 ? 'R' : 'B', m_enemy);
        const char queen = colored('Q', m_enemy);
        bool passed = false;
        for (int i = 0; i < ray.count; ++i) {
            const char man = m_men[ray.squares[i]];
            if (man == kNoMan)
                continue;
            if (!passed) {
                if (ray.squares[i] != from)
                    return false;
                passed = true;
                continue;
            }
            return man == slider || man == queen;
        }
        return false;
    }

    // A man of the side is pinned when it is the only man between its king and an enemy
    // queen, or rook on a line, or bishop on a diagonal.
    void find_pins()
    {
        for (int direction = 0; direction < 8; ++direction) {
            const square_ray& ray = kRays[m_king][direction];
            const char slider = colored(direction % 2 == 0 ? 'R' : 'B', m_enemy);
            const char queen = colored('Q', m_enemy);
            int own = -1;
            for (int i = 0; i < ray.count; ++i) {
                const char man = m_men[ray.squares[i]];
                if (man == kNoMan)
                    continue;
                if (own < 0 && color_on(man) == m_side) {
                    own = ray.squares[i];
                    continue;
                }
                if (own >= 0 && (man == slider || man == queen))
                    m_pinned |= bit(own);
                break;
            }
        }
    }

    // A move of the king or of a pinned man is tried on a copy of the men; in check, any
    // other man's move must end on an evasion square, and then it is safe.
    bool may_move(int from, int to) const
    {
        if (from == m_king)
            return safe_after(from, to, -1);
        if (m_tryAll)
            return !pinned_on_its_line(from) || safe_after(from, to, -1);
        if (m_inCheck && (m_evasions & bit(to)) == 0)
            return false;
        return (m_pinned & bit(from)) == 0 || safe_after(from, to, -1);
    }

    bool safe_after(int from, int to, int captured) const
    {
        if (m_king < 0)
            return true;
        men_array after = m_men;
        after[to] = after[from];
        after[from] = kNoMan;
        if (captured >= 0)
            after[captured] = kNoMan;
        return !attacked(after, from == m_king ? to : m_king, m_enemy);
    }

    void add(int from, int to, MoveKind kind, char promotion = kNoMan)
    {
        m_out.add(Move{Square(from), Square(to), kind, promotion});
    }

    void add_checked(int from, int to)
    {
        if (may_move(from, to))
            add(from, to, MoveKind::Ordinary);
    }

    void step_moves(int from, const square_steps& steps)
    {
        for (int i = 0; i < steps.count; ++i)
            if (color_on(m_men[steps.squares[i]]) != m_side)
                add_checked(from, steps.squares[i]);
    }

    template <size_t N>
    void ray_moves(int from, const int (&directions)[N])
    {
        for (int direction : directions) {
            const square_ray& ray = kRays[from][direction];
            for (int i = 0; i < ray.count; ++i) {
                const int to = ray.squares[i];
                const Color there = color_on(m_men[to]);
                if (there == m_side)
                    break;
                add_checked(from, to);
                if (there != Color::None)
                    break;
            }
        }
    }

    void pawn_to(int from, int to)
    {
        if (!may_move(from, to))
            return;
        if (rank_of(to) == (m_side == Color::White ? 7 : 0)) {
            for (char piece : kPromotionPieces)
                add(from, to, MoveKind::Promotion, colored(piece, m_side));
        } else {
            add(from, to, MoveKind::Ordinary);
        }
    }

    void pawn_moves(int from)
    {
        const int step = m_side == Color::White ? 8 : -8;
        const int file = file_of(from);
        const int rank = rank_of(from);
        const int ahead = from + step;
        if (ahead < 0 || ahead > 63)
            return;
        if (m_men[ahead] == kNoMan) {
            pawn_to(from, ahead);
            const int startRank = m_side == Color::White ? 1 : 6;
            if (rank == startRank && m_men[ahead + step] == kNoMan)
                add_checked(from, ahead + step);
        }
        for (int df : {-1, 1}) {
            if (file + df < 0 || file + df > 7)
                continue;
            const int to = ahead + df;
            if (color_on(m_men[to]) == m_enemy)
                pawn_to(from, to);
            else if (Square(to) == m_pos.ep)
                en_passant(from, to);
        }
    }

    // Onto the square a pawn has just passed over in its double step: that pawn stands
    // beside the capturing one, and the squares it passed over and left are empty.
    void en_passant(int from, int to)
    {
        const int step = m_side == Color::White ? 8 : -8;
        const int captured = to - step;
        if (rank_of(to) != (m_side == Color::White ? 5 : 2) || m_men[to] != kNoMan ||
            m_men[to + step] != kNoMan || m_men[captured] != colored('P', m_enemy))
            return;
        if (safe_after(from, to, captured))
            add(from, to, MoveKind::EnPassant);
    }

    // The right held, king and rook at home, the squares between them empty, and the king
    // neither in check nor crossing or reaching an attacked square.
    void castling_moves(int from)
    {
        if (m_inCheck)
            return;
        for (const CastlingPlan& plan : kCastlingPlans) {
            if (plan.color != m_side || plan.king.index() != from || !m_pos.castling.has(plan.right) ||
                m_men[plan.rook.index()] != colored('R', m_side))
                continue;
            const int low = std::min(plan.king.index(), plan.rook.index());
            const int high = std::max(plan.king.index(), plan.rook.index());
            bool clear = true;
            for (int square = low + 1; square < high && clear; ++square)
                clear = m_men[square] == kNoMan;
            if (clear && !attacked(m_men, plan.rookTo.index(), m_enemy) &&
                safe_after(from, plan.kingTo.index(), -1))
                add(from, plan.kingTo.index(), MoveKind::Castling);
        }
    }

    const Position& m_pos;
    const men_array& m_men;
    Color m_side;
    Color m_enemy;
    MoveList& m_out;
    int m_king = -1;
    bool m_inCheck = false;
    bool m_tryAll = false;
    std::uint64_t m_evasions = 0;
    std::uint64_t m_pinned = 0;
};

}  // namespace

MoveList legal_moves(const Position& position)
{
    MoveList moves;
    generator gen(position, moves);
    for (int square = 0; square < 64; ++square)
        if (gen.owns(square))
            gen.moves_from(square);
    return moves;
}

MoveList legal_moves_from(const Position& position, Square from)
{
    MoveList moves;
    if (from.valid()) {
        generator gen(position, moves);
        gen.moves_from(from.index());
    }
    return moves;
}

namespace {

bool has_first_move(const Position& position, legality how)
{
    MoveList moves;
    generator gen(position, moves, how);
    for (int square = 0; square < 64 && moves.empty(); ++square)
        if (gen.owns(square))
            gen.moves_from(square);
    return !moves.empty();
}

}  // namespace

bool has_legal_move(const Position& position) { return has_first_move(position, legality::Tried); }

bool has_legal_move_out_of_check(const Position& position)
{
    return has_first_move(position, legality::TriedOutOfCheck);
}

bool is_legal(const Position& position, const Move& move)
{
    for (const Move& legal : legal_moves_from(position, move.from))
        if (legal == move)
            return true;
    return false;
}

bool in_check(const Position& position, Color color)
{
    const Square king = position.king(color);
    return king.valid() && attacked(position.men, king.index(), opposite(color));
}

Position play(const Position& position, const Move& move)
{
    Position next = position;
    const int from = move.from.index();
    const int to = move.to.index();
    const char man = position.men[from];
    const bool capture = position.men[to] != kNoMan || move.kind == MoveKind::EnPassant;
    next.men[to] = move.kind == MoveKind::Promotion ? move.promotion : man;
    next.men[from] = kNoMan;
    if (move.kind == MoveKind::EnPassant)
        next.men[square_at(file_of(to), rank_of(from))] = kNoMan;
    if (move.kind == MoveKind::Castling)
        for (const CastlingPlan& plan : kCastlingPlans)
            if (plan.king == move.from && plan.kingTo == move.to) {
                next.men[plan.rookTo.index()] = next.men[plan.rook.index()];
                next.men[plan.rook.index()] = kNoMan;
            }
    next.castling = position.castling.after_move(move.from, move.to);
    const bool pawn = piece_of(man) == 'P';
    next.ep = pawn && (to - from == 16 || from - to == 16) ? Square((from + to) / 2) : Square();
    next.halfMoves = pawn || capture ? 0 : position.halfMoves + 1;
    const Color mover = man_color(man);
    if (mover == Color::Black)
        ++next.fullMoves;
    next.side = opposite(mover);
    return next;
}

std::uint64_t perft(const Position& position, int depth)
{
    if (depth <= 0)
        return 1;
    const MoveList moves = legal_moves(position);
    if (depth == 1)
        return static_cast<std::uint64_t>(moves.size());
    std::uint64_t nodes = 0;
    for (const Move& move : moves)
        nodes += perft(play(position, move), depth - 1);
    return nodes;
}

}  // namespace velmora
