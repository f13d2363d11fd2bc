/*
 * Paints a label wholly from its LabelLook: the background unless transparent, an optional black
 * border, then the caption clipped inside it; presses and releases are accepted so they stop here.
 */
#include "platform/qt/labelwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/chessfontpainter.h"
#include "platform/qt/colors.h"

namespace velmora {

LabelWidget::LabelWidget(QWidget* parent, const LabelLook* look) : QWidget(parent), m_look(look) {}

void LabelWidget::paintEvent(QPaintEvent*)
{
    // Once forget_look has run, nothing is painted.
    if (!m_look)
        return;
    QPainter painter(this);
    QRect inside = rect();
    if (!m_look->transparent)
        painter.fillRect(inside, to_qcolor(m_look->back_color));
    if (m_look->border) {
        painter.setPen(QPen(Qt::black, kBorderPixels));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
        // The caption area shrinks by the border on each side, so a 100×20 label leaves 98×18 for
        // the caption.
        inside.adjust(kBorderPixels, kBorderPixels, -kBorderPixels, -kBorderPixels);
    }
    const ChessFontPainter font(m_look->font_name, m_look->font_size, m_look->font_bold);
    painter.setClipRect(inside);
    font.draw(painter, inside, m_look->centered ? Qt::AlignHCenter : Qt::AlignLeft, m_look->caption,
              to_qcolor(m_look->fore_color));
}

void LabelWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace velmora
