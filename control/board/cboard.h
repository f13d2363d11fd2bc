#pragma once
// The board: the position of one game line as 64 squares, each holding at most one man,
// with the king-safety tests and the rule that tells two men of a kind apart in a move's
// text. A board attached to the display drives the 64 square labels; a scratch board that
// is never attached works the same way without showing anything.
//
// A square argument is a square name ("e4", "E4") or an index 0 to 63; an argument that
// names no square reads as an empty square and is ignored by writes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/board/cscratchboard.h"
#include "control/board/csquare.h"
#include "control/chess/geometry.h"
#include "control/chess/square_list.h"

namespace velmora {

class cchessfont;
class cgameline;
class ILabel;
class IPanel;

// What KingStatus answers.
inline constexpr std::int32_t kKingSafe = 0;
inline constexpr std::int32_t kKingInCheck = 1;
inline constexpr std::int32_t kKingMated = 2;
inline constexpr std::int32_t kKingStalemated = 3;

class cboard {
public:
    cboard();
    ~cboard();
    cboard(const cboard&) = delete;
    cboard& operator=(const cboard&) = delete;

    // Links the board and its squares to their game line (not owned).
    void Setup(cgameline* objGameLine);
    cgameline* GameLine() const { return m_gameLine; }
    // Attaches square i to labels[i] (a missing label is skipped), keeps the board panel,
    // whose enabled state follows Locked, and the chess font that gives the captions.
    // None of them is owned.
    void InitControls(const std::array<ILabel*, 64>& labels, IPanel* boardPanel, const cchessfont* chessFont);
    bool ControlsAttached() const { return m_controlsAttached; }
    const cchessfont* ChessFont() const { return m_chessFont; }
    // Sets every attached label's font and caption again from the chess font.
    void ChessFontChanged();

    csquare* Square(const std::string& square);
    csquare* Square(std::int32_t square);
    const csquare* Square(const std::string& square) const;
    const csquare* Square(std::int32_t square) const;

    std::string Man(const std::string& square) const;
    std::string Man(std::int32_t square) const;
    void Man(const std::string& square, const std::string& man);
    void Man(std::int32_t square, const std::string& man);
    std::string Piece(const std::string& square) const;
    std::string Piece(std::int32_t square) const;
    std::int32_t ManColor(const std::string& square) const;
    std::int32_t ManColor(std::int32_t square) const;
    bool HighlightSquare(const std::string& square) const;
    void HighlightSquare(const std::string& square, bool on);

    // The position as 64 characters, a1 first, a blank for an empty square. A write puts
    // character p on square p; anything but a man letter, or a missing character of a
    // short text, empties the square; characters past the 64th are ignored.
    std::string BoardImage() const;
    void BoardImage(const std::string& image);
    // The same position as the move logic reads it.
    const men_array& MenArray() const { return m_men; }

    void ClearBoard();
    // Places the 32 men of the starting position; the other squares keep their men.
    void SetStartingPosition();
    void ResetHighlight();
    void PushBoard();
    // Restores the last pushed position; with nothing pushed the board stays as it is.
    void PopBoard();
    // The men of a colour missing from the board, king first and pawns last.
    std::string CapturedManString(std::int32_t color) const;

    bool Locked() const;
    void Locked(bool locked);
    bool HighlightMoves() const;
    void HighlightMoves(bool on);
    std::int32_t HighlightColor() const;
    void HighlightColor(std::int32_t color);
    std::int32_t AbstractionType() const;
    void AbstractionType(std::int32_t type);

    // Judges the king of kingColor after a move of moverColor: 0 safe, 1 in check,
    // 2 checkmated, 3 stalemated. Mate and stalemate are examined only when the colours
    // differ. 0 when the side has no king. epSquare names the square a pawn may capture
    // en passant onto in this position ("" for none). The board never changes.
    std::int32_t KingStatus(std::int32_t kingColor, std::int32_t moverColor,
                            const std::string& epSquare = "") const;
    // Tells a man on `origin` apart from the men on `others` (a square list) that reach the
    // same target: its file letter, else its rank digit, else the whole square name.
    std::string MoveQualifier(const std::string& origin, const std::string& target,
                              const std::string& others) const;
    static std::string qualifier_of(std::string_view origin, std::string_view others);

    std::string Module() const { return "cboard"; }
    void SetTrace();

private:
    friend class csquare;

    template <typename Key>
    csquare* square_of(const Key& square);
    template <typename Key>
    const csquare* square_of(const Key& square) const;
    template <typename R, typename Key, typename Read>
    R read_square(const char* procName, R start, const Key& square, Read read) const;
    template <typename Key>
    void write_square(const Key& square, const std::string& man);

    men_array m_men;
    std::array<csquare, 64> m_squares;
    cgameline* m_gameLine = nullptr;
    IPanel* m_boardPanel = nullptr;
    const cchessfont* m_chessFont = nullptr;
    bool m_controlsAttached = false;
    bool m_locked = false;
    bool m_highlightMoves = false;
    std::int32_t m_highlightColor = 0;
    std::int32_t m_abstractionType = 0;
    std::vector<men_array> m_stack;
    bool m_trace = false;
};

}  // namespace velmora
