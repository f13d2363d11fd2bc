#pragma once
// The box of men used to set up positions: a panel of twelve labels, label i standing
// for the man at position i of the chess font's man string (K Q R B N P k q r b n p).
#include <array>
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

    void SetTrace();
    std::string Module() const { return "ctblbox"; }

private:
    ctbl* m_table = nullptr;
    IPanel* m_box = nullptr;
    std::array<ILabel*, kSquareCount> m_squares{};
    bool m_trace = false;
};

}  // namespace velmora
