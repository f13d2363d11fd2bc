#include "platform/qt/qtpanel.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/qt/colors.h"
#include "platform/qt/panelwidget.h"

namespace velmora {

namespace {

// Where a widget's pixels do not reach, a grab is black.
constexpr std::uint32_t kOutsidePixel = 0xFF000000u;
// The largest grab: Qt's raster engine draws nothing past 32,767 pixels from the
// origin, and a grab holds its pixels three times over while it is made (the widget's
// drawing, its conversion, the bitmap), so a gibibyte of them is as far as it goes.
constexpr int kLargestSide = 32767;
constexpr std::size_t kLargestPixels = std::size_t(1) << 28;

bool drawable(int width, int height)
{
    return width <= kLargestSide && height <= kLargestSide
           && static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kLargestPixels;
}

}  // namespace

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

Bitmap QtPanel::Grab(int left, int top, int width, int height) const
{
    QWidget* w = widget();
    return w ? grab_widget(*w, QRect(left, top, width, height)) : Bitmap{};
}

void QtPanel::OnKeyDown(std::function<void(int, int)> handler)
{
    m_key_preview.reset();
    if (handler && widget())
        m_key_preview = std::make_unique<KeyPreview>(*widget(), std::move(handler));
}

void QtPanel::Arrows(const std::vector<PanelArrow>& arrows)
{
    QWidget* w = widget();
    if (!w || (arrows.empty() && !m_arrows))
        return;
    if (!m_arrows)
        m_arrows = new ArrowLayer(w);
    m_arrows->Show(arrows);
}

Bitmap grab_widget(QWidget& widget)
{
    return grab_widget(widget, widget.rect());
}

// The grab is in the screen's device pixels: at a device pixel ratio of 2 each of the
// widget's pixels is two by two of them, and the bitmap holds them all.
Bitmap grab_widget(QWidget& widget, const QRect& rect)
{
    const qreal ratio = widget.devicePixelRatioF() > 0 ? widget.devicePixelRatioF() : 1.0;
    const auto device = [ratio](int length) { return static_cast<int>(std::lround(length * ratio)); };
    Bitmap bitmap;
    bitmap.width = std::max(0, device(rect.width()));
    bitmap.height = std::max(0, device(rect.height()));
    if (!drawable(bitmap.width, bitmap.height))
        return {};
    bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height, kOutsidePixel);
    const QRect shown = rect.intersected(widget.rect());
    if (shown.isEmpty())
        return bitmap;
    const QImage image = widget.grab(shown).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.size() != (QSizeF(shown.size()) * ratio).toSize())
        return {};  // the widget's drawing could not be made, or not all of it
    const int left = device(shown.left() - rect.left());
    const int top = device(shown.top() - rect.top());
    const int width = std::min(image.width(), bitmap.width - left);
    for (int y = 0; y < image.height() && top + y < bitmap.height; ++y)
        std::memcpy(&bitmap.pixels[static_cast<size_t>(top + y) * bitmap.width + left], image.constScanLine(y),
                    static_cast<size_t>(width) * sizeof(std::uint32_t));
    return bitmap;
}

}  // namespace velmora
