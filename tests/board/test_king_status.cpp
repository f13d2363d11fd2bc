// King safety: check, mate and stalemate on positions built for each way a king can be
// attacked and defended, and a cross-check against trying every move on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "control/board/cboard.h"
#include "control/core/bstatic.h"
#include "tests/board/board_images.h"

using namespace velmora;
using board_test::image_of;

namespace {

// One KingStatus question and its expected answer. king is the colour of the king examined (1
// white, 2 black) and mover the colour passed second. status is the verdict: 0 safe, 1 in check
// with an answer, 2 mate, 3 stalemate.
struct StatusCase {
    const char* what;
    std::string image;
    std::int32_t king;
    std::int32_t mover;
    std::int32_t status;
    // ep is the en-passant square name. It defaults to empty, so cases without one leave it out.
    const char* ep = "";
};

// Every case is run on a fresh board. After the verdict, the image is read back to prove
// KingStatus made no trial moves that it left on the board.
void expect_statuses(const StatusCase* begin, const StatusCase* end)
{
    for (const StatusCase* c = begin; c != end; ++c) {
        cboard board;
        board.BoardImage(c->image);
        EXPECT_EQ(board.KingStatus(c->king, c->mover, c->ep), c->status) << c->what;
        EXPECT_EQ(board.BoardImage(), c->image) << c->what << ": the board changed";
        // With equal colours mate and stalemate are not examined.
        const std::int32_t alone = board.KingStatus(c->king, c->king, c->ep);
        // With equal colours only the check part remains. A mate or a check (2 or 1) becomes 1,
        // and safe or stalemate (0 or 3) becomes 0.
        EXPECT_EQ(alone, c->status == 1 || c->status == 2 ? 1 : 0) << c->what << " with equal colours";
    }
}

// Indices count from a1 = 0 as rank × 8 + file, so f2 is 1 × 8 + 5 = 13 and h4 is 3 × 8 + 7 = 31.
// The queen on h4 reaches e1 along the diagonal opened by f3 and g4.
const std::string kFoolsMate = [] {
    std::string image = kStartingImage;
    image[13] = ' ';  // f2
    image[21] = 'P';  // f3
    image[14] = ' ';  // g2
    image[30] = 'P';  // g4
    image[52] = ' ';  // e7
    image[36] = 'p';  // e5
    image[59] = ' ';  // d8
    image[31] = 'q';  // h4
    return image;
}();

}  // namespace

TEST(KingStatus, Checkmates)
{
    // Each mate names the defence that must be ruled out: a pinned capturer or blocker, a defended
    // checker, or a king square still seen through the king itself. The last two rows show that an
    // en-passant answer counts only when its square is given.
    const StatusCase cases[] = {
        {"fool's mate", kFoolsMate, 1, 2, 2},
        {"back rank: h1 is seen through the king's own square", image_of("Kg1 Pf2 Pg2 Ph2 re1 ka8"), 1, 2, 2},
        {"back rank, the rook defended", image_of("Kg1 Pf2 Pg2 Ph2 re1 pd2 ka8"), 1, 2, 2},
        {"the king steps back along the checking rank", image_of("Kd1 Pc2 Pd2 Pe2 ra1 kh8"), 1, 2, 2},
        {"smothered", image_of("kh8 rg8 pg7 ph7 Nf7 Ka1"), 2, 1, 2},
        {"queen defended by a bishop from afar", image_of("kg8 Qg7 Bb2 Ka1"), 2, 1, 2},
        {"mate by a pawn", image_of("kh8 ph7 Pg7 Kf6 Ne7"), 2, 1, 2},
        {"double check although the knight could be taken", image_of("ke8 qd8 bf8 pd7 pf7 pc7 Nd6 Re1 Ka1"), 2, 1, 2},
        {"the only capture of the checker is by a pinned man", image_of("Ka1 Pa2 Pb2 Bb1 nc2 rh1 kh8"), 1, 2, 2},
        {"the only block is by a pinned man", image_of("Kg1 Pg2 Ph2 Ne3 re1 bd4 pg3 kh8"), 1, 2, 2},
        {"the king may not take a defended checker", image_of("Kh1 Ph2 rg1 rg8 ka8"), 1, 2, 2},
        {"two rooks on the edge", image_of("ka8 Rb1 Ra2 Kh1"), 2, 1, 2},
        {"en passant square given but no pawn can use it", image_of("Kg1 Pf2 Pg2 Ph2 re1 ka8"), 1, 2, 2, "e3"},
        {"a pawn check answered only en passant is mate without the square",
         image_of("ka5 pc4 Pb4 Pa3 Qc6 Kh1"), 2, 1, 2},
    };
    expect_statuses(std::begin(cases), std::end(cases));
}

TEST(KingStatus, ChecksWithAnAnswer)
{
    // The ka5 position here is 1 with "b3" given, yet it is mate without it among the mates. The
    // fool's mate row asks with mover 1 equal to king 1, so only the check is reported.
    const StatusCase cases[] = {
        {"back rank with air on h3", image_of("Kg1 Pf2 Pg2 Ph3 re1 ka8"), 1, 2, 1},
        {"only a block: bishop to f1", image_of("Kg1 Pf2 Pg2 Ph2 re1 Bd3 ka8"), 1, 2, 1},
        {"only a block, the blocker free of its pin", image_of("Kg1 Pg2 Ph2 Ne3 re1 pg3 kh8"), 1, 2, 1},
        {"only a block, by a pawn's double step", image_of("Kh4 Ph3 Pc2 ra4 be8 ph6 ne2 ka8"), 1, 2, 1},
        {"only a capture: the bishop takes the knight", image_of("Ka1 Pa2 Pb2 Bb1 nc2 kh8"), 1, 2, 1},
        {"only a capture: a pawn takes the knight", image_of("ke8 qd8 bf8 pd7 pe7 pf7 pc7 Nd6 Ka1"), 2, 1, 1},
        {"only a capture: the king takes an undefended checker", image_of("Kh1 Ph2 rg1 ka8"), 1, 2, 1},
        {"only a king move", image_of("Kg1 Pg2 Ph2 re1 ka8"), 1, 2, 1},
        {"a checking pawn taken en passant", image_of("ka5 pc4 Pb4 Pa3 Qc6 Kh1"), 2, 1, 1, "b3"},
        {"in check after the mover's own move", kFoolsMate, 1, 1, 1},
    };
    expect_statuses(std::begin(cases), std::end(cases));
}

TEST(KingStatus, Stalemates)
{
    // In the last row the "e3" square gives the d4 pawn a capture onto e3, so the position is no
    // longer stalemate and the verdict is 0.
    const StatusCase cases[] = {
        {"king in the corner before a queen", image_of("ka8 Qb6 Kf1"), 2, 1, 3},
        {"bishop hemmed in by its own pawns", image_of("kh8 bg8 pf7 ph7 Pf6 Ph6 Ka1"), 2, 1, 3},
        {"a pinned rook has only illegal moves", image_of("kh8 rg7 Kf8 Pg6 Ba1"), 2, 1, 3},
        {"a blocked pawn and a boxed king", image_of("ka8 Qb6 pd4 Pd3 Kh1"), 2, 1, 3},
        {"en passant is the one move left", image_of("ka8 Qb6 pd4 Pd3 Pe4 Kh1"), 2, 1, 0, "e3"},
    };
    expect_statuses(std::begin(cases), std::end(cases));
}

TEST(KingStatus, SafeKingsAndMissingKings)
{
    // A missing king gives 0, as does a board of 64 spaces. No error is raised for either.
    const StatusCase cases[] = {
        {"start, white", kStartingImage, 1, 2, 0},
        {"start, black", kStartingImage, 2, 1, 0},
        {"the pinned rook once the pin is gone", image_of("kh8 rg7 Kf8 Pg6"), 2, 1, 0},
        {"no black king", image_of("Ke1 qd8"), 2, 1, 0},
        {"no white king", image_of("ke8 Qd1"), 1, 2, 0},
        {"empty board", std::string(64, ' '), 1, 2, 0},
        {"a blocked line gives no check", image_of("Ke1 Pe2 re8 kh8"), 1, 2, 0},
    };
    expect_statuses(std::begin(cases), std::end(cases));
}

// The verdict of trying every move: each man of the side is validated onto every square,
// ordinary moves and promotions are made on a second board, and the side's king is tested
// afterwards. Castling and en passant are left out, as the status leaves them out without
// an en-passant square.
std::int32_t status_by_trying_every_move(const std::string& image, std::int32_t side)
{
    // The verdict is reached independently of KingStatus, except for the plain check question. The
    // search stops at the first move that leaves the side's king safe.
    cboard board;
    board.BoardImage(image);
    // Asking with equal colours yields only the check part: 1 or 0.
    const bool inCheck = board.KingStatus(side, side) == 1;
    bool hasMove = false;
    // A single trial board is reused. Each move reloads the original image first, so no earlier
    // trial move remains.
    cboard trial;
    for (int from = 0; from < 64 && !hasMove; ++from) {
        if (board.ManColor(from) != side)
            continue;
        for (int to = 0; to < 64 && !hasMove; ++to) {
            csquare& origin = *board.Square(from);
            origin.ValidateMove(SquareAN(to));
            // Only types 1 and 4 count. A promotion is tried by moving the pawn itself, since the
            // king's safety afterwards does not depend on which man the pawn becomes.
            if (origin.MoveType() != 1 && origin.MoveType() != 4)
                continue;
            trial.BoardImage(image);
            // Writing the mover onto the target replaces any man standing there, which makes a
            // capture. The origin is emptied next.
            trial.Man(to, board.Man(from));
            trial.Man(from, "");
            hasMove = trial.KingStatus(side, side) == 0;
        }
    }
    // Check with a move gives 1 and check without one gives 2. No check with a move gives 0, and
    // none at all gives 3.
    if (inCheck)
        return hasMove ? 1 : 2;
    return hasMove ? 0 : 3;
}

TEST(KingStatus, AgreesWithTryingEveryMoveOnRandomPositions)
{
    // Few men crowded into a corner box, so that mates and stalemates come up often.
    std::mt19937 random(20240611);
    const char men[] = "QRBNPqrbnp";
    int seen[4] = {};
    for (int n = 0; n < 10000; ++n) {
        std::string image(64, ' ');
        // The box is the square of side 3 to 8 starting at a1. The smaller boxes crowd the men.
        const int box = std::uniform_int_distribution<int>(3, 8)(random);
        // Places a man on a free square of the box; a man that finds none is left out.
        const auto place = [&](char man) {
            const bool pawn = man == 'P' || man == 'p';
            // Pawns keep off the first and last ranks. For a box of 8 the rank index runs 1 to
            // min(7, 6) = 6. For a box of 3 it runs 1 to 2, that is ranks 2 and 3.
            std::uniform_int_distribution<int> file(0, box - 1), rank(pawn ? 1 : 0, pawn ? std::min(box - 1, 6) : box - 1);
            // After 100 misses the man is dropped, so a full box cannot stall the loop.
            for (int attempt = 0; attempt < 100; ++attempt) {
                const auto square = static_cast<size_t>(rank(random) * 8 + file(random));
                if (image[square] == ' ') {
                    image[square] = man;
                    return;
                }
            }
        };
        // The kings go in first, while the box is emptiest.
        place('K');
        place('k');
        const int extra = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < extra; ++i)
            place(men[std::uniform_int_distribution<int>(0, 9)(random)]);
        cboard board;
        board.BoardImage(image);
        // Both sides are judged on the same position. The mover passed is the other colour, 3 −
        // side, so mate and stalemate are examined.
        for (std::int32_t side : {1, 2}) {
            const std::int32_t expected = status_by_trying_every_move(image, side);
            // ASSERT ends the test at the first disagreement and prints the image.
            ASSERT_EQ(board.KingStatus(side, 3 - side), expected) << "side " << side << " on [" << image << "]";
            // seen is indexed by the verdict 0 to 3 and counts how often each occurred.
            ++seen[expected];
        }
    }
    // The sample is only worth something if it reached every verdict.
    for (int status = 0; status < 4; ++status)
        EXPECT_GT(seen[status], 0) << "no position with status " << status;
}
