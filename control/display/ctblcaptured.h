#pragma once
// The captured men: two labels listing the men no longer on the board, label 0 for
// White's, label 1 for Black's, pieces on the first line and pawns on the second.
#include <array>
#include <cstdint>
#include <string>

namespace velmora {

class cboard;
class ctbl;
class ILabel;

class ctblcaptured {
public:
    ctblcaptured();

    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }

    // Label i (0 white, 1 black); writing it clears its caption. A run_time_error for i
    // outside 0 to 1.
    ILabel* kTakenLabel(int i) const;
    void kTakenLabel(int i, ILabel* label);

    // Rewrites both captions for the men missing from the board; a label whose caption
    // is already right is left alone.
    void DrawCapturedMen(const cboard& board);

    // The font size of the captured men in points. Writing it re-sizes both labels to
    // hold the most men a side can lose: eight pieces and eight pawns on two lines.
    std::int32_t ManSize() const { return m_manSize; }
    void ManSize(std::int32_t points);

    void SetTrace();
    std::string Module() const { return "ctblcaptured"; }

private:
    void do_resize();
    ILabel& taken_label(int i) const;

    std::string captured_caption(const cboard& board, int color);

    // The caption made last for each side, with the men and the font string it was made
    // of: a move that takes nothing leaves both, and the caption is not made again.
    struct made_caption {
        std::string men;
        std::string fontString;
        std::string caption;
    };

    ctbl* m_table = nullptr;
    std::array<ILabel*, 2> m_labels{};
    std::array<made_caption, 2> m_made{};
    std::int32_t m_manSize = 0;
    bool m_trace = false;
};

}  // namespace velmora
