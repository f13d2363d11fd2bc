#include "control/game/cgameline.h"

#include <algorithm>

#include "control/board/cboard.h"
#include "control/board/csquare.h"
#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/game/cgame.h"
#include "control/game/cgamemove.h"
#include "control/game/cpgnfile.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"

namespace velmora {

cgameline::cgameline() : m_trace(TracingOn()) {}

cgameline::~cgameline() = default;

// Builds the board, the move list and the mover, and leaves the line empty.
void cgameline::Initialize(cgame* game)
{
    run_void(m_trace, "cgameline", "Initialize", [&] {
        m_game = game;
        m_board = std::make_unique<cboard>();
        m_moveList = std::make_unique<cmovelist>();
        m_moveList->Initialize(this);
        m_mover = std::make_unique<cgamemove>();
        m_mover->Initialize(this);
        m_initialized = true;
        ClearLine();
    });
}

std::string cgameline::BoardImage() const { return m_board->BoardImage(); }

void cgameline::BoardImage(const std::string& image)
{
    run_void(m_trace, "cgameline", "Let_BoardImage", [&] { m_board->BoardImage(image); }, image);
}

std::string cgameline::Man(const std::string& square) const { return m_board->Man(square); }

void cgameline::Man(const std::string& square, const std::string& man)
{
    run_void(m_trace, "cgameline", "Let_Man", [&] { m_board->Man(square, man); }, square, man);
}

std::int32_t cgameline::ManColor(const std::string& square) const
{
    return m_board->ManColor(square);
}

std::int32_t cgameline::AbstractionType() const { return m_board->AbstractionType(); }

void cgameline::AbstractionType(std::int32_t type) { m_board->AbstractionType(type); }

const Position* cgameline::shown_position() const { return m_moveList ? m_moveList->SelectedPosition() : nullptr; }

std::string cgameline::EPSquare() const
{
    const Position* shown = shown_position();
    return ep_text(shown ? shown->ep : m_ep);
}

void cgameline::EPSquare(const std::string& square) { m_ep = Square::parse(square); }

std::string cgameline::CastlingString() const
{
    const Position* shown = shown_position();
    return (shown ? shown->castling : m_castling).text();
}

void cgameline::CastlingString(const std::string& rights) { m_castling = CastlingRights::parse(rights); }

void cgameline::StartRights(CastlingRights castling, Square ep)
{
    m_castling = castling;
    m_ep = ep;
}

void cgameline::StrikeCastlingFlag(const std::string& letter)
{
    run_void(m_trace, "cgameline", "StrikeCastlingFlag", [&] {
        if (letter.size() == 1)
            m_castling = m_castling.without(CastlingRights::parse(letter));
    }, letter);
}

namespace {

// A pawn's move or a capture starts the count of moves towards the fifty-move rule again.
bool resets_halfmove_clock(const Position& before, const Position& after, Square from)
{
    const auto men = [](const Position& p) { return std::ranges::count_if(p.men, [](char m) { return m != kNoMan; }); };
    return piece_of(before.man(from)) == 'P' || men(after) < men(before);
}

}  // namespace

// The position on the board with a side to move and the rights of the selected cell.
Position cgameline::position_now(std::int32_t color) const
{
    Position position;
    position.men = m_board->MenArray();
    position.side = color_of_code(color);
    position.castling = CastlingRights::parse(CastlingString());
    position.ep = Square::parse(EPSquare());
    position.fullMoves = m_moveNumber;
    const Position* shown = shown_position();
    position.halfMoves = shown ? shown->halfMoves : m_startHalfMoves;
    return position;
}

void cgameline::Comment(const std::string& comment) { m_comment = trim_blanks(comment); }

// A cleared line starts its numbering and its starting board afresh. Its castling rights
// and en-passant square stay: a variation rebuilt from a file keeps those of the position
// it branches from.
void cgameline::ClearLine()
{
    run_void(m_trace, "cgameline", "ClearLine", [&] {
        m_board->ClearBoard();
        m_moveList->ClearMovelist();
        m_startingBoard.clear();
        m_moveNumber = 1;
        m_startHalfMoves = 0;
        m_board->Locked(false);
    });
}

void cgameline::SetStartingPosition()
{
    run_void(m_trace, "cgameline", "SetStartingPosition", [&] {
        ClearLine();
        m_castling = CastlingRights::all();
        EPSquare("");
        m_board->SetStartingPosition();
    });
}

void cgameline::ManMoved(const std::string& sourceSquare, const std::string& sourceMan,
                         const std::string& targetSquare, const std::string& targetMan)
{
    run_void(m_trace, "cgameline", "ManMoved", [&] {
        // Dragging an empty square onto an empty square means nothing.
        if (!sourceMan.empty() || !targetMan.empty()) {
            if (!sourceSquare.empty() && targetSquare.empty())
                RemovePiece(sourceSquare);
            else if (!sourceSquare.empty())
                MovePiece(sourceSquare, targetSquare);
            else if (!targetSquare.empty())
                PlacePiece(sourceMan, targetSquare);
        }
    }, sourceSquare, sourceMan, targetSquare, targetMan);
}

void cgameline::MovePiece(const std::string& origin, const std::string& target)
{
    run_void(m_trace, "cgameline", "MovePiece", [&] {
        if (m_startingBoard.empty())
            m_startingBoard = m_board->BoardImage();
        if (play_mode()) {
            play_move(origin, target);
        } else {
            PlacePiece(m_board->Man(origin), target);
            RemovePiece(origin);
        }
    }, origin, target);
}

// A move under the rules. Whose turn it is is settled before anything is touched, so a
// move of the wrong side changes nothing at all; a move the mover refuses leaves no trace
// either. The record keeps the positions on both sides of the move; the mover starts from
// the selected position's rights and leaves those of the new position on the line.
void cgameline::play_move(const std::string& origin, const std::string& target)
{
    run_void(m_trace, "cgameline", "play_move", [&] {
        if (!m_moveList->AcceptsMove())
            return;
        csquare* from = m_board->Square(origin);
        csquare* to = m_board->Square(target);
        if (!from || !to)
            throw run_time_error("no such square");
        const std::int32_t color = from->ManColor();
        const std::int32_t side = m_moveList->SideToMove();
        if (color != kNoColor && side != kNoColor && side != color) {
            Toolkit().MessageBox(moves_next_message(color_of_code(side)));
            return;
        }

        auto record = std::make_shared<cmovedetail>();
        record->FromSquare(from->ANSquare());
        record->ToSquare(to->ANSquare());
        const Position before = position_now(color);
        m_castling = before.castling;
        m_ep = before.ep;

        const std::string text = m_mover->Move(*from, *to);
        if (text.empty())
            return;
        // The record's number stays 0, so the line gives it its own.
        Position after = before;
        after.men = m_board->MenArray();
        after.side = opposite(before.side);
        after.castling = m_castling;
        after.ep = m_ep;
        if (after.side == Color::White)
            ++after.fullMoves;
        after.halfMoves = resets_halfmove_clock(before, after, Square::parse(record->FromSquare())) ? 0
                                                                                                    : before.halfMoves + 1;
        record->Before(before);
        record->After(after);
        record->PGNMove(text);
        if (!AddRecord(record)) {
            m_castling = before.castling;
            m_ep = before.ep;
        }
    }, origin, target);
}

void cgameline::PlacePiece(const std::string& man, const std::string& square)
{
    run_void(m_trace, "cgameline", "PlacePiece", [&] {
        m_board->Man(trim_blanks(square), trim_blanks(man));
    }, man, square);
}

void cgameline::RemovePiece(const std::string& square)
{
    run_void(m_trace, "cgameline", "RemovePiece", [&] { m_board->Man(trim_blanks(square), ""); },
             square);
}

// A record carries its own number when it comes from a file or starts a variation; a
// user's move carries 0 and takes the line's. The first move of a new variation belongs
// to the variation's line, which numbers it, so it leaves this line's number alone.
bool cgameline::AddRecord(std::shared_ptr<cmovedetail> record)
{
    return run<bool>(m_trace, "cgameline", "AddRecord", false, [&](bool& accepted) {
        if (!record)
            return;
        complete_position_state(*record);
        if (m_startingBoard.empty())
            m_startingBoard = record->BeforeImage();
        const std::int32_t numberBefore = m_moveNumber;
        if (record->MoveNumber() > 0 && record->MoveNumber() > m_moveNumber)
            m_moveNumber = record->MoveNumber();
        record->MoveNumber(m_moveNumber);
        switch (m_moveList->AddRecord(record)) {
        case RecordPlacement::Added:
            accepted = true;
            if (record->ColorToMove() == "W")
                ++m_moveNumber;
            break;
        case RecordPlacement::Variation:
            accepted = true;
            m_moveNumber = numberBefore;
            break;
        case RecordPlacement::Refused:
            m_moveNumber = numberBefore;
            break;
        }
    });
}

void cgameline::TakeMoves(cmovetree tree)
{
    run_void(m_trace, "cgameline", "TakeMoves", [&] {
        if (const auto& first = tree.first_record()) {
            m_startingBoard = first->BeforeImage();
            m_castling = first->Before().castling;
            m_ep = first->Before().ep;
        }
        if (!tree.empty()) {
            const cmovedetail& last = *tree.plies().back().record;
            m_moveNumber = last.MoveColor() == kWhite ? last.MoveNumber() : last.MoveNumber() + 1;
        }
        m_moveList->TakeTree(std::move(tree));
    });
}

// Records that come without the castling rights and the en-passant square of their
// positions (a file's moves) get them from the position the line is at and from the move.
void cgameline::complete_position_state(cmovedetail& record) const
{
    if (record.BeforeCastlingString().empty())
        record.BeforeCastlingString(CastlingString());
    if (record.BeforeEPSquare().empty())
        record.BeforeEPSquare(EPSquare());
    if (record.CastlingString().empty())
        record.CastlingString(cgamemove::rights_after_move(record.BeforeCastlingString(),
                                                           record.FromSquare(), record.ToSquare()));
    if (record.EPSquare().empty()) {
        const std::string square = cgamemove::ep_square_of_move(
            record.BeforeImage(), record.FromSquare(), record.ToSquare());
        record.EPSquare(square.empty() ? "-" : square);
    }
}

void cgameline::AAShowGameLine()
{
    run_void(m_trace, "cgameline", "AAShowGameLine", [&] { m_moveList->RestoreGrid(); });
}

// Nothing of this line may be touched once the load has begun: a file that can be read
// replaces every line of the game.
std::int32_t cgameline::LoadPGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cgameline", "LoadPGNFile", cpgnfile::kNotRead, [&](std::int32_t& result) {
        if (!m_game)
            return;
        cgame* game = m_game;
        game->PGNFile().GameLine(this);
        result = game->LoadPGNFile(path);
        if (cgameline* main = game->GameLine(1))
            main->MoveList().SelectCell(0, 0);
    }, path);
}

cgameline* cgameline::BranchLine(const std::string& key)
{
    if (!m_game)
        return nullptr;
    cgameline* line = m_game->CreateGameLine(key);
    if (line)
        line->BackLine(this);
    return line;
}

void cgameline::ShowLine(const IMoveLine& line)
{
    if (m_game)
        m_game->SelectGameLine(line.AAIndex());
}

void cgameline::RemoveLine(const IMoveLine& line)
{
    if (m_game)
        m_game->DeleteGameLine(&line);
}

bool cgameline::play_mode() const { return m_game && m_game->GameMode() == gmPlay; }

void cgameline::SetTrace()
{
    m_trace = TracingOn();
    if (!m_initialized)
        return;
    m_board->SetTrace();
    m_moveList->SetTrace();
    m_mover->SetTrace();
}

}  // namespace velmora
