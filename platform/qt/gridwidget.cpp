#include "platform/qt/gridwidget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>

namespace velmora {

GridWidget::GridWidget(QWidget* parent) : QTableWidget(parent)
{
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
    updateGeometries();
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

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
    m_pressed = true;
    if (auto handler = on_mouse_down)
        handler(event->button());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mouseReleaseEvent(event);
    const bool click = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (click)
        call(on_click);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
    m_pressed = false;  // the release that follows a double click is no click
    if (event->button() == Qt::LeftButton)
        call(on_double_click);
}

void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    track_cell(event->position().toPoint());
    QTableWidget::mouseMoveEvent(event);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != horizontalHeader()->viewport())
        return QTableWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        track_header(mouse->position().toPoint());
        m_pressed = true;
        if (auto handler = on_mouse_down)
            handler(mouse->button());
        return true;
    case QEvent::MouseButtonRelease: {
        track_header(mouse->position().toPoint());
        const bool click = m_pressed && mouse->button() == Qt::LeftButton;
        m_pressed = false;
        if (click)
            call(on_click);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        track_header(mouse->position().toPoint());
        m_pressed = false;
        if (mouse->button() == Qt::LeftButton)
            call(on_double_click);
        return true;
    default:
        return QTableWidget::eventFilter(watched, event);
    }
}

}  // namespace velmora
