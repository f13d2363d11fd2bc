// The promotion chooser, answered through the prompt hook of the Qt layer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "control/core/ilabel.h"
#include "control/game/fpromote.h"
#include "platform/qt/prompthook.h"
#include "platform/qt/qtpiece.h"

namespace velmora {
namespace {

// Builds a fresh chooser for each question and asks the white or the black one; the prompt hook,
// not a user, gives the answer.
std::string ask(bool white)
{
    fPromote chooser;
    return white ? chooser.AskWhitePiece() : chooser.AskBlackPiece();
}

TEST(PromotionChooser, AClickedManIsReturnedInThePawnsColour)
{
    ScopedPromptHook hook;
    // Pairs each label's place in the row with the man it gives; places 0 to 3 from the left give
    // Q, R, B and N.
    const std::vector<std::pair<int, std::string>> clicks = {
        {0, "Q"}, {1, "R"}, {2, "B"}, {3, "N"}};
    for (const auto& [index, man] : clicks) {
        PromptHook::Queue(PromptAnswer::ClickLabelAt(index));
        EXPECT_EQ(ask(true), man) << index;
        PromptHook::Queue(PromptAnswer::ClickLabelAt(index));
        // Black gets the same man in lower case, so the knight at place 3 gives "N" for white and
        // "n" for black.
        std::string black = man;
        black[0] = static_cast<char>(std::tolower(black[0]));
        EXPECT_EQ(ask(false), black) << index;
    }
    // Here the label is named by its letter rather than its place, and no queued answer may be
    // left untaken.
    PromptHook::Queue(PromptAnswer::ClickLabel("n"));
    EXPECT_EQ(ask(false), "n");
    EXPECT_EQ(PromptHook::Unused(), 0u);
}

TEST(PromotionChooser, ClosingTheWindowIsNoChoice)
{
    ScopedPromptHook hook;
    // Closing the window without a click gives the empty string as the choice.
    PromptHook::Queue(PromptAnswer::CloseWindow());
    EXPECT_EQ(ask(true), "");
    // A pawn is no answer: there is no fifth man to click.
    PromptHook::Queue(PromptAnswer::ClickLabelAt(4));
    EXPECT_EQ(ask(true), "");
    // A black pawn is not offered either, so it gives no choice.
    PromptHook::Queue(PromptAnswer::ClickLabel("p"));
    EXPECT_EQ(ask(false), "");
    // Each of the three questions showed a window, and each is recorded with an empty answer.
    ASSERT_EQ(PromptHook::Shown().size(), 3u);
    for (const auto& shown : PromptHook::Shown())
        EXPECT_EQ(shown.answer, "");
}

// What the chooser's window shows at the moment it appears.
struct ShownWindow {
    // The dialog's geometry as it stands when the Show event arrives.
    QRect geometry;  // pixels
    struct Man {
        std::string caption, tag, font;
        double size;
        QRect place;  // pixels, in the window
    };
    std::vector<Man> men;
};

// Catches the chooser's window as it is shown.
class WindowWatcher : public QObject {
public:
    // Filtering on the application sees events for every object, so the dialog is caught without
    // being known beforehand; the destructor takes the filter off again.
    WindowWatcher() { qApp->installEventFilter(this); }
    ~WindowWatcher() override { qApp->removeEventFilter(this); }
    std::vector<ShownWindow> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // Only a dialog's Show event is looked at; everything else passes through untouched.
        if (!dialog || event->type() != QEvent::Show)
            return false;
        ShownWindow window{dialog->geometry(), {}};
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            // Only children that map to a toolkit label and are visible within the dialog count as
            // men.
            auto* label = dynamic_cast<ILabel*>(QtPiece::of(child));
            if (label && child->isVisibleTo(dialog))
                window.men.push_back({label->Caption(), label->Tag(), label->FontName(),
                                      label->FontSize(),
                                      QRect(child->mapTo(dialog, QPoint(0, 0)), child->size())});
        }
        // Sorted by left edge, so men[0] is the leftmost man on screen.
        std::sort(window.men.begin(), window.men.end(),
                  [](const auto& a, const auto& b) { return a.place.left() < b.place.left(); });
        shown.push_back(window);
        // Returning false lets the dialog go on showing as usual.
        return false;
    }
};

TEST(PromotionChooser, ShowsFourMenInARowInAWindowCentredOnTheScreen)
{
    ScopedPromptHook hook;
    WindowWatcher watcher;
    // No answer is queued here; only the two windows these calls show matter.
    ask(true);
    ask(false);
    ASSERT_EQ(watcher.shown.size(), 2u);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Expected captions and tags, left to right, with the white set first.
    const char* captions[] = {"qrbn", "wtvm"};
    const char* tags[] = {"QRBN", "qrbn"};

    for (int set = 0; set < 2; ++set) {
        const ShownWindow& window = watcher.shown[set];
        ASSERT_EQ(window.men.size(), 4u);
        int right = 0;
        for (int i = 0; i < 4; ++i) {
            const auto& man = window.men[i];
            EXPECT_EQ(man.caption, std::string(1, captions[set][i]));
            EXPECT_EQ(man.tag, std::string(1, tags[set][i]));
            EXPECT_EQ(man.font, "Chess Cases");
            EXPECT_EQ(man.size, 24);
            // Each man starts where the last one ended: four men 40 pixels wide sit at 0, 40, 80
            // and 120, and right ends at 160.
            EXPECT_EQ(man.place.left(), right) << "side by side from the left edge";
            EXPECT_EQ(man.place.top(), 0);
            EXPECT_EQ(man.place.height(), window.men[0].place.height());
            EXPECT_GT(man.place.width(), 0);
            right += man.place.width();
        }
        // The window is 10 pixels larger than the row each way, so a 160 pixel row gives a 170
        // pixel window.
        EXPECT_EQ(window.geometry.width(), right + 10);
        EXPECT_EQ(window.geometry.height(), window.men[0].place.height() + 10);
        // One pixel of slack allows for halving an odd difference.
        EXPECT_NEAR(window.geometry.left(), screen.left() + (screen.width() - window.geometry.width()) / 2, 1);
        EXPECT_NEAR(window.geometry.top(), screen.top() + (screen.height() - window.geometry.height()) / 2, 1);
    }
}

}  // namespace
}  // namespace velmora
