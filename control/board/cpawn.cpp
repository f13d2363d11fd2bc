#include "control/board/cpawn.h"

#include <cstdlib>

namespace velmora {

namespace {

// A pawn's direction of travel and its ranks (0 for rank 1): white's for white, black's
// for any other.
struct pawn_way {
    int step;         // +1 up the board for white, -1 for black
    int startRank;    // where the double step starts
    int lastRank;     // where it promotes
    int epRank;       // where it stands to capture en passant
    Color enemy;
};

constexpr pawn_way way_of(Color color)
{
    return color == Color::White ? pawn_way{1, 1, 7, 4, Color::Black} : pawn_way{-1, 6, 0, 3, Color::White};
}

bool advance(const men_array& men, int from, int to, const pawn_way& way, move_answer& answer)
{
    if (file_of(to) != file_of(from) || men[to] != kNoMan)
        return false;
    const int rank = rank_of(from);
    if (rank_of(to) == rank + way.step) {
        append_square_name(answer.text, to);
        answer.type = rank_of(to) == way.lastRank ? MoveKind::Promotion : MoveKind::Ordinary;
        return true;
    }
    const int passed = square_at(file_of(from), rank + way.step);
    if (rank == way.startRank && rank_of(to) == rank + 2 * way.step && men[passed] == kNoMan) {
        append_square_name(answer.text, to);
        answer.type = MoveKind::Ordinary;
        return true;
    }
    return false;
}

bool capture(const men_array& men, int from, int to, const pawn_way& way, move_answer& answer)
{
    if (rank_of(to) != rank_of(from) + way.step || std::abs(file_of(to) - file_of(from)) != 1)
        return false;
    answer.text += static_cast<char>('a' + file_of(from));
    answer.text += 'x';
    append_square_name(answer.text, to);
    if (man_color(men[to]) == way.enemy) {
        answer.type = rank_of(to) == way.lastRank ? MoveKind::Promotion : MoveKind::Ordinary;
        return true;
    }
    // En passant: the enemy pawn beside, the square behind it empty. Whether that pawn has
    // just made its double step is the mover's business.
    const int beside = square_at(file_of(to), rank_of(from));
    if (rank_of(from) == way.epRank && men[beside] == colored('P', way.enemy) && men[to] == kNoMan) {
        answer.text += " e.p.";
        answer.type = MoveKind::EnPassant;
        return true;
    }
    answer.text.clear();
    return false;
}

}  // namespace

// Straight ahead when empty, the capture to the left, the capture to the right, then the
// double step from the start rank when both squares ahead are empty. En passant is not
// listed.
void cpawn::eligible_from(const men_array& men, int from, square_list& out)
{
    const pawn_way way = way_of(man_color(men[from]));
    const int file = file_of(from);
    const int rank = rank_of(from);
    const int next = rank + way.step;
    if (next >= 0 && next < 8) {
        const int ahead = square_at(file, next);
        if (men[ahead] == kNoMan)
            out.add(ahead);
        if (file >= 1 && man_color(men[square_at(file - 1, next)]) == way.enemy)
            out.add(square_at(file - 1, next));
        if (file <= 6 && man_color(men[square_at(file + 1, next)]) == way.enemy)
            out.add(square_at(file + 1, next));
    }
    if (rank == way.startRank) {
        const int ahead = square_at(file, next);
        const int twoAhead = square_at(file, next + way.step);
        if (men[ahead] == kNoMan && men[twoAhead] == kNoMan)
            out.add(twoAhead);
    }
}

move_answer cpawn::validate(const men_array& men, int from, int to) const
{
    move_answer answer;
    const pawn_way way = way_of(man_color(men[from]));
    if (!advance(men, from, to, way, answer))
        capture(men, from, to, way, answer);
    return answer;
}

// The pawn checks an enemy king standing diagonally ahead of it, to the right first; the
// square asked about is not consulted, and the tail is the pawn's own square.
std::string cpawn::path_to_king(const men_array& men, int from, int) const
{
    const pawn_way way = way_of(man_color(men[from]));
    const char enemyKing = colored('K', way.enemy);
    const int rank = rank_of(from) + way.step;
    for (int df : {1, -1}) {
        const int file = file_of(from) + df;
        if (on_board(file, rank) && men[square_at(file, rank)] == enemyKing) {
            square_list tail;
            tail.add(from);
            return path_text(men[from], from, tail);
        }
    }
    return {};
}

}  // namespace velmora
