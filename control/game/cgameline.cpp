#include "control/game/cgameline.h"

#include "control/board/cboard.h"
#include "control/chess/setupfacts.h"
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

Square cgameline::EP() const
{
    const Position* shown = shown_position();
    return shown ? shown->ep : m_ep;
}

std::string cgameline::EPSquare() const { return ep_text(EP()); }

void cgameline::EPSquare(const std::string& square) { m_ep = Square::parse(square); }

// The line's own rights are those it starts with; of them, the men on the board allow
// only the ones whose king and rook stand at home, as on a board just set up.
CastlingRights cgameline::Castling() const
{
    if (const Position* shown = shown_position())
        return shown->castling;
    Position start;
    start.men = m_board->MenArray();
    return m_castling.within(possible_castling(start));
}

std::string cgameline::CastlingString() const { return Castling().text(); }

void cgameline::CastlingString(const std::string& rights) { m_castling = CastlingRights::parse(rights); }

void cgameline::StartRights(CastlingRights castling, Square ep)
{
    m_castling = castling;
    m_ep = ep;
}

std::int32_t cgameline::HalfMoves() const
{
    const Position* shown = shown_position();
    return shown ? shown->halfMoves : m_startHalfMoves;
}

void cgameline::StartFrom(const Position& start)
{
    run_void(m_trace, "cgameline", "StartFrom", [&] {
        m_board->MenArray(start.men);
        StartRights(start.castling, start.ep);
        m_startHalfMoves = start.halfMoves;
    });
}

void cgameline::StrikeCastlingFlag(const std::string& letter)
{
    run_void(m_trace, "cgameline", "StrikeCastlingFlag", [&] {
        if (letter.size() == 1)
            m_castling = m_castling.without(CastlingRights::parse(letter));
    }, letter);
}

// The position on the board with a side to move, and the rights and counters of the
// selected cell's position, else of the line's start.
Position cgameline::position_now(Color side) const
{
    Position position;
    position.men = m_board->MenArray();
    position.side = side;
    position.castling = Castling();
    position.ep = EP();
    const Position* shown = shown_position();
    position.halfMoves = HalfMoves();
    position.fullMoves = shown ? shown->fullMoves : m_moveNumber;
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

namespace {

// A man as traced procedures write it: its letter, "" for none.
std::string man_text(char man) { return man == kNoMan ? std::string() : std::string(1, man); }

}  // namespace

void cgameline::ManMoved(Square sourceSquare, char sourceMan, Square targetSquare, char targetMan)
{
    run_void(m_trace, "cgameline", "ManMoved", [&] {
        // Dragging an empty square onto an empty square means nothing.
        if (sourceMan != kNoMan || targetMan != kNoMan) {
            if (sourceSquare.valid() && !targetSquare.valid())
                RemovePiece(sourceSquare);
            else if (sourceSquare.valid())
                MovePiece(sourceSquare, targetSquare);
            else if (targetSquare.valid())
                PlacePiece(sourceMan, targetSquare);
        }
    }, sourceSquare, man_text(sourceMan), targetSquare, man_text(targetMan));
}

void cgameline::MovePiece(Square origin, Square target)
{
    run_void(m_trace, "cgameline", "MovePiece", [&] {
        if (m_startingBoard.empty())
            m_startingBoard = m_board->BoardImage();
        if (play_mode()) {
            play_move(origin, target);
        } else {
            PlacePiece(m_board->MenArray()[static_cast<std::size_t>(origin.index())], target);
            RemovePiece(origin);
        }
    }, origin, target);
}

// A move under the rules. Whose turn it is is settled before anything is touched, so a
// move of the wrong side changes nothing at all; a move the mover refuses leaves no trace
// either. The record keeps the move and the positions on both sides of it; the move starts
// from the selected position's rights and counters.
void cgameline::play_move(Square origin, Square target)
{
    run_void(m_trace, "cgameline", "play_move", [&] {
        if (!m_moveList->AcceptsMove())
            return;
        if (!origin.valid() || !target.valid())
            throw run_time_error("no such square");
        const Color color = man_color(m_board->MenArray()[static_cast<std::size_t>(origin.index())]);
        const Color side = m_moveList->SideToMove();
        if (color != Color::None && side != Color::None && side != color) {
            Toolkit().MessageBox(moves_next_message(side));
            return;
        }
        const std::optional<PlayedMove> played = m_mover->Move(position_now(color), origin, target);
        if (!played)
            return;
        // The record's number stays 0, so the line gives it its own.
        auto record = std::make_shared<cmovedetail>();
        record->Move(played->move);
        record->Before(played->before);
        record->After(played->after);
        record->PGNMove(played->san);
        AddRecord(record);
    }, origin, target);
}

void cgameline::PlacePiece(char man, Square square)
{
    run_void(m_trace, "cgameline", "PlacePiece", [&] {
        if (square.valid())
            m_board->Man(square.index(), man_text(man));
    }, man_text(man), square);
}

void cgameline::RemovePiece(Square square)
{
    run_void(m_trace, "cgameline", "RemovePiece", [&] {
        if (square.valid())
            m_board->Man(square.index(), "");
    }, square);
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
            if (record->After().side == Color::White)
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
            m_moveNumber = last.Before().side == Color::White ? last.MoveNumber() : last.MoveNumber() + 1;
        }
        m_moveList->TakeTree(std::move(tree));
    });
}

// Records that come without the castling rights and the en-passant square of their
// positions get them from the position the line is at and from the move.
void cgameline::complete_position_state(cmovedetail& record) const
{
    if (record.BeforeRightsKnown() && record.AfterRightsKnown())
        return;
    if (!record.BeforeRightsKnown())
        record.BeforeRights(Castling(), EP());
    if (!record.AfterRightsKnown()) {
        const Position& before = record.Before();
        const velmora::Move& move = record.Move();
        const bool doubleStep = piece_of(before.man(move.from)) == 'P' && move.from.valid() && move.to.valid() &&
                                move.from.file() == move.to.file() &&
                                (move.to.rank() - move.from.rank() == 2 || move.from.rank() - move.to.rank() == 2);
        record.AfterRights(before.castling.after_move(move.from, move.to),
                           doubleStep ? Square((move.from.index() + move.to.index()) / 2) : Square());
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
