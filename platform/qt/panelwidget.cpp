/*
 * Accepts each press and release, so a click stops here and does not reach the parent.
 */
#include "platform/qt/panelwidget.h"

#include <QMouseEvent>

namespace velmora {

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent) {}

void PanelWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PanelWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace velmora
