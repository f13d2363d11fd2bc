#pragma once
// The state and the procedure convention shared by the six kinds of men. The move logic of
// each kind is stateless: static functions over a position, which the king-safety tests
// call directly. A man object adds only its board, its trace flag and the answer of its
// last ValidateMove.
#include <cstdint>
#include <string>

#include "control/board/ichessman.h"
#include "control/chess/geometry.h"
#include "control/chess/square_list.h"

namespace velmora {

// The answer of one move validation.
struct move_answer {
    MoveKind type = MoveKind::None;
    std::string text;  // short enough to stay inside the string, never on the heap
};

class cchessman : public IChessMan {
public:
    std::string EligibleSquares(const std::string& szFromSquare) const override;
    void Initialize(cboard* objBoard) override;
    std::string Module() const override { return m_module; }
    void ValidateMove(const std::string& szFromSquare, const std::string& szToSquare) override;
    std::int32_t MoveType() const override;
    std::string PathToKing(const std::string& szFromSquare, const std::string& szToSquare) const override;
    void SetTrace() override;
    std::string ShortMove() const override;

    // Lists the squares the man on `from` reaches, whatever its kind; nothing for an empty square.
    static void eligible_squares(const men_array& men, int from, square_list& out);

protected:
    explicit cchessman(const char* module);
    cchessman(const cchessman&) = default;
    cchessman& operator=(const cchessman&) = default;

    virtual void eligible(const men_array& men, int from, square_list& out) const = 0;
    // Decides a move. The queen, rook, bishop and knight share this rule: the target must be
    // in reach and must not hold one of the man's own side; other men of the same letter
    // that could also go there make the text name the origin's file, rank or square. The
    // king and the pawn have rules of their own.
    virtual move_answer validate(const men_array& men, int from, int to) const;
    // king is -1 when the caller named no square.
    virtual std::string path_to_king(const men_array& men, int from, int king) const = 0;

    // Appends one ray from `from`, up to and including the first occupied square.
    static void add_ray(const men_array& men, int from, int direction, square_list& out);
    // The check path of a ray piece: the first of its rays that holds the king square.
    static std::string ray_path(const men_array& men, int from, int king, const int* directions, int count);
    // The path text: the man's letter, its square, then the tail squares.
    static std::string path_text(char letter, int from, const square_list& tail);

private:
    const men_array& men() const;

    const char* m_module;
    cboard* m_board = nullptr;
    bool m_trace = false;
    MoveKind m_moveType = MoveKind::None;
    std::string m_shortMove;
};

}  // namespace velmora
