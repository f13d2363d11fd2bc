// FEN records as pure functions: round trips and the error value for malformed text.
#include <gtest/gtest.h>

#include <variant>

#include "control/notation/fen.h"

using namespace velmora;

// Each record is parsed and then written back, and the output must match the input exactly, so
// field order, spacing and every field's value must survive the round trip.
TEST(Fen, ReadsAndWritesEveryField)
{
    // The records cover full, partial and absent castling rights, an en passant square with either
    // side to move, and nonzero clocks.
    for (const char* text : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Kq - 13 40",
                             "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "8/8/8/8/4p3/8/8/8 b - e3 5 9"}) {
        const auto parsed = parse_fen(text);
        // Using ASSERT ends the test here on an error value, before std::get would throw
        // std::bad_variant_access.
        ASSERT_TRUE(std::holds_alternative<Position>(parsed)) << text;
        EXPECT_EQ(make_fen(std::get<Position>(parsed)), text);
    }
    // Four fields with spaces around and between them still parse, and the missing clocks do not
    // keep the result from equalling the starting position.
    const Position start = std::get<Position>(parse_fen("  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR   w KQkq -  "));
    EXPECT_EQ(start, Position::starting());
}

TEST(Fen, MalformedRecordsGiveAnError)
{
    // The uncommented entries break the side letter, repeat or misorder castling letters, or give
    // a negative halfmove or zero fullmove clock.
    const char* const bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",                  // placement alone
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",               // seven ranks
        "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // nine squares
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",      // 9 is no run here
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",      // X is no man
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w qK - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",     // not behind a pawn
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1",     // black just moved
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0",        // five fields
    };
    for (const char* text : bad) {
        const auto parsed = parse_fen(text);
        ASSERT_TRUE(std::holds_alternative<FenError>(parsed)) << text;
        // Beyond being an error, each rejection must carry a non-empty message.
        EXPECT_FALSE(std::get<FenError>(parsed).what.empty());
    }
}
