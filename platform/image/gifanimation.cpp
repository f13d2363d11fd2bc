/*
 * Builds a looping animated GIF from frames added one at a time, then encodes it in one go.
 * AddFrame compares each frame with the one before and keeps only the changed rectangle, as runs
 * of colour numbers. An unchanged pixel inside that rectangle is stored as kUnchanged. Finish
 * makes one palette from every colour number's pixel count and maps each number to a palette
 * index. It then expands the runs into pixels, writing each frame after its delay and placement
 * blocks.
 */
#include "platform/image/gifanimation.h"

#include <algorithm>
#include <cstring>

#include "platform/image/gifpalette.h"

namespace velmora {

namespace {

// The application block that makes a GIF loop for ever.
bool put_loop(GifFileType* gif)
{
    // The Netscape looping block: the sub-block holds id 1 and a two-byte little-endian repeat
    // count of 0, which means repeat endlessly.
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType endless[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK
           && EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK
           && EGifPutExtensionBlock(gif, sizeof endless, endless) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_control(GifFileType* gif, int delay, int transparent)
{
    GraphicsControlBlock control{};
    // Each frame stays on screen under the next, so a later frame can hold only its changed
    // rectangle and transparent pixels.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK;
}

// Colour numbers past this are not given out: a colour then shares the number of its
// colour at 4 bits a channel, so frames of ever new colours cannot grow the table for ever.
constexpr std::uint32_t kMostNumbers = 1u << 19;

}  // namespace

bool GifAnimation::AddFrame(const QImage& frame, int delay, std::string& error)
{
    if (frame.isNull()) {
        error = "there is no picture to add";
        return false;
    }
    const bool first = m_frames.empty();
    // Only frames after the first are checked; the first frame sets m_size.
    if (!first && frame.size() != m_size) {
        error = "every frame of an animation must have the first one's size";
        return false;
    }
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    // The first frame has nothing to compare with, so it is stored whole.
    const QRect rect = first ? QRect(QPoint(0, 0), rgb.size()) : changed_rect(rgb);
    m_frames.push_back(runs_of(rgb, rect, first));
    m_frames.back().delay = delay;
    // Counts only the runs' bytes, not the frame records or the colour tables.
    m_stored += m_frames.back().runs.size() * sizeof(Run);
    m_size = rgb.size();
    // Kept so the next frame's changed rectangle and unchanged pixels can be found.
    m_previous = rgb;
    return true;
}

void GifAnimation::HoldLast(int delay)
{
    if (!m_frames.empty())
        m_frames.back().delay = delay;
}

// The smallest rectangle holding every pixel that differs from the frame before; one
// pixel at the top left when none does, since a frame still shows for its time.
QRect GifAnimation::changed_rect(const QImage& rgb) const
{
    const int width = rgb.width();
    // With right at -1, no row has differed yet.
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto* before = reinterpret_cast<const QRgb*>(m_previous.constScanLine(y));
        // Whole rows are compared first, so unchanged rows cost one memcmp each.
        if (std::memcmp(now, before, static_cast<std::size_t>(width) * sizeof(QRgb)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        // Alpha is forced opaque in both pixels, as in runs_of.
        while ((now[x] | 0xff000000u) == (before[x] | 0xff000000u))
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while ((now[x] | 0xff000000u) == (before[x] | 0xff000000u))
            --x;
        right = std::max(right, x);
    }
    // When no row differs, top stays -1 and the frame is a 1x1 rectangle at the origin.
    return top < 0 || right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
}

GifAnimation::Frame GifAnimation::runs_of(const QImage& rgb, const QRect& rect, bool first)
{
    Frame frame{rect, 0, false, {}};
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto* before = first ? nullptr : reinterpret_cast<const QRgb*>(m_previous.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb color = now[x] | 0xff000000u;
            // An unchanged pixel is not counted, so it gives the palette no weight.
            if (before && color == (before[x] | 0xff000000u)) {
                frame.transparent = true;
                append(frame.runs, kUnchanged);
                continue;
            }
            const std::uint32_t number = number_of(color);
            ++m_counts[number];
            append(frame.runs, number);
        }
    }
    return frame;
}

std::uint32_t GifAnimation::number_of(QRgb color)
{
    const auto known = m_numbers.find(color);
    if (known != m_numbers.end())
        return known->second;
    // After the cap, 0x123456 becomes 0x103050. That colour's low nibbles are zero, so the
    // recursion stops after one step.
    if (m_colors.size() >= kMostNumbers && (color & 0x0f0f0f) != 0)
        return number_of(color & 0xfff0f0f0u);
    const auto number = static_cast<std::uint32_t>(m_colors.size());
    m_colors.push_back(color);
    m_counts.push_back(0);
    m_numbers.emplace(color, number);
    return number;
}

void GifAnimation::append(std::vector<Run>& runs, std::uint32_t number)
{
    constexpr std::uint32_t longest = (1u << kLengthBits) - 1;
    // Lengths are stored less one in the low 12 bits, so a run holds at most 4096 pixels before a
    // new one starts. For example, three pixels of number 5 give 5 << 12 | 2 = 20482.
    if (!runs.empty() && runs.back() >> kLengthBits == number && (runs.back() & longest) != longest) {
        ++runs.back();
        return;
    }
    runs.push_back(number << kLengthBits);  // a run of one: lengths are stored less one
}

bool GifAnimation::Finish(QByteArray& bytes, std::string& error) const
{
    if (m_frames.empty()) {
        error = "an animation needs at least one frame";
        return false;
    }
    const bool transparency = std::any_of(m_frames.begin(), m_frames.end(), [](const Frame& f) { return f.transparent; });
    ColorCounts counts;
    for (std::size_t i = 0; i < m_colors.size(); ++i)
        if (m_counts[i])
            counts.emplace(m_colors[i], m_counts[i]);
    // One entry is kept back for the transparent index when any frame has unchanged pixels.
    std::vector<QRgb> palette = MakePalette(counts, transparency ? 255 : 256);
    std::vector<std::uint8_t> index(m_colors.size());
    PaletteIndex nearest(palette);
    for (std::size_t i = 0; i < m_colors.size(); ++i)
        index[i] = nearest(m_colors[i]);
    // The transparent index is the entry after the palette. With 200 colours it is 200, and the
    // palette grows to 201 entries.
    const int transparent = transparency ? static_cast<int>(palette.size()) : NO_TRANSPARENT_COLOR;
    if (transparency)
        palette.push_back(qRgb(0, 0, 0));  // the transparent entry, never shown
    const auto pixel = [&](std::uint32_t number) {
        return static_cast<GifByteType>(number == kUnchanged ? transparent : index[number]);
    };
    // Graphics control and application blocks need GIF89a, hence true.
    return WriteGif(bytes, m_size, palette, true, [&](GifFileType* gif) {
        if (!put_loop(gif))
            return false;
        for (const Frame& frame : m_frames) {
            const QRect& r = frame.rect;
            if (!put_control(gif, frame.delay, frame.transparent ? transparent : NO_TRANSPARENT_COLOR)
                || EGifPutImageDesc(gif, r.x(), r.y(), r.width(), r.height(), false, nullptr) != GIF_OK)
                return false;
            std::vector<GifByteType> pixels;
            pixels.reserve(static_cast<std::size_t>(r.width()) * r.height());
            for (const Run run : frame.runs)
                pixels.insert(pixels.end(), (run & ((1u << kLengthBits) - 1)) + 1, pixel(run >> kLengthBits));
            // The rectangle's rows go in back to back in one call.
            if (EGifPutLine(gif, pixels.data(), static_cast<int>(pixels.size())) != GIF_OK)
                return false;
        }
        return true;
    }, error);
}

}  // namespace velmora
