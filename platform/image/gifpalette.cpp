#include "platform/image/gifpalette.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velmora {

namespace {

// A colour is flat when it covers at least this many pixels; at most kMostFlat colours are
// kept exactly, so the edges always have room in the palette.
constexpr std::uint64_t kFlatPixels = 16;
constexpr int kMostFlat = 128;

struct Counted {
    QRgb color;
    std::uint64_t count;
};

int channel(QRgb color, int c) { return c == 0 ? qRed(color) : c == 1 ? qGreen(color) : qBlue(color); }

// A box of the median cut: colours [begin, end) of the list being cut.
struct Box {
    std::size_t begin, end;
    int widest = 0;  // the channel with the largest range
    int range = 0;
};

Box measured(const std::vector<Counted>& colors, std::size_t begin, std::size_t end)
{
    Box box{begin, end};
    for (int c = 0; c < 3; ++c) {
        int low = 255, high = 0;
        for (std::size_t i = begin; i < end; ++i) {
            low = std::min(low, channel(colors[i].color, c));
            high = std::max(high, channel(colors[i].color, c));
        }
        if (high - low > box.range) {
            box.range = high - low;
            box.widest = c;
        }
    }
    return box;
}

QRgb mean_of(const std::vector<Counted>& colors, const Box& box)
{
    std::array<double, 3> sum{};
    double weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int c = 0; c < 3; ++c)
            sum[static_cast<std::size_t>(c)] += double(channel(colors[i].color, c)) * double(colors[i].count);
        weight += double(colors[i].count);
    }
    const auto mean = [&](int c) { return static_cast<int>(sum[static_cast<std::size_t>(c)] / weight + 0.5); };
    return qRgb(mean(0), mean(1), mean(2));
}

// Splits a box at the weighted median of its widest channel; both halves keep a colour.
std::pair<Box, Box> split(std::vector<Counted>& colors, const Box& box)
{
    const auto first = colors.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = colors.begin() + static_cast<std::ptrdiff_t>(box.end);
    std::sort(first, last, [c = box.widest](const Counted& a, const Counted& b) {
        return channel(a.color, c) < channel(b.color, c);
    });
    std::uint64_t total = 0;
    for (auto it = first; it != last; ++it)
        total += it->count;
    std::uint64_t below = 0;
    std::size_t at = box.begin;
    while (at + 1 < box.end && 2 * (below + colors[at].count) <= total)
        below += colors[at++].count;
    at = std::max(at, box.begin + 1);
    return {measured(colors, box.begin, at), measured(colors, at, box.end)};
}

// Cuts the colours into at most entries boxes, always the widest box next, and gives each
// box's mean colour, weighted by the pixels.
std::vector<QRgb> median_cut(std::vector<Counted> colors, int entries)
{
    std::vector<QRgb> palette;
    if (colors.empty() || entries <= 0)
        return palette;
    std::vector<Box> boxes{measured(colors, 0, colors.size())};
    while (static_cast<int>(boxes.size()) < entries) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return (a.end - a.begin > 1 ? a.range : -1) < (b.end - b.begin > 1 ? b.range : -1);
        });
        if (widest->end - widest->begin < 2)
            break;
        const auto [low, high] = split(colors, *widest);
        *widest = low;
        boxes.push_back(high);
    }
    for (const Box& box : boxes)
        palette.push_back(mean_of(colors, box));
    return palette;
}

// A GIF colour table of the palette, padded to a power of two; giflib's to free.
ColorMapObject* color_map(const std::vector<QRgb>& palette)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < palette.size())
        size *= 2;
    std::vector<GifColorType> colors(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colors[i] = GifColorType{static_cast<GifByteType>(qRed(palette[i])), static_cast<GifByteType>(qGreen(palette[i])),
                                 static_cast<GifByteType>(qBlue(palette[i]))};
    return GifMakeMapObject(size, colors.data());
}

int append_bytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

std::vector<QRgb> MakePalette(const ColorCounts& counts, int entries)
{
    std::vector<Counted> colors;
    colors.reserve(counts.size());
    for (const auto& [color, count] : counts)
        colors.push_back({color, count});
    // Most pixels first; equal counts in colour order, so a palette never depends on how
    // the table happened to be laid out.
    std::sort(colors.begin(), colors.end(), [](const Counted& a, const Counted& b) {
        return a.count != b.count ? a.count > b.count : a.color < b.color;
    });
    std::vector<QRgb> palette;
    if (static_cast<int>(colors.size()) <= entries) {
        for (const Counted& c : colors)
            palette.push_back(c.color);
        return palette;
    }
    std::size_t flat = 0;
    while (flat < colors.size() && static_cast<int>(flat) < std::min(kMostFlat, entries / 2)
           && colors[flat].count >= kFlatPixels)
        palette.push_back(colors[flat++].color);
    const std::vector<QRgb> rest(median_cut({colors.begin() + static_cast<std::ptrdiff_t>(flat), colors.end()},
                                            entries - static_cast<int>(flat)));
    palette.insert(palette.end(), rest.begin(), rest.end());
    return palette;
}

PaletteIndex::PaletteIndex(const std::vector<QRgb>& palette) : m_palette(palette)
{
    // A colour the median cut also made keeps the first (flat) entry.
    for (std::size_t i = palette.size(); i-- > 0;)
        m_known[palette[i]] = static_cast<std::uint8_t>(i);
}

std::uint8_t PaletteIndex::operator()(QRgb color)
{
    const auto known = m_known.find(color);
    if (known != m_known.end())
        return known->second;
    const std::uint8_t index = nearest(color);
    // Remembered, but not without end: pictures of ever new colours would grow the table.
    if (m_known.size() < (1u << 20))
        m_known.emplace(color, index);
    return index;
}

std::uint8_t PaletteIndex::nearest(QRgb color) const
{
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
    return best;
}

IndexedPicture IndexPicture(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    ColorCounts counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[row[x] | 0xff000000u];
    }
    IndexedPicture indexed;
    indexed.palette = MakePalette(counts, 256);
    PaletteIndex index(indexed.palette);
    indexed.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            indexed.pixels.push_back(index(row[x] | 0xff000000u));
    }
    return indexed;
}

bool WriteGif(QByteArray& bytes, QSize size, const std::vector<QRgb>& palette, bool gif89,
              const std::function<bool(GifFileType*)>& put, std::string& error)
{
    bytes.clear();
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, append_bytes, &code);
    if (!gif) {
        error = std::string("GIF encoder: ") + GifErrorString(code);
        return false;
    }
    EGifSetGifVersion(gif, gif89);
    ColorMapObject* map = color_map(palette);
    bool ok = map && EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, map) == GIF_OK && put(gif);
    if (!ok)
        error = std::string("GIF encoder: ") + GifErrorString(gif->Error);
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        error = std::string("GIF encoder: ") + GifErrorString(code);
        ok = false;
    }
    return ok;
}

}  // namespace velmora
