#include "control/board/cking.h"

#include <cstdlib>

namespace velmora {

void cking::eligible_from(const men_array& men, int from, square_list& out)
{
    const Color color = man_color(men[from]);
    const square_steps& steps = kKingSteps[from];
    for (int i = 0; i < steps.count; ++i)
        if (man_color(men[steps.squares[i]]) != color)
            out.add(steps.squares[i]);
}

namespace {

// Castling as the king's own move: the king on its square, the rook in its corner and the
// squares between them empty. Rights and attacked squares are the mover's business.
bool castle(const men_array& men, Color color, int from, int to, move_answer& answer)
{
    const int rank = color == Color::White ? 0 : 7;
    const char rook = colored('R', color);
    if (from != square_at(4, rank))
        return false;
    const auto empty = [&](int file) { return men[square_at(file, rank)] == kNoMan; };
    if (to == square_at(6, rank) && men[square_at(7, rank)] == rook && empty(5) && empty(6)) {
        answer = {MoveKind::Castling, "O-O"};
        return true;
    }
    if (to == square_at(2, rank) && men[square_at(0, rank)] == rook && empty(1) && empty(2) && empty(3)) {
        answer = {MoveKind::Castling, "O-O-O"};
        return true;
    }
    return false;
}

}  // namespace

move_answer cking::validate(const men_array& men, int from, int to) const
{
    move_answer answer;
    const Color color = man_color(men[from]);
    const bool oneStep = std::abs(file_of(to) - file_of(from)) < 2 && std::abs(rank_of(to) - rank_of(from)) < 2;
    if (oneStep) {
        // A square of the king's own side ends the validation: castling is not tried.
        if (man_color(men[to]) == color)
            return answer;
        answer.text = men[to] == kNoMan ? "K" : "Kx";
        append_square_name(answer.text, to);
        answer.type = MoveKind::Ordinary;
        return answer;
    }
    castle(men, color, from, to, answer);
    return answer;
}

// The king checks the enemy king when that king stands next to it; the square asked
// about is not consulted.
std::string cking::path_to_king(const men_array& men, int from, int) const
{
    const char enemyKing = colored('K', opposite(man_color(men[from])));
    square_list steps;
    eligible_from(men, from, steps);
    for (int square : steps)
        if (men[square] == enemyKing) {
            square_list tail;
            tail.add(square);
            return path_text('K', from, tail);
        }
    return {};
}

}  // namespace velmora
