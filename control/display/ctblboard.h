#pragma once
// The board display: the board panel with its 64 square labels and its rank and file
// labels. Square label i stands for square index i (a1 = 0, h8 = 63) whatever the
// orientation; flipping the board only moves the labels. It draws a board's values: the
// men in the chess font's characters, the squares' colours and highlights, the lock.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "control/display/boardmarks.h"

namespace velmora {

class cboard;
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

    // The font size of the men in points. Writing it re-sizes the squares.
    std::int32_t ManSize() const { return m_manSize; }
    void ManSize(std::int32_t points);
    // The board panel's background, seen around the squares and behind the labels.
    // Writing the colour already stored does nothing, not even to the panel.
    std::int32_t BoardColor() const { return m_boardColor; }
    void BoardColor(std::int32_t color);
    // The rank and file labels' text colour. Writing it recolours them and re-sizes.
    std::int32_t LabelColor() const { return m_labelColor; }
    void LabelColor(std::int32_t color);

    // The colours of the light and dark squares. A write takes effect on the next drawing
    // of the squares' colours.
    std::int32_t LightColor() const { return m_lightColor; }
    void LightColor(std::int32_t color) { m_lightColor = color; }
    std::int32_t DarkColor() const { return m_darkColor; }
    void DarkColor(std::int32_t color) { m_darkColor = color; }
    // What is drawn over the board: a write draws the arrows at once and the squares'
    // tints on the next drawing of their colours.
    const BoardMarks& Marks() const { return m_marks; }
    void Marks(const BoardMarks& marks);
    // Whether the rank and file labels keep to the squares' size: 9.75 points beside men of
    // 18 points, and in proportion at any other size, so the board's frame grows too.
    bool ScaleLabels() const { return m_scaleLabels; }
    void ScaleLabels(bool scale);
    // The centre of square i in twips from the board panel's corner, as laid out now.
    std::pair<int, int> SquareCentre(int i) const;
    // The square whose label holds this point of the board panel (twips); -1 for none.
    int SquareAt(int x, int y) const;

    // Draws the whole board: every label's man, its square's colour or the highlight, and
    // the board panel's input taken away while the board is locked.
    void DrawBoard(const cboard& board);
    // Draws the men of the squares whose bits are set (bit i for square i).
    void DrawMen(const cboard& board, std::uint64_t squares);
    // Draws a square's own colour, tinted by its marks, or the board's highlight colour
    // while highlighted.
    void DrawHighlight(const cboard& board, int square);
    // Draws every square's colour again.
    void DrawSquareColors(const cboard& board);
    // The board panel takes input only while the board is not locked.
    void DrawLock(const cboard& board);
    // Gives every square label the chess font and its man's character again.
    void ChessFontChanged(const cboard& board);

    // Sizes the rank and file labels, then the squares, and shows them all.
    void Resize();
    // Places the labels and the squares for the table's orientation (White at the
    // bottom for 1, Black for 2, nothing shown for any other value) and gives the board
    // panel its size: the squares with a margin of one label size on every side and
    // four pixels more each way.
    void DrawControls();

    void SetTrace();
    std::string Module() const { return "ctblboard"; }

private:
    void size_board_labels();
    void size_board_squares();
    int measure_square_side(ILabel& square);
    void draw_rank_labels(int orientation, int margin, int side);
    void draw_file_labels(int orientation, int margin, int side);
    void draw_squares(int orientation, int margin, int side);
    void size_board_panel(int margin, int side);
    ILabel& rank_label(int k) const;
    ILabel& file_label(int k) const;
    ILabel& square_label(int i) const;
    // The label of square i, nullptr while it is not wired.
    ILabel* square_label_of(int i) const;
    void draw_man(const cboard& board, int square);
    std::int32_t square_color(const cboard& board, int square) const;
    void draw_arrows();
    double label_points() const;
    IPanel& board_panel() const;

    ctbl* m_table = nullptr;
    IPanel* m_board = nullptr;
    std::array<std::unique_ptr<ctblsquare>, kSquareCount> m_squares;
    std::array<ILabel*, kLabelCount> m_rankLabels{};
    std::array<ILabel*, kLabelCount> m_fileLabels{};
    std::int32_t m_manSize = 0;
    std::int32_t m_boardColor = 0xFFFFFF;
    std::int32_t m_labelColor = 0xFFFFFF;
    std::int32_t m_lightColor = 0xFFFFFF;  // white
    std::int32_t m_darkColor = 0xC0C0C0;   // silver
    BoardMarks m_marks;
    bool m_scaleLabels = false;
    double m_labelPoints = 0;  // the labels' own size, read when they are first sized
    bool m_trace = false;
};

}  // namespace velmora
