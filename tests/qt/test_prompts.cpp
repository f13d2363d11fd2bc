// Modal prompts answered through the prompt hook, and shown for real without it.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/qt/prompthook.h"
#include "qt_helpers.h"

namespace velmora {
namespace {

// With the hook armed, MessageBox returns at once with no window. Each call is recorded with its
// kind, its text and the answer "OK".
TEST(PromptHook, MessageBoxIsAnsweredAndRecorded)
{
    ScopedPromptHook hook;
    Toolkit().MessageBox("Illegal move");
    Toolkit().MessageBox("White moves next.");
    ASSERT_EQ(PromptHook::Shown().size(), 2u);
    EXPECT_EQ(PromptHook::Shown()[0].kind, PromptKind::Message);
    EXPECT_EQ(PromptHook::Shown()[0].text, "Illegal move");
    EXPECT_EQ(PromptHook::Shown()[0].answer, "OK");
    EXPECT_EQ(PromptHook::Shown()[1].text, "White moves next.");
}

// The message box takes the Ok answer and passes over the window answer queued before it. That
// leaves one unused answer, and Take for a window still finds the ClickLabel answer.
TEST(PromptHook, AnswersGoToPromptsOfTheirOwnKind)
{
    ScopedPromptHook hook;
    PromptHook::Queue(PromptAnswer::ClickLabel("Q"));
    PromptHook::Queue(PromptAnswer::Ok());
    Toolkit().MessageBox("Stalemate");
    EXPECT_EQ(PromptHook::Unused(), 1u);
    EXPECT_EQ(PromptHook::Take(PromptKind::Window)->label_tag, "Q");
}

// Arm and Disarm are called directly here, not through the scoped hook. Disarming must leave no
// record and no queued answers for later tests.
TEST(PromptHook, DisarmingForgetsRecordAndAnswers)
{
    PromptHook::Arm();
    PromptHook::Queue(PromptAnswer::ChooseItem("x"));
    Toolkit().MessageBox("Major error");
    PromptHook::Disarm();
    EXPECT_FALSE(PromptHook::Armed());
    EXPECT_TRUE(PromptHook::Shown().empty());
    EXPECT_EQ(PromptHook::Unused(), 0u);
}

TEST(PromptHook, WithoutTheHookAMessageBoxIsARealModalWindow)
{
    QString shown_text;
    // A zero-delay timer runs inside the modal box's own event loop. It reads the text from the
    // box's label, found by QMessageBox's internal object name, then closes the box so that
    // MessageBox returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown_text = box->findChild<QWidget*>("qt_msgbox_label")->property("text").toString();
            box->close();
        }
    });
    Toolkit().MessageBox("Checkmate");
    EXPECT_EQ(shown_text.toStdString(), "Checkmate");
    EXPECT_TRUE(PromptHook::Shown().empty());
}

// A small modal chooser of four men, as the promotion chooser builds it: a click on a
// label takes its tag and hides the window.
class Chooser : public ::testing::Test {
protected:
    // The window, the panel, the labels and the choice live only for this call. The handlers
    // capture them by reference, which is sound only because ShowModal returns before ask does. A
    // left click copies the tag of the clicked label and hides the window, which ends ShowModal.
    std::string ask()
    {
        IToolkit& toolkit = Toolkit();
        const int tx = toolkit.TwipsPerPixelX();
        auto window = toolkit.CreateModalWindow();
        window->Caption("Promote to");
        auto box = toolkit.CreatePanel(&window->Client());
        auto squares = toolkit.CreateLabelArray(*box, "kBoxSquare");
        std::string choice;
        const char* tags[] = {"Q", "R", "B", "N"};
        for (int i = 0; i < 4; ++i) {
            ILabel& square = squares->Load(i);
            square.Move(i * 40 * tx, 0, 40 * tx, 40 * tx);
            square.Tag(tags[i]);
            // Each square gets one character of "qrbn" as its caption, matching its tag Q, R, B or
            // N.
            square.Caption(std::string(1, "qrbn"[i]));
            square.Visible(true);
            square.OnMouseUp([&, i](const MouseUp& up) {
                if (up.button == MouseButton::Left) {
                    choice = squares->Element(i)->Tag();
                    window->Hide();
                }
            });
        }
        box->Move(0, 0, 160 * tx, 40 * tx);
        window->Move(0, 0, 170 * tx, 50 * tx);
        window->ShowModal();
        // This records whether the window was still showing after ShowModal returned, for the
        // tests to check.
        m_left_visible = widget_visible(*window);
        return choice;
    }

    static bool widget_visible(IWindow& window)
    {
        // The client area's top-level window is the modal window itself.
        return testing::widget_of(window.Client()).window()->isVisible();
    }

    // As a member, the hook is armed for the whole of each test in this fixture and disarmed after
    // it.
    ScopedPromptHook m_hook;
    bool m_left_visible = true;
};

// A label can be clicked by its tag or by its index: index 3 is the N square. Closing the window,
// or naming a tag no label has, ends the prompt with no choice. The record's answer is the tag
// that was chosen, or empty.
TEST_F(Chooser, HookClicksTheLabelItIsTold)
{
    struct Case {
        PromptAnswer answer;
        std::string choice;
    };
    const Case cases[] = {
        {PromptAnswer::ClickLabel("B"), "B"},
        {PromptAnswer::ClickLabelAt(3), "N"},
        {PromptAnswer::ClickLabelAt(0), "Q"},
        {PromptAnswer::CloseWindow(), ""},
        {PromptAnswer::ClickLabel("K"), ""},  // no such label: the window is closed
    };
    for (const Case& c : cases) {
        // Clearing the record makes entry 0 belong to this case's prompt.
        PromptHook::ClearShown();
        PromptHook::Queue(c.answer);
        EXPECT_EQ(ask(), c.choice);
        EXPECT_FALSE(m_left_visible);
        ASSERT_EQ(PromptHook::Shown().size(), 1u);
        EXPECT_EQ(PromptHook::Shown()[0].kind, PromptKind::Window);
        EXPECT_EQ(PromptHook::Shown()[0].text, "Promote to");
        EXPECT_EQ(PromptHook::Shown()[0].answer, c.choice);
    }
}

// With no answer queued, the hook closes the window at once instead of waiting for a user. It
// still records the prompt.
TEST_F(Chooser, UnansweredWindowIsClosedNotWaitedFor)
{
    EXPECT_EQ(ask(), "");
    EXPECT_FALSE(m_left_visible);
    EXPECT_EQ(PromptHook::Shown().size(), 1u);
}

TEST(ModalWindow, PlaceAndSizeAreTwipsOnTheScreen)
{
    const int tx = Toolkit().TwipsPerPixelX();
    const int ty = Toolkit().TwipsPerPixelY();
    auto window = Toolkit().CreateModalWindow();
    // The window is moved on the screen in twips, and its place and size must read back the same.
    window->Move(100 * tx, 50 * ty, 170 * tx, 60 * ty);
    EXPECT_EQ(window->Left(), 100 * tx);
    EXPECT_EQ(window->Top(), 50 * ty);
    EXPECT_EQ(window->Width(), 170 * tx);
    EXPECT_EQ(window->Height(), 60 * ty);
    window->Caption("Promotion");
    EXPECT_EQ(window->Caption(), "Promotion");
}

// Only visible items can be chosen. Choosing a hidden item, dismissing the menu, or having no
// answer queued makes Show return "". The recorded text lists the captions of the visible items,
// one per line, with the changed caption.
TEST(PopupMenu, HookChoosesOnlyVisibleItems)
{
    ScopedPromptHook hook;
    auto panel = Toolkit().CreatePanel(nullptr);
    auto menu = Toolkit().CreatePopupMenu(*panel);
    menu->AddItem("popInsert", "Insert variation");
    menu->AddItem("popDelete", "Delete variation");
    menu->AddItem("popComment", "Comment");
    menu->ItemVisible("popDelete", false);
    menu->ItemCaption("popComment", "Edit comment");
    EXPECT_FALSE(menu->ItemVisible("popDelete"));
    EXPECT_THROW(menu->ItemVisible("popNone", true), std::out_of_range);

    struct Case {
        PromptAnswer answer;
        std::string chosen;
    };
    const Case cases[] = {{PromptAnswer::ChooseItem("popComment"), "popComment"},
                          {PromptAnswer::ChooseItem("popDelete"), ""},
                          {PromptAnswer::DismissMenu(), ""}};
    for (const Case& c : cases) {
        PromptHook::Queue(c.answer);
        EXPECT_EQ(menu->Show(), c.chosen);
    }
    EXPECT_EQ(menu->Show(), "");  // nothing queued: dismissed
    // Four shows were made: three answered from the queue and one with nothing queued.
    ASSERT_EQ(PromptHook::Shown().size(), 4u);
    EXPECT_EQ(PromptHook::Shown()[0].kind, PromptKind::Menu);
    EXPECT_EQ(PromptHook::Shown()[0].text, "Insert variation\nEdit comment");
}

// The menu is a child of its panel's widget, which may go first.
TEST(PopupMenu, MenuWhosePanelIsGoneAnswersWithErrors)
{
    ScopedPromptHook hook;
    auto panel = Toolkit().CreatePanel(nullptr);
    auto menu = Toolkit().CreatePopupMenu(*panel);
    menu->AddItem("popInsert", "Insert variation");
    // Deleting the panel's widget also deletes the menu, which is its child. From then on, every
    // call on the menu must fail with a runtime_error, and Show must fail before anything is
    // recorded.
    delete &testing::widget_of(*panel);

    EXPECT_THROW(menu->ItemCaption("popInsert", "Insert"), std::runtime_error);
    EXPECT_THROW(menu->ItemVisible("popInsert", false), std::runtime_error);
    EXPECT_THROW(menu->ItemVisible("popInsert"), std::runtime_error);
    EXPECT_THROW(menu->AddItem("popDelete", "Delete variation"), std::runtime_error);
    PromptHook::Queue(PromptAnswer::ChooseItem("popInsert"));
    EXPECT_THROW(menu->Show(), std::runtime_error);
    EXPECT_TRUE(PromptHook::Shown().empty());
}

}  // namespace
}  // namespace velmora
