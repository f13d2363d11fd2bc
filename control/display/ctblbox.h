#pragma once
// The box of men used to set up positions: a panel of twelve labels, label i standing
// for the man at position i of the chess font's man string (K Q R B N P k q r b n p).
// White's men stand in the left column and Black's in the right, kings on top. Each
// label carries its man's code as its tag, so a drag from it says which man it is even
// when the font has no character for that man.
#include <array>
#include <cstdint>
#include <string>

namespace velmora {

class ctbl;
class ILabel;
class IPanel;

class ctblbox {
public:
    static constexpr int kSquareCount = 12;

    ctblbox();

    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }

    IPanel* kBox() const { return m_box; }
    void kBox(IPanel* panel);

    // Box label i; a run_time_error for i outside 0 to 11.
    ILabel* kBoxSquare(int i) const;
    void kBoxSquare(int i, ILabel* label);

    // The font size of the men in points. Writing BoxManSize re-sizes the box: square
    // cells as high as a "Q" in the men's font, in two columns of six.
    std::int32_t ManSize() const { return m_manSize; }
    void BoxManSize(std::int32_t points);

    void SetTrace();
    std::string Module() const { return "ctblbox"; }

private:
    void do_resize();
    int measure_cell_side(ILabel& label, const std::string& fontName);
    ILabel& box_label(int i) const;

    ctbl* m_table = nullptr;
    IPanel* m_box = nullptr;
    std::array<ILabel*, kSquareCount> m_squares{};
    std::int32_t m_manSize = 0;
    bool m_trace = false;
};

}  // namespace velmora
