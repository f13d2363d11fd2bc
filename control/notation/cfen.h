#pragma once
// FEN text converter: the tag form a PGN file carries ([FEN "..."]), the piece-placement
// field alone, and the 64-character board image, plus the other five FEN fields held as
// plain values. It checks nothing: malformed text gives a malformed placement or image,
// and whoever consumes the image decides whether it is valid.
#include <cstdint>
#include <string>

namespace velmora {

class cfen {
public:
    cfen();

    // Parses a FEN record in its tag form, [FEN "<fields>"], the quotes optional. The four
    // characters after the opening bracket are taken unseen as the tag name and its blank,
    // so bare fields would lose their first four characters. Fields missing at the end keep their
    // values; an empty record changes nothing.
    void FENString(const std::string& text);
    // Builds the tag form from the current fields: [FEN "<six fields>"].
    std::string FENString() const;

    // The piece placement, rank 8 first; an empty write stores the empty board.
    void FENBoard(const std::string& placement);
    std::string FENBoard() const;

    // The board image, a1 first; an empty write stores 64 blanks.
    void B64Board(const std::string& image);
    std::string B64Board() const;

    // Side to move: a write stores its first character in lower case (a FEN record stores
    // the whole field); read in upper case.
    void ColorToMove(const std::string& side);
    std::string ColorToMove() const;

    // The FEN castling field ("KQkq"); empty for none.
    void CastlingFlags(const std::string& flags);
    std::string CastlingFlags() const;

    // The en-passant target square in lower case; empty for none.
    void EPSquare(const std::string& square);
    std::string EPSquare() const;

    void FiftyMoveClock(std::int32_t halfMoves);
    std::int32_t FiftyMoveClock() const;

    void FullMoves(std::int32_t moves);
    std::int32_t FullMoves() const;

    // Sets every field to the standard starting position.
    void SetStartingPosition();
    // Restores the defaults: empty board, no side, castling or e.p. square, clocks 0.
    void ClearBoard();

    void SetTrace();
    std::string Module() const { return "cfen"; }

private:
    void fen_string_parse(const std::string& text);
    std::string fen_string_build() const;
    void fenboard_to_b64board();
    void b64board_to_fenboard();
    void clear_mvars();

    bool m_trace;
    std::string m_fenBoard;
    std::string m_b64Board;
    std::string m_colorToMove;
    std::string m_castlingFlags;
    std::string m_epSquare;
    std::int32_t m_fiftyMoveClock = 0;
    std::int32_t m_fullMoves = 0;
};

}  // namespace velmora
