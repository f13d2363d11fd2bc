// Fonts of painted labels: the built-in "Chess Cases" substitute draws chess men, and
// "Courier New" measures as Liberation Mono.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/chessfontpainter.h"
#include "platform/qt/qtpanel.h"
#include "qt_helpers.h"

namespace velmora {
namespace {

using testing::count_pixels;
using testing::widget_of;

constexpr std::int32_t kGrey = 0xC0C0C0;  // RGB(192, 192, 192), the dark squares
constexpr std::int32_t kBlack = 0x000000;
constexpr int kSquarePixels = 64;

bool is_white(std::uint32_t p) { return testing::red(p) >= 245 && testing::green(p) >= 245 && testing::blue(p) >= 245; }
bool is_dark(std::uint32_t p) { return testing::red(p) < 100 && testing::green(p) < 100 && testing::blue(p) < 100; }
// Anything drawn over the grey background.
bool is_ink(std::uint32_t p) { return std::abs(testing::red(p) - 192) > 24 || std::abs(testing::green(p) - 192) > 24; }

// How far two pictures' drawn pixels cover each other: 1 for the same shape.
double overlap(const Bitmap& a, const Bitmap& b)
{
    int both = 0;
    int either = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        both += is_ink(a.pixels[i]) && is_ink(b.pixels[i]);
        either += is_ink(a.pixels[i]) || is_ink(b.pixels[i]);
    }
    return either ? static_cast<double>(both) / either : 0;
}

class LabelFonts : public ::testing::Test {
protected:
    // A label of its own array, as the board's squares are drawn: grey, black men, centred.
    ILabel& square(const std::string& caption, const std::string& font, double points = 36)
    {
        m_arrays.push_back(Toolkit().CreateLabelArray(*m_panel, "kSquare" + std::to_string(m_arrays.size())));
        ILabel& label = m_arrays.back()->Load(0);
        const int side = kSquarePixels * Toolkit().TwipsPerPixelX();
        label.Move(0, 0, side, side);
        label.BackColor(kGrey);
        label.ForeColor(kBlack);
        label.Centered(true);
        label.FontName(font);
        label.FontSize(points);
        label.Caption(caption);
        return label;
    }

    ILabel& fitted(const std::string& caption, const std::string& font, double points)
    {
        ILabel& label = square(caption, font, points);
        label.AutoSize(true);
        return label;
    }

    static Bitmap grab(ILabel& label) { return grab_widget(widget_of(label)); }

    std::unique_ptr<IPanel> m_panel = Toolkit().CreatePanel(nullptr);
    std::vector<std::unique_ptr<ILabelArray>> m_arrays;
};

TEST_F(LabelFonts, ChessCasesDrawsTheWhiteKingNotTheLetter)
{
    const Bitmap white_king = grab(square("k", "Chess Cases"));
    const Bitmap black_king = grab(square("l", "Chess Cases"));
    const Bitmap letter_k = grab(square("k", "Liberation Mono"));
    const int area = kSquarePixels * kSquarePixels;

    // The white king has a white body on the grey square; the black king and a letter
    // have none.
    EXPECT_GT(count_pixels(white_king, is_white), area / 20);
    EXPECT_LT(count_pixels(black_king, is_white), area / 200);
    EXPECT_LT(count_pixels(letter_k, is_white), area / 200);
    // The black king is solid where the white one is only outlined.
    EXPECT_GT(2 * count_pixels(black_king, is_dark), 3 * count_pixels(white_king, is_dark));
    // Both kings have the same shape, which is not the letter's.
    EXPECT_GT(overlap(white_king, black_king), 0.8);
    EXPECT_LT(overlap(white_king, letter_k), 0.5);
}

TEST_F(LabelFonts, EachManOfChessCasesHasItsColourAndShape)
{
    struct Pair {
        const char* white;
        const char* black;
    };
    const Pair men[] = {{"k", "l"}, {"q", "w"}, {"r", "t"}, {"b", "v"}, {"n", "m"}, {"p", "o"}};
    const int area = kSquarePixels * kSquarePixels;
    std::vector<Bitmap> white_men;
    for (const Pair& man : men) {
        SCOPED_TRACE(std::string(man.white) + "/" + man.black);
        const Bitmap white = grab(square(man.white, "Chess Cases"));
        const Bitmap black = grab(square(man.black, "Chess Cases"));
        EXPECT_GT(count_pixels(white, is_white), area / 40);
        EXPECT_LT(count_pixels(black, is_white), area / 200);
        EXPECT_GT(overlap(white, black), 0.75);
        white_men.push_back(white);
    }
    // Six different men, not one glyph six times.
    for (size_t i = 0; i < white_men.size(); ++i)
        for (size_t j = i + 1; j < white_men.size(); ++j)
            EXPECT_LT(overlap(white_men[i], white_men[j]), 0.9) << men[i].white << " and " << men[j].white;
}

TEST_F(LabelFonts, ChessCasesDrawsOtherCharactersNormally)
{
    const Bitmap chess = grab(square("x8", "Chess Cases"));
    const Bitmap plain = grab(square("x8", ChessFontPainter::glyph_family().toStdString()));
    EXPECT_EQ(chess.pixels, plain.pixels);
    EXPECT_GT(count_pixels(chess, is_dark), 0);
}

TEST_F(LabelFonts, CourierNewSizesAsLiberationMono)
{
    QFont courier("Courier New");
    EXPECT_EQ(QFontInfo(courier).family().toStdString(), "Liberation Mono");

    const ILabel& courier_k = fitted("K", "Courier New", 18);
    const ILabel& mono_k = fitted("K", "Liberation Mono", 18);
    const ILabel& serif_k = fitted("K", "DejaVu Serif", 18);
    EXPECT_EQ(courier_k.Width(), mono_k.Width());
    EXPECT_EQ(courier_k.Height(), mono_k.Height());
    EXPECT_TRUE(courier_k.Width() != serif_k.Width() || courier_k.Height() != serif_k.Height());

    QFont mono("Liberation Mono");
    mono.setPointSizeF(18);
    const QFontMetricsF metrics(mono);
    const int twips = Toolkit().TwipsPerPixelX();
    EXPECT_EQ(courier_k.Width(), static_cast<int>(std::ceil(metrics.horizontalAdvance("K"))) * twips);
    EXPECT_EQ(courier_k.Height(), static_cast<int>(std::ceil(metrics.height())) * Toolkit().TwipsPerPixelY());
}

TEST_F(LabelFonts, ChessCasesAutoSizesToTheSubstituteAndShowsTheWholeMan)
{
    const std::string glyph_font = ChessFontPainter::glyph_family().toStdString();
    ILabel& king = fitted("k", "Chess Cases", 24);
    const ILabel& two_men = fitted("kq", "Chess Cases", 24);
    const ILabel& letter = fitted("K", "Chess Cases", 24);
    const ILabel& plain_letter = fitted("K", glyph_font, 24);
    EXPECT_EQ(letter.Width(), plain_letter.Width());
    EXPECT_EQ(letter.Height(), plain_letter.Height());
    EXPECT_EQ(king.Height(), plain_letter.Height());  // a man takes a line of the font
    EXPECT_NEAR(two_men.Width(), 2 * king.Width(), Toolkit().TwipsPerPixelX());

    // Nothing of the man is cut off by a label sized to it.
    auto drawn = [](std::uint32_t p) { return is_ink(p); };
    const int fitted_ink = count_pixels(grab(king), drawn);
    ILabel& roomy = square("k", "Chess Cases", 24);
    roomy.Move(0, 0, 3 * king.Width(), 3 * king.Height());
    const int roomy_ink = count_pixels(grab(roomy), drawn);
    EXPECT_GT(fitted_ink, 100);
    EXPECT_NEAR(fitted_ink, roomy_ink, roomy_ink / 50);
}

// A host that tries font after font leaves only the last few measured, and a painter
// still in use keeps its own measures whatever is measured after it.
TEST(ChessFontMeasures, OnlyTheLastFewFontsAreKept)
{
    const ChessFontPainter chess("Chess Cases", 24, false);
    const QSize men = chess.text_size("kqrbnp");
    for (int i = 0; i < 200; ++i) {
        const ChessFontPainter tried(QString("No such font %1").arg(i), 10 + i % 7, i % 2 == 0);
        EXPECT_GT(tried.text_size("K").width(), 0);
    }
    EXPECT_LE(ChessFontPainter::fonts_kept(), ChessFontPainter::kFontsKept);
    EXPECT_EQ(chess.text_size("kqrbnp"), men);
    EXPECT_EQ(ChessFontPainter("Chess Cases", 24, false).text_size("kqrbnp"), men);
}

}  // namespace
}  // namespace velmora
