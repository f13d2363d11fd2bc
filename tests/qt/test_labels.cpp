// Panels and painted labels: geometry in twips, what a label paints, label arrays.
#include <gtest/gtest.h>

#include <QScreen>
#include <stdexcept>

#include "platform/qt/qtpanel.h"
#include "qt_helpers.h"

namespace velmora {
namespace {

using testing::widget_of;

// Colours passed to the toolkit keep red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
// Grabbed pixels come back as 0xRRGGBB with alpha in the top byte.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kYellow = 0x00FFFF;

// Twips per pixel is 1440 divided by the screen's logical dots per inch, rounded; 96 dpi gives 15.
// Screen sizes are the screen's pixel sizes times those factors.
TEST(Screen, TwipsPerPixelFollowsTheLogicalResolution)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    IToolkit& toolkit = Toolkit();
    EXPECT_EQ(toolkit.TwipsPerPixelX(), static_cast<int>(std::lround(1440 / screen->logicalDotsPerInchX())));
    EXPECT_EQ(toolkit.TwipsPerPixelY(), static_cast<int>(std::lround(1440 / screen->logicalDotsPerInchY())));
    if (screen->logicalDotsPerInchX() == 96) {
        EXPECT_EQ(toolkit.TwipsPerPixelX(), 15);
    }
    EXPECT_EQ(toolkit.ScreenWidth(), screen->geometry().width() * toolkit.TwipsPerPixelX());
    EXPECT_EQ(toolkit.ScreenHeight(), screen->geometry().height() * toolkit.TwipsPerPixelY());
}

// The panel's widget is placed in pixels, each twips value divided by the factor, and its geometry
// is reported back in twips. With tx = 15, a left of 155 twips is 10.33 pixels and goes to 10, and
// a width of 610 twips is 40.67 pixels and goes to 41. A negative width is rejected.
TEST(Panel, PlacesItsWidgetInPixelsAndAnswersInTwips)
{
    IToolkit& toolkit = Toolkit();
    const int tx = toolkit.TwipsPerPixelX();
    const int ty = toolkit.TwipsPerPixelY();
    auto top = toolkit.CreatePanel(nullptr);
    auto panel = toolkit.CreatePanel(top.get());
    panel->Move(10 * tx, 20 * ty, 40 * tx, 30 * ty);
    EXPECT_EQ(widget_of(*panel).geometry(), QRect(10, 20, 40, 30));
    EXPECT_EQ(panel->Left(), 10 * tx);
    EXPECT_EQ(panel->Top(), 20 * ty);
    EXPECT_EQ(panel->Width(), 40 * tx);
    EXPECT_EQ(panel->Height(), 30 * ty);

    // A length between two pixels goes to the nearer one.
    panel->Move(10 * tx + tx / 3, 0, 40 * tx + tx - tx / 3, 30 * ty);
    EXPECT_EQ(widget_of(*panel).geometry(), QRect(10, 0, 41, 30));
    EXPECT_THROW(panel->Move(0, 0, -5 * tx, 10), std::invalid_argument);
}

// Each panel reports its own Enabled and Visible settings, not its parent's. Qt still disables the
// inner widget because its parent is disabled.
TEST(Panel, VisibleAndEnabledAreItsOwnSettings)
{
    auto top = Toolkit().CreatePanel(nullptr);
    auto panel = Toolkit().CreatePanel(top.get());
    auto inner = Toolkit().CreatePanel(panel.get());
    panel->Enabled(false);
    panel->Visible(false);
    EXPECT_TRUE(inner->Enabled());
    EXPECT_TRUE(inner->Visible());
    EXPECT_FALSE(widget_of(*inner).isEnabled());  // it takes no input all the same
    EXPECT_FALSE(panel->Enabled());
    EXPECT_FALSE(panel->Visible());
}

// The 40-by-20-pixel panel is blue, and the label covers its right half in red. Grab returns a
// picture of exactly the panel's pixel size.
TEST(Panel, GrabShowsItsBackgroundAndItsLabels)
{
    IToolkit& toolkit = Toolkit();
    const int tx = toolkit.TwipsPerPixelX();
    auto panel = toolkit.CreatePanel(nullptr);
    panel->Move(0, 0, 40 * tx, 20 * tx);
    panel->BackColor(kBlue);
    auto labels = toolkit.CreateLabelArray(*panel, "kLabel");
    ILabel& label = labels->Load(0);
    label.Move(20 * tx, 0, 20 * tx, 20 * tx);
    label.BackColor(kRed);

    const Bitmap picture = panel->Grab();
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 20);
    EXPECT_EQ(picture.at(5, 10) & 0xFFFFFF, 0x0000FFu);   // blue, as 0xRRGGBB
    EXPECT_EQ(picture.at(30, 10) & 0xFFFFFF, 0xFF0000u);  // red
    EXPECT_EQ(panel->BackColor(), kBlue);
}

// Each part grab must match the whole grab pixel for pixel where it overlaps the panel. Pixels
// outside the panel must be opaque black, 0xFF000000.
TEST(Panel, GrabsARectangleAsTheWholeGrabShowsItAndBlackPastItsEdges)
{
    const int tx = Toolkit().TwipsPerPixelX();
    auto panel = Toolkit().CreatePanel(nullptr);
    panel->Move(0, 0, 40 * tx, 20 * tx);
    panel->BackColor(kBlue);
    auto labels = Toolkit().CreateLabelArray(*panel, "kLabel");
    ILabel& label = labels->Load(0);
    label.Move(20 * tx, 0, 20 * tx, 20 * tx);
    label.BackColor(kYellow);
    label.Caption("x");
    const Bitmap whole = panel->Grab();

    // Inside, across the label's edge, and reaching past the panel's right and bottom
    // edges and its top-left corner.
    const struct { int left, top, width, height; } rects[] = {
        {0, 0, 40, 20}, {15, 3, 12, 9}, {30, 10, 20, 15}, {-5, -4, 10, 8}, {45, 0, 5, 5}};
    for (const auto& r : rects) {
        const Bitmap part = panel->Grab(r.left, r.top, r.width, r.height);
        ASSERT_EQ(part.width, r.width);
        ASSERT_EQ(part.height, r.height);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const int wx = r.left + x;
                const int wy = r.top + y;
                // A pixel counts as inside when its panel coordinates fall within the whole grab's
                // width and height.
                const bool inside = wx >= 0 && wy >= 0 && wx < whole.width && wy < whole.height;
                ASSERT_EQ(part.at(x, y), inside ? whole.at(wx, wy) : 0xFF000000u)
                    << "rect at " << r.left << "," << r.top << " pixel " << x << "," << y;
            }
    }
}

// The corner and inside fields hold the colours expected with the border and transparency settings
// of that case.
struct LookCase {
    const char* name;
    bool border;
    bool transparent;
    std::uint32_t corner;  // 0xRRGGBB at (0, 0)
    std::uint32_t inside;  // at (3, 3), away from the caption
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LookCase& look, std::ostream* out) { *out << look.name; }

class LabelLook : public ::testing::TestWithParam<LookCase> {};

// The label covers the whole panel with a tiny caption. A single border darkens pixel (0, 0) to
// black, and a transparent label lets the panel's blue show through both where the border is off
// and inside the border.
TEST_P(LabelLook, PaintsBackgroundAndBorderAsSet)
{
    const LookCase& look = GetParam();
    const int tx = Toolkit().TwipsPerPixelX();
    auto panel = Toolkit().CreatePanel(nullptr);
    panel->Move(0, 0, 40 * tx, 40 * tx);
    panel->BackColor(kBlue);
    auto labels = Toolkit().CreateLabelArray(*panel, "kLabel");
    ILabel& label = labels->Load(0);
    label.Move(0, 0, 40 * tx, 40 * tx);
    label.BackColor(kYellow);
    label.Caption(".");
    label.BorderSingle(look.border);
    label.Transparent(look.transparent);

    const Bitmap picture = panel->Grab();
    EXPECT_EQ(picture.at(0, 0) & 0xFFFFFF, look.corner);
    EXPECT_EQ(picture.at(3, 3) & 0xFFFFFF, look.inside);
}

// Each instance is named after its case, so the generated test names read plain, bordered,
// transparent and transparent_bordered.
INSTANTIATE_TEST_SUITE_P(Looks, LabelLook,
                         ::testing::Values(LookCase{"plain", false, false, 0xFFFF00, 0xFFFF00},
                                           LookCase{"bordered", true, false, 0x000000, 0xFFFF00},
                                           LookCase{"transparent", false, true, 0x0000FF, 0x0000FF},
                                           LookCase{"transparent_bordered", true, true, 0x000000, 0x0000FF}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading a new index copies every setting of element 0, including its font, colours, tag, drag,
// position and disabled state. Only visibility, index and name are the new element's own.
TEST(LabelArray, LoadedElementCopiesElementZero)
{
    const int tx = Toolkit().TwipsPerPixelX();
    auto panel = Toolkit().CreatePanel(nullptr);
    auto squares = Toolkit().CreateLabelArray(*panel, "kBoxSquare");
    ILabel& first = squares->Load(0);
    first.Caption("q");
    first.FontName("Chess Cases");
    first.FontSize(20);
    first.FontBold(true);
    first.BorderSingle(true);
    first.Centered(true);
    first.Transparent(true);
    first.BackColor(kRed);
    first.ForeColor(kBlue);
    first.Tag("WQ");
    first.DragEnabled(true);
    first.Move(8 * tx, 8 * tx, 34 * tx, 34 * tx);
    first.Enabled(false);

    ILabel& copy = squares->Load(3);
    EXPECT_EQ(copy.Caption(), "q");
    EXPECT_EQ(copy.FontName(), "Chess Cases");
    EXPECT_EQ(copy.FontSize(), 20);
    EXPECT_TRUE(copy.FontBold());
    EXPECT_TRUE(copy.BorderSingle());
    EXPECT_TRUE(copy.Centered());
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.BackColor(), kRed);
    EXPECT_EQ(copy.ForeColor(), kBlue);
    EXPECT_EQ(copy.Tag(), "WQ");
    EXPECT_TRUE(copy.DragEnabled());
    EXPECT_EQ(copy.Left(), first.Left());
    EXPECT_EQ(copy.Width(), first.Width());
    EXPECT_FALSE(copy.Enabled());
    // A new element starts hidden, carries its own index and the array's name.
    EXPECT_FALSE(copy.Visible());
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(copy.Index(), 3);
    EXPECT_EQ(copy.Name(), "kBoxSquare");
    // It paints like element 0 once shown.
    copy.Visible(true);
    // Once shown, the copy must paint exactly the same pixels as element 0.
    EXPECT_EQ(grab_widget(widget_of(copy)).pixels, grab_widget(widget_of(first)).pixels);
}

// An array with only element 5 loaded reports UpperBound 5. Unloading element 5 hides its widget
// and drops the bound back to 0. Unloading element 0 leaves it in place, and a negative index is
// refused.
TEST(LabelArray, LoadsAndUnloadsElementsByIndex)
{
    auto panel = Toolkit().CreatePanel(nullptr);
    auto labels = Toolkit().CreateLabelArray(*panel, "kLabel");
    EXPECT_EQ(labels->UpperBound(), 0);
    ILabel& fifth = labels->Load(5);
    EXPECT_EQ(&labels->Load(5), &fifth);  // loading again finds the same element
    EXPECT_EQ(labels->Element(5), &fifth);
    EXPECT_EQ(labels->Element(2), nullptr);
    EXPECT_EQ(labels->UpperBound(), 5);

    QWidget* fifth_widget = &widget_of(fifth);
    labels->Unload(5);
    EXPECT_EQ(labels->Element(5), nullptr);
    EXPECT_FALSE(fifth_widget->isVisible());
    EXPECT_EQ(labels->UpperBound(), 0);
    labels->Unload(0);
    EXPECT_NE(labels->Element(0), nullptr);  // element 0 stays
    EXPECT_THROW(labels->Load(-1), std::out_of_range);
}

TEST(LabelArray, MouseUpHandlerMayUnloadItsOwnLabel)
{
    auto panel = testing::shown_panel(100, 100);
    auto labels = Toolkit().CreateLabelArray(*panel, "kLabel");
    ILabel& label = labels->Load(1);
    // 600 twips is 40 pixels at 15 twips per pixel, so a click at pixel (5, 5) falls inside the
    // label.
    label.Move(0, 0, 600, 600);
    label.Visible(true);
    int ups = 0;
    label.OnMouseUp([&](const MouseUp&) {
        ++ups;
        // The handler unloads the very label whose event it is handling. The label's widget must
        // survive until the event returns.
        labels->Unload(1);
    });
    QWidget& widget = widget_of(label);
    testing::click(widget, QPoint(5, 5));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(labels->Element(1), nullptr);
    testing::click(widget, QPoint(5, 5));  // its widget, not yet deleted, reports nothing more
    EXPECT_EQ(ups, 1);
    // This delivers the pending deferred deletions, so the unloaded label's widget is deleted
    // while the panel still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With AutoSize on, the label resizes on each new caption or font size, and on a border change. In
// a fixed-pitch font, four letters are twice as wide as two, within one pixel. A single border
// adds one pixel on each side.
TEST(LabelArray, AutoSizeFollowsEveryChangeOfCaptionAndFont)
{
    auto panel = Toolkit().CreatePanel(nullptr);
    auto labels = Toolkit().CreateLabelArray(*panel, "kLabel");
    ILabel& label = labels->Load(0);
    label.FontName("Liberation Mono");
    label.FontSize(12);
    label.AutoSize(true);
    label.Caption("ab");
    const int two = label.Width();
    label.Caption("abcd");
    EXPECT_NEAR(label.Width(), 2 * two, Toolkit().TwipsPerPixelX());  // a fixed-pitch font
    const int small_height = label.Height();
    label.FontSize(24);
    EXPECT_GT(label.Height(), small_height);
    const int plain_width = label.Width();
    label.BorderSingle(true);
    EXPECT_EQ(label.Width(), plain_width + 2 * Toolkit().TwipsPerPixelX());
}

}  // namespace
}  // namespace velmora
