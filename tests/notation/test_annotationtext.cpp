// Arrows and marked squares as text: the list spelling, refusals, and the [%cal]/[%csl]
// commands of PGN comments read and written back.
#include <gtest/gtest.h>

#include "control/notation/annotationtext.h"

using namespace velmora;

namespace {

// Turns a square name into the index the parsers use, rank times eight plus file. For example,
// "e4" gives 3*8+4 = 28, "a1" gives 0 and "h8" gives 63. It is constexpr so the tables below can
// call it.
constexpr int sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

}  // namespace

TEST(AnnotationText, ListsReadInEveryColourAndWriteBackWithLetters)
{
    std::string error;
    // Blanks around an item are skipped, and an item without a colour letter, here g1f3, is read
    // as green.
    const auto arrows = parse_arrows(" Ge2e4, Rd1d8 ,Yb1c3,Bh8a1,g1f3", error);
    ASSERT_TRUE(arrows) << error;
    EXPECT_EQ(*arrows, (std::vector<Arrow>{{sq("e2"), sq("e4"), MarkColor::Green},
                                           {sq("d1"), sq("d8"), MarkColor::Red},
                                           {sq("b1"), sq("c3"), MarkColor::Yellow},
                                           {sq("h8"), sq("a1"), MarkColor::Blue},
                                           {sq("g1"), sq("f3"), MarkColor::Green}}));
    // Writing puts no blanks between items and spells out the colour, so the letterless g1f3 comes
    // back as Gg1f3.
    EXPECT_EQ(make_arrows(*arrows), "Ge2e4,Rd1d8,Yb1c3,Bh8a1,Gg1f3");

    const auto squares = parse_marked_squares("Ya3,c3,Rh8", error);
    ASSERT_TRUE(squares) << error;
    EXPECT_EQ(*squares, (std::vector<MarkedSquare>{{sq("a3"), MarkColor::Yellow},
                                                   {sq("c3"), MarkColor::Green},
                                                   {sq("h8"), MarkColor::Red}}));
    EXPECT_EQ(make_marked_squares(*squares), "Ya3,Gc3,Rh8");

    // Empty and blank-only text succeed with an empty list rather than failing, and the
    // dereference relies on that.
    EXPECT_TRUE(parse_arrows("", error)->empty());
    EXPECT_TRUE(parse_marked_squares("  ", error)->empty());
    // A move is four characters, origin then target, with no colour letter.
    const auto move = parse_move_squares("e7e8", error);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->from, sq("e7"));
    EXPECT_EQ(move->to, sq("e8"));
}

TEST(AnnotationText, MalformedItemsAreRefusedNamingTheItem)
{
    struct Case {
        const char* text;
        const char* named;  // what the reason quotes
    };
    // Colour letters must be upper case and must touch the squares. An arrow to its own square,
    // and an empty item between or after commas, are refused with their own wording instead of the
    // quoted item.
    const Case arrows[] = {
        {"Xe2e4", "\"Xe2e4\""},    {"ge2e4", "\"ge2e4\""},    {"Ge2", "\"Ge2\""},
        {"Ge2e9", "\"Ge2e9\""},    {"Gi2e4", "\"Gi2e4\""},    {"Ge2e4e5", "\"Ge2e4e5\""},
        {"Ge4e4", "to itself"},    {"Ge2e4,,Rd1d8", "empty"}, {"Ge2e4,", "empty"},
        {"G e2e4", "\"G e2e4\""},
    };
    for (const Case& c : arrows) {
        std::string error;
        EXPECT_FALSE(parse_arrows(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
    }
    // For marked squares only a non-empty reason is checked, not its wording.
    for (const char* text : {"Ya9", "Za3", "a3b4", "Ya", ",a3", "Y a3"}) {
        std::string error;
        EXPECT_FALSE(parse_marked_squares(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Unlike the lists, empty text is refused here, as are a promotion letter, a colour letter and
    // a dash.
    for (const char* text : {"e2e2", "e2", "e2e4q", "Ge2e4", "e2-e4", ""}) {
        std::string error;
        EXPECT_FALSE(parse_move_squares(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnnotationText, CommentCommandsAreReadAndWrittenBackKeepingTheText)
{
    const std::string comment = "A fine move [%cal Ge2e4,Rd1d8] [%clk 0:01:02] [%csl Rd4] and more [%cal Bb1c3]";
    const Annotations found = read_comment_annotations(comment);
    // Arrows from both [%cal] commands are joined in the order they appear, and [%clk] is left
    // alone.
    EXPECT_EQ(make_arrows(found.arrows), "Ge2e4,Rd1d8,Bb1c3");
    EXPECT_EQ(make_marked_squares(found.squares), "Rd4");

    // Written back, the other text and commands stay; one command of each kind remains.
    const std::string written = write_comment_annotations(comment, found);
    // The old [%cal] and [%csl] commands are cut out and fresh ones are put in front, squares
    // before arrows. The text left over is rejoined with single blanks.
    EXPECT_EQ(written, "[%csl Rd4] [%cal Ge2e4,Rd1d8,Bb1c3] A fine move [%clk 0:01:02] and more");
    EXPECT_EQ(read_comment_annotations(written), found);
    // Empty annotations remove both commands and write none, leaving the other text.
    EXPECT_EQ(write_comment_annotations(written, {}), "A fine move [%clk 0:01:02] and more");
    EXPECT_EQ(write_comment_annotations("", found), "[%csl Rd4] [%cal Ge2e4,Rd1d8,Bb1c3]");

    // A command that cannot be read is passed over; one that never closes is plain text.
    EXPECT_TRUE(read_comment_annotations("[%cal Xe2e4] [%csl Rd9]").Empty());
    EXPECT_TRUE(read_comment_annotations("[%cal Ge2e4").Empty());
    // A refused command does not stop the search, and commands need no blank between them.
    EXPECT_EQ(make_arrows(read_comment_annotations("[%cal Xe2e4][%cal Ga1a2]").arrows), "Ga1a2");
}

TEST(AnnotationText, TogglingAddsRecoloursAndTakesAway)
{
    std::vector<Arrow> arrows;
    toggle_arrow(arrows, {sq("e2"), sq("e4"), MarkColor::Green});
    // Arrows are matched by origin and target in that order, so e4e2 does not toggle e2e4.
    toggle_arrow(arrows, {sq("e4"), sq("e2"), MarkColor::Green});  // the other way is another arrow
    EXPECT_EQ(arrows.size(), 2u);
    // The same squares in a new colour recolour the arrow where it stands, which is why Re2e4
    // stays first. The same colour again removes it.
    toggle_arrow(arrows, {sq("e2"), sq("e4"), MarkColor::Red});
    EXPECT_EQ(make_arrows(arrows), "Re2e4,Ge4e2");
    toggle_arrow(arrows, {sq("e2"), sq("e4"), MarkColor::Red});
    EXPECT_EQ(make_arrows(arrows), "Ge4e2");

    std::vector<MarkedSquare> squares;
    toggle_marked_square(squares, {sq("d4"), MarkColor::Blue});
    // A marked square is matched by its square alone, so another colour recolours it and the same
    // colour removes it.
    toggle_marked_square(squares, {sq("d4"), MarkColor::Yellow});
    EXPECT_EQ(make_marked_squares(squares), "Yd4");
    toggle_marked_square(squares, {sq("d4"), MarkColor::Yellow});
    EXPECT_TRUE(squares.empty());
}
