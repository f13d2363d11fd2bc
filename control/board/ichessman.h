#pragma once
// What every kind of man answers about moves on its board. A square makes the object for
// its man and forwards the move questions to it; the answers come from the board alone:
// whose turn it is, castling rights and the previous move are not known here.
#include <cstdint>
#include <string>

namespace velmora {

class cboard;

class IChessMan {
public:
    virtual ~IChessMan() = default;

    // Gets the squares the man on szFromSquare reaches, as square names run together.
    virtual std::string EligibleSquares(const std::string& szFromSquare) const = 0;
    // Binds the man to the board it answers from.
    virtual void Initialize(cboard* objBoard) = 0;
    // Gets the class name ("cking", "cqueen", ...).
    virtual std::string Module() const = 0;
    // Decides the move; MoveType and ShortMove describe it afterwards.
    virtual void ValidateMove(const std::string& szFromSquare, const std::string& szToSquare) = 0;
    // The kind of the last validated move as its code (MoveKind).
    virtual std::int32_t MoveType() const = 0;
    // Gets the check path to the enemy king on szToSquare: the man's letter, its square,
    // then the squares up to the king; "" when the man gives no check there.
    virtual std::string PathToKing(const std::string& szFromSquare, const std::string& szToSquare) const = 0;
    virtual void SetTrace() = 0;
    // The move of the last ValidateMove in short algebraic notation, "" when refused.
    virtual std::string ShortMove() const = 0;
};

}  // namespace velmora
