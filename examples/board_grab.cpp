// Draws the starting position on 64 square labels in the "Chess Cases" font and saves
// what the board panel shows as a PNG file:
//
//   QT_QPA_PLATFORM=offscreen board_grab board.png
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "control/core/itoolkit.h"

namespace {

constexpr double kManPoints = 27;
constexpr std::int32_t kDarkSquare = 0xC0C0C0;   // RGB(192, 192, 192)
constexpr std::int32_t kLightSquare = 0xFFFFFF;  // white
constexpr std::int32_t kBlack = 0x000000;

// The starting position from a1 to h8, as characters of the chess font: white men are
// k q r b n p, black men l w t v m o.
constexpr const char* kStartingPosition =
    "rnbqkbnr"
    "pppppppp"
    "        "
    "        "
    "        "
    "        "
    "oooooooo"
    "tmvwlvmt";

// The side of a square, as the board measures it: the larger of the width and the
// height of a label sized to "K" in the men's font.
int square_side(velmora::ILabel& label)
{
    label.AutoSize(true);
    label.Caption("K");
    const int side = std::max(label.Width(), label.Height());
    label.AutoSize(false);
    label.Caption("");
    return side;
}

// Lays the squares out with a1 at the bottom left; a1 is dark.
void set_up_squares(velmora::ILabelArray& squares, int side)
{
    for (int index = 0; index < 64; ++index) {
        const int file = index % 8;
        const int rank = index / 8;
        velmora::ILabel& square = squares.Load(index);
        square.Move(file * side, (7 - rank) * side, side, side);
        square.BackColor((file + rank) % 2 == 0 ? kDarkSquare : kLightSquare);
        const char man = kStartingPosition[index];
        square.Caption(man == ' ' ? "" : std::string(1, man));
        square.Tag(std::string(1, static_cast<char>('a' + file)) + std::to_string(rank + 1));
        square.Visible(true);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    velmora::IToolkit& toolkit = velmora::Toolkit();

    const std::unique_ptr<velmora::IPanel> board = toolkit.CreatePanel(nullptr);
    const std::unique_ptr<velmora::ILabelArray> squares = toolkit.CreateLabelArray(*board, "kBoardSquare");
    velmora::ILabel& first = squares->Load(0);
    first.FontName("Chess Cases");
    first.FontSize(kManPoints);
    first.ForeColor(kBlack);
    first.Centered(true);
    const int side = square_side(first);
    board->Move(0, 0, 8 * side, 8 * side);
    set_up_squares(*squares, side);

    const velmora::Bitmap picture = board->Grab();
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, picture.at(x, y));
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
