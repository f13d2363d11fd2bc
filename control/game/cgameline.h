#pragma once
// One line of play: the main line of the game or one variation. A line owns its board,
// its move list and its mover; it decides what a man movement means (a move under the
// rules in play mode, a plain placement in set-up mode), numbers its moves and keeps the
// castling rights and the en-passant square of the position its next move starts from.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "control/chess/types.h"
#include "control/movelist/imoveline.h"

namespace velmora {

class cboard;
class cgame;
class cgamemove;
class cmovedetail;
class cmovelist;
class cmovetree;

class cgameline : public IMoveLine {
public:
    cgameline();
    ~cgameline() override;
    cgameline(const cgameline&) = delete;
    cgameline& operator=(const cgameline&) = delete;

    // Builds the line for its game: a board, a move list, a mover.
    void Initialize(cgame* game);

    // Position in the game's list of lines, 1-based; 1 is the main line.
    std::int32_t AAIndex() const override { return m_aaIndex; }
    void AAIndex(std::int32_t index) { m_aaIndex = index; }
    const std::string& Key() const { return m_key; }
    void Key(const std::string& key) { m_key = key; }
    // The line a variation branches from; nullptr for the main line. The game clears it
    // when it removes that line.
    cgameline* BackLine() const override { return m_backLine; }
    void BackLine(cgameline* line) { m_backLine = line; }

    cgame* Game() const { return m_game; }
    cboard& Board() const override { return *m_board; }
    cmovelist& MoveList() const override { return *m_moveList; }
    // The position before the line's first move; "" until it is first set.
    const std::string& StartingBoard() const { return m_startingBoard; }

    // The board's position and men.
    std::string BoardImage() const;
    void BoardImage(const std::string& image);
    std::string Man(const std::string& square) const;
    void Man(const std::string& square, const std::string& man);
    std::int32_t ManColor(const std::string& square) const;
    std::int32_t AbstractionType() const;
    void AbstractionType(std::int32_t type);

    // The en-passant square of the position the next move starts from, none ("-") for
    // none. That position is the selected cell's, held by its record; the line's own
    // rights stand only for a position no record holds: its start before its first move.
    Square EP() const;
    std::string EPSquare() const;
    void EPSquare(const std::string& square);
    // The castling rights still held, "KQkq" ... "-" as text; of the line's own rights only
    // those the men on the board allow. A write takes the letters of such a text.
    CastlingRights Castling() const;
    std::string CastlingString() const;
    void CastlingString(const std::string& rights);
    void StrikeCastlingFlag(const std::string& letter);
    // Both of them at once, for the position the line's next move starts from.
    void StartRights(CastlingRights castling, Square ep) override;
    // The half-move clock of the position the next move starts from.
    std::int32_t HalfMoves() const;
    // Starts the line from a set-up position: its men on the board, its rights and its
    // half-move clock.
    void StartFrom(const Position& start);

    // The halfmove clock (moves since a pawn moved or a man was taken) of the position the
    // line starts from, as a set-up position gives it; 0 after a clear.
    std::int32_t StartHalfMoves() const { return m_startHalfMoves; }
    void StartHalfMoves(std::int32_t count) { m_startHalfMoves = count; }
    // The number the next recorded move receives.
    std::int32_t MoveNumber() const { return m_moveNumber; }
    void MoveNumber(std::int32_t number) override { m_moveNumber = number; }
    const std::string& Comment() const override { return m_comment; }
    void Comment(const std::string& comment) override;

    // Empties the board and the move list; the starting board and the move number start
    // afresh. The castling rights and the en-passant square stay as they are.
    void ClearLine();
    void SetStartingPosition();

    // A man movement made by the user: source square and man, target square and man (no
    // square, kNoMan for none).
    void ManMoved(Square sourceSquare, char sourceMan, Square targetSquare, char targetMan);
    void MovePiece(Square origin, Square target);
    void PlacePiece(char man, Square square);
    void RemovePiece(Square square);

    // Numbers a record and appends it to the move list; true when the list took it.
    bool AddRecord(std::shared_ptr<cmovedetail> record) override;
    // Takes the whole of a line read from a file, its records numbered and complete: the
    // move list lays it out once, the line starts from the position before its first
    // move, and its next move is numbered on from its last.
    void TakeMoves(cmovetree tree);
    // A new line of the game that branches from this one; the game's own steps for lines.
    cgameline* BranchLine(const std::string& key) override;
    void ShowLine(const IMoveLine& line) override;
    void RemoveLine(const IMoveLine& line) override;
    // Rewrites the move grid from this line's move list.
    void AAShowGameLine();
    // Loads a PGN file into the game through its PGN file object. The load replaces the
    // game's lines, this one included, so the result is the load's (0 read, 1 not read,
    // 2 read with errors) and the new main line shows its header cell.
    std::int32_t LoadPGNFile(const std::string& path);

    void SetTrace();
    std::string Module() const { return "cgameline"; }

private:
    void play_move(Square origin, Square target);
    void complete_position_state(cmovedetail& record) const;
    // The position the selection shows, when a record holds it.
    const Position* shown_position() const;
    Position position_now(Color side) const;
    bool play_mode() const;

    std::int32_t m_aaIndex = 0;
    cgame* m_game = nullptr;
    std::unique_ptr<cboard> m_board;
    std::unique_ptr<cmovelist> m_moveList;
    cgameline* m_backLine = nullptr;
    std::string m_key;
    std::string m_startingBoard;
    Square m_ep;
    std::string m_comment;
    bool m_initialized = false;
    CastlingRights m_castling = CastlingRights::all();
    std::int32_t m_moveNumber = 1;
    std::int32_t m_startHalfMoves = 0;
    std::unique_ptr<cgamemove> m_mover;
    bool m_trace = false;
};

}  // namespace velmora
