#pragma once
// The record of one move: the move, the positions before and after it, its text, number
// and comment, and for the first move of a variation the variation's game line. The
// positions carry the men, the side to move, the castling rights, the en-passant square
// and the counters; the record's published texts (squares, board images, colours, rights)
// are read from the move and the positions and written into them, so there is no second
// copy to drift.
#include <cstdint>
#include <string>
#include <vector>

#include "control/chess/types.h"

namespace velmora {

class IMoveLine;

class cmovedetail {
public:
    cmovedetail();

    // The move: its squares, its kind and a promotion's man.
    const velmora::Move& Move() const { return m_move; }
    void Move(const velmora::Move& move) { m_move = move; }
    // The positions before and after the move, whole.
    const Position& Before() const { return m_before; }
    void Before(const Position& position);
    const Position& After() const { return m_after; }
    void After(const Position& position);
    // Whether the castling rights and e.p. square of a position are known: a file's
    // moves are recorded before the line works them out.
    bool BeforeRightsKnown() const { return is_known(kBeforeCastling | kBeforeEp); }
    bool AfterRightsKnown() const { return is_known(kAfterCastling | kAfterEp); }

    // Side to move after this move: "W" after a black move, "B" after a white one.
    std::string ColorToMove() const { return color_letter(m_after.side); }
    void ColorToMove(const std::string& color) { m_after.side = color_of_letter(color); }
    // Colour of the side that made the move: 1 white, 2 black.
    std::int32_t MoveColor() const { return color_code(m_before.side); }
    void MoveColor(std::int32_t color) { m_before.side = color_of_code(color); }
    // Both moves of a pair carry the same number; 0 until the game line numbers it.
    std::int32_t MoveNumber() const { return m_moveNumber; }
    void MoveNumber(std::int32_t number) { m_moveNumber = number; }
    // The move's squares by name ("e2"); "" for none.
    std::string FromSquare() const { return m_move.from.name(); }
    void FromSquare(const std::string& square) { m_move.from = Square::parse(square); }
    std::string ToSquare() const { return m_move.to.name(); }
    void ToSquare(const std::string& square) { m_move.to = Square::parse(square); }
    // The move as shown and written, with its check or mate mark ("Nf3", "e8=Q+").
    const std::string& PGNMove() const { return m_pgnMove; }
    void PGNMove(const std::string& move) { m_pgnMove = move; }
    // The board images of the two positions; "" until written.
    std::string BeforeImage() const;
    void BeforeImage(const std::string& image);
    std::string AfterImage() const;
    void AfterImage(const std::string& image);
    const std::string& Comment() const { return m_comment; }
    void Comment(const std::string& comment) { m_comment = comment; }
    // Numeric annotation glyphs read with the move from a file ($1 good move, ...).
    const std::vector<std::int32_t>& Nags() const { return m_nags; }
    void Nags(std::vector<std::int32_t> nags) { m_nags = std::move(nags); }
    // Key of the variation that begins with this move, as read from a PGN file.
    const std::string& VaryLineKey() const { return m_varyLineKey; }
    void VaryLineKey(const std::string& key) { m_varyLineKey = key; }
    // The variation line that begins with this move, or nullptr. The game clears it
    // when it removes that line.
    IMoveLine* VaryLine() const { return m_varyLine; }
    void VaryLine(IMoveLine* line) { m_varyLine = line; }

    // Castling rights ("KQkq" ... "-") and en-passant square ("e3", "-") of the position
    // after the move; "" while they are not known yet. A write of "" makes them unknown.
    std::string CastlingString() const;
    void CastlingString(const std::string& castling);
    std::string EPSquare() const;
    void EPSquare(const std::string& square);
    // The same for the position the move starts from.
    std::string BeforeCastlingString() const;
    void BeforeCastlingString(const std::string& castling);
    std::string BeforeEPSquare() const;
    void BeforeEPSquare(const std::string& square);
    // The rights of either position at once, as values.
    void BeforeRights(CastlingRights castling, Square ep);
    void AfterRights(CastlingRights castling, Square ep);

    // Copies another record's move, all but its number. The castling rights and the
    // en-passant square are not copied: the copy starts a different move, whose rights
    // are worked out when it is recorded. Nothing happens for nullptr.
    void CopyFrom(const cmovedetail* other);

    void SetTrace();
    std::string Module() const { return "cmovedetail"; }

private:
    // Which parts of the positions were written.
    enum Known : std::uint8_t {
        kBeforeMen = 1, kAfterMen = 2, kBeforeCastling = 4, kBeforeEp = 8,
        kAfterCastling = 16, kAfterEp = 32,
    };
    bool is_known(int parts) const { return (m_known & parts) == parts; }
    void known(int parts, bool on);

    Position m_before = blank_position();
    Position m_after = blank_position();
    std::uint8_t m_known = 0;
    std::int32_t m_moveNumber = 0;
    velmora::Move m_move;
    std::string m_pgnMove;
    std::string m_comment;
    std::vector<std::int32_t> m_nags;
    std::string m_varyLineKey;
    IMoveLine* m_varyLine = nullptr;
    bool m_trace = false;

    static Position blank_position()
    {
        Position position;
        position.side = Color::None;
        return position;
    }
};

}  // namespace velmora
