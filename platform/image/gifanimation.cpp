#include "platform/image/gifanimation.h"

#include <algorithm>
#include <limits>

#include "platform/image/gifpalette.h"

namespace velmora {

namespace {

// The application block that makes a GIF loop for ever.
bool put_loop(GifFileType* gif)
{
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType endless[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK
           && EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK
           && EGifPutExtensionBlock(gif, sizeof endless, endless) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_frame(GifFileType* gif, const QRect& rect, int delay, const std::uint8_t* pixels)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK
              && EGifPutImageDesc(gif, rect.x(), rect.y(), rect.width(), rect.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < rect.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType*>(pixels + static_cast<std::size_t>(y) * rect.width()), rect.width())
             == GIF_OK;
    return ok;
}

}  // namespace

bool GifAnimation::AddFrame(const QImage& frame, int delay, std::string& error)
{
    if (frame.isNull()) {
        error = "there is no picture to add";
        return false;
    }
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    if (m_frames.empty()) {
        if (!index_first(rgb, error))
            return false;
        m_frames.back().delay = delay;
        return true;
    }
    if (rgb.size() != m_size) {
        error = "every frame of an animation must have the first one's size";
        return false;
    }
    std::vector<std::uint8_t> indexed(m_previous.size());
    for (int y = 0, i = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            indexed[i++] = index_of(row[x] | 0xff000000u);
    }
    m_frames.push_back(changed_part(indexed, delay));
    m_stored += m_frames.back().pixels.size();
    m_previous = std::move(indexed);
    return true;
}

void GifAnimation::HoldLast(int delay)
{
    if (!m_frames.empty())
        m_frames.back().delay = delay;
}

bool GifAnimation::Finish(QByteArray& bytes, std::string& error) const
{
    if (m_frames.empty()) {
        error = "an animation needs at least one frame";
        return false;
    }
    return WriteGif(bytes, m_size, m_palette, true, [&](GifFileType* gif) {
        if (!put_loop(gif))
            return false;
        for (const Frame& frame : m_frames)
            if (!put_frame(gif, frame.rect, frame.delay, frame.pixels.data()))
                return false;
        return true;
    }, error);
}

bool GifAnimation::index_first(const QImage& rgb, std::string& error)
{
    IndexedPicture first;
    if (!IndexPicture(rgb, first)) {
        error = "GIF encoder: the picture could not be reduced to 256 colours";
        return false;
    }
    m_size = rgb.size();
    m_palette = first.palette;
    // The first frame's own colours keep the indices the palette gave them.
    for (int y = 0, i = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++i)
            m_index.emplace(row[x] | 0xff000000u, first.pixels[i]);
    }
    m_frames.push_back(Frame{QRect(QPoint(0, 0), m_size), 0, first.pixels});
    m_stored = first.pixels.size();
    m_previous = std::move(first.pixels);
    return true;
}

std::uint8_t GifAnimation::index_of(QRgb color)
{
    const auto known = m_index.find(color);
    if (known != m_index.end())
        return known->second;
    std::uint8_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        const int r = qRed(color) - qRed(m_palette[i]), g = qGreen(color) - qGreen(m_palette[i]),
                  b = qBlue(color) - qBlue(m_palette[i]);
        const int distance = r * r + g * g + b * b;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    // Nearest colours are remembered, but not without end: a frame of new colours each
    // time would otherwise grow the table with every frame.
    if (m_index.size() < 65536)
        m_index.emplace(color, best);
    return best;
}

GifAnimation::Frame GifAnimation::changed_part(const std::vector<std::uint8_t>& indexed, int delay) const
{
    const int width = m_size.width();
    int left = width, right = -1, top = m_size.height(), bottom = -1;
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < width; ++x)
            if (indexed[static_cast<std::size_t>(y) * width + x] != m_previous[static_cast<std::size_t>(y) * width + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A frame that changes nothing still shows for its time: one pixel, as it was.
    const QRect rect = right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
    Frame frame{rect, delay, {}};
    frame.pixels.reserve(static_cast<std::size_t>(rect.width()) * rect.height());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            frame.pixels.push_back(indexed[static_cast<std::size_t>(y) * width + x]);
    return frame;
}

}  // namespace velmora
