#pragma once
// The board display: the board panel with its 64 square labels and its rank and file
// labels. Square label i stands for square index i (a1 = 0, h8 = 63) whatever the
// orientation; flipping the board only moves the labels.
#include <array>
#include <memory>
#include <string>

namespace velmora {

class ctbl;
class ctblsquare;
class ILabel;
class IPanel;

class ctblboard {
public:
    static constexpr int kSquareCount = 64;
    static constexpr int kLabelCount = 8;

    ctblboard();
    ~ctblboard();
    ctblboard(const ctblboard&) = delete;
    ctblboard& operator=(const ctblboard&) = delete;

    // Binds the display to its table and creates the 64 square components.
    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }

    IPanel* kBoard() const { return m_board; }
    void kBoard(IPanel* panel);

    // Rank label k shows the rank 8 - k, file label k the letter "a" + k. A run_time_error
    // for k outside 0 to 7.
    ILabel* kRankLabel(int k) const;
    void kRankLabel(int k, ILabel* label);
    ILabel* kFileLabel(int k) const;
    void kFileLabel(int k, ILabel* label);

    // The square component of label index i; a run_time_error for i outside 0 to 63 or
    // before Setup.
    ctblsquare& TblSquare(int i) const;
    // The 64 square labels by index, as a board attaches to them; nullptr where a label
    // is not wired yet.
    std::array<ILabel*, kSquareCount> SquareLabels() const;

    void SetTrace();
    std::string Module() const { return "ctblboard"; }

private:
    ctbl* m_table = nullptr;
    IPanel* m_board = nullptr;
    std::array<std::unique_ptr<ctblsquare>, kSquareCount> m_squares;
    std::array<ILabel*, kLabelCount> m_rankLabels{};
    std::array<ILabel*, kLabelCount> m_fileLabels{};
    bool m_trace = false;
};

}  // namespace velmora
