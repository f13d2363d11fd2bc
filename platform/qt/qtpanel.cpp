#include "platform/qt/qtpanel.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <cstring>

#include "platform/qt/colors.h"
#include "platform/qt/panelwidget.h"

namespace velmora {

QtPanel::QtPanel(QWidget* parent) : QtPanel(new PanelWidget(parent), true)
{
    if (parent)
        widget()->setVisible(true);
}

QtPanel::QtPanel(QWidget* widget, bool owns) : QtVisual<IPanel>(widget, owns) {}

std::unique_ptr<QtPanel> QtPanel::wrap(QWidget& widget)
{
    return std::unique_ptr<QtPanel>(new QtPanel(&widget, false));
}

QtPanel::~QtPanel() = default;

void QtPanel::BackColor(std::int32_t color)
{
    m_back_color = color;
    if (QWidget* w = widget()) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, to_qcolor(color));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
}

Bitmap QtPanel::Grab() const
{
    QWidget* w = widget();
    return w ? grab_widget(*w) : Bitmap{};
}

void QtPanel::OnKeyDown(std::function<void(int, int)> handler)
{
    m_key_preview.reset();
    if (handler && widget())
        m_key_preview = std::make_unique<KeyPreview>(*widget(), std::move(handler));
}

Bitmap grab_widget(QWidget& widget)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Bitmap bitmap;
    bitmap.width = image.width();
    bitmap.height = image.height();
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(&bitmap.pixels[static_cast<size_t>(y) * bitmap.width], image.constScanLine(y),
                    static_cast<size_t>(bitmap.width) * sizeof(std::uint32_t));
    return bitmap;
}

}  // namespace velmora
