/*
 * Checks cfen, which holds the fields of a FEN record and converts between the tag form, the piece
 * placement and a board image of one character per square. FENString reads a tag line into the
 * fields, leaving those the line lacks as they were, and builds the tag line back from them.
 * FENBoard and B64Board do the same for the placement and the image. The image runs from a1 rank
 * by rank, the reverse rank order of a placement, so each conversion flips the ranks. Tables of
 * records and placements are checked field by field, and random images are carried through both
 * conversions and back.
 */
#include "control/notation/cfen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "control/core/bstatic.h"

namespace velmora {
namespace {

const std::string kStartFen = "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]";
const std::string kBlankRank(8, ' ');

// Eight blanks for each empty rank of the image.
std::string blank_ranks(int count) { return std::string(8 * count, ' '); }

// The fields a FEN record leaves in the object.
struct FenFields {
    std::string image;
    std::string side;  // as read back: upper case
    std::string castling;
    std::string ep;
    std::int32_t fifty;
    std::int32_t full;
};

// Checks every field accessor, so one case covers the whole record.
void expect_fields(cfen& fen, const FenFields& want)
{
    EXPECT_EQ(fen.B64Board(), want.image);
    EXPECT_EQ(fen.ColorToMove(), want.side);
    EXPECT_EQ(fen.CastlingFlags(), want.castling);
    EXPECT_EQ(fen.EPSquare(), want.ep);
    EXPECT_EQ(fen.FiftyMoveClock(), want.fifty);
    EXPECT_EQ(fen.FullMoves(), want.full);
}

struct ParseCase {
    const char* name;
    bool startFromStartingPosition;  // fields the record lacks must keep these values
    std::string record;
    FenFields want;
};

TEST(FenRecord, ParsesFieldsAndKeepsThoseTheRecordLacks)
{
    // A white pawn on e4: three empty ranks, then index 4 of rank four, which is image index 28.
    const std::string e4Image = blank_ranks(3) + "    P   " + blank_ranks(4);
    const ParseCase cases[] = {
        {"standard start", false, kStartFen, {kStartingImage, "W", "KQkq", "", 0, 1}},
        {"placement only, as the writer's short form", true, "[FEN 4k3/8/8/8/8/8/8/4K2R]",
         {"    K  R" + blank_ranks(6) + "    k   ", "W", "KQkq", "", 0, 1}},
        {"upper-case e.p. square followed by counters", false,
         "[FEN \"8/8/8/8/4P3/8/8/8 b - E3 0 1\"]", {e4Image, "B", "", "e3", 0, 1}},
        {"upper-case e.p. square as the last field", true, "[FEN \"8/8/8/8/4P3/8/8/8 b - E3\"]",
         {e4Image, "B", "", "e3", 0, 1}},
        {"empty value changes nothing", true, "[FEN \"\"]", {kStartingImage, "W", "KQkq", "", 0, 1}},
        {"dash counters are zero", true, "[FEN \"8/8/8/8/8/8/8/8 w - - - -\"]",
         {blank_ranks(8), "W", "", "", 0, 0}},
        {"counters read their leading number", false, "[FEN \"8/8/8/8/8/8/8/8 w - - 12abc 7.6\"]",
         {blank_ranks(8), "W", "", "", 12, 8}},
        {"runs of blanks separate like one", false, "[FEN \"8/8/8/8/8/8/8/8   b  Kq   -  3   40\"]",
         {blank_ranks(8), "B", "Kq", "", 3, 40}},
        {"side stored whole, read upper case", false, "[FEN \"8/8/8/8/8/8/8/8 white - - 0 1\"]",
         {blank_ranks(8), "WHITE", "", "", 0, 1}},
        {"blank between tag name and value", false, "[FEN  \"8/8/8/8/8/8/8/K7 w - - 5 9\"]",
         {"K       " + blank_ranks(7), "W", "", "", 5, 9}},
        {"counter beyond 32 bits leaves it and what follows", true,
         "[FEN \"8/8/8/8/8/8/8/8 b - - 99999999999 3\"]", {blank_ranks(8), "B", "", "", 0, 1}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        cfen fen;
        // Starting from the initial position shows which fields a record left untouched. The
        // placement-only and empty-value cases keep "W", "KQkq" and counters 0 and 1.
        if (c.startFromStartingPosition)
            fen.SetStartingPosition();
        fen.FENString(c.record);
        expect_fields(fen, c.want);
    }
}

TEST(FenRecord, BuildsTheTagFormFromTheFields)
{
    cfen fen;
    // Empty castling and e.p. fields are written as dashes.
    EXPECT_EQ(fen.FENString(), "[FEN \"8/8/8/8/8/8/8/8  - - 0 0\"]") << "defaults: empty side gives two blanks";

    fen.SetStartingPosition();
    EXPECT_EQ(fen.FENString(), kStartFen);
    EXPECT_EQ(fen.B64Board(), kStartingImage);

    // ClearBoard resets all fields to the defaults, not only the board.
    fen.ClearBoard();
    EXPECT_EQ(fen.FENString(), "[FEN \"8/8/8/8/8/8/8/8  - - 0 0\"]");
    EXPECT_EQ(fen.B64Board(), blank_ranks(8));

    // A full record with every field set comes back exactly as read.
    fen.FENString("[FEN \"r3k2r/8/8/8/8/8/8/R3K2R b Qk e3 17 42\"]");
    EXPECT_EQ(fen.FENString(), "[FEN \"r3k2r/8/8/8/8/8/8/R3K2R b Qk e3 17 42\"]");
}

TEST(FenValues, NormaliseSideAndEnPassantSquare)
{
    cfen fen;
    // The setter skips leading blanks and keeps one character, upper case in the getter and lower
    // case in the record.
    fen.ColorToMove("  black");
    EXPECT_EQ(fen.ColorToMove(), "B");
    EXPECT_EQ(fen.FENString(), "[FEN \"8/8/8/8/8/8/8/8 b - - 0 0\"]") << "only the first character is kept";
    fen.ColorToMove("");
    EXPECT_EQ(fen.ColorToMove(), "");
    // The e.p. square is stored in lower case.
    fen.EPSquare("D6");
    EXPECT_EQ(fen.EPSquare(), "d6");
    fen.CastlingFlags("Kq");
    EXPECT_EQ(fen.CastlingFlags(), "Kq");
}

struct PlacementCase {
    const char* name;
    std::string placement;
    std::string image;
};

TEST(FenPlacement, ConvertsToTheImageLeniently)
{
    // Placements are read leniently. Missing ranks shorten the image, a digit over 8 adds that
    // many blanks, adjacent digits add up, and a 0 is copied as a character. The last placement
    // rank is the first image rank, which is why the "0" begins the image.
    const PlacementCase cases[] = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", kStartingImage},
        {"king and rook", "4k3/8/8/8/8/8/8/4K2R", "    K  R" + blank_ranks(6) + "    k   "},
        {"empty write is the empty board", "", blank_ranks(8)},
        {"seven ranks give a short image", "8/8/8/8/8/8/8", blank_ranks(7)},
        {"a nine-square rank gives a long image", "9/8/8/8/8/8/8/8", blank_ranks(7) + std::string(9, ' ')},
        {"split runs add up", "1p2p3/8/8/8/8/8/8/44", blank_ranks(7) + " p  p   "},
        {"zero is no digit", "8/8/8/8/8/8/8/0", "0" + blank_ranks(7)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        cfen fen;
        fen.FENBoard(c.placement);
        EXPECT_EQ(fen.B64Board(), c.image);
        // Reading the placement back gives the text written, lenient forms included; only an empty
        // write reads back as eight empty ranks.
        EXPECT_EQ(fen.FENBoard(), c.placement.empty() ? "8/8/8/8/8/8/8/8" : c.placement);
    }
}

// A placement comes from a file and has no length limit; a long one (a damaged or hostile
// file) must still convert at once rather than freeze the control.
TEST(FenPlacement, AVeryLongPlacementConvertsWhole)
{
    std::string placement;
    for (int rank = 0; rank < 200000; ++rank)
        placement += "8/";
    cfen fen;
    fen.FENBoard(placement);
    // There are 200000 ranks of eight blanks, so the image is 1,600,000 characters.
    EXPECT_EQ(fen.B64Board(), std::string(8u * 200000, ' '));
}

TEST(FenPlacement, IsBuiltFromTheImage)
{
    // An image shorter than 64 characters writes the ranks it lacks as nothing between slashes.
    // "RNBQ     P" gives rank one RNBQ and four blanks, rank two a blank and a pawn, and ranks
    // three to eight write nothing.
    const PlacementCase cases[] = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", kStartingImage},
        {"empty write is the empty board", "8/8/8/8/8/8/8/8", ""},
        {"men at the rank ends", "7k/8/8/8/8/8/8/K6R", "K      R" + blank_ranks(6) + "       k"},
        {"a short image reads as nothing past its end", "//////1P/RNBQ4", "RNBQ     P"},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        cfen fen;
        fen.B64Board(c.image);
        EXPECT_EQ(fen.FENBoard(), c.placement);
        // An empty image reads back as the empty board.
        EXPECT_EQ(fen.B64Board(), c.image.empty() ? blank_ranks(8) : c.image);
    }
}

TEST(FenPlacement, RandomImagesSurviveTheRoundTrip)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> letter(0, 11);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int n = 0; n < 5000; ++n) {
        // Vary the density so both crowded boards and long empty runs occur.
        const int density = n % 101;
        std::string image;
        for (int p = 0; p < 64; ++p)
            image += percent(random) < density ? kManLetters[letter(random)] : ' ';

        cfen writer;
        writer.B64Board(image);
        cfen reader;
        // A fresh object reads the placement, so nothing carries over from the writer.
        reader.FENBoard(writer.FENBoard());
        ASSERT_EQ(reader.B64Board(), image) << "placement " << writer.FENBoard();

        cfen tagReader;
        tagReader.FENString(writer.FENString());
        ASSERT_EQ(tagReader.B64Board(), image) << writer.FENString();
    }
}

}  // namespace
}  // namespace velmora
