// merrowin with the real control, under the offscreen platform and a fresh settings file:
// the first start, saving in every format, and what the window shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImageReader>
#include <QScreen>
#include <filesystem>

#include "program/controlsetup.h"
#include "program/diagramjob.h"
#include "program/diagramwriter.h"
#include "program/diagramsaver.h"
#include "program/fmain.h"
#include "program/foptions.h"
#include "program/prompts.h"
#include "program/screen.h"
#include "tests/program/real_control.h"

using namespace merrowin;
namespace member = velmora::member;
namespace fs = std::filesystem;

namespace {

// Each test runs fMain over the real control with settings in Dir(); m_prompts is held for the
// whole test, so answers can be queued through Prompts and the messages read back from
// Prompts::Shown.
class EndToEnd : public RealControl {
protected:
    // The starting position is set before show, and processEvents lets the window lay out and
    // paint before a test reads geometry or grabs pixels.
    std::unique_ptr<fMain> Start()
    {
        auto window = std::make_unique<fMain>(m_entry, Dir());
        window->Board().Call(member::SetStartingPosition);
        window->show();
        QApplication::processEvents();
        return window;
    }
    std::string Path(const std::string& name) const { return (fs::path(Dir()) / name).string(); }

    // Saves a screenshot for people to look at when MERROWIN_SHOTS names a folder.
    static void Shot(const QImage& image, const char* name)
    {
        if (!qEnvironmentVariableIsEmpty("MERROWIN_SHOTS"))
            image.save(qEnvironmentVariable("MERROWIN_SHOTS") + "/" + name);
    }

    ScopedPrompts m_prompts;
};

TEST_F(EndToEnd, FirstStartGivesTheDefaults)
{
    auto w = Start();
    BoardControl& b = w->Board();
    EXPECT_EQ(b.Text(member::ChessFontName), "Chess Cases");
    EXPECT_EQ(b.Text(member::ChessFontString), "kqrbnplwtvmo");
    for (auto id : {member::BoardSquareSize, member::BoxSquareSize, member::CapturedManSize})
        EXPECT_EQ(b.Int(id), 18);
    EXPECT_EQ(b.Int(member::BackColor), 0xC0C0C0);
    EXPECT_EQ(b.Int(member::BoardColor), 0x80);
    EXPECT_EQ(b.Int(member::LabelColor), 0xFFFFFF);
    EXPECT_TRUE(b.Bool(member::ShowBoardLabels));
    EXPECT_TRUE(b.Bool(member::ShowCapturedMen));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The window is centred horizontally: with a 1920-pixel screen and an 800-pixel window the
    // expected x is (1920 - 800) / 2 = 560.
    EXPECT_EQ(w->x(), (screen.width() - w->width()) / 2);
    // The control sits at the window's corner at its minimum size, MinWidth and MinHeight being
    // converted by ToPixelsX and ToPixelsY.
    EXPECT_EQ(b.Widget()->geometry(),
              QRect(0, 0, ToPixelsX(b.Int(member::MinWidth)), ToPixelsY(b.Int(member::MinHeight))));
}

TEST_F(EndToEnd, TheWindowShowsTheBoardThatIsSaved)
{
    auto w = Start();
    const QImage picture = w->Board().BoardPicture(true);
    ASSERT_FALSE(picture.isNull()) << w->Board().LastError();
    const QImage window = w->grab().toImage();
    Shot(window, "main_window.png");
    // The saved picture must be found somewhere inside what the control widget draws; it does not
    // have to cover the whole widget.
    const auto where = LocatePicture(w->Board().Widget(), picture);
    ASSERT_TRUE(where.has_value()) << "the picture is a piece of what the control draws";

    // The dialog is built with a callback that resizes the table, shown only long enough for a
    // screenshot, then rejected so that nothing is saved.
    fOptions options(w->Board(), [&] { w->ResizeTable(); }, w.get());
    options.Prepare();
    options.show();
    QApplication::processEvents();
    Shot(options.grab().toImage(), "options_dialog.png");
    options.reject();
}

TEST_F(EndToEnd, ASaveInEachFormatDecodesToThePicture)
{
    auto w = Start();
    const QImage picture = w->Board().BoardPicture(true);
    // Pixels are compared only where exact is true, for bmp and png; gif with its limited palette
    // and lossy jpeg are checked only for format and size.
    struct Case { const char* name; const char* format; bool exact; } cases[] = {
        {"d.bmp", "bmp", true}, {"d.gif", "gif", false}, {"d.jpg", "jpeg", false}, {"d.png", "png", true}};
    for (const auto& c : cases) {
        Prompts::Queue(PromptAnswer::SaveAs(Path(c.name)));
        Prompts::ClearShown();
        w->findChild<QAction*>("mnuFS")->trigger();
        // back() is the last message shown, and it must be the success text before the file is
        // opened.
        ASSERT_EQ(Prompts::Shown().back().text, "Diagram saved.") << c.name;
        QImageReader reader(QString::fromStdString(Path(c.name)));
        EXPECT_EQ(reader.format(), c.format);
        // Both images are converted to RGB32 so the equality compares pixels and not the pixel
        // format each was stored in.
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), picture.size()) << c.name;
        if (c.exact) {
            EXPECT_EQ(back, picture.convertToFormat(QImage::Format_RGB32)) << c.name;
        }
        if (!qEnvironmentVariableIsEmpty("MERROWIN_SHOTS"))
            fs::copy_file(Path(c.name), qEnvironmentVariable("MERROWIN_SHOTS").toStdString() + "/saved_" + c.name,
                          fs::copy_options::overwrite_existing);
    }
}

TEST_F(EndToEnd, WrongExtensionAndCancelWriteNothing)
{
    auto w = Start();
    Prompts::Queue(PromptAnswer::SaveAs(Path("d.jpeg")));
    w->findChild<QAction*>("mnuFS")->trigger();
    // Only the extensions named in the message are taken, so "jpeg" is refused even though it
    // names the same format as "jpg".
    EXPECT_EQ(Prompts::Shown().back().text, "File extension must be either 'BMP', 'GIF', 'JPG' or 'PNG'.");
    Prompts::Queue(PromptAnswer::CancelSave());
    w->findChild<QAction*>("mnuFS")->trigger();
    EXPECT_EQ(Prompts::Shown().back().text, "File-save cancelled.");
    EXPECT_FALSE(fs::exists(Path("d.jpeg")));
    // The test folder must hold exactly one entry, the settings file: neither the refused name nor
    // the cancelled save created anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1) << "only the settings";
}

TEST_F(EndToEnd, FlipAndHiddenCapturedMenChangeThePicture)
{
    auto w = Start();
    BoardControl& b = w->Board();
    const QImage plain = b.BoardPicture(true);
    w->findChild<QAction*>("mnuBF")->trigger();
    QApplication::processEvents();
    // mnuBF flips the board, which keeps the picture's size but changes its pixels.
    const QImage flipped = b.BoardPicture(true);
    EXPECT_EQ(flipped.size(), plain.size());
    EXPECT_NE(flipped, plain);
    b.Set(member::ShowCapturedMen, false);
    w->ResizeTable();
    QApplication::processEvents();
    // Without captured men the picture loses the rows that held them, so it must be shorter than
    // the plain one.
    EXPECT_LT(b.BoardPicture(false).height(), plain.height());
}

TEST_F(EndToEnd, ClosingKeepsThePlacementForTheNextStart)
{
    {
        auto w = Start();
        w->setGeometry(30, 40, 700, 560);
        // The inner scope destroys the window after close, so the settings are on disk before the
        // next Start reads them.
        w->close();
    }
    // The board was never flipped, so the stored orientation is still 1; a FlipBoard would store
    // 2.
    EXPECT_EQ(ReadIniValue("Appearance", "Orientation", ""), "1");
    auto w = Start();
    EXPECT_EQ(w->size(), QSize(700, 560));
}

TEST_F(EndToEnd, DeferredDeletionsDoNotPileUpWithoutAnEventLoop)
{
    auto w = Start();
    BoardControl& b = w->Board();
    const auto cycle = [&] {
        b.Call(member::ClearGame);
        b.Call(member::SetStartingPosition);
        FlipBoard(b);
        ASSERT_FALSE(b.BoardPicture(true).isNull());
    };
    // Objects already waiting for deletion are removed before the baseline is counted; each cycle
    // then flushes its own, so after 40 cycles the widget count must be exactly the same.
    DeleteDeferredObjects();
    const auto before = QApplication::allWidgets().size();
    for (int i = 0; i < 40; ++i) {
        cycle();
        DeleteDeferredObjects();
    }
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

}  // namespace
