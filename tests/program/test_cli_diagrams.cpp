// The command line with the real control: every output format, the options that change the
// picture as the window's would, batches, and outputs that cannot be written.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <filesystem>
#include <fstream>

#include "tests/program/cli_fixture.h"

namespace fs = std::filesystem;

namespace {

class CliDiagrams : public CliFixture {
protected:
    QImage Picture(const std::vector<std::string>& extra, const std::string& name)
    {
        // The output path comes first and the extra options after it, so a test's options are
        // added to every run rather than replacing the output.
        std::vector<std::string> args{"--out", Path(name)};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = Merrowin(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // Loading goes by the file written, so a format Qt cannot decode or a missing file gives a
        // null image, which the callers catch by size or by isNull.
        return QImage(QString::fromStdString(Path(name)));
    }
};

TEST_F(CliDiagrams, EachOutputFormatDecodes)
{
    const QImage png = Picture({}, "d.png");
    ASSERT_FALSE(png.isNull());
    // BMP, GIF and JPEG are checked only for their size against the PNG, so each format must
    // decode and draw the same board area.
    for (const char* name : {"d.bmp", "d.gif", "d.jpg"})
        EXPECT_EQ(Picture({}, name).size(), png.size()) << name;
    // QSize times 2 doubles both sides, so --scale 2 must double the width and the height, not
    // just one of them.
    EXPECT_EQ(Picture({"--scale", "2"}, "big.png").size(), png.size() * 2);

    ASSERT_EQ(Merrowin({"--out", Path("d.svg")}).status, 0);
    QSvgRenderer svg(QString::fromStdString(Path("d.svg")));
    EXPECT_TRUE(svg.isValid());
    // The SVG's view box is measured in the PNG's pixels, so a vector drawing at scale 1 covers
    // exactly the raster picture's area.
    EXPECT_EQ(svg.viewBox().size(), png.size());

    ASSERT_EQ(Merrowin({"--out", Path("d.pdf")}).status, 0);
    QFile pdf(QString::fromStdString(Path("d.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(CliDiagrams, FlipAndNoCapturedChangeThePicture)
{
    const QImage plain = Picture({}, "plain.png");
    const QImage flipped = Picture({"--flip"}, "flipped.png");
    const QImage bare = Picture({"--no-captured"}, "bare.png");
    EXPECT_EQ(flipped.size(), plain.size());
    // The flip keeps the size and changes only the arrangement, so equal sizes and unequal pixels
    // are both required.
    EXPECT_NE(flipped, plain);
    EXPECT_EQ(bare.width(), plain.width());
    // Dropping the captured men keeps the width and lowers the height, so that area lies above or
    // below the board, not beside it.
    EXPECT_LT(bare.height(), plain.height());
    // The settings file counts as the window's does: a stored flip, flipped again, is plain.
    { std::ofstream(Ini()) << "[Appearance]\nOrientation=2\n"; }
    EXPECT_EQ(Picture({"--flip"}, "twice.png"), plain);
}

TEST_F(CliDiagrams, APositionFromFen)
{
    // Positions other than the starting one reach the control through its PGN loader.
    ASSERT_TRUE(m_entry.loadPgn);
    const QImage start = Picture({}, "start.png");
    const QImage fen = Picture({"--fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}, "fen.png");
    EXPECT_EQ(fen, start) << "the starting position by FEN draws as the starting position";
    // Two lone kings must not draw like the start, so the FEN really reaches the board and is not
    // silently ignored.
    EXPECT_NE(Picture({"--fen", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"}, "kings.png"), start);
}

TEST_F(CliDiagrams, ABatchOfAHundredWritesAHundredFiles)
{
    // Positions other than the starting one reach the control through its PGN loader.
    ASSERT_TRUE(m_entry.loadPgn);
    const char* fens[] = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                          "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"};
    {
        std::ofstream list(Path("list.txt"));
        // Each list line is a FEN, a tab and an output path; even lines write GIFs and odd lines
        // PNGs, so the batch mixes formats.
        for (int i = 0; i < 100; ++i)
            list << fens[i % 3] << "\t" << Path("b" + std::to_string(i) + (i % 2 ? ".png" : ".gif")) << "\n";
    }
    const ProgramRun run = Merrowin({"--batch", Path("list.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Every one of the hundred files must decode, so a batch that stops early or skips lines fails
    // at its first missing index.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(QImage(QString::fromStdString(Path("b" + std::to_string(i) + (i % 2 ? ".png" : ".gif")))).isNull()) << i;
}

TEST_F(CliDiagrams, UnwritableOutputsAndBadListsGiveTheirStatus)
{
    { std::ofstream(Path("blocker")) << "a file where a folder should be"; }
    // A plain file named "blocker" stands where the folder would be, so the output cannot be
    // created inside it.
    ProgramRun run = Merrowin({"--out", Path("blocker/d.png")});
    // A file that cannot be written gives status 2 and one line of the program's own that names
    // the path.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(OwnLines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("blocker/d.png"), std::string::npos) << run.err;

    run = Merrowin({"--batch", Path("missing.txt")});
    // A missing list is also an input/output failure (status 2), unlike a list whose contents are
    // wrong.
    EXPECT_EQ(run.status, 2);
    { std::ofstream(Path("bad.txt")) << "not a fen\t" << Path("x.png") << "\n\n"; }
    run = Merrowin({"--batch", Path("bad.txt")});
    // A line that is not a FEN is a refused input: status 1, with the list's name and line number
    // in front of the message.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("bad.txt:1:"), std::string::npos) << run.err;
}

}  // namespace

namespace {

TEST_F(CliDiagrams, AGameIsDrawnAtTheChosenPly)
{
    {
        // The game has six plies; ply 2 is the position after 1. e4 e5.
        std::ofstream(Path("game.pgn")) << "[Event \"Test\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n";
    }
    const QImage afterTwo = Picture({"--pgn", Path("game.pgn"), "--ply", "2"}, "two.png");
    const QImage byFen = Picture({"--fen", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"}, "fen.png");
    // The game at ply 2 and the same position given by FEN must give identical pixels.
    EXPECT_EQ(afterTwo, byFen);
    // Without --ply the game is drawn at a different point, here after its last move, so --ply
    // really chooses the position.
    EXPECT_NE(Picture({"--pgn", Path("game.pgn")}, "end.png"), afterTwo);

    const ProgramRun run = Merrowin({"--out", Path("x.png"), "--pgn", Path("missing.pgn")});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("missing.pgn"), std::string::npos) << run.err;
    // A game that cannot be read leaves no output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(Path("x.png")));
}

}  // namespace
