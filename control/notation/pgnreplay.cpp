#include "control/notation/pgnreplay.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "control/game/cgamemove.h"
#include "control/notation/cfen.h"
#include "control/notation/cpgnmove.h"

namespace velmora {

namespace {

// The home squares of castling, by colour and side.
struct castling_squares {
    std::int32_t color;
    bool queenSide;
    char right;
    int king;
    int rook;
    int between[3];  // -1 where there are fewer
};

constexpr castling_squares kCastlingSquares[] = {
    {kWhite, false, 'K', 4, 7, {5, 6, -1}},
    {kWhite, true, 'Q', 4, 0, {1, 2, 3}},
    {kBlack, false, 'k', 60, 63, {61, 62, -1}},
    {kBlack, true, 'q', 60, 56, {57, 58, 59}},
};

// The move without its check, mate and annotation marks.
std::string bare_move(const std::string& text)
{
    std::string move = trim_blanks(text);
    while (!move.empty() && std::strchr("+#!? ", move.back()) != nullptr)
        move.pop_back();
    return move;
}

std::vector<std::string> fen_fields(const std::string& record)
{
    std::string inner = trim_blanks(record);
    if (inner.rfind("[FEN", 0) == 0)
        inner.erase(0, 4);
    if (!inner.empty() && inner.back() == ']')
        inner.pop_back();
    for (char& c : inner)
        if (c == '"')
            c = ' ';
    std::istringstream in(inner);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

}  // namespace

ReplayPosition position_of_fen(const std::string& record, const ReplayPosition& base)
{
    ReplayPosition position = base;
    const std::vector<std::string> fields = fen_fields(record);
    if (fields.empty())
        return position;
    cfen fen;
    fen.FENBoard(fields[0]);
    position.image = fen.B64Board();
    // The short form gives the placement alone: where it is the position already known,
    // that position's rights stand; elsewhere the men tell what castling is left.
    const bool known = position.image == base.image;
    if (fields.size() > 1)
        position.side = fields[1] == "b" || fields[1] == "B" ? kBlack : kWhite;
    if (fields.size() > 2)
        position.castling = fields[2];
    else if (!known)
        position.castling = castling_of_image(position.image);
    if (position.castling.empty())
        position.castling = "-";
    if (fields.size() > 3)
        position.ep = fields[3];
    else if (!known)
        position.ep = "-";
    return position;
}

std::string castling_of_image(const std::string& image)
{
    std::string rights;
    if (image.size() == 64) {
        for (const castling_squares& squares : kCastlingSquares) {
            const char king = squares.color == kWhite ? 'K' : 'k';
            const char rook = squares.color == kWhite ? 'R' : 'r';
            if (image[squares.king] == king && image[squares.rook] == rook)
                rights += squares.right;
        }
    }
    return rights.empty() ? "-" : rights;
}

std::string fen_of_position(const ReplayPosition& position, std::int32_t moveNumber)
{
    cfen fen;
    fen.B64Board(position.image);
    return fen.FENBoard() + (position.side == kBlack ? " b " : " w ") +
           (position.castling.empty() ? "-" : position.castling) + " " +
           (position.ep.empty() ? "-" : position.ep) + " 0 " + std::to_string(std::max(1, moveNumber));
}

pgn_replay::pgn_replay() : m_board(std::make_unique<cboard>()), m_reader(std::make_unique<cpgnmove>())
{
    m_reader->Board(m_board.get());
}

pgn_replay::~pgn_replay() = default;

std::optional<ReplayedMove> pgn_replay::play(const ReplayPosition& position, std::int32_t color,
                                             const std::string& text)
{
    const std::string move = bare_move(text);
    const bool castling = move == "O-O" || move == "O-O-O";
    if (castling && !castling_allowed(position, color, move == "O-O-O"))
        return std::nullopt;
    if (!IsValidBoardImage(position.image))
        return std::nullopt;

    m_board->BoardImage(position.image);
    m_reader->PGNMove((color == kWhite ? "W" : "B") + text);
    ReplayedMove played;
    played.from = m_reader->FromSquare();
    played.to = m_reader->ToSquare();
    const std::int32_t from = ANSquareIndex(played.from);
    const std::int32_t to = ANSquareIndex(played.to);
    if (from < 0 || to < 0)
        return std::nullopt;
    played.after.image = m_board->BoardImage();
    // A castling move is recorded as the king's own step, as a drop of the king makes it.
    if (castling)
        played.to = FileRankAN(move == "O-O" ? 7 : 3, color == kWhite ? 1 : 8);

    const std::string& before = position.image;
    const char pawn = color == kWhite ? 'P' : 'p';
    if (before[from] == pawn) {
        const int lastRank = color == kWhite ? 7 : 0;
        if (to / 8 == lastRank && played.after.image[to] == pawn)
            return std::nullopt;
        if (from % 8 != to % 8 && before[to] == ' ' && played.to != position.ep)
            return std::nullopt;
    }
    played.after.side = OppositeColor(color);
    played.after.castling = cgamemove::rights_after_move(position.castling, played.from, played.to);
    const std::string ep = cgamemove::ep_square_of_move(before, played.from, played.to);
    played.after.ep = ep.empty() ? "-" : ep;
    return played;
}

bool pgn_replay::castling_allowed(const ReplayPosition& position, std::int32_t color, bool queenSide) const
{
    if (position.image.size() != 64)
        return false;
    for (const castling_squares& squares : kCastlingSquares) {
        if (squares.color != color || squares.queenSide != queenSide)
            continue;
        const char king = color == kWhite ? 'K' : 'k';
        const char rook = color == kWhite ? 'R' : 'r';
        if (position.castling.find(squares.right) == std::string::npos ||
            position.image[squares.king] != king || position.image[squares.rook] != rook)
            return false;
        for (int square : squares.between)
            if (square >= 0 && position.image[square] != ' ')
                return false;
        return true;
    }
    return false;
}

}  // namespace velmora
