#pragma once
// An animated GIF built frame by frame with giflib. The whole animation has one palette,
// made when it is finished from the colours of every frame, so a colour that first shows in
// a later frame (a highlighted square) is as exact as the first frame's: flat colours are
// kept exactly and anti-aliased edges take their nearest palette colour (gifpalette.h).
// Every frame after the first holds only the rectangle that changed since the frame before,
// left in place under the next, and inside it the pixels that did not change are
// transparent, so they cost next to nothing. The animation loops for ever. Until it is
// finished each changed rectangle is kept as runs of colour numbers, so a long game costs
// little memory.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

class GifAnimation {
public:
    // Adds a frame shown for delay hundredths of a second. Every frame must have the first
    // one's size; false with a reason otherwise.
    bool AddFrame(const QImage& frame, int delay, std::string& error);
    // Shows the last frame added for delay hundredths of a second instead.
    void HoldLast(int delay);
    // The animation's bytes; false with a reason when it has no frame or giflib fails.
    bool Finish(QByteArray& bytes, std::string& error) const;

    int Frames() const { return static_cast<int>(m_frames.size()); }
    // The bytes the frames kept so far hold.
    std::size_t StoredBytes() const { return m_stored; }

private:
    // A run of equal pixels: a colour number (or kUnchanged) and a length.
    using Run = std::uint32_t;
    static constexpr std::uint32_t kUnchanged = 0xFFFFF;
    static constexpr int kLengthBits = 12;

    struct Frame {
        QRect rect;
        int delay = 0;
        bool transparent = false;  // whether some pixels of the rectangle did not change
        std::vector<Run> runs;     // the rectangle's pixels, row by row
    };

    QRect changed_rect(const QImage& rgb) const;
    Frame runs_of(const QImage& rgb, const QRect& rect, bool first);
    std::uint32_t number_of(QRgb color);
    static void append(std::vector<Run>& runs, std::uint32_t number);

    QSize m_size;
    QImage m_previous;
    std::vector<QRgb> m_colors;                        // by colour number
    std::vector<std::uint64_t> m_counts;               // pixels drawn in each colour
    std::unordered_map<QRgb, std::uint32_t> m_numbers;
    std::vector<Frame> m_frames;
    std::size_t m_stored = 0;
};

}  // namespace velmora
