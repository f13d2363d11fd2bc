#include "control/game/cgamemove.h"

#include <array>
#include <cctype>
#include <string_view>

#include "control/board/cboard.h"
#include "control/board/csquare.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/game/cgameline.h"
#include "control/game/fpromote.h"

namespace velmora {

namespace {

// Move kinds as the men report them.
constexpr std::int32_t kOrdinaryMove = 1;
constexpr std::int32_t kCastling = 2;
constexpr std::int32_t kEnPassant = 3;
constexpr std::int32_t kPromotion = 4;

void show_message(const std::string& text) { Toolkit().MessageBox(text); }

}  // namespace

cgamemove::cgamemove() : m_trace(TracingOn()) {}

void cgamemove::Initialize(cgameline* line)
{
    run_void(m_trace, "cgamemove", "Initialize", [&] {
        m_line = line;
        m_board = line ? &line->Board() : nullptr;
    });
}

// The move stands only when the man can make it, the rules for its kind allow it and the
// mover's own king is not left in check; otherwise the board is put back and nothing of
// the line changes.
std::string cgamemove::Move(csquare& origin, csquare& target)
{
    return run<std::string>(m_trace, "cgamemove", "Move", "", [&](std::string& text) {
        if (!m_board || !m_line)
            throw run_time_error("mover not initialised");
        cboard& board = *m_board;
        const std::string before = board.BoardImage();
        const std::int32_t color = origin.ManColor();
        const std::int32_t opponent = OppositeColor(color);

        origin.ValidateMove(target.ANSquare());
        text = origin.ShortMove();
        if (text.empty()) {
            show_message("Illegal move");
            return;
        }
        const Outcome outcome = execute(origin, target, origin.MoveType(), text);
        if (outcome == Outcome::Cancelled) {
            board.BoardImage(before);
            text.clear();
            return;
        }
        if (outcome == Outcome::Refused || board.KingStatus(color, color) == kKingInCheck) {
            board.BoardImage(before);
            text.clear();
            show_message("Illegal move");
            return;
        }

        const std::string epSquare = ep_square_of_move(before, origin.ANSquare(), target.ANSquare());
        m_line->EPSquare(epSquare);
        const std::int32_t status = board.KingStatus(opponent, color, epSquare);
        if (status == kKingInCheck)
            text += "+";
        else if (status == kKingMated)
            text += "++";
        set_castling_flags(origin.ANSquare(), target.ANSquare());
        if (status == kKingStalemated)
            show_message("Stalemate");
    }, origin.ANSquare(), target.ANSquare());
}

cgamemove::Outcome cgamemove::execute(csquare& origin, csquare& target, std::int32_t moveType,
                                      std::string& text)
{
    switch (moveType) {
    case kOrdinaryMove:
        do_stock_move(origin, target);
        return Outcome::Done;
    case kCastling:
        if (!is_castling_ok(origin, target))
            return Outcome::Refused;
        do_castling(origin, target);
        return Outcome::Done;
    case kEnPassant:
        if (!is_ep_capture_ok(target))
            return Outcome::Refused;
        do_ep_capture(origin, target);
        return Outcome::Done;
    case kPromotion:
        if (!is_promotion_ok(origin, target))
            return Outcome::Refused;
        return do_pawn_promotion(origin, target, text) ? Outcome::Done : Outcome::Cancelled;
    default:
        return Outcome::Done;
    }
}

void cgamemove::do_stock_move(csquare& origin, csquare& target)
{
    run_void(m_trace, "cgamemove", "do_stock_move", [&] {
        if (origin.ANSquare() == target.ANSquare() || origin.Man().empty())
            return;
        target.Man(origin.Man());
        origin.Man("");
    });
}

// The king moves first, then the rook of its side jumps over it.
void cgamemove::do_castling(csquare& origin, csquare& target)
{
    run_void(m_trace, "cgamemove", "do_castling", [&] {
        do_stock_move(origin, target);
        const std::string from = origin.ANSquare();
        const std::string to = target.ANSquare();
        const std::string rank = from == "e1" ? "1" : from == "e8" ? "8" : "";
        if (rank.empty())
            return;
        const bool kingSide = to == "g" + rank;
        const std::string corner = (kingSide ? "h" : "a") + rank;
        const std::string rookSquare = (kingSide ? "f" : "d") + rank;
        m_board->Man(rookSquare, m_board->Man(corner));
        m_board->Man(corner, "");
    });
}

// The captured pawn stands beside the origin, on the target's file.
void cgamemove::do_ep_capture(csquare& origin, csquare& target)
{
    run_void(m_trace, "cgamemove", "do_ep_capture", [&] {
        do_stock_move(origin, target);
        m_board->Man(target.ANFile() + origin.ANRank(), "");
    });
}

// Asks which man the pawn becomes and puts it on the target. Closing the chooser without
// a choice cancels the whole move; the caller puts the board back.
bool cgamemove::do_pawn_promotion(csquare& origin, csquare& target, std::string& text)
{
    return run<bool>(m_trace, "cgamemove", "do_pawn_promotion", false, [&](bool& done) {
        do_stock_move(origin, target);
        const std::int32_t color = target.ManColor();
        const std::string letter = ask_promotion(color);
        const std::string_view offered = color == kWhite ? "QRBN" : "qrbn";
        if (letter.size() != 1 || offered.find(letter[0]) == std::string_view::npos)
            return;
        text += "=";
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        target.Man(letter);
        done = true;
    });
}

std::string cgamemove::ask_promotion(std::int32_t color)
{
    fPromote chooser;
    return color == kWhite ? chooser.AskWhitePiece() : chooser.AskBlackPiece();
}

// The right must still be held, and the king may not stand in check on any square from
// its own to its target. The test asks only whether the king is attacked there, so a
// square where it would even be mated fails like any other check.
bool cgamemove::is_castling_ok(csquare& origin, csquare& target)
{
    return run<bool>(m_trace, "cgamemove", "is_castling_ok", true, [&](bool& ok) {
        const std::string image = m_board->BoardImage();
        const CastlingRights rights = CastlingRights::parse(m_line->CastlingString());
        const Color color = color_of_code(origin.ManColor());
        const velmora::Square to = velmora::Square::parse(target.ANSquare());
        for (const CastlingPlan& plan : kCastlingPlans) {
            if (plan.color != color || plan.kingTo != to)
                continue;
            if (!rights.has(plan.right)) {
                ok = false;
                return;
            }
            // The king's own square, the square it crosses (the rook's target) and its target.
            cboard scratch;
            for (const velmora::Square square : {plan.king, plan.rookTo, plan.kingTo}) {
                scratch.BoardImage(image);
                if (square != plan.king) {
                    scratch.Man(plan.king.name(), "");
                    scratch.Man(square.name(), std::string(1, colored('K', color)));
                }
                if (scratch.KingStatus(color_code(color), color_code(color)) != kKingSafe) {
                    ok = false;
                    return;
                }
            }
            return;
        }
    });
}

// A pawn may take en passant only right after the enemy pawn's double step, that is onto
// the en-passant square of the position the move starts from.
bool cgamemove::is_ep_capture_ok(csquare& target)
{
    return run<bool>(m_trace, "cgamemove", "is_ep_capture_ok", false, [&](bool& ok) {
        ok = m_line->EPSquare() == target.ANSquare();
    });
}

// Tried on a copy of the position before the chooser is shown, so a promotion that
// would leave the own king in check is refused without asking.
bool cgamemove::is_promotion_ok(csquare& origin, csquare& target)
{
    return run<bool>(m_trace, "cgamemove", "is_promotion_ok", false, [&](bool& ok) {
        const std::int32_t color = origin.ManColor();
        if (color != kWhite && color != kBlack)
            return;
        cboard scratch;
        scratch.BoardImage(m_board->BoardImage());
        scratch.Man(origin.ANSquare(), "");
        scratch.Man(target.ANSquare(), color == kWhite ? "P" : "p");
        ok = scratch.KingStatus(color, color) == kKingSafe;
    });
}

// Called for every move that stands; the line keeps the rights of the position after it.
void cgamemove::set_castling_flags(const std::string& origin, const std::string& target)
{
    run_void(m_trace, "cgamemove", "set_castling_flags", [&] {
        m_line->CastlingString(rights_after_move(m_line->CastlingString(), origin, target));
    }, origin, target);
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
    const std::int32_t from = ANSquareIndex(origin);
    const std::int32_t to = ANSquareIndex(target);
    if (from < 0 || to < 0 || static_cast<size_t>(from) >= image.size() || from % 8 != to % 8)
        return "";
    const std::string file(1, origin[0]);
    if (image[from] == 'P' && from / 8 == 1 && to / 8 == 3)
        return file + "3";
    if (image[from] == 'p' && from / 8 == 6 && to / 8 == 4)
        return file + "6";
    return "";
}

void cgamemove::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
