// Lays out a whole velmora control offscreen and writes what it shows as PNG files:
//
//   control_pictures [folder]
//
//   setup.png               set-up mode: the board with the box of men and the captured men
//   play.png                play mode after a few moves: the move grid and a wide comment box
//   picture_with_men.png    the board picture with the captured men
//   picture_without_men.png the board picture without them
//   picture_flipped.png     the board picture with Black at the bottom
//
// The men are drawn in "Chess Cases", as the diagram program draws them.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "control/display/ctbl.h"
#include "control/display/ctblcomments.h"
#include "control/game/cgame.h"
#include "control/shell/velmora.h"

namespace {

constexpr int kPlayWidthPixels = 640;
constexpr int kPlayHeightPixels = 520;

bool save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s: %dx%d\n", path.toLocal8Bit().constData(), image.width(), image.height());
    return true;
}

QImage to_qimage(const velmora::Bitmap& bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            image.setPixel(x, y, bitmap.at(x, y));
    return image;
}

// Sizes the control to the least it needs, as a host does after each layout.
void fit(QWidget& widget, velmora::shell::velmora& control)
{
    const int tx = control.TwipsPerPixelX();
    const int ty = control.TwipsPerPixelY();
    widget.resize((control.MinWidth() + tx - 1) / tx, (control.MinHeight() + ty - 1) / ty);
}

// Drags the man on each square off the board, as the user does in set-up mode.
void take_off(velmora::cgame& game, std::initializer_list<const char*> squares)
{
    for (const char* square : squares)
        game.ManMoved(square, game.Man(square), "", "");
}

// Drops the man on the first square of each pair onto the second: "e2e4 e7e5".
void play(velmora::cgame& game, std::initializer_list<const char*> moves)
{
    for (const std::string move : moves) {
        const std::string from = move.substr(0, 2);
        const std::string to = move.substr(2, 2);
        game.ManMoved(from, game.Man(from), to, game.Man(to));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    QWidget* widget = velmora_create(nullptr);
    velmora::shell::velmora* control = widget ? velmora::velmora_of(widget) : nullptr;
    if (!control) {
        std::fprintf(stderr, "no control\n");
        return 1;
    }
    const std::unique_ptr<QWidget> owner(widget);
    control->InitProperties();
    control->ChessFontName("Chess Cases");
    control->ChessFontString("kqrbnplwtvmo");
    control->BoardSquareSize(24);
    control->BoxSquareSize(18);
    control->CapturedManSize(16);
    widget->show();
    velmora::cgame& game = control->Game();

    // (a) Set-up mode: White has lost a rook and a pawn, Black a knight and two pawns.
    control->SetStartingPosition();
    take_off(game, {"a1", "e2", "g8", "d7", "h7"});
    fit(*widget, *control);
    bool written = save(widget->grab().toImage(), folder, "setup.png");

    // (c) The board picture, with and without the captured men.
    for (bool withMen : {true, false}) {
        const std::shared_ptr<velmora::Picture> picture = control->BoardPicture(withMen);
        written = picture && save(to_qimage(picture->image), folder,
                                  withMen ? "picture_with_men.png" : "picture_without_men.png") &&
                  written;
    }

    control->BoardOrientation(2);
    const std::shared_ptr<velmora::Picture> flipped = control->BoardPicture(true);
    written = flipped && save(to_qimage(flipped->image), folder, "picture_flipped.png") && written;
    control->BoardOrientation(1);

    // (b) Play mode after a few moves, with the grid and a wide comment box.
    control->GameMode(1);
    control->CommentFormat(2);
    widget->resize(kPlayWidthPixels, kPlayHeightPixels);
    control->SetStartingPosition();
    play(game, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5c6", "d7c6", "e1g1", "f7f6",
                "d2d4", "e5d4", "f3d4", "c6c5"});
    control->Table().TblComments().Comment("The exchange variation: Black has the bishops, White the better pawns.");
    written = save(widget->grab().toImage(), folder, "play.png") && written;
    return written ? 0 : 1;
}
