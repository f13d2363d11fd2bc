#include "control/notation/cpgnmove.h"

#include <cctype>
#include <cstring>

#include "control/board/cboard.h"
#include "control/board/csquare.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

constexpr const char* kPieceLetters = "KQRBN";

// Where castling puts the king and the rook; the squares are those of the board's rule.
struct castling_move {
    const char* text;
    std::int32_t color;
    const char* king;  // FromSquare
    const char* rook;  // ToSquare
    const char* kingTo;
    const char* rookTo;
};

constexpr castling_move kCastlings[] = {
    {"O-O", kWhite, "e1", "h1", "g1", "f1"},
    {"O-O", kBlack, "e8", "h8", "g8", "f8"},
    {"O-O-O", kWhite, "e1", "a1", "c1", "d1"},
    {"O-O-O", kBlack, "e8", "a8", "c8", "d8"},
};

bool is_piece_letter(char c) { return c != '\0' && std::strchr(kPieceLetters, c) != nullptr; }
bool is_file_letter(char c) { return c >= 'a' && c <= 'h'; }

// A square name as the men list them: lower-case file, rank 1 to 8. Only such a name can
// be looked up in a square list by substring search without matching across two names.
bool is_square_name(const std::string& text)
{
    return text.size() == 2 && is_file_letter(text[0]) && text[1] >= '1' && text[1] <= '8';
}

std::string last_two(const std::string& text)
{
    return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

std::string upper_case(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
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

// Reads the text down to its residual (the man, qualifier and target), then carries the
// move out by its kind. The order of the clean-up steps matters: "!" and "?" are removed
// only when they come last, so a mark written before a check sign stays and the move is
// not found.
void cpgnmove::PGNMove(const std::string& text)
{
    run_void(m_trace, "cpgnmove", "Let_PGNMove", [&] {
        m_pgnMove = text;
        std::string move = trim_blanks(text);
        m_color = !move.empty() && move.front() == 'W' ? kWhite : kBlack;
        if (!move.empty())
            move.erase(0, 1);
        m_kind = 0;
        m_qualifier.clear();
        m_promotionMan.clear();
        m_fromSquare.clear();

        move = strip_x(move);
        move = strip_special_chars(move);
        move = check_move_suffix(move);
        move = check_promote(move);
        check_castle(move);
        move = check_ep_capture(move);
        if (m_kind == 0)
            m_kind = kStandard;
        m_residual = trim_blanks(move);
        set_move_qualifier();
        if (m_kind == kStandard)
            check_unmarked_ep();

        switch (m_kind) {
        case kStandard: do_standard_move(); break;
        case kCastling: do_castle(); break;
        case kEnPassant: do_ep_capture(); break;
        case kPromotion: do_promotion(); break;
        }
    }, text);
}

// Removes the capture sign: the first "x", or when there is none the first "X".
std::string cpgnmove::strip_x(const std::string& text)
{
    return run<std::string>(m_trace, "cpgnmove", "strip_x", text, [&](std::string& result) {
        auto at = result.find('x');
        if (at == std::string::npos)
            at = result.find('X');
        if (at != std::string::npos)
            result.erase(at, 1);
    }, text);
}

// Removes trailing annotation marks ("!", "?") and stray "=" signs.
std::string cpgnmove::strip_special_chars(const std::string& text)
{
    return run<std::string>(m_trace, "cpgnmove", "strip_special_chars", text, [&](std::string& result) {
        result = trim_blanks(result);
        while (!result.empty() && std::strchr("!?= ", result.back()) != nullptr)
            result.pop_back();
    }, text);
}

// Removes trailing check and mate signs.
std::string cpgnmove::check_move_suffix(const std::string& text)
{
    return run<std::string>(m_trace, "cpgnmove", "check_move_suffix", text, [&](std::string& result) {
        result = trim_blanks(result);
        while (!result.empty() && std::strchr("+# ", result.back()) != nullptr)
            result.pop_back();
    }, text);
}

// "=X" at the end makes a promotion to X.
std::string cpgnmove::check_promote(const std::string& text)
{
    return run<std::string>(m_trace, "cpgnmove", "check_promote", text, [&](std::string& result) {
        result = trim_blanks(result);
        if (result.size() >= 2 && result[result.size() - 2] == '=') {
            m_kind = kPromotion;
            m_promotionMan = result.substr(result.size() - 1);
            result.resize(result.size() - 2);
        }
    }, text);
}

// Castling is written with capital letter O only.
void cpgnmove::check_castle(const std::string& text)
{
    run_void(m_trace, "cpgnmove", "check_castle", [&] {
        const std::string move = trim_blanks(text);
        if (move == "O-O" || move == "O-O-O")
            m_kind = kCastling;
    }, text);
}

// An "ep" or "e.p." suffix (any case) marks an en-passant capture.
std::string cpgnmove::check_ep_capture(const std::string& text)
{
    return run<std::string>(m_trace, "cpgnmove", "check_ep_capture", text, [&](std::string& result) {
        result = trim_blanks(result);
        if (result.size() >= 2 && upper_case(result.substr(result.size() - 2)) == "EP") {
            result.resize(result.size() - 2);
            m_kind = kEnPassant;
        }
        if (result.size() >= 4 && upper_case(result.substr(result.size() - 4)) == "E.P.") {
            result.resize(result.size() - 4);
            m_kind = kEnPassant;
        }
        result = trim_blanks(result);
    }, text);
}

// Finds what tells the mover apart from other men of its kind: the file or rank of a
// piece (Nbd7, R1e2), the whole origin square when both are given (Nb1d2), or the origin
// file of a pawn capture (ed5 from exd5).
void cpgnmove::set_move_qualifier()
{
    run_void(m_trace, "cpgnmove", "set_move_qualifier", [&] {
        m_qualifier.clear();
        const std::string& r = m_residual;
        if (r.size() == 4 && is_piece_letter(r[0]))
            m_qualifier = r.substr(1, 1);
        else if (r.size() == 5 && is_piece_letter(r[0]) && is_square_name(r.substr(1, 2)))
            m_qualifier = r.substr(1, 2);
        else if (r.size() == 3 && is_file_letter(r[0]))
            m_qualifier = r.substr(0, 1);
    });
}

// Standard files write an en-passant capture like any pawn capture (exd6). A pawn capture
// onto an empty square of the sixth rank (third for black), with an enemy pawn beside the
// capturing pawn on the square the target passes over, can only be en passant.
void cpgnmove::check_unmarked_ep()
{
    run_void(m_trace, "cpgnmove", "check_unmarked_ep", [&] {
        const std::string& r = m_residual;
        if (r.size() != 3 || !is_file_letter(r[0]) || !is_square_name(r.substr(1, 2)))
            return;
        const std::int32_t fromFile = r[0] - 'a' + 1;
        const std::int32_t toFile = r[1] - 'a' + 1;
        const std::int32_t toRank = r[2] - '0';
        if (fromFile - toFile != 1 && toFile - fromFile != 1)
            return;
        if (toRank != (m_color == kWhite ? 6 : 3))
            return;
        const std::int32_t fromRank = m_color == kWhite ? 5 : 4;
        const std::string own(1, colored('P', color_of_code(m_color)));
        const std::string enemy(1, colored('P', opposite(color_of_code(m_color))));
        if (board().Man(r.substr(1, 2)).empty() && board().Man(FileRankAN(fromFile, fromRank)) == own &&
            board().Man(FileRankAN(toFile, fromRank)) == enemy)
            m_kind = kEnPassant;
    });
}

void cpgnmove::do_standard_move()
{
    run_void(m_trace, "cpgnmove", "do_standard_move", [&] {
        const char piece = !m_residual.empty() && is_piece_letter(m_residual[0]) ? m_residual[0] : 'P';
        const char man = colored(piece, color_of_code(m_color));
        m_toSquare = last_two(m_residual);
        const int from = find_man(man, man, m_qualifier, false);
        if (from < 0)
            return;
        m_fromSquare = SquareAN(from);
        board().Man(from, "");
        board().Man(m_toSquare, std::string(1, man));
    });
}

void cpgnmove::do_promotion()
{
    run_void(m_trace, "cpgnmove", "do_promotion", [&] {
        const char pawn = colored('P', color_of_code(m_color));
        m_qualifier = m_residual.substr(0, 1);
        m_toSquare = last_two(m_residual);
        // The new man takes the mover's colour whatever case the text gives it; a pawn
        // becomes a queen, rook, bishop or knight, on its last rank only.
        const char written = m_promotionMan.empty() ? '\0' : m_promotionMan[0];
        const char piece = static_cast<char>(std::toupper(static_cast<unsigned char>(written)));
        if (piece == 'K' || !is_piece_letter(piece))
            return;
        if (!is_square_name(m_toSquare) || m_toSquare[1] != (m_color == kWhite ? '8' : '1'))
            return;
        const char promoted = colored(piece, color_of_code(m_color));
        const int from = find_man(pawn, promoted, m_qualifier, false);
        if (from < 0)
            return;
        m_fromSquare = SquareAN(from);
        board().Man(from, "");
        board().Man(m_toSquare, std::string(1, promoted));
    });
}

// The capturing pawn's eligible squares list a diagonal step only onto an enemy man, so an
// enemy pawn stands on the target while the pawn is looked for; whatever stood there
// before comes back when no pawn is found.
void cpgnmove::do_ep_capture()
{
    run_void(m_trace, "cpgnmove", "do_ep_capture", [&] {
        const char own = colored('P', color_of_code(m_color));
        const char enemy = colored('P', opposite(color_of_code(m_color)));
        m_qualifier = m_residual.substr(0, 1);
        m_toSquare = last_two(m_residual);
        if (!is_square_name(m_toSquare) || !board().Man(m_toSquare).empty())
            return;
        board().Man(m_toSquare, std::string(1, enemy));
        const int from = find_man(own, own, m_qualifier, true);
        if (from < 0) {
            board().Man(m_toSquare, "");
            return;
        }
        m_fromSquare = SquareAN(from);
        const std::string captured = FileRankAN(ANFileNumber(m_toSquare), ANRankNumber(m_fromSquare));
        board().Man(from, "");
        board().Man(m_toSquare, std::string(1, own));
        board().Man(captured, "");
    });
}

// The king and rook are placed whatever stood on their squares.
void cpgnmove::do_castle()
{
    run_void(m_trace, "cpgnmove", "do_castle", [&] {
        for (const castling_move& castling : kCastlings) {
            if (m_residual != castling.text || m_color != castling.color)
                continue;
            m_fromSquare = castling.king;
            m_toSquare = castling.rook;
            board().Man(castling.king, "");
            board().Man(castling.rook, "");
            board().Man(castling.kingTo, std::string(1, colored('K', color_of_code(m_color))));
            board().Man(castling.rookTo, std::string(1, colored('R', color_of_code(m_color))));
            return;
        }
    });
}

int cpgnmove::find_man(char man, char placed, const std::string& qualifier, bool enPassant)
{
    return run<int>(m_trace, "cpgnmove", "find_man", -1, [&](int& result) {
        if (!is_square_name(m_toSquare))
            return;
        const std::int32_t to = ANSquareIndex(m_toSquare);
        const std::string letter(1, man);
        const std::string enemyPawn(1, colored('P', opposite(color_of_code(m_color))));
        if (!enPassant && board().ManColor(to) == m_color)
            return;
        for (std::int32_t i = 0; i < 64; ++i) {
            if (board().Man(i) != letter)
                continue;
            const csquare* square = board().Square(i);
            if (square == nullptr || square->EligibleSquares().find(m_toSquare) == std::string::npos)
                continue;
            const std::string name = square->ANSquare();
            if (!qualifier.empty() && name.find(qualifier) == std::string::npos)
                continue;
            int captured = -1;
            if (enPassant) {
                captured = ANSquareIndex(FileRankAN(ANFileNumber(m_toSquare), ANRankNumber(name)));
                if (board().Man(captured) != enemyPawn)
                    continue;
            }
            if (!keeps_king_safe(i, to, placed, captured))
                continue;
            result = i;
            return;
        }
    }, m_toSquare, qualifier);
}

// Tries the move on a copy of the position: the man leaves `from`, `placed` stands on
// `to`, and the man on `captured` (when not -1) is taken.
bool cpgnmove::keeps_king_safe(int from, int to, char placed, int captured)
{
    return run<bool>(m_trace, "cpgnmove", "keeps_king_safe", false, [&](bool& result) {
        std::string image = board().BoardImage();
        image.at(static_cast<std::size_t>(from)) = ' ';
        image.at(static_cast<std::size_t>(to)) = placed;
        if (captured >= 0)
            image.at(static_cast<std::size_t>(captured)) = ' ';
        if (!m_trial)
            m_trial = std::make_unique<cboard>();
        m_trial->BoardImage(image);
        result = m_trial->KingStatus(m_color, m_color) == kKingSafe;
    }, from, to);
}

cboard& cpgnmove::board() const
{
    if (m_board == nullptr)
        throw run_time_error("no board");
    return *m_board;
}

}  // namespace velmora
