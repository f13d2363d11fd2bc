// What annotations and animations cost, through merrowin itself:
//   - a batch of diagrams with four arrows and four marked squares against the same batch
//     plain (seconds per diagram, and their ratio);
//   - the long benchmark game as an animated GIF at 720 pixels wide, with the captured men's
//     bands and without them (the board and its labels alone): bytes per frame and
//     milliseconds per frame (the program's start taken away), against one PNG encode of a
//     frame of the same size in this process.
//
//   build/bench_diagrams [plies]        (default 300)
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "bench/long_game.h"
#include "control/chess/movegen.h"
#include "control/notation/san.h"
#include "bench/diagram_positions.h"

using namespace velmora;

namespace {

double run_seconds(const QStringList& args)
{
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    p.start(MERROWIN_EXE, args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "merrowin %s: %s\n", qPrintable(args.join(' ')), p.readAllStandardError().constData());
    return clock.nsecsElapsed() / 1e9;
}

std::string long_game_pgn(std::size_t plies)
{
    std::string text = "[Event \"bench\"]\n\n";
    Position position = Position::starting();
    for (const std::string& squares : long_game_moves(plies)) {
        const Square from = Square::parse(squares.substr(0, 2)), to = Square::parse(squares.substr(2, 2));
        for (const Move& move : legal_moves(position))
            if (move.from == from && move.to == to) {
                if (position.side == Color::White)
                    text += std::to_string(position.fullMoves) + ". ";
                text += make_san(position, move) + " ";
                position = play(position, move);
                break;
            }
    }
    return text + "*\n";
}

struct Animation {
    int frames = 0, width = 0, height = 0;
    double kibPerFrame = 0, msPerFrame = 0, pngMs = 0;
};

// The game in d as an animated GIF 720 pixels wide, drawn with look's options.
Animation animate(const QString& d, const QStringList& look)
{
    const QStringList common = QStringList{"--width", "720", "--settings", d + "s.ini"} + look;
    const double start = run_seconds(QStringList{"--out", d + "one.png"} + common);
    const double animated = run_seconds(QStringList{"--pgn", d + "game.pgn", "--out", d + "game.gif", "--animate"} + common);
    Animation a;
    QImageReader reader(d + "game.gif");
    a.frames = std::max(1, reader.imageCount());
    a.kibPerFrame = QFile(d + "game.gif").size() / 1024.0 / a.frames;
    const QImage frame = QImage(d + "one.png");
    a.width = frame.width();
    a.height = frame.height();
    QElapsedTimer clock;
    clock.start();
    const int encodes = 20;
    for (int i = 0; i < encodes; ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "PNG");
    }
    a.pngMs = clock.nsecsElapsed() / 1e6 / encodes;
    a.msPerFrame = (animated - start) * 1000 / a.frames;
    return a;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::size_t plies = argc > 1 ? std::stoul(argv[1]) : 300;
    QTemporaryDir dir;
    const QString d = dir.path() + "/";

    // Annotated against plain: one batch of the same positions each way.
    const int diagrams = 400;
    {
        std::ofstream list((d + "list.txt").toStdString());
        for (int i = 0; i < diagrams; ++i)
            list << kDiagramFens[i % kDiagramFenCount] << "\n";
    }
    const QStringList batch{"--batch", d + "list.txt", "--out", d + "d{n}.png", "--settings", d + "s.ini"};
    run_seconds(batch);  // the first run fills the file and font caches
    const double plain = run_seconds(batch);
    const double marked = run_seconds(batch + QStringList{"--arrows", "Ge2e4,Rd1d8,Yb1c3,Bg8f6", "--squares",
                                                          "Ya3,Gc3,Rd4,Bh7", "--last-move", "e2e4", "--check"});
    std::printf("%-44s %10s %10s\n", "", "plain", "annotated");
    std::printf("%-44s %10.2f %10.2f   ratio %.2fx\n", "batch of 400 diagrams, ms per diagram", plain * 1000 / diagrams,
                marked * 1000 / diagrams, marked / plain);

    // The long game as an animation at 720 pixels wide, with and without the captured men.
    std::ofstream(d.toStdString() + "game.pgn") << long_game_pgn(plies);
    const Animation whole = animate(d, {});
    const Animation board = animate(d, {"--no-captured"});
    const auto size = [](const Animation& a) { return QString("%1x%2").arg(a.width).arg(a.height).toStdString(); };
    std::printf("\nanimated GIF of the long game (%d frames)    %10s %10s\n", whole.frames, size(whole).c_str(),
                size(board).c_str());
    std::printf("%-44s %10.2f %10.2f KiB (aim <= 3.6)\n", "bytes per frame", whole.kibPerFrame, board.kibPerFrame);
    std::printf("%-44s %10.2f %10.2f ms\n", "ms per frame (program start taken away)", whole.msPerFrame,
                board.msPerFrame);
    std::printf("%-44s %10.2f %10.2f ms\n", "one PNG encode of a frame", whole.pngMs, board.pngMs);
    std::printf("%-44s %9.2fx %9.2fx (aim <= 1x)\n", "frame against PNG encode", whole.msPerFrame / whole.pngMs,
                board.msPerFrame / board.pngMs);
    return 0;
}
