/*
 * Keeps a label's settings in a look shared with its LabelWidget, which paints from it. Each
 * setter stores one value through change, which then resizes the widget to the caption when auto
 * size is on and repaints it, so the widget always paints the latest settings.
 */
#include "platform/qt/qtlabel.h"

#include <QApplication>
#include <QPainter>

#include "platform/qt/chessfontpainter.h"
#include "platform/qt/colors.h"

namespace velmora {

// The widget gets the address of m_look and reads the look from it when it paints, and the font
// starts as the application's default family.
QtLabel::QtLabel(QWidget& parent, std::string name, int index)
    : QtVisual<ILabel>(new LabelWidget(&parent, &m_look), true),
      m_name(std::move(name)),
      m_index(index)
{
    m_look.font_name = QApplication::font().family();
}

// The owned widget is deleted only after the current event is over, so it outlives this label and
// must first stop reading the look.
QtLabel::~QtLabel()
{
    if (LabelWidget* w = label_widget())
        w->forget_look();
}

LabelWidget* QtLabel::label_widget() const { return static_cast<LabelWidget*>(widget()); }

void QtLabel::Caption(const std::string& text) { change(m_look.caption, QString::fromStdString(text)); }
std::string QtLabel::Caption() const { return m_look.caption.toStdString(); }
void QtLabel::FontName(const std::string& name) { change(m_look.font_name, QString::fromStdString(name)); }
std::string QtLabel::FontName() const { return m_look.font_name.toStdString(); }
void QtLabel::FontSize(double points) { change(m_look.font_size, points); }
void QtLabel::FontBold(bool bold) { change(m_look.font_bold, bold); }
// Because this also goes through change, turning auto size on resizes the widget to the caption at
// once.
void QtLabel::AutoSize(bool on) { change(m_auto_size, on); }
void QtLabel::BorderSingle(bool on) { change(m_look.border, on); }
void QtLabel::Centered(bool on) { change(m_look.centered, on); }
void QtLabel::Transparent(bool on) { change(m_look.transparent, on); }
void QtLabel::BackColor(std::int32_t color) { change(m_look.back_color, color); }
void QtLabel::ForeColor(std::int32_t color) { change(m_look.fore_color, color); }

void QtLabel::copy_settings(const QtLabel& from)
{
    m_look = from.m_look;
    m_tag = from.m_tag;
    m_auto_size = from.m_auto_size;
    m_drag_enabled = from.m_drag_enabled;
    // Enabled follows only an explicit disable of the source widget, not one inherited from a
    // disabled parent.
    if (QWidget* w = widget(); w && from.widget()) {
        w->setGeometry(from.widget()->geometry());
        w->setEnabled(!from.widget()->testAttribute(Qt::WA_ForceDisabled));
    }
    look_changed();
}

DragSource QtLabel::drag_source()
{
    DragSource source;
    source.name = m_name;
    source.index = m_index;
    source.tag = m_tag;
    source.label = this;
    return source;
}

QPixmap QtLabel::drag_image() const
{
    // With an empty caption there is nothing to show, so the drag gets a null pixmap.
    if (m_look.caption.isEmpty())
        return {};
    const ChessFontPainter font(m_look.font_name, m_look.font_size, m_look.font_bold);
    // The size is at least one pixel each way, so the pixmap is never zero-sized.
    const QSize size = font.text_size(m_look.caption).expandedTo(QSize(1, 1));
    QPixmap image(size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    font.draw(painter, image.rect(), Qt::AlignHCenter, m_look.caption, to_qcolor(m_look.fore_color));
    return image;
}

void QtLabel::look_changed()
{
    LabelWidget* w = label_widget();
    if (!w)
        return;
    if (m_auto_size) {
        const ChessFontPainter font(m_look.font_name, m_look.font_size, m_look.font_bold);
        // The border takes kBorderPixels on each side, hence twice that in each direction.
        const int border = m_look.border ? 2 * LabelWidget::kBorderPixels : 0;
        w->resize(font.text_size(m_look.caption) + QSize(border, border));
    }
    w->update();
}

}  // namespace velmora
