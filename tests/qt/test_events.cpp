// Window services: letting pending events run without user input, keys seen by a panel
// before its pieces, the text box's events, the mouse pointer.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPlainTextEdit>
#include <QTimer>

#include "qt_helpers.h"

namespace velmora {
namespace {

using testing::widget_of;

class PendingEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = testing::shown_panel(200, 200);
        m_labels = Toolkit().CreateLabelArray(*m_window, "kLabel");
        m_labels->Load(0).Move(0, 0, 600, 600);
        m_labels->Load(0).OnMouseUp([this](const MouseUp&) { ++m_mouse_ups; });
        m_text = Toolkit().CreateTextBox(*m_window);
        m_text->Move(0, 900, 1500, 900);
    }

    std::unique_ptr<IPanel> m_window;
    std::unique_ptr<ILabelArray> m_labels;
    std::unique_ptr<ITextBox> m_text;
    int m_mouse_ups = 0;
};

TEST_F(PendingEvents, DoEventsRunsTimersButKeepsQueuedInputForLater)
{
    QWidget& label = widget_of(m_labels->Load(0));
    QWidget& edit = widget_of(*m_text);
    QCoreApplication::postEvent(&label, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    bool timer_ran = false;
    QTimer::singleShot(0, [&] { timer_ran = true; });

    Toolkit().DoEvents();
    EXPECT_TRUE(timer_ran);
    EXPECT_EQ(m_mouse_ups, 0);
    EXPECT_EQ(m_text->Text(), "");

    // The input was kept, not lost: the next ordinary turn of the event loop delivers it.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_mouse_ups, 1);
    EXPECT_EQ(m_text->Text(), "a");
}

TEST_F(PendingEvents, DoEventsRunsPendingPaints)
{
    ILabel& label = m_labels->Load(0);
    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    QApplication::processEvents();
    widget_of(label).installEventFilter(&counter);
    label.Caption("changed");  // schedules a repaint
    Toolkit().DoEvents();
    EXPECT_GE(paints, 1);
}

TEST(KeyPreview, PanelSeesEachKeyOnceBeforeThePieceThatStillGetsIt)
{
    auto window = testing::shown_panel(300, 300);
    auto text = Toolkit().CreateTextBox(*window);
    auto grid = Toolkit().CreateGrid(*window);
    auto labels = Toolkit().CreateLabelArray(*window, "kLabel");
    text->Move(0, 0, 1500, 1500);
    grid->Move(0, 1600, 3000, 1500);
    struct Seen {
        int key, shift;
        std::string text_then;
    };
    std::vector<Seen> seen;
    window->OnKeyDown([&](int key, int shift) { seen.push_back({key, shift, text->Text()}); });

    testing::send_key(widget_of(*text), Qt::Key_X, Qt::NoModifier, "x");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].key, 'X');
    EXPECT_EQ(seen[0].shift, 0);
    EXPECT_EQ(seen[0].text_then, "");  // seen before the text box took it
    EXPECT_EQ(text->Text(), "x");      // which it still did

    // A label takes no keys, so the key travels on to the panel: still seen once.
    testing::send_key(widget_of(labels->Load(0)), Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].key, KeyDown);
    EXPECT_EQ(seen[1].shift, ShiftMask | CtrlMask);

    const struct {
        Qt::Key key;
        int code;
    } keys[] = {{Qt::Key_Return, KeyReturn}, {Qt::Key_Enter, KeyReturn}, {Qt::Key_End, KeyEnd},
                {Qt::Key_Home, KeyHome},     {Qt::Key_Up, KeyUp},       {Qt::Key_Insert, KeyInsert},
                {Qt::Key_Delete, KeyDelete}, {Qt::Key_7, '7'},          {Qt::Key_F1, KeyF1}};
    for (const auto& k : keys) {
        seen.clear();
        testing::send_key(widget_of(*grid), k.key);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].key, k.code);
    }

    // Keys of widgets outside the panel are not its business.
    auto elsewhere = Toolkit().CreatePanel(nullptr);
    seen.clear();
    testing::send_key(widget_of(*elsewhere), Qt::Key_A);
    EXPECT_TRUE(seen.empty());
}

// The window system builds each key's event on its stack, so a second key going down
// before the first comes up can arrive in the very same event object.
TEST(KeyPreview, SecondKeyDownInTheSameEventObjectIsSeenToo)
{
    auto window = testing::shown_panel(300, 300);
    auto text = Toolkit().CreateTextBox(*window);
    int seen = 0;
    window->OnKeyDown([&](int, int) { ++seen; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&widget_of(*text), &press);
    QApplication::sendEvent(&widget_of(*text), &press);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(text->Text(), "xx");
}

TEST(TextBox, ReportsChangesAndFocus)
{
    auto window = testing::shown_panel(300, 300);
    auto text = Toolkit().CreateTextBox(*window);
    auto other = Toolkit().CreateTextBox(*window);
    text->Move(0, 0, 1500, 1500);
    other->Move(0, 1600, 1500, 1500);
    int changes = 0;
    std::vector<std::string> focus;
    text->OnChange([&] { ++changes; });
    text->OnGotFocus([&] { focus.push_back("got"); });
    text->OnLostFocus([&] { focus.push_back("lost"); });

    text->Text("line one\nline two");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text->Text(), "line one\nline two");
    text->Text("line one\r\nline two");
    EXPECT_EQ(changes, 1);  // the same text is no change, whatever ends its lines

    text->SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(text->HasFocus());
    testing::send_key(widget_of(*text), Qt::Key_Z, Qt::NoModifier, "z");
    EXPECT_EQ(changes, 2);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(text->HasFocus());
    EXPECT_EQ(focus, (std::vector<std::string>{"got", "lost"}));

    auto* edit = qobject_cast<QPlainTextEdit*>(&widget_of(*text));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// A focused box whose panel goes first gets its focus-out from Qt's widget destructor,
// when the text edit itself is already torn down: too late to report.
TEST(TextBox, ReportsNothingWhileItsPanelGoesFirst)
{
    auto window = testing::shown_panel(300, 300);
    auto panel = Toolkit().CreatePanel(window.get());
    panel->Move(0, 0, 3000, 3000);
    auto text = Toolkit().CreateTextBox(*panel);
    text->Move(0, 0, 1500, 1500);
    text->Text("kept");
    text->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(text->HasFocus());
    std::vector<std::string> reported;
    text->OnLostFocus([&] { reported.push_back("lost " + text->Text()); });
    text->OnChange([&] { reported.push_back("change"); });

    delete &widget_of(*panel);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(text->Text(), "");
    EXPECT_FALSE(text->HasFocus());
}

TEST(MousePointer, BusyUntilNormalAgain)
{
    Toolkit().BusyPointer(true);
    Toolkit().BusyPointer(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Toolkit().BusyPointer(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Toolkit().BusyPointer(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velmora
