#include "control/game/cgamemove.h"

#include "control/board/cboard.h"
#include "control/chess/movegen.h"
#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/game/cgameline.h"
#include "control/game/fpromote.h"
#include "control/notation/san.h"

namespace velmora {

namespace {

void show_message(const std::string& text) { Toolkit().MessageBox(text); }

// The mark a move's text takes for the state it leaves the other side in: "+" for check,
// "++" for mate, nothing otherwise.
std::string check_mark(const Position& after)
{
    if (!in_check(after, after.side))
        return "";
    return has_legal_move(after) ? "+" : "++";
}

bool is_stalemate(const Position& after)
{
    return !in_check(after, after.side) && after.king(after.side).valid() && !has_legal_move(after);
}

}  // namespace

cgamemove::cgamemove() : m_trace(TracingOn()) {}

void cgamemove::Initialize(cgameline* line)
{
    run_void(m_trace, "cgamemove", "Initialize", [&] { m_board = line ? &line->Board() : nullptr; });
}

// The move stands only when it is legal in the position it starts from; otherwise nothing
// of the board changes. The text is the move's SAN with the control's own " e.p." suffix
// and "++" for mate.
std::optional<PlayedMove> cgamemove::Move(const Position& before, Square origin, Square target)
{
    return run<std::optional<PlayedMove>>(m_trace, "cgamemove", "Move", std::nullopt,
                                          [&](std::optional<PlayedMove>& played) {
        if (!m_board)
            throw run_time_error("mover not initialised");
        bool asked = false;
        const std::optional<velmora::Move> move = find_move(before, origin, target, asked);
        if (!move) {
            if (!asked)
                show_message("Illegal move");
            return;
        }
        PlayedMove answer{*move, before, play(before, *move), make_san_body(before, *move)};
        if (move->kind == MoveKind::EnPassant)
            answer.san += " e.p.";
        answer.san += check_mark(answer.after);
        place_men(answer.after);
        played = std::move(answer);
        if (is_stalemate(played->after))
            show_message("Stalemate");
    }, origin, target);
}

std::optional<velmora::Move> cgamemove::find_move(const Position& before, Square origin, Square target, bool& asked)
{
    char promotion = kNoMan;
    for (const velmora::Move& move : legal_moves_from(before, origin)) {
        if (move.to != target)
            continue;
        if (move.kind != MoveKind::Promotion)
            return move;
        if (!asked) {
            asked = true;
            promotion = ask_promotion(before.side);
        }
        if (move.promotion == promotion)
            return move;
    }
    return std::nullopt;
}

// Closing the chooser without a choice, or an answer other than a queen, rook, bishop or
// knight of the mover's colour, cancels the move.
char cgamemove::ask_promotion(Color color)
{
    return run<char>(m_trace, "cgamemove", "ask_promotion", kNoMan, [&](char& man) {
        fPromote chooser;
        const std::string letter = color == Color::White ? chooser.AskWhitePiece() : chooser.AskBlackPiece();
        if (letter.size() == 1 && piece_of(letter[0]) != 'K' && piece_of(letter[0]) != 'P' &&
            man_color(letter[0]) == color)
            man = letter[0];
    });
}

void cgamemove::place_men(const Position& after)
{
    run_void(m_trace, "cgamemove", "place_men", [&] { m_board->MenArray(after.men); });
}

void cgamemove::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
