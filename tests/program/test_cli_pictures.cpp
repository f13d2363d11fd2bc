// Diagrams as files travel: a GIF keeps the PNG's flat colours exactly, an animated GIF of a
// game shows the same pictures as single diagrams of its plies, and SVG and PDF drawings
// carry the men as outlines instead of text in a font.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <fstream>

#include "tests/program/cli_fixture.h"
#include "tests/support/gif_decode.h"

namespace {

QByteArray contents(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the pixel at x, y and its eight neighbours have one colour: a flat area (the
// middle of a square, the frame, a man's body), not an anti-aliased edge.
bool flat_at(const QImage& image, int x, int y)
{
    if (x < 1 || y < 1 || x + 1 >= image.width() || y + 1 >= image.height())
        return false;
    const QRgb centre = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) != centre)
                return false;
    return true;
}

struct Comparison {
    int flatPixels = 0;
    int flatDiffering = 0;
    int worstEdge = 0;  // the largest difference of a channel elsewhere
};

// Compares a picture with the reference it was made from, pixel by pixel.
Comparison compare(const QImage& reference, const QImage& picture)
{
    Comparison c;
    const QImage a = reference.convertToFormat(QImage::Format_RGB32), b = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (flat_at(a, x, y)) {
                ++c.flatPixels;
                c.flatDiffering += p != q;
            } else {
                c.worstEdge = std::max({c.worstEdge, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
            }
        }
    return c;
}

class CliPictures : public CliFixture {
protected:
    std::string Game()
    {
        std::ofstream(Path("game.pgn")) << "[Event \"Test\"]\n\n1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 4. d4 Nf6 *\n";
        return Path("game.pgn");
    }
};

TEST_F(CliPictures, AGifKeepsTheFlatColoursOfThePngExactly)
{
    // A large board has anti-aliased men and labels of far more than 256 colours.
    const QImage png = Png({"--fen", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
                            "--size", "40"}, "d.png");
    const QImage gif = Png({"--fen", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
                            "--size", "40"}, "d.gif");
    ASSERT_EQ(gif.size(), png.size());
    const Comparison c = compare(png, gif);
    EXPECT_GT(c.flatPixels, png.width() * png.height() / 2);
    EXPECT_EQ(c.flatDiffering, 0) << "squares, frame, labels and the men's bodies keep their colours";
    EXPECT_LE(c.worstEdge, 40) << "an edge pixel takes a palette colour near its own";
}

TEST_F(CliPictures, AnAnimatedGameShowsEachPlyAsItsOwnDiagram)
{
    const std::string game = Game();
    const ProgramRun run = Merrowin({"--pgn", game, "--out", Path("game.gif"), "--animate", "--delay", "400",
                                     "--from", "1", "--to", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const DecodedGif gif = DecodeGif(contents(Path("game.gif")));
    ASSERT_EQ(gif.frames.size(), 6u) << "plies 1 to 6";
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.delays, (std::vector<int>{40, 40, 40, 40, 40, 120})) << "the last frame stays three times as long";
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        const int ply = static_cast<int>(i) + 1;
        const QImage single = Png({"--pgn", game, "--ply", std::to_string(ply), "--last-move", "auto"},
                                  "ply" + std::to_string(ply) + ".png");
        ASSERT_EQ(gif.frames[i].size(), single.size());
        const Comparison c = compare(single, gif.frames[i]);
        EXPECT_EQ(c.flatDiffering, 0) << "ply " << ply;
        EXPECT_LE(c.worstEdge, 40) << "ply " << ply;
        if (i > 0) {
            EXPECT_LT(gif.rects[i].width() * gif.rects[i].height(), single.width() * single.height() / 2)
                << "ply " << ply << " holds only what changed";
        }
    }

    // To the end of the game by default; the options go only with a game and a GIF.
    ASSERT_EQ(Merrowin({"--pgn", game, "--out", Path("all.gif"), "--animate"}).status, 0);
    EXPECT_EQ(DecodeGif(contents(Path("all.gif"))).frames.size(), 9u) << "the start and eight plies";
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--pgn", game, "--out", Path("x.png"), "--animate"},
          {"--out", Path("x.gif"), "--animate"},
          {"--pgn", game, "--out", Path("x.gif"), "--delay", "100"},
          {"--pgn", game, "--out", Path("x.gif"), "--animate", "--from", "4", "--to", "2"},
          {"--pgn", game, "--out", Path("x.gif"), "--animate", "--delay", "5"}}) {
        const ProgramRun refused = Merrowin(bad);
        EXPECT_EQ(refused.status, 1) << bad.back();
        EXPECT_EQ(OwnLines(refused.err).size(), 1u) << refused.err;
    }
}

TEST_F(CliPictures, VectorDrawingsCarryTheMenAsOutlines)
{
    const QImage png = Png({}, "start.png");
    ASSERT_EQ(Merrowin({"--out", Path("start.svg")}).status, 0);
    const QByteArray svg = contents(Path("start.svg"));
    EXPECT_FALSE(svg.contains("<text")) << "no glyph is left to a font";
    EXPECT_TRUE(svg.contains("<use")) << "a man drawn twice is defined once";
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage drawn(png.size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const Comparison c = compare(png, drawn);
    EXPECT_LT(c.flatDiffering, c.flatPixels / 50) << "the drawing shows what the picture shows";

    ASSERT_EQ(Merrowin({"--out", Path("start.pdf")}).status, 0);
    const QByteArray pdf = contents(Path("start.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_FALSE(pdf.contains("/FontFile")) << "no font is embedded: the men are paths";
}

}  // namespace
