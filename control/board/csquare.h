#pragma once
// One square of a board: its index and names, its man (kept in the board's position) and
// the man object that answers the move questions for it, and its highlight. Whoever shows
// the board hears of a change through the board's listener.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "control/board/cbishop.h"
#include "control/board/cking.h"
#include "control/board/cknight.h"
#include "control/board/cpawn.h"
#include "control/board/cqueen.h"
#include "control/board/crook.h"

namespace velmora {

class cboard;

// Background colours of the squares; a1 is dark.
inline constexpr std::int32_t kDarkSquareColor = 0xC0C0C0;   // RGB(192, 192, 192)
inline constexpr std::int32_t kLightSquareColor = 0xFFFFFF;  // RGB(255, 255, 255)

class csquare {
public:
    csquare();
    csquare(const csquare&) = delete;
    csquare& operator=(const csquare&) = delete;

    cboard* Board() const { return m_board; }
    void Board(cboard* objBoard);

    // Sets the index (0 to 63) and the names and colour that follow from it.
    void SquareIndex(std::int32_t index);
    std::int32_t SquareIndex() const;
    std::int32_t File() const;  // 1 to 8
    std::int32_t Rank() const;  // 1 to 8
    std::string ANFile() const;
    std::string ANRank() const;
    std::string ANSquare() const;
    // The square's own background: grey on dark squares, white on light ones.
    std::int32_t NormalColor() const;

    // The man letter, "" for an empty square. Writing a text that is not a man letter
    // (blanks around it are ignored) empties the square.
    std::string Man() const;
    void Man(const std::string& man);
    std::string Piece() const;        // the man in upper case
    std::int32_t ManColor() const;    // 0 empty, 1 white, 2 black

    bool HighlightSquare() const;
    void HighlightSquare(bool on);

    // The move questions, answered by the man object; nothing for an empty square.
    std::string EligibleSquares() const;
    std::string PathToKing(const std::string& kingSquare) const;
    void ValidateMove(const std::string& targetSquare);
    std::int32_t MoveType() const;  // of this square's last ValidateMove
    std::string ShortMove() const;
    // The man object, nullptr for an empty square.
    IChessMan* ManObject();
    const IChessMan* ManObject() const;

    std::string Module() const;  // "csquare(28)" for e4
    void SetTrace();

private:
    friend class cboard;

    char man_letter() const;
    // Puts a man on the square and makes its man object anew; true when the square held
    // another man before.
    bool write_man(char letter);

    cboard* m_board = nullptr;
    std::int32_t m_index = 0;
    bool m_highlight = false;
    std::variant<std::monostate, cking, cqueen, crook, cbishop, cknight, cpawn> m_man;
    bool m_trace = false;
};

}  // namespace velmora
