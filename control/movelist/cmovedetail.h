#pragma once
// The record of one move: its squares, the positions before and after it, its text,
// number, colours and comment, and for the first move of a variation the variation's
// game line. Castling rights and the en-passant square belong to a position, so the
// record keeps them for the position before and the position after the move.
#include <cstdint>
#include <string>

namespace velmora {

class cgameline;

class cmovedetail {
public:
    cmovedetail();

    // Side to move after this move: "W" after a black move, "B" after a white one.
    const std::string& ColorToMove() const { return m_colorToMove; }
    void ColorToMove(const std::string& color) { m_colorToMove = color; }
    // Colour of the side that made the move: 1 white, 2 black.
    std::int32_t MoveColor() const { return m_moveColor; }
    void MoveColor(std::int32_t color) { m_moveColor = color; }
    // Both moves of a pair carry the same number; 0 until the game line numbers it.
    std::int32_t MoveNumber() const { return m_moveNumber; }
    void MoveNumber(std::int32_t number) { m_moveNumber = number; }
    const std::string& FromSquare() const { return m_fromSquare; }
    void FromSquare(const std::string& square) { m_fromSquare = square; }
    const std::string& ToSquare() const { return m_toSquare; }
    void ToSquare(const std::string& square) { m_toSquare = square; }
    // The move as shown and written, with its check or mate mark ("Nf3", "e8=Q+").
    const std::string& PGNMove() const { return m_pgnMove; }
    void PGNMove(const std::string& move) { m_pgnMove = move; }
    const std::string& BeforeImage() const { return m_beforeImage; }
    void BeforeImage(const std::string& image) { m_beforeImage = image; }
    const std::string& AfterImage() const { return m_afterImage; }
    void AfterImage(const std::string& image) { m_afterImage = image; }
    const std::string& Comment() const { return m_comment; }
    void Comment(const std::string& comment) { m_comment = comment; }
    // Key of the variation that begins with this move, as read from a PGN file.
    const std::string& VaryLineKey() const { return m_varyLineKey; }
    void VaryLineKey(const std::string& key) { m_varyLineKey = key; }
    // The variation line that begins with this move, or nullptr. The game clears it
    // when it removes that line.
    cgameline* VaryLine() const { return m_varyLine; }
    void VaryLine(cgameline* line) { m_varyLine = line; }

    // Castling rights ("KQkq" ... "-") and en-passant square ("e3", "-") of the position
    // after the move; "" while they are not known yet.
    const std::string& CastlingString() const { return m_castling; }
    void CastlingString(const std::string& castling) { m_castling = castling; }
    const std::string& EPSquare() const { return m_epSquare; }
    void EPSquare(const std::string& square) { m_epSquare = square; }
    // The same for the position the move starts from.
    const std::string& BeforeCastlingString() const { return m_beforeCastling; }
    void BeforeCastlingString(const std::string& castling) { m_beforeCastling = castling; }
    const std::string& BeforeEPSquare() const { return m_beforeEPSquare; }
    void BeforeEPSquare(const std::string& square) { m_beforeEPSquare = square; }

    // Copies another record's move, all but its number. The castling rights and the
    // en-passant square are not copied: the copy starts a different move, whose rights
    // are worked out when it is recorded. Nothing happens for nullptr.
    void CopyFrom(const cmovedetail* other);

    void SetTrace();
    std::string Module() const { return "cmovedetail"; }

private:
    std::string m_colorToMove;
    std::int32_t m_moveColor = 0;
    std::int32_t m_moveNumber = 0;
    std::string m_fromSquare;
    std::string m_toSquare;
    std::string m_pgnMove;
    std::string m_beforeImage;
    std::string m_afterImage;
    std::string m_comment;
    std::string m_varyLineKey;
    cgameline* m_varyLine = nullptr;
    std::string m_castling;
    std::string m_epSquare;
    std::string m_beforeCastling;
    std::string m_beforeEPSquare;
    bool m_trace = false;
};

}  // namespace velmora
