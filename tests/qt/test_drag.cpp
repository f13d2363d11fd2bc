// Drag and drop inside the control, made of plain mouse press and release events.
#include <gtest/gtest.h>

#include <QCursor>
#include <optional>

#include "platform/qt/dragcontroller.h"
#include "qt_helpers.h"

namespace velmora {
namespace {

using testing::centre;
using testing::send_mouse;
using testing::widget_of;

// A board square e2 (index 12) holding a white pawn, a box square without a drop
// handler, and a target square and a panel that record what is dropped on them.
class DragAndDrop : public ::testing::Test {
protected:
    // Builds the fixture's pieces; the tests below rely on the positions set here to aim releases
    // by screen point.
    void SetUp() override
    {
        // The horizontal factor converts pixels to twips for vertical sizes as well, so each
        // square is 40 × 40 pixels only where both factors agree.
        const int tx = Toolkit().TwipsPerPixelX();
        m_window = testing::shown_panel(300, 200);
        m_squares = Toolkit().CreateLabelArray(*m_window, "kBoardSquare");
        m_targets = Toolkit().CreateLabelArray(*m_window, "kTarget");
        m_box = Toolkit().CreateLabelArray(*m_window, "kBoxSquare");
        // The drop panel takes the window's lower half, pixels 100 to 200 down and the full 300
        // across, clear of the squares on the top row.
        m_area = Toolkit().CreatePanel(m_window.get());
        m_area->Move(0, 100 * tx, 300 * tx, 100 * tx);

        // Only element 0 is given a font, a size and DragEnabled; e2 is loaded after it and still
        // starts drags, which the tests depend on.
        ILabel& first = m_squares->Load(0);
        first.Move(0, 0, 40 * tx, 40 * tx);
        first.FontName("Chess Cases");
        first.FontSize(24);
        first.DragEnabled(true);
        ILabel& e2 = m_squares->Load(12);
        e2.Move(50 * tx, 0, 40 * tx, 40 * tx);
        e2.Caption("p");
        // The tag is what reaches a drop handler as DragSource::tag, while the caption is what the
        // pointer shows.
        e2.Tag("P");
        e2.Visible(true);
        // The target sits at pixels 150 to 190 across and the box square at 200 to 240, so their
        // centres are 170 and 220.
        m_target = &m_targets->Load(0);
        m_target->Move(150 * tx, 0, 40 * tx, 40 * tx);
        m_box->Load(0).Move(200 * tx, 0, 40 * tx, 40 * tx);

        // Each handler stores a copy of the source, so has_value tells whether that piece received
        // a drop and which one.
        m_target->OnDragDrop([this](const DragSource& source) { m_on_target = source; });
        m_area->OnDragDrop([this](const DragSource& source) { m_on_area = source; });
        // Counting mouse-ups on e2 tells a drag's end, which reports none, from a plain click,
        // which reports one.
        e2.OnMouseUp([this](const MouseUp&) { ++m_source_mouse_ups; });
    }

    // Ends any drag left open so one test's press cannot carry into the next.
    void TearDown() override { DragController::cancel(); }

    QWidget& e2() { return widget_of(*m_squares->Element(12)); }
    // Screen coordinates of the piece's centre, for example near (170, 20) in window terms for the
    // target.
    QPoint global_centre(IVisual& piece) { return widget_of(piece).mapToGlobal(centre(widget_of(piece))); }

    // Left press on the source; release, sent to the source as the mouse grab would,
    // at a screen position.
    void drag_from_e2_to(QPoint global)
    {
        send_mouse(e2(), QEvent::MouseButtonPress, centre(e2()));
        // The release goes to the source with both local and screen positions, so the drop target
        // must be found from where the pointer is, not from the receiving widget.
        send_mouse(e2(), QEvent::MouseButtonRelease, e2().mapFromGlobal(global), Qt::LeftButton, global);
    }

    std::unique_ptr<IPanel> m_window;
    std::unique_ptr<ILabelArray> m_squares, m_targets, m_box;
    std::unique_ptr<IPanel> m_area;
    ILabel* m_target = nullptr;
    std::optional<DragSource> m_on_target, m_on_area;
    int m_source_mouse_ups = 0;
};

TEST_F(DragAndDrop, DropReachesThePieceUnderTheMouseWithTheDraggedPiece)
{
    drag_from_e2_to(global_centre(*m_target));
    ASSERT_TRUE(m_on_target.has_value());
    EXPECT_EQ(m_on_target->name, "kBoardSquare");
    EXPECT_EQ(m_on_target->index, 12);
    EXPECT_EQ(m_on_target->tag, "P");
    EXPECT_EQ(m_on_target->label, m_squares->Element(12));
    EXPECT_FALSE(m_on_area.has_value());
    EXPECT_EQ(m_source_mouse_ups, 0);  // the release ended the drag instead
    EXPECT_FALSE(DragController::active());
}

TEST_F(DragAndDrop, ReleaseSentToTheTargetWidgetEndsTheDragThere)
{
    send_mouse(e2(), QEvent::MouseButtonPress, centre(e2()));
    testing::click(widget_of(*m_area), QPoint(5, 5), Qt::RightButton);  // other buttons do nothing
    EXPECT_FALSE(m_on_area.has_value());
    // Here the release is delivered straight to the target widget rather than to the source.
    send_mouse(widget_of(*m_target), QEvent::MouseButtonRelease, centre(widget_of(*m_target)));
    ASSERT_TRUE(m_on_target.has_value());
    EXPECT_EQ(m_on_target->index, 12);
}

TEST_F(DragAndDrop, PanelsTakeDropsToo)
{
    // The area's centre lies at (150, 150) in window pixels, below every label.
    drag_from_e2_to(global_centre(*m_area));
    ASSERT_TRUE(m_on_area.has_value());
    EXPECT_EQ(m_on_area->tag, "P");
}

TEST_F(DragAndDrop, ReleaseWithoutAHandlerOrOutsideDoesNothing)
{
    drag_from_e2_to(global_centre(m_box->Load(0)));  // a label without a drop handler
    // (1000, 1000) lies beyond the 300 × 200 window, under no piece of it.
    drag_from_e2_to(widget_of(*m_window).mapToGlobal(QPoint(1000, 1000)));
    EXPECT_FALSE(m_on_target.has_value());
    EXPECT_FALSE(m_on_area.has_value());
    // Even a drop that reaches nobody removes the drag pointer.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DragAndDrop, PointerShowsTheDraggedManUntilTheDrop)
{
    // The press alone starts the drag and sets an override cursor.
    send_mouse(e2(), QEvent::MouseButtonPress, centre(e2()));
    ASSERT_TRUE(DragController::active());
    const QCursor* cursor = QApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    const QImage man = cursor->pixmap().toImage();
    ASSERT_FALSE(man.isNull());
    int white = 0;
    for (int y = 0; y < man.height(); ++y)
        for (int x = 0; x < man.width(); ++x)
            white += man.pixelColor(x, y).alpha() > 200 && man.pixelColor(x, y).lightness() > 240;
    EXPECT_GT(white, 10);  // the white pawn's body
    send_mouse(e2(), QEvent::MouseButtonRelease, centre(e2()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DragAndDrop, OnlyLabelsWithDragEnabledStartADrag)
{
    m_squares->Element(12)->DragEnabled(false);
    drag_from_e2_to(global_centre(*m_target));
    EXPECT_FALSE(m_on_target.has_value());
    EXPECT_EQ(m_source_mouse_ups, 1);  // a plain click on the label instead
}

TEST_F(DragAndDrop, DisabledLabelsStartNoDrag)
{
    m_squares->Element(12)->Enabled(false);
    drag_from_e2_to(global_centre(*m_target));
    EXPECT_FALSE(m_on_target.has_value());
}

TEST_F(DragAndDrop, DropHandlerMayUnloadTheDraggedLabel)
{
    // Replaces the fixture's handler with one that also unloads e2, the label the drag started
    // from, during the drop.
    m_target->OnDragDrop([this](const DragSource& source) {
        m_on_target = source;
        m_squares->Unload(source.index);
    });
    drag_from_e2_to(global_centre(*m_target));
    ASSERT_TRUE(m_on_target.has_value());
    EXPECT_EQ(m_squares->Element(12), nullptr);
    // Runs pending events and then deferred deletions, so deletion work queued during the drop is
    // carried out while the test still runs.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace velmora
