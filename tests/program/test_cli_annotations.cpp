// Annotations and colours on the command line: --arrows, --squares, --last-move, --check
// and --colors draw over a diagram, a game's [%cal]/[%csl] comments draw the same, and
// text that cannot be drawn is refused with one line and status 1.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>

#include <QAction>

#include "program/controlsetup.h"
#include "program/diagramsaver.h"
#include "program/fmain.h"
#include "program/gameio.h"
#include "program/prompts.h"
#include "tests/program/cli_fixture.h"

namespace {

class CliAnnotations : public CliFixture {
protected:
    // Writes a one-game PGN with the given moves and an unfinished result into the test folder,
    // and returns its path.
    std::string Game(const std::string& name, const std::string& moves)
    {
        std::ofstream(Path(name)) << "[Event \"Test\"]\n\n" << moves << " *\n";
        return Path(name);
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // How many pixels have each colour.
    static std::map<QRgb, int> Colours(const QImage& image)
    {
        // The keys are exact ARGB values, so two colours count as one only if every channel, alpha
        // included, is equal.
        std::map<QRgb, int> count;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++count[image.pixel(x, y)];
        return count;
    }
};

// Each case adds one bad option to a run that is otherwise valid. The run must end with status 1
// and exactly one line of its own on stderr that names the bad text; OwnLines leaves out Qt's
// environment notes so that they do not change the count.
TEST_F(CliAnnotations, MalformedTextIsRefusedWithOneLine)
{
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"--arrows", "Ge2e4,Xd1d8"}, "Xd1d8"},
        {{"--arrows", "Ge2e2"}, "itself"},
        {{"--squares", "Ya9"}, "Ya9"},
        {{"--last-move", "e2"}, "e2"},
        {{"--last-move", "auto"}, "--pgn"},
        {{"--colors", "mauve"}, "classic"},
        {{"--colors", "#fff,#000"}, "#rrggbb"},
        {{"--arrows", ""}, "needs a value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--out", Path("x.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = Merrowin(args);
        EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.args[1];
        ASSERT_EQ(OwnLines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    const ProgramRun alone = Merrowin({"--arrows", "Ge2e4"});
    EXPECT_EQ(alone.status, 1) << "drawing options go with --out or --batch";
}

// A game's comments and the command line's options are one drawing.
TEST_F(CliAnnotations, CommentsOfTheGameDrawAsTheOptionsDo)
{
    // At ply 1, after 1. e4, the comment's [%cal] arrows and [%csl] square must give the same
    // picture as the same arrows and square passed as options for the game without the comment.
    const std::string commented = Game("c.pgn", "1. e4 {[%cal Ge2e4,Rd1h5] [%csl Bd4] Good} e5");
    const std::string plain = Game("p.pgn", "1. e4 e5");
    const QImage fromComment = Png({"--pgn", commented, "--ply", "1"}, "c.png");
    const QImage fromOptions = Png({"--pgn", plain, "--ply", "1", "--arrows", "Ge2e4,Rd1h5", "--squares", "Bd4"}, "o.png");
    const QImage bare = Png({"--pgn", plain, "--ply", "1"}, "b.png");
    EXPECT_EQ(fromComment, fromOptions);
    EXPECT_NE(fromComment, bare);

    // --last-move auto takes the move that led to the shown ply, here e2e4.
    const QImage last = Png({"--pgn", plain, "--ply", "1", "--last-move", "auto"}, "l.png");
    EXPECT_EQ(last, Png({"--pgn", plain, "--ply", "1", "--last-move", "e2e4"}, "l2.png"));
    EXPECT_NE(last, bare);

    // Black's king on e8 faces the rook on e1 and is in check. With the rook on d1 there is no
    // check, so --check must change nothing.
    const std::string check = "4k3/8/8/8/8/8/8/4R1K1 b - - 0 1";
    EXPECT_NE(Png({"--fen", check, "--check"}, "ch.png"), Png({"--fen", check}, "nch.png"));
    EXPECT_EQ(Png({"--fen", "4k3/8/8/8/8/8/8/3R2K1 b - - 0 1", "--check"}, "nc.png"),
              Png({"--fen", "4k3/8/8/8/8/8/8/3R2K1 b - - 0 1"}, "nc2.png"))
        << "no check, nothing marked";
}

TEST_F(CliAnnotations, ColorsGiveTheSquaresTheirColours)
{
    // An empty option list draws the default look, which --colors classic must match pixel for
    // pixel.
    const QImage classic = Png({}, "classic.png");
    EXPECT_EQ(Png({"--colors", "classic"}, "named.png"), classic) << "classic is the default look";
    const auto has = [](const QImage& image, int r, int g, int b) { return Colours(image).count(qRgb(r, g, b)) > 0; };
    EXPECT_TRUE(has(classic, 192, 192, 192));

    const QImage brown = Png({"--colors", "brown"}, "brown.png");
    EXPECT_TRUE(has(brown, 240, 217, 181));
    EXPECT_TRUE(has(brown, 181, 136, 99));

    // A custom pair is accepted even without '#' before the second colour, and each colour must
    // cover the squares' share of the picture.
    const QImage own = Png({"--colors", "#102030,405060"}, "own.png");
    EXPECT_GT(Colours(own)[qRgb(0x10, 0x20, 0x30)], 32 * 50);
    EXPECT_GT(Colours(own)[qRgb(0x40, 0x50, 0x60)], 32 * 50);

    // print: no captured men's bands, so a shorter picture; no colour but greys.
    const QImage print = Png({"--colors", "print"}, "print.png");
    EXPECT_EQ(print.width(), classic.width());
    EXPECT_LT(print.height(), classic.height());
    // In the print look every pixel must have equal red, green and blue.
    for (const auto& [rgb, n] : Colours(print))
        EXPECT_TRUE(qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb)) << std::hex << rgb;
}

// The window's File > Export Game as GIF writes what --animate writes for the same game and
// the same look, whatever position the window shows.
TEST_F(CliAnnotations, ExportedGameIsTheCommandLinesAnimation)
{
    using namespace merrowin;
    const std::string game = Game("g.pgn", "1. e4 {[%cal Ge2e4] [%csl Rd5]} e5 2. Nf3 Nc6 3. Bb5");
    struct Case {
        std::vector<std::string> options;
        bool flip;
    };
    // Each case first writes cli.gif with --animate. It then opens the same game in a window,
    // moves to the last position, applies the same look by hand for the flipped case, and exports
    // through the mnuFE action.
    for (const Case& c : {Case{{}, false}, Case{{"--flip", "--no-labels"}, true}}) {
        std::vector<std::string> args{"--pgn", game, "--out", Path("cli.gif"), "--animate"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = Merrowin(args);
        ASSERT_EQ(run.status, 0) << run.err;

        ScopedPrompts prompts;
        fMain window(m_entry, Dir());
        ASSERT_EQ(window.Games().OpenFile(game), Taken::Game);
        // Moving to the last move shows that the export does not depend on the position the window
        // shows.
        window.Board().Call(velmora::member::MoveLast);
        if (c.flip) {
            FlipBoard(window.Board());
            window.Board().Set(velmora::member::ShowBoardLabels, false);
        }
        std::filesystem::remove(Path("window.gif"));
        // Clearing the shown prompts makes the message checked below come from this export; the
        // queued answer gives the save dialog its file name.
        Prompts::ClearShown();
        Prompts::Queue(PromptAnswer::SaveAs(Path("window.gif")));
        window.findChild<QAction*>("mnuFE")->trigger();
        ASSERT_FALSE(Prompts::Shown().empty());
        EXPECT_EQ(Prompts::Shown().back().text, kGameExported);
        // The two files must match byte for byte.
        EXPECT_TRUE(Read(Path("window.gif")) == Read(Path("cli.gif"))) << (c.flip ? "flipped" : "plain");
    }
}

}  // namespace
