#pragma once
// An animated GIF built frame by frame with giflib: one palette for the whole animation
// (the first frame's colours, exactly when there are at most 256, else its median cut;
// a later frame's other colours take their nearest), every frame after the first holding
// only the rectangle that changed since the frame before and left in place under the next,
// and the animation looping for ever. Only the changed rectangles are kept until the end,
// so a long game costs little memory.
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
    struct Frame {
        QRect rect;
        int delay = 0;
        std::vector<std::uint8_t> pixels;  // the rectangle's indices, row by row
    };

    bool index_first(const QImage& rgb, std::string& error);
    std::uint8_t index_of(QRgb color);
    Frame changed_part(const std::vector<std::uint8_t>& indexed, int delay) const;

    QSize m_size;
    std::vector<QRgb> m_palette;
    std::unordered_map<QRgb, std::uint8_t> m_index;
    std::vector<std::uint8_t> m_previous;
    std::vector<Frame> m_frames;
    std::size_t m_stored = 0;
};

}  // namespace velmora
