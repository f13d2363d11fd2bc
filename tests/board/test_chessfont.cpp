// The chess font: which character of the font stands for each man, and how a font
// string written with character codes is stored.
#include <gtest/gtest.h>


#include "control/display/cchessfont.h"

using namespace velmora;

TEST(ChessFont, NewFontDrawsEveryManAsItsOwnLetter)
{
    cchessfont font;
    EXPECT_EQ(font.FontName(), "Courier New");
    EXPECT_EQ(font.FontString(), "KQRBNPkqrbnp");
    EXPECT_EQ(font.ManString(), "KQRBNPkqrbnp");
    for (const char man : std::string("KQRBNPkqrbnp"))
        EXPECT_EQ(font.FontCharacter(std::string(1, man)), std::string(1, man));
}

TEST(ChessFont, FontStringIsStoredWithCharacterCodesTranslated)
{
    struct Case {
        std::string written;
        std::string stored;
    };
    const Case cases[] = {
        {"a((66))c", "aBc"},
        {"((107))((113))", "kq"},
        {"((300))", " "},
        {"((-5))", " "},
        {"x((", "x(("},
        {"((66", "((66"},
        {"(()))", std::string("\0)", 2)},
        {"((abc))", std::string(1, '\0')},
        {"(( 66 and more))", "B"},
        {"((65.5))((66.5))", "BB"},  // halves go to the even neighbour
        {"((1e2))", "d"},
        {"((99999999999))", "\x14"},  // too large for a 32-bit integer: code 20
        {"((6))6))", "\x06" "6))"},
        {"((128))((233))((255))", "\u20AC\u00E9\u00FF"},  // Windows-1252, stored as UTF-8
        {"((129))((150))", "\u0081\u2013"},
        {"\u2654\u2655((120))", "\u2654\u2655x"},  // UTF-8 passes through unchanged
        {"", ""},
    };
    for (const Case& c : cases) {
        cchessfont font;
        font.FontString(c.written);
        EXPECT_EQ(font.FontString(), c.stored) << c.written;
    }
}

// The font string is the host's text, of any length; one full of unclosed "((" must still be
// stored at once rather than freeze the control.
TEST(ChessFont, ALongFontStringWithoutClosingPairsIsStoredUnchanged)
{
    const std::string written = "((66))" + std::string(1000000, '(');
    cchessfont font;
    font.FontString(written);
    EXPECT_EQ(font.FontString(), "B" + std::string(1000000, '('));
}

TEST(ChessFont, FontCharacterLooksUpTheFirstLetterOfTheMan)
{
    struct Case {
        const char* fontString;
        const char* man;
        std::string character;
    };
    const Case cases[] = {
        {"kqrbnplwtvmo", "K", "k"},
        {"kqrbnplwtvmo", "p", "o"},
        {"kqrbnplwtvmo", " q ", "w"},
        {"kqrbnplwtvmo", "Kq", "k"},
        {"kqrbnplwtvmo", "", ""},
        {"kqrbnplwtvmo", " ", ""},
        {"kqrbnplwtvmo", "X", ""},
        {"KQR", "R", "R"},
        {"KQR", "B", ""},
        {"KQR", "p", ""},
        {"\u2654\u2655\u2656\u2657\u2658\u2659\u265A\u265B\u265C\u265D\u265E\u265F", "n", "\u265E"},
        {"((128))QRBNPkqrbnp", "K", "\u20AC"},
    };
    for (const Case& c : cases) {
        cchessfont font;
        font.FontString(c.fontString);
        EXPECT_EQ(font.FontCharacter(c.man), c.character) << c.fontString << " / '" << c.man << "'";
    }
}
