#include "platform/qt/gridwidget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

namespace velmora {

namespace {

// The header row is as high as the grid makes it. Its size worked out from its texts
// would shape them again at every layout of the table, that is after every new row.
class FixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return QSize(length(), height()); }
};

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QTableWidget(parent)
{
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The program decides what scrolls into view (through the top row), not the table.
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    const int row_pixels = fontMetrics().height() + 4;
    verticalHeader()->setDefaultSectionSize(row_pixels);
    horizontalHeader()->setFixedHeight(row_pixels);
}

void GridWidget::settle()
{
    // A hidden widget keeps its new size to itself until shown; the viewport, and with
    // it the number of rows that fit, follows the size only after the resize event.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(this, &resize);
        setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    executeDelayedItemsLayout();
    if (!m_geometry_changed)
        return;
    m_geometry_changed = false;
    updateGeometries();
}

// A layout of the items lays out the geometries too.
void GridWidget::doItemsLayout()
{
    QTableWidget::doItemsLayout();
    m_geometry_changed = false;
}

void GridWidget::paintEvent(QPaintEvent* event)
{
    if (auto hook = before_paint)
        hook();
    QTableWidget::paintEvent(event);
}

void GridWidget::resizeEvent(QResizeEvent* event)
{
    m_geometry_changed = true;
    QTableWidget::resizeEvent(event);
}

void GridWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_geometry_changed = true;
    QTableWidget::changeEvent(event);
}

void GridWidget::track_cell(const QPoint& viewport_position)
{
    const int row = rowAt(viewport_position.y());
    const int col = columnAt(viewport_position.x());
    m_mouse_row = row < 0 ? -1 : row + 1;
    m_mouse_col = row < 0 ? -1 : col;
}

void GridWidget::track_header(const QPoint& header_position)
{
    m_mouse_row = 0;
    m_mouse_col = horizontalHeader()->logicalIndexAt(header_position.x());
}

void GridWidget::call(const std::function<void()>& handler)
{
    if (auto copy = handler)
        copy();
}

void GridWidget::pressed(Qt::MouseButton button)
{
    m_pressed = true;
    if (auto handler = on_mouse_down)
        handler(button);
}

void GridWidget::released(Qt::MouseButton button)
{
    const bool click = m_pressed && button == Qt::LeftButton;
    m_pressed = false;
    if (click)
        call(on_click);
}

void GridWidget::double_clicked(Qt::MouseButton button)
{
    m_pressed = false;  // the release that follows a double click is no click
    if (button == Qt::LeftButton)
        call(on_double_click);
}

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
    pressed(event->button());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mouseReleaseEvent(event);
    released(event->button());
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
    double_clicked(event->button());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mouseMoveEvent(event);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        QTableWidget::keyPressEvent(event);
    }
}

// Every kind of event passes here; only the button events are mouse events to read.
bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != horizontalHeader()->viewport()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick))
        return QTableWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    track_header(mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress)
        pressed(mouse->button());
    else if (type == QEvent::MouseButtonRelease)
        released(mouse->button());
    else
        double_clicked(mouse->button());
    return true;
}

}  // namespace velmora
