#pragma once
// Holds one of the board's 64 square labels. What the label shows is the board model's
// business; this only keeps the label for it.
#include <string>

namespace velmora {

class ctbl;
class ILabel;

class ctblsquare {
public:
    ctblsquare();

    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }

    // The square label; writing it clears its caption. nullptr until the control wires it.
    ILabel* kBoardSquare() const { return m_label; }
    void kBoardSquare(ILabel* label);

    std::string Module() const { return "ctblsquare"; }

private:
    ctbl* m_table = nullptr;
    ILabel* m_label = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
