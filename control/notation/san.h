#pragma once
// Standard algebraic notation as pure functions over Position: a forgiving reader that
// finds the one legal move a text names, and a strict writer.
#include <optional>
#include <string>
#include <string_view>

#include "control/chess/san_qualifier.h"
#include "control/chess/types.h"

namespace velmora {

// The parts of a move text once its capture sign, annotation marks, check signs,
// promotion and e.p. suffix are taken off.
struct san_parts {
    std::string residual;   // the man, qualifier and target ("Nbd7", "ed6", "e8", "O-O")
    char promotion = kNoMan;  // the letter written after "=", as written
    bool promotes = false;
    bool enPassant = false;   // an "e.p." or "ep" suffix (any case)
    bool castling = false;    // the residual is "O-O" or "O-O-O" (capital O)
};

// Takes a move text apart. "!" and "?" are removed only when they come last: a mark
// written before a check sign stays in the residual, which then names no square.
san_parts read_san_parts(std::string_view text);

// Gets the legal move a SAN text names in the position, or nothing. The text may leave
// out the capture sign, write an e.p. suffix, mark check, mate or annotations; a pawn
// reaching the last rank needs its promotion man. When the text cannot tell two men
// apart, the one on the lower square moves. The position is not changed.
std::optional<Move> parse_san(const Position& position, std::string_view text);

// Writes a legal move in SAN with its check ("+") or mate ("#") sign.
std::string make_san(const Position& position, const Move& move);

// Writes a legal move in SAN without a check or mate sign.
std::string make_san_body(const Position& position, const Move& move);

}  // namespace velmora
