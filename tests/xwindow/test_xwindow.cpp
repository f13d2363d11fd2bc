// merrowin under a real X server, driven as a user drives it: a fresh settings file, File >
// Open of a PGN file, stepping through the game with the arrow keys, Copy FEN, Paste, Save
// Diagram and Exit, each through its keys. The clipboard is read back from the X server and
// the diagram file saved is checked against the command line's drawing of the same
// position. Run by CTest under xvfb-run; MERROWIN_SHOTS names a folder for screenshots of
// the screen after each step.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// After 1. e4 e5 2. Nf3 Nc6 3. Bb5, and at the end of the game (4. Ba4).
constexpr const char* kAfterBb5 = "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3";
constexpr const char* kAtTheEnd = "r1bqkbnr/1ppp1ppp/p1n5/4p3/B3P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 1 4";

// Runs xdotool with its arguments; its output, trimmed.
std::string xdotool(const QStringList& args)
{
    QProcess tool;
    tool.start("xdotool", args);
    tool.waitForFinished(10000);
    return tool.readAllStandardOutput().trimmed().toStdString();
}

// The windows on show whose name is exactly name.
QStringList windows_named(const QString& name)
{
    const QString found = QString::fromStdString(xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}));
    return found.split('\n', Qt::SkipEmptyParts);
}

// A window named name other than those in known, waiting up to ten seconds for it.
std::string wait_for_window(const QString& name, const QStringList& known = {})
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        for (const QString& window : windows_named(name))
            if (!known.contains(window))
                return window.toStdString();
        QThread::msleep(100);
    }
    return {};
}

void wait_until_gone(const QString& name)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && !windows_named(name).isEmpty())
        QThread::msleep(100);
}

// Gives the keyboard to a window (there is no window manager to do it) and presses keys.
void keys(const std::string& window, const QStringList& sequence)
{
    xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
    for (const QString& key : sequence) {
        xdotool({"key", "--clearmodifiers", key});
        QThread::msleep(60);
    }
}

void type_into(const std::string& window, const std::string& text)
{
    xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
    xdotool({"type", "--delay", "5", QString::fromStdString(text)});
    xdotool({"key", "Return"});
}

std::string clipboard_text()
{
    QThread::msleep(200);
    return QGuiApplication::clipboard()->text().toStdString();
}

// Presses a key and then Copy FEN until the clipboard holds fen (the window is ready for
// the next key once it does); false when it never does.
bool reaches(const std::string& window, const QString& key, const std::string& fen)
{
    for (int tries = 0; tries < 20; ++tries) {
        keys(window, {key, "ctrl+shift+c"});
        if (clipboard_text() == fen)
            return true;
    }
    return false;
}

void shot(const char* name)
{
    if (qEnvironmentVariableIsEmpty("MERROWIN_SHOTS"))
        return;
    QProcess::execute("import", {"-window", "root", qEnvironmentVariable("MERROWIN_SHOTS") + "/" + name});
}

class WindowUnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X server";
        m_dir = fs::temp_directory_path() / ("merrowin_x_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        fs::remove_all(m_dir);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
    QProcess m_program;
};

TEST_F(WindowUnderX, OpenStepCopyPasteSaveAndQuit)
{
    { std::ofstream(Path("game.pgn")) << "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 *\n"; }
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.start(MERROWIN_EXE, {"--settings", QString::fromStdString(Path("merrowin.ini"))});
    ASSERT_TRUE(m_program.waitForStarted(10000));
    const std::string window = wait_for_window("Tarnwick");
    ASSERT_FALSE(window.empty()) << "the main window did not come up";
    shot("x_1_start.png");

    keys(window, {"ctrl+o"});
    const std::string open = wait_for_window("Open Game or Position");
    ASSERT_FALSE(open.empty()) << "Ctrl+O opened no file dialog";
    type_into(open, Path("game.pgn"));
    wait_until_gone("Open Game or Position");
    shot("x_2_opened.png");

    ASSERT_TRUE(reaches(window, "End", kAtTheEnd)) << "the game did not open: " << clipboard_text();
    keys(window, {"Home", "Right", "Right", "Right", "Right", "Right", "ctrl+shift+c"});
    shot("x_3_stepped.png");
    EXPECT_EQ(clipboard_text(), kAfterBb5) << "five steps into the game, copied";

    // Pasted back, the position is a game of its own: there is no move to step back to.
    keys(window, {"ctrl+v", "Left", "ctrl+shift+c"});
    shot("x_4_pasted.png");
    EXPECT_EQ(clipboard_text(), kAfterBb5);

    keys(window, {"ctrl+s"});
    const std::string save = wait_for_window("Save Chess Diagram File");
    ASSERT_FALSE(save.empty()) << "Ctrl+S opened no file dialog";
    type_into(save, Path("diagram.png"));
    // The message that says so bears the program's name, as the main window does.
    const std::string message = wait_for_window("Tarnwick", {QString::fromStdString(window)});
    ASSERT_FALSE(message.empty()) << "no message after saving";
    shot("x_5_saved.png");
    keys(message, {"Return"});
    ASSERT_TRUE(fs::exists(Path("diagram.png")));

    keys(window, {"ctrl+q"});
    ASSERT_TRUE(m_program.waitForFinished(10000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(m_program.exitCode(), 0);

    // The diagram is the command line's drawing of the same position, pixel for pixel.
    QProcess line;
    line.start(MERROWIN_EXE, {"--settings", QString::fromStdString(Path("merrowin.ini")), "--fen", kAfterBb5, "--out",
                              QString::fromStdString(Path("expected.png"))});
    ASSERT_TRUE(line.waitForFinished(30000));
    const QImage diagram(QString::fromStdString(Path("diagram.png")));
    ASSERT_FALSE(diagram.isNull());
    EXPECT_EQ(diagram.convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(Path("expected.png"))).convertToFormat(QImage::Format_RGB32));
    // Closing kept the window's place in the fresh settings file.
    std::ifstream ini(Path("merrowin.ini"));
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(text.str().find("[MainWindow]"), std::string::npos) << text.str();
}

}  // namespace
