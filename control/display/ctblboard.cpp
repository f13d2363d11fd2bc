#include "control/display/ctblboard.h"

#include <algorithm>
#include <vector>

#include "control/board/cboard.h"
#include "control/core/cdebug.h"
#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/ctbl.h"
#include "control/display/ctblsquare.h"

namespace velmora {

namespace {

int checked_label_index(int k)
{
    if (k < 0 || k >= ctblboard::kLabelCount)
        throw run_time_error("board label index out of range");
    return k;
}

// The rank and file labels are always in this font, at the size the control gave them.
constexpr const char* kLabelFont = "Courier New";
// The board panel is this many pixels wider and higher than its squares and margins.
constexpr int kPanelExtraPixels = 4;
// Labels that keep to the squares have their design size beside men of this size.
constexpr double kLabelsMatchPoints = 18.0;

// Tints drawn over a square's colour: how much of the tint shows.
constexpr std::int32_t kLastMoveTint = 0x3ED2CD;  // RGB(205, 210, 62)
constexpr double kLastMoveShare = 0.5;
constexpr double kMarkShare = 0.6;
constexpr std::int32_t kCheckTint = 0x0000FF;     // red
constexpr double kCheckShare = 0.65;
// An arrow's shaft is this part of a square's side.
constexpr double kArrowWidth = 0.18;

int channel(std::int32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// Mixes share of tint into color, channel by channel.
std::int32_t blend(std::int32_t color, std::int32_t tint, double share)
{
    std::int32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
        const double value = channel(color, shift) * (1 - share) + channel(tint, shift) * share;
        mixed |= static_cast<std::int32_t>(value + 0.5) << shift;
    }
    return mixed;
}

bool is_dark(int square) { return (square % 8 + square / 8) % 2 == 0; }

template <typename T>
T& wired(T* piece)
{
    if (!piece)
        throw run_time_error("a piece of the board display is not wired yet");
    return *piece;
}

// Moves a piece without changing its size.
void move_to(IVisual& piece, int left, int top)
{
    piece.Move(left, top, piece.Width(), piece.Height());
}

}  // namespace

ctblboard::ctblboard() : m_trace(TracingOn()) {}

ctblboard::~ctblboard() = default;

// Creates the 64 square components and binds each to the table.
void ctblboard::Setup(ctbl* table)
{
    run_void(m_trace, "ctblboard", "Setup", [&] {
        m_table = table;
        for (auto& square : m_squares) {
            square = std::make_unique<ctblsquare>();
            square->Setup(table);
        }
    });
}

void ctblboard::kBoard(IPanel* panel)
{
    run_void(m_trace, "ctblboard", "Let_kBoard", [&] { m_board = panel; });
}

ILabel* ctblboard::kRankLabel(int k) const { return m_rankLabels[checked_label_index(k)]; }

void ctblboard::kRankLabel(int k, ILabel* label)
{
    run_void(m_trace, "ctblboard", "Let_kRankLabel",
             [&] { m_rankLabels[checked_label_index(k)] = label; }, k);
}

ILabel* ctblboard::kFileLabel(int k) const { return m_fileLabels[checked_label_index(k)]; }

void ctblboard::kFileLabel(int k, ILabel* label)
{
    run_void(m_trace, "ctblboard", "Let_kFileLabel",
             [&] { m_fileLabels[checked_label_index(k)] = label; }, k);
}

ctblsquare& ctblboard::TblSquare(int i) const
{
    if (i < 0 || i >= kSquareCount || !m_squares[i])
        throw run_time_error("no board square component at this index");
    return *m_squares[i];
}

std::array<ILabel*, ctblboard::kSquareCount> ctblboard::SquareLabels() const
{
    std::array<ILabel*, kSquareCount> labels{};
    for (int i = 0; i < kSquareCount; ++i)
        labels[i] = m_squares[i] ? m_squares[i]->kBoardSquare() : nullptr;
    return labels;
}

void ctblboard::ManSize(std::int32_t points)
{
    run_void(m_trace, "ctblboard", "Let_ManSize", [&] {
        m_manSize = points;
        if (m_scaleLabels)
            size_board_labels();
        size_board_squares();
    }, points);
}

void ctblboard::BoardColor(std::int32_t color)
{
    run_void(m_trace, "ctblboard", "Let_BoardColor", [&] {
        if (color == m_boardColor)
            return;
        m_boardColor = color;
        board_panel().BackColor(color);
    }, color);
}

void ctblboard::LabelColor(std::int32_t color)
{
    run_void(m_trace, "ctblboard", "Let_LabelColor", [&] {
        m_labelColor = color;
        for (int k = 0; k < kLabelCount; ++k) {
            rank_label(k).ForeColor(color);
            file_label(k).ForeColor(color);
        }
        Resize();
    }, color);
}

void ctblboard::Resize()
{
    run_void(m_trace, "ctblboard", "Resize", [&] {
        size_board_labels();
        size_board_squares();
    });
}

void ctblboard::DrawControls()
{
    run_void(m_trace, "ctblboard", "DrawControls", [&] {
        if (!m_table)
            throw run_time_error("the board display has no table");
        const int orientation = m_table->Orientation();
        const int margin = rank_label(0).Height();
        const int side = square_label(0).Height();
        draw_rank_labels(orientation, margin, side);
        draw_file_labels(orientation, margin, side);
        draw_squares(orientation, margin, side);
        size_board_panel(margin, side);
        draw_arrows();
    });
}

void ctblboard::DrawBoard(const cboard& board)
{
    run_void(m_trace, "ctblboard", "DrawBoard", [&] {
        for (int i = 0; i < kSquareCount; ++i) {
            draw_man(board, i);
            DrawHighlight(board, i);
        }
        DrawLock(board);
    });
}

void ctblboard::DrawMen(const cboard& board, std::uint64_t squares)
{
    for (int i = 0; squares != 0; ++i, squares >>= 1)
        if (squares & 1)
            draw_man(board, i);
}

void ctblboard::draw_man(const cboard& board, int square)
{
    ILabel* label = square_label_of(square);
    if (!label)
        return;
    const char man = board.MenArray()[static_cast<std::size_t>(square)];
    const std::string letter = man == kNoMan ? std::string() : std::string(1, man);
    label->Caption(m_table ? m_table->ChessFont().FontCharacter(letter) : letter);
}

void ctblboard::DrawHighlight(const cboard& board, int square)
{
    ILabel* label = square_label_of(square);
    if (!label)
        return;
    const std::int32_t color = square_color(board, square);
    if (label->BackColor() != color)
        label->BackColor(color);
}

void ctblboard::DrawSquareColors(const cboard& board)
{
    run_void(m_trace, "ctblboard", "DrawSquareColors", [&] {
        for (int i = 0; i < kSquareCount; ++i)
            DrawHighlight(board, i);
    });
}

// A highlighted square shows the highlight colour; any other its light or dark colour,
// tinted for the last move, then for its mark, then for a king in check.
std::int32_t ctblboard::square_color(const cboard& board, int square) const
{
    if (board.Square(square)->HighlightSquare())
        return board.HighlightColor();
    std::int32_t color = is_dark(square) ? m_darkColor : m_lightColor;
    if (m_marks.lastMove && (m_marks.lastMove->from == square || m_marks.lastMove->to == square))
        color = blend(color, kLastMoveTint, kLastMoveShare);
    for (const MarkedSquare& mark : m_marks.annotations.squares)
        if (mark.square == square)
            color = blend(color, MarkRgb(mark.color), kMarkShare);
    if (m_marks.checkSquare == square)
        color = blend(color, kCheckTint, kCheckShare);
    return color;
}

void ctblboard::Marks(const BoardMarks& marks)
{
    run_void(m_trace, "ctblboard", "Let_Marks", [&] {
        m_marks = marks;
        draw_arrows();
    });
}

void ctblboard::ScaleLabels(bool scale)
{
    run_void(m_trace, "ctblboard", "Let_ScaleLabels", [&] {
        if (scale == m_scaleLabels)
            return;
        m_scaleLabels = scale;
        size_board_labels();
    }, scale);
}

std::pair<int, int> ctblboard::SquareCentre(int i) const
{
    const ILabel& square = square_label(i);
    return {square.Left() + square.Width() / 2, square.Top() + square.Height() / 2};
}

int ctblboard::SquareAt(int x, int y) const
{
    for (int i = 0; i < kSquareCount; ++i) {
        const ILabel* square = square_label_of(i);
        if (square && square->Visible() && x >= square->Left() && x < square->Left() + square->Width()
            && y >= square->Top() && y < square->Top() + square->Height())
            return i;
    }
    return -1;
}

// The arrows go to the board panel, from the middle of one square to the middle of the
// other, as the squares stand now; the next layout draws them again.
void ctblboard::draw_arrows()
{
    if (!m_board || !m_squares[0] || !m_squares[0]->kBoardSquare())
        return;
    std::vector<PanelArrow> arrows;
    const int side = square_label(0).Height();
    for (const Arrow& arrow : m_marks.annotations.arrows) {
        const auto [x1, y1] = SquareCentre(arrow.from);
        const auto [x2, y2] = SquareCentre(arrow.to);
        arrows.push_back(PanelArrow{x1, y1, x2, y2, static_cast<int>(side * kArrowWidth), MarkRgb(arrow.color)});
    }
    m_board->Arrows(arrows);
}

double ctblboard::label_points() const
{
    return m_scaleLabels && m_manSize > 0 ? m_labelPoints * m_manSize / kLabelsMatchPoints : m_labelPoints;
}

void ctblboard::DrawLock(const cboard& board)
{
    if (m_board && m_board->Enabled() == board.Locked())
        m_board->Enabled(!board.Locked());
}

void ctblboard::ChessFontChanged(const cboard& board)
{
    run_void(m_trace, "ctblboard", "ChessFontChanged", [&] {
        if (!m_table)
            return;
        for (int i = 0; i < kSquareCount; ++i)
            if (ILabel* label = square_label_of(i)) {
                label->FontName(m_table->ChessFont().FontName());
                draw_man(board, i);
            }
    });
}

void ctblboard::SetTrace() { m_trace = TracingOn(); }

// Measures "1" in the labels' font: its width A is the file labels' width (until they
// are placed under the squares), its height B the rank labels' width and every label's
// height, and so the board's margin.
void ctblboard::size_board_labels()
{
    ILabel& first = rank_label(0);
    if (m_labelPoints <= 0)
        m_labelPoints = first.FontSize();
    const double points = label_points();
    for (int k = 0; k < kLabelCount; ++k) {
        rank_label(k).FontSize(points);
        file_label(k).FontSize(points);
    }
    const int left = first.Left();
    first.AutoSize(false);
    first.FontName(kLabelFont);
    first.Caption("1");
    first.AutoSize(true);
    move_to(first, left, first.Top());
    const int width = first.Width();
    const int height = first.Height();
    for (int k = 0; k < kLabelCount; ++k) {
        ILabel& rank = rank_label(k);
        rank.AutoSize(false);
        rank.FontName(kLabelFont);
        rank.Caption(std::to_string(8 - k));
        rank.Move(rank.Left(), rank.Top(), height, height);
        rank.ForeColor(m_labelColor);
        rank.Visible(true);
    }
    for (int k = 0; k < kLabelCount; ++k) {
        ILabel& file = file_label(k);
        file.FontName(kLabelFont);
        file.Caption(std::string(1, static_cast<char>('a' + k)));
        file.Move(file.Left(), file.Top(), width, height);
        file.ForeColor(m_labelColor);
        file.Visible(true);
    }
}

// Every square is a square whose side holds a king in the men's font at the men's size,
// whichever of its width and height is larger.
void ctblboard::size_board_squares()
{
    const int side = measure_square_side(square_label(0));
    const std::string fontName = m_table->ChessFont().FontName();
    for (int i = 0; i < kSquareCount; ++i) {
        ILabel& square = square_label(i);
        square.AutoSize(false);
        square.FontName(fontName);
        square.FontSize(m_manSize);
        square.Move(square.Left(), square.Top(), side, side);
        square.Visible(true);
    }
}

// Lets the label fit itself to "K" in the men's font, reads its size and gives the label
// back its caption.
int ctblboard::measure_square_side(ILabel& square)
{
    if (!m_table)
        throw run_time_error("the board display has no table");
    const std::string caption = square.Caption();
    square.Caption("");
    square.AutoSize(false);
    square.FontName(m_table->ChessFont().FontName());
    square.FontSize(m_manSize);
    square.Refresh();
    Toolkit().DoEvents();
    square.AutoSize(true);
    square.Caption("K");
    square.Refresh();
    Toolkit().DoEvents();
    const int side = std::max(square.Height(), square.Width());
    square.Caption(caption);
    square.AutoSize(false);
    return side;
}

// Rank label k shows rank 8 - k: row k with White at the bottom, row 7 - k with Black.
void ctblboard::draw_rank_labels(int orientation, int margin, int side)
{
    for (int k = 0; k < kLabelCount; ++k) {
        ILabel& label = rank_label(k);
        if (orientation != 1 && orientation != 2) {
            label.Visible(false);
            continue;
        }
        const int row = orientation == 1 ? k : 7 - k;
        label.Move(0, margin + row * side + (side - margin) / 2, margin, label.Height());
        label.Visible(m_table->ShowBoardLabels());
    }
}

// File label k shows file "a" + k: column k with White at the bottom, 7 - k with Black.
void ctblboard::draw_file_labels(int orientation, int margin, int side)
{
    for (int k = 0; k < kLabelCount; ++k) {
        ILabel& label = file_label(k);
        if (orientation != 1 && orientation != 2) {
            label.Visible(false);
            continue;
        }
        const int column = orientation == 1 ? k : 7 - k;
        label.Move(margin + column * side, margin + 8 * side, side, margin);
        label.Visible(m_table->ShowBoardLabels());
    }
}

// Square label i stands for file i mod 8 and rank i div 8. White at the bottom puts
// rank 8 on top and file a on the left; Black at the bottom turns that around.
void ctblboard::draw_squares(int orientation, int margin, int side)
{
    if (orientation != 1 && orientation != 2) {
        for (int i = 0; i < kSquareCount; ++i)
            square_label(i).Visible(false);
        return;
    }
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int index = orientation == 1 ? (7 - row) * 8 + column : row * 8 + (7 - column);
            ILabel& square = square_label(index);
            move_to(square, margin + column * side, margin + row * side);
            square.Visible(true);
        }
    }
}

// The margin is the rank labels on the left and an empty strip as wide on the right,
// an empty strip above the squares and the file labels below them. The horizontal
// pixel size serves the height too.
void ctblboard::size_board_panel(int margin, int side)
{
    const int extra = kPanelExtraPixels * m_table->TwipsPerPixelX();
    const ILabel& file = file_label(0);
    IPanel& board = board_panel();
    board.Move(board.Left(), board.Top(), 8 * side + 2 * margin + extra,
               file.Top() + file.Height() + extra);
}

ILabel& ctblboard::rank_label(int k) const { return wired(m_rankLabels[checked_label_index(k)]); }

ILabel& ctblboard::file_label(int k) const { return wired(m_fileLabels[checked_label_index(k)]); }

ILabel& ctblboard::square_label(int i) const { return wired(TblSquare(i).kBoardSquare()); }

ILabel* ctblboard::square_label_of(int i) const
{
    return i >= 0 && i < kSquareCount && m_squares[static_cast<std::size_t>(i)]
               ? m_squares[static_cast<std::size_t>(i)]->kBoardSquare()
               : nullptr;
}

IPanel& ctblboard::board_panel() const { return wired(m_board); }

std::int32_t MarkRgb(MarkColor color)
{
    switch (color) {
    case MarkColor::Green: return 0x1B7815;   // RGB(21, 120, 27)
    case MarkColor::Red: return 0x2020C8;     // RGB(200, 32, 32)
    case MarkColor::Yellow: return 0x008FE6;  // RGB(230, 143, 0)
    case MarkColor::Blue: return 0xC86000;    // RGB(0, 96, 200)
    }
    return 0;
}

}  // namespace velmora
