// Batches at scale with the real control and the real program: a list spread over worker
// processes gives the files one process gives, a database becomes one diagram per game
// named by the template, and --width draws the picture at the width asked for.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "tests/program/cli_fixture.h"

namespace fs = std::filesystem;

namespace {

class CliBatches : public CliFixture {
protected:
    // A file that cannot be opened gives an empty array, which the callers reject or which
    // compares unequal to a real file.
    static QByteArray Bytes(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CliBatches, JobsWriteTheFilesOneProcessWrites)
{
    // Twenty-four lines cycle through four FENs. Each line with i not a multiple of 3 names its
    // own file with one of four endings, the others take the template, and a 25th line is
    // unreadable.
    const char* fens[] = {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
                          "8/8/8/3QK3/8/8/8/k7 b - - 0 1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"};
    const char* endings[] = {".png", ".gif", ".svg", ".bmp"};
    {
        std::ofstream list(Path("list.txt"));
        for (int i = 0; i < 24; ++i) {
            list << fens[i % 4];
            if (i % 3)
                list << "\t" << Path("name" + std::to_string(i) + endings[i % 4]);
            list << "\n";
        }
        list << "no fen here\n";
    }
    for (const char* jobs : {"1", "2", "3"}) {
        fs::create_directories(Path(jobs));
        // Each job count writes its templated names into a folder of its own; --settings keeps the
        // program on the test's file.
        const ProgramRun run = RunProgram({"--batch", Path("list.txt"), "--out", Path(std::string(jobs) + "/{n}.png"), "--jobs",
                                           jobs, "--no-captured", "--settings", Ini()},
                                          MERROWIN_EXE);
        // One unreadable line makes the whole run end with status 1, and its message must appear
        // once however many processes shared the list.
        EXPECT_EQ(run.status, 1) << "the bad line counts: " << run.err;
        EXPECT_EQ(OwnLines(run.err), std::vector<std::string>{"merrowin: " + Path("list.txt") + ":25: \"no\" is not eight ranks of eight squares"})
            << "said once, whatever the number of jobs";
    }
    // The lines with i = 1 and 2 name their own files, ending .gif and .svg.
    EXPECT_TRUE(fs::exists(Path("name1.gif")) && fs::exists(Path("name2.svg")));
    for (int i = 0; i < 24; i += 3) {
        const std::string name = std::to_string(i + 1) + ".png";
        const QByteArray one = Bytes(Path("1/" + name));
        ASSERT_FALSE(one.isEmpty()) << name;
        EXPECT_EQ(Bytes(Path("2/" + name)), one) << name;
        EXPECT_EQ(Bytes(Path("3/" + name)), one) << name;
    }
}

TEST_F(CliBatches, ADatabaseBecomesOneDiagramPerGame)
{
    // The second game's White climbs folders and its Black is '?', so its file is
    // 2-evil-unknown.png. Its comment holds a '[' and a line break, yet the game must draw like
    // the same moves with no comment.
    std::ofstream(Path("db.pgn")) << "[Event \"Club\"]\n[White \"Tal, Mikhail\"]\n[Black \"Smyslov\"]\n\n1. e4 e5 2. Nf3 *\n\n"
                                     "[Event \"Club\"]\n[White \"../../evil\"]\n[Black \"?\"]\n\n1. d4 {a [bracket]\n} d5 *\n";
    std::ofstream(Path("two.pgn")) << "1. d4 d5 *\n";
    ProgramRun run = Merrowin({"--pgn", Path("db.pgn"), "--all-games", "--out", Path("out/{n}-{white}-{black}.png"), "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::directory_iterator(Path("out")) == fs::directory_iterator(), false);
    const QImage first(QString::fromStdString(Path("out/1-Tal_Mikhail-Smyslov.png")));
    const QImage second(QString::fromStdString(Path("out/2-evil-unknown.png")));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    ASSERT_EQ(Merrowin({"--pgn", Path("two.pgn"), "--out", Path("two.png")}).status, 0);
    EXPECT_EQ(second, QImage(QString::fromStdString(Path("two.png"))));

    // --ply 1 applies to every game, so game 2's diagram must equal two.pgn's at ply 1.
    run = Merrowin({"--pgn", Path("db.pgn"), "--all-games", "--out", Path("ply/{n}.png"), "--ply", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Merrowin({"--pgn", Path("two.pgn"), "--ply", "1", "--out", Path("two1.png")}).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(Path("ply/2.png"))), QImage(QString::fromStdString(Path("two1.png"))));

    // Both games have Event "Club", so their names clash; the run must end with status 1 without
    // creating the folder.
    run = Merrowin({"--pgn", Path("db.pgn"), "--all-games", "--out", Path("same/{event}.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("games 1 and 2 would both be written to"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Path("same")));
}

TEST_F(CliBatches, WidthDrawsThePictureThatWide)
{
    ASSERT_EQ(Merrowin({"--out", Path("plain.png"), "--no-captured"}).status, 0);
    const QImage plain(QString::fromStdString(Path("plain.png")));
    ASSERT_FALSE(plain.isNull());
    // At each width the picture must be that many pixels wide and keep the plain picture's
    // proportions within one pixel.
    for (int width : {16, 300, 2048}) {
        const std::string name = "w" + std::to_string(width) + ".png";
        ASSERT_EQ(Merrowin({"--out", Path(name), "--no-captured", "--width", std::to_string(width)}).status, 0) << width;
        const QImage wide(QString::fromStdString(Path(name)));
        EXPECT_EQ(wide.width(), width);
        EXPECT_NEAR(wide.height(), width * plain.height() / double(plain.width()), 1.0);
        // The whole picture is drawn to scale, not a corner of it: its far corner is the frame's.
        EXPECT_EQ(wide.pixel(width - 1, wide.height() - 1), plain.pixel(plain.width() - 1, plain.height() - 1)) << width;
    }
    // Asking for the width the control already draws must give the identical picture.
    ASSERT_EQ(Merrowin({"--out", Path("same.png"), "--no-captured", "--width", std::to_string(plain.width())}).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(Path("same.png"))), plain) << "the control's own width is its own picture";
}

}  // namespace
