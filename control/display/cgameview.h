#pragma once
// The game's view: draws the line on show through the layout table's components and keeps
// drawing it as it changes. It listens to the game (which line is on show, the mode, the
// orientation), to that line's board (men, highlights, lock) and to its move list (rows,
// selection, comment), and answers the list with the comment the user edited. Lines not on
// show change without drawing anything; showing a line draws all of it once.
#include <cstdint>
#include <optional>
#include <string>

#include "control/board/iboardlistener.h"
#include "control/display/boardmarks.h"
#include "control/game/igamelistener.h"
#include "control/movelist/imovelistlistener.h"

namespace velmora {

class cgame;
class cgameline;
class ctbl;

class cgameview : public IGameListener, public IBoardListener, public IMoveListListener {
public:
    // Listens to the game from now on and draws the line it has on show; the table must be
    // initialised. Neither is owned; both must outlive the view.
    cgameview(cgame& game, ctbl& table);
    ~cgameview() override;
    cgameview(const cgameview&) = delete;
    cgameview& operator=(const cgameview&) = delete;

    // The line drawn, nullptr for none.
    cgameline* ShownLine() const { return m_shown; }
    // Draws the men on the board and among the captured men again in the chess font's
    // characters, after the font changed.
    void ChessFontChanged();

    // The arrows and marked squares over the board. Showing a move reads them from the
    // move's comment ([%cal] and [%csl]); a write shows them at once and, while a move is
    // selected, puts them into its comment, so they are saved with the game.
    const Annotations& Annotated() const { return m_annotations; }
    void Annotate(const Annotations& annotations);
    // The last move's squares are tinted: those of the move on show while LastMoveShown
    // follows the game, else the ones given (none for nullopt).
    bool LastMoveShown() const { return m_lastMoveShown; }
    void LastMoveShown(bool shown);
    const std::optional<Arrow>& LastMove() const { return m_lastMove; }
    void LastMove(const std::optional<Arrow>& move);
    // Whether the king of the side to move is marked while it stands in check.
    bool CheckShown() const { return m_checkShown; }
    void CheckShown(bool shown);

    // IGameListener
    void LineShown(cgameline* line) override;
    void GameModeChanged(std::int32_t mode) override;
    void OrientationChanged(std::int32_t orientation) override;
    // IBoardListener
    void MenChanged(const cboard& board, std::uint64_t squares) override;
    void HighlightChanged(const cboard& board, int square) override;
    void LockedChanged(const cboard& board) override;
    // IMoveListListener
    void RowsChanged(const cmovelist& list, int firstRow) override;
    void AllRowsChanged(const cmovelist& list) override;
    void SelectionChanged(const cmovelist& list, Reveal reveal) override;
    void CommentChanged(const std::string& comment) override;
    std::optional<std::string> TakeEditedComment() override;

private:
    void draw_line(const cgameline& line);
    void draw_captured_men(const cboard& board);
    void draw_marks();
    std::optional<Arrow> shown_move() const;
    int king_in_check() const;

    cgame& m_game;
    ctbl& m_table;
    cgameline* m_shown = nullptr;
    Annotations m_annotations;
    std::optional<Arrow> m_lastMove;
    bool m_lastMoveShown = false;
    bool m_checkShown = false;
};

}  // namespace velmora
