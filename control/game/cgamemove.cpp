#include "control/game/cgamemove.h"

#include <cstdlib>

#include "control/board/cboard.h"
#include "control/board/csquare.h"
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
    run_void(m_trace, "cgamemove", "Initialize", [&] {
        m_line = line;
        m_board = line ? &line->Board() : nullptr;
    });
}

// The move stands only when it is legal in the position it starts from; otherwise nothing
// of the board or the line changes. The text is the move's SAN with the control's own
// " e.p." suffix and "++" for mate.
std::string cgamemove::Move(csquare& origin, csquare& target)
{
    return run<std::string>(m_trace, "cgamemove", "Move", "", [&](std::string& text) {
        if (!m_board || !m_line)
            throw run_time_error("mover not initialised");
        const Position before = position_before(origin);
        bool asked = false;
        const std::optional<velmora::Move> move = find_move(before, origin, target, asked);
        if (!move) {
            if (!asked)
                show_message("Illegal move");
            return;
        }
        const Position after = play(before, *move);
        text = make_san_body(before, *move);
        if (move->kind == MoveKind::EnPassant)
            text += " e.p.";
        text += check_mark(after);
        place_men(after);
        m_line->EPSquare(after.ep.name());
        set_castling_flags(after);
        if (is_stalemate(after))
            show_message("Stalemate");
    }, origin.ANSquare(), target.ANSquare());
}

Position cgamemove::position_before(const csquare& origin) const
{
    Position position;
    position.men = m_board->MenArray();
    position.side = color_of_code(origin.ManColor());
    position.castling = CastlingRights::parse(m_line->CastlingString());
    position.ep = velmora::Square::parse(m_line->EPSquare());
    return position;
}

std::optional<velmora::Move> cgamemove::find_move(const Position& before, const csquare& origin,
                                                  const csquare& target, bool& asked)
{
    const velmora::Square to(target.SquareIndex());
    char promotion = kNoMan;
    for (const velmora::Move& move : legal_moves_from(before, velmora::Square(origin.SquareIndex()))) {
        if (move.to != to)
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

void cgamemove::set_castling_flags(const Position& after)
{
    run_void(m_trace, "cgamemove", "set_castling_flags",
             [&] { m_line->CastlingString(after.castling.text()); });
}

std::string cgamemove::rights_after_move(const std::string& rights, const std::string& origin,
                                         const std::string& target)
{
    return CastlingRights::parse(rights)
        .after_move(velmora::Square::parse(origin), velmora::Square::parse(target))
        .text();
}

std::string cgamemove::ep_square_of_move(const std::string& image, const std::string& origin,
                                         const std::string& target)
{
    const velmora::Square from = velmora::Square::parse(origin);
    const velmora::Square to = velmora::Square::parse(target);
    if (!from.valid() || !to.valid() || static_cast<size_t>(from.index()) >= image.size() ||
        from.file() != to.file())
        return "";
    const char man = image[static_cast<size_t>(from.index())];
    const bool whiteStep = man == 'P' && from.rank() == 1 && to.rank() == 3;
    const bool blackStep = man == 'p' && from.rank() == 6 && to.rank() == 4;
    return whiteStep || blackStep ? velmora::Square((from.index() + to.index()) / 2).name() : "";
}

void cgamemove::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
