#pragma once
// The board: the position of one game line as 64 squares, each holding at most one man,
// with the highlights, the lock, the king-safety tests and the rule that tells two men of
// a kind apart in a move's text. The board holds values only: whoever shows it listens
// (IBoardListener) and draws from them.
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
#include "control/board/iboardlistener.h"
#include "control/chess/geometry.h"
#include "control/chess/square_list.h"

namespace velmora {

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

    // The one told of every change of the men, the highlights and the lock; nullptr for
    // none. Not owned.
    IBoardListener* Listener() const { return m_listener; }
    void Listener(IBoardListener* listener) { m_listener = listener; }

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
    // The same position as the move logic reads it. A write puts the men that differ
    // from the board's on their squares and leaves the other squares alone.
    const men_array& MenArray() const { return m_men; }
    void MenArray(const men_array& men);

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
    // Writes man_at(p) on every square p through the square's own write; tells the
    // listener once which men changed.
    template <typename ManAt>
    void write_men(ManAt man_at);
    void men_changed(std::uint64_t squares) const;
    void highlight_changed(int square) const;

    men_array m_men;
    std::array<csquare, 64> m_squares;
    IBoardListener* m_listener = nullptr;
    bool m_locked = false;
    bool m_highlightMoves = false;
    std::int32_t m_highlightColor = 0;
    std::int32_t m_abstractionType = 0;
    std::vector<men_array> m_stack;
    bool m_trace = false;
};

}  // namespace velmora
