#include "platform/qt/arrowlayer.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/qt/colors.h"
#include "platform/qt/twips.h"

namespace velmora {

namespace {

// How much of what is under an arrow shows through it.
constexpr double kOpacity = 0.8;

// An arrow's outline: a shaft of the given width ending in a head twice as wide, the tip at
// the target, the shaft starting a little off the origin's middle.
QPainterPath arrow_path(QPointF from, QPointF to, double width)
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    QPainterPath path;
    if (length < 1e-6)
        return path;
    const QPointF unit = along / length, across(-unit.y(), unit.x());
    const double head = std::min(2.2 * width, length * 0.6);
    const QPointF base = to - unit * head;
    path.moveTo(from + across * (width / 2));
    path.lineTo(base + across * (width / 2));
    path.lineTo(base + across * width);
    path.lineTo(to);
    path.lineTo(base - across * width);
    path.lineTo(base - across * (width / 2));
    path.lineTo(from - across * (width / 2));
    path.closeSubpath();
    return path;
}

}  // namespace

ArrowLayer::ArrowLayer(QWidget* panel) : QWidget(panel)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    panel->installEventFilter(this);
    cover_panel();
}

void ArrowLayer::Show(const std::vector<PanelArrow>& arrows)
{
    m_arrows = arrows;
    cover_panel();
    setVisible(!m_arrows.empty());
    update();
}

// The panel's pieces may have been made after the layer: it goes back on top of them.
void ArrowLayer::cover_panel()
{
    if (QWidget* panel = parentWidget())
        setGeometry(panel->rect());
    raise();
}

bool ArrowLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        cover_panel();
    return QWidget::eventFilter(watched, event);
}

void ArrowLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(kOpacity);
    for (const PanelArrow& a : m_arrows) {
        const QPointF from(to_pixels_x(a.x1), to_pixels_y(a.y1)), to(to_pixels_x(a.x2), to_pixels_y(a.y2));
        painter.fillPath(arrow_path(from, to, std::max(1.0, double(to_pixels_x(a.width)))), to_qcolor(a.color));
    }
}

}  // namespace velmora
