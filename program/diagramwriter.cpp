#include "program/diagramwriter.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "program/svgtidy.h"

namespace merrowin {

namespace {

using velmora::WriteResult;

std::optional<velmora::ImageFormat> raster_format(DiagramFormat format)
{
    switch (format) {
    case DiagramFormat::Bmp: return velmora::ImageFormat::Bmp;
    case DiagramFormat::Gif: return velmora::ImageFormat::Gif;
    case DiagramFormat::Jpg: return velmora::ImageFormat::Jpg;
    case DiagramFormat::Png: return velmora::ImageFormat::Png;
    default: return std::nullopt;
    }
}

// Two drawings of the same control differ a little at the edges of large glyphs (text
// drawn as outlines is antialiased along a slightly different path each time), so a pixel
// matches within a small distance and a few pixels may differ more.
constexpr int kChannelTolerance = 32;
constexpr int kMismatchesPerThousand = 1;

bool close_enough(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance && std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance
           && std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
}

bool matches_at(const QImage& shot, const QImage& picture, int left, int top)
{
    std::int64_t budget = static_cast<std::int64_t>(picture.width()) * picture.height() * kMismatchesPerThousand / 1000;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* want = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* got = reinterpret_cast<const QRgb*>(shot.constScanLine(top + y)) + left;
        for (int x = 0; x < picture.width(); ++x)
            if (want[x] != got[x] && !close_enough(want[x], got[x]) && --budget < 0)
                return false;
    }
    return true;
}

QSize scaled_size(const QRect& rect, double factor)
{
    return QSize(qRound(rect.width() * factor), qRound(rect.height() * factor));
}

}  // namespace

QByteArray SvgOf(QWidget* control, const QRect& rect, double factor)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(scaled_size(rect, factor));
    svg.setViewBox(QRect(QPoint(0, 0), scaled_size(rect, factor)));
    svg.setTitle("Chess diagram");
    svg.setResolution(control->logicalDpiX() > 0 ? control->logicalDpiX() : 96);
    QPainter painter(&svg);
    if (factor != 1.0)
        painter.scale(factor, factor);
    control->render(&painter, QPoint(0, 0), QRegion(rect));
    painter.end();
    return TidySvg(bytes);
}

namespace {

QByteArray pdf_of(QWidget* control, const QRect& rect, double factor)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const int dpi = control->logicalDpiX() > 0 ? control->logicalDpiX() : 96;
    pdf.setResolution(dpi);
    const QSize size = scaled_size(rect, factor);
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / dpi, size.height() * 72.0 / dpi), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle("Chess diagram");
    QPainter painter(&pdf);
    if (factor != 1.0)
        painter.scale(factor, factor);
    control->render(&painter, QPoint(0, 0), QRegion(rect));
    painter.end();
    return bytes;
}

QImage scaled_picture(QWidget* control, const QRect& rect, double factor)
{
    QImage image(scaled_size(rect, factor), QImage::Format_ARGB32);
    // Enlarged, the widgets paint for the finer pixels (text and glyphs drawn at that
    // resolution); made smaller, the painter shrinks their drawing, since widgets paint no
    // finer than one pixel per pixel.
    const bool larger = factor >= 1.0;
    image.setDevicePixelRatio(larger ? factor : 1.0);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!larger) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(factor, factor);
    }
    control->render(&painter, QPoint(0, 0), QRegion(rect));
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace

std::optional<DiagramFormat> DiagramFormatOfExtension(const std::string& extension)
{
    const QString ext = QString::fromStdString(extension).toUpper();
    if (ext == "SVG")
        return DiagramFormat::Svg;
    if (ext == "PDF")
        return DiagramFormat::Pdf;
    const auto raster = velmora::ImageFormatOfExtension(extension);
    if (!raster)
        return std::nullopt;
    switch (*raster) {
    case velmora::ImageFormat::Bmp: return DiagramFormat::Bmp;
    case velmora::ImageFormat::Gif: return DiagramFormat::Gif;
    case velmora::ImageFormat::Jpg: return DiagramFormat::Jpg;
    case velmora::ImageFormat::Png: return DiagramFormat::Png;
    }
    return std::nullopt;
}

std::optional<QRect> LocatePicture(QWidget* control, const QImage& picture)
{
    // The picture is a copy of the control's pixels; finding it in a fresh drawing of the
    // control gives its rectangle without knowing how the control arranges its pieces.
    // Both are in the screen's device pixels; the rectangle is given in the control's own.
    const QPixmap drawn = control->grab();
    const QImage shot = drawn.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio() > 0 ? drawn.devicePixelRatio() : 1.0;
    for (int top = 0; top + wanted.height() <= shot.height(); ++top)
        for (int left = 0; left + wanted.width() <= shot.width(); ++left)
            if (matches_at(shot, wanted, left, top))
                return QRectF(left / ratio, top / ratio, wanted.width() / ratio, wanted.height() / ratio).toRect();
    return std::nullopt;
}

namespace {

struct Located {
    QImage picture;
    std::optional<QRect> rect;  // set when the picture must be drawn again
    double factor = 1.0;
};

// The control's picture and, unless it is wanted at its own size, where it lies in the
// control and the scale to draw it at.
bool locate(BoardControl& board, DiagramSize size, bool redraw, Located& located, std::string& error)
{
    located.picture = board.BoardPicture(board.Bool(velmora::member::ShowCapturedMen));
    if (located.picture.isNull()) {
        error = board.LastError();
        return false;
    }
    located.factor = size.width > 0 ? double(size.width) / located.picture.width() : std::max(size.scale, 1);
    if (!redraw && located.factor == 1.0)
        return true;
    located.rect = LocatePicture(board.Widget(), located.picture);
    if (!located.rect)
        error = "the board picture could not be found in the control's drawing";
    return located.rect.has_value();
}

}  // namespace

QImage DiagramPicture(BoardControl& board, DiagramSize size, std::string& error)
{
    Located located;
    if (!locate(board, size, false, located, error))
        return QImage();
    return located.rect ? scaled_picture(board.Widget(), *located.rect, located.factor) : located.picture;
}

bool EncodeDiagram(BoardControl& board, DiagramFormat format, DiagramSize size, QByteArray& bytes, std::string& error)
{
    if (const auto raster = raster_format(format)) {
        const QImage picture = DiagramPicture(board, size, error);
        return !picture.isNull() && velmora::EncodeImage(picture, *raster, bytes, error);
    }
    Located located;
    if (!locate(board, size, true, located, error))
        return false;
    bytes = format == DiagramFormat::Svg ? SvgOf(board.Widget(), *located.rect, located.factor)
                                         : pdf_of(board.Widget(), *located.rect, located.factor);
    return true;
}

WriteResult WriteDiagram(BoardControl& board, const std::string& path, DiagramFormat format, DiagramSize size)
{
    QByteArray bytes;
    std::string error;
    if (!EncodeDiagram(board, format, size, bytes, error))
        return {false, error};
    return velmora::WriteFileAtomically(path, bytes);
}

}  // namespace merrowin
