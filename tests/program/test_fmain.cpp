// The main window against a stand-in control: start-up order and defaults, closing and
// placement, the Board menu, saving diagrams with every message, and a settings file that
// cannot be written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program/controlsetup.h"
#include "program/diagramjob.h"
#include "program/diagramsaver.h"
#include "program/fmain.h"
#include "program/prompts.h"
#include "program/screen.h"
#include "tests/program/fake_control.h"
#include "tests/program/settings_fixture.h"

using namespace merrowin;
namespace member = velmora::member;
namespace fs = std::filesystem;

namespace {

// Each test builds fMain over fake::Entry in Dir(); unlike the end-to-end fixture, Start does not
// show the window, so tests that need geometry call show themselves.
class MainWindow : public SettingsFixture {
protected:
    std::unique_ptr<fMain> Start()
    {
        auto window = std::make_unique<fMain>(fake::Entry(), Dir());
        window->Board().Call(member::SetStartingPosition);
        return window;
    }
    // A reference dynamic_cast throws std::bad_cast if the control's widget is not a FakeControl,
    // which fails the test at once.
    static fake::FakeControl& Fake(fMain& w) { return dynamic_cast<fake::FakeControl&>(*w.Board().Widget()); }
    static void Trigger(fMain& w, const char* name) { w.findChild<QAction*>(name)->trigger(); }
    // An empty string is returned when nothing was shown, so a test can compare messages without
    // indexing an empty list.
    static std::string LastMessage() { return Prompts::Shown().empty() ? "" : Prompts::Shown().back().text; }

    ScopedPrompts m_prompts;
};

TEST_F(MainWindow, FirstStartGivesTheDefaults)
{
    auto w = Start();
    auto& c = Fake(*w);
    EXPECT_EQ(w->windowTitle(), "Tarnwick");
    EXPECT_EQ(c.Get<std::string>(member::ChessFontName), "Chess Cases");
    EXPECT_EQ(c.Get<std::string>(member::ChessFontString), "kqrbnplwtvmo");
    for (auto id : {member::BoardSquareSize, member::BoxSquareSize, member::CapturedManSize})
        EXPECT_EQ(c.Get<std::int32_t>(id), 18);
    EXPECT_EQ(c.Get<std::int32_t>(member::BackColor), 0xC0C0C0);
    EXPECT_EQ(c.Get<std::int32_t>(member::BoardColor), 0x80);
    EXPECT_EQ(c.Get<std::int32_t>(member::LabelColor), 0xFFFFFF);
    EXPECT_TRUE(c.Get<bool>(member::ShowBoardLabels));
    EXPECT_TRUE(c.Get<bool>(member::ShowCapturedMen));
    // The design settings came through the property store, the rest left to the control.
    EXPECT_EQ(std::get<std::string>(c.design["ChessFontName"]), "Courier New");
    EXPECT_EQ(std::get<std::int32_t>(c.design["BoxSquareSize"]), 14);
    EXPECT_EQ(std::get<std::int32_t>(c.design["AbstractionType"]), 0);
    // A monostate entry means GameMode was never given a value, so it is left to the control.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c.design["GameMode"]));
    // Centred at the design size.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // 7020 is a width in twips; ToPixelsX gives the pixels the window must have at its design
    // size.
    EXPECT_EQ(w->width(), ToPixelsX(7020));
    EXPECT_EQ(w->x(), (screen.width() - w->width()) / 2);
    EXPECT_EQ(w->y(), (screen.height() - w->height()) / 2);
    // The control sits in the corner at its minimum size.
    EXPECT_EQ(c.pos(), QPoint(0, 0));
    EXPECT_EQ(c.width(), ToPixelsX(w->Board().Int(member::MinWidth)));
}

TEST_F(MainWindow, StoredSettingsAreAppliedInOrder)
{
    // Every stored value differs from the defaults, so each assertion below proves that its key
    // was read and applied.
    Put("[ChessFont]\nFontName=DejaVu Sans\nFontString=KQRBNPkqrbnp\n[Sizes]\nBoard=24\nBox=10\nCaptured=12\n"
        "[Colors]\nTable=255\nBoard=65280\nLabels=0\n[Appearance]\nShowLabels=0\nShowCaptured=0\nOrientation=2\n");
    auto w = Start();
    auto& c = Fake(*w);
    EXPECT_EQ(c.Get<std::string>(member::ChessFontName), "DejaVu Sans");
    EXPECT_EQ(c.Get<std::int32_t>(member::BoardSquareSize), 24);
    EXPECT_EQ(c.Get<std::int32_t>(member::BoxSquareSize), 10);
    EXPECT_EQ(c.Get<std::int32_t>(member::CapturedManSize), 12);
    EXPECT_EQ(c.Get<std::int32_t>(member::BackColor), 255);
    EXPECT_EQ(c.Get<std::int32_t>(member::BoardColor), 65280);
    EXPECT_EQ(c.Get<std::int32_t>(member::LabelColor), 0);
    EXPECT_FALSE(c.Get<bool>(member::ShowBoardLabels));
    EXPECT_FALSE(c.Get<bool>(member::ShowCapturedMen));
    EXPECT_EQ(c.Get<std::int32_t>(member::BoardOrientation), 2);

    // Writes() lists every property write in order: the two Show flags and ScaleWithSquares first,
    // then font, sizes and colours, then the two Show flags again and the orientation last.
    // Reordering how fMain applies its settings breaks this list.
    const std::vector<std::int32_t> order{member::ShowBoardLabels, member::ShowCapturedMen, member::ScaleWithSquares,
                                          member::ChessFontName, member::ChessFontString, member::BoardSquareSize,
                                          member::BoxSquareSize, member::CapturedManSize, member::BackColor,
                                          member::BoardColor, member::LabelColor, member::LightSquareColor,
                                          member::DarkSquareColor, member::ShowBoardLabels, member::ShowCapturedMen,
                                          member::BoardOrientation};
    EXPECT_EQ(c.Writes(), order);
}

TEST_F(MainWindow, ClosingWritesTheSettingsAndTheNextStartRestoresThePlacement)
{
    {
        auto w = Start();
        w->show();
        // The geometry is set after show so that it applies to the visible window; close then
        // writes the settings.
        w->setGeometry(50, 60, 600, 500);
        w->close();
    }
    EXPECT_EQ(ReadIniValue("ChessFont", "FontName", ""), "Chess Cases");
    EXPECT_EQ(ReadIniValue("ChessFont", "FontString", ""), "kqrbnplwtvmo");
    EXPECT_EQ(ReadIniValue("Appearance", "Orientation", ""), "1");
    // The screen width is stored in twips, as ScreenWidthTwips reports it.
    EXPECT_EQ(ReadIniValue("MainWindow", "ScreenWidth", ""), std::to_string(ScreenWidthTwips()));
    auto w = Start();
    w->show();
    EXPECT_EQ(w->geometry().size(), QSize(600, 500));
    // A window closed in its normal state comes back with PlacementState 0; the maximised case
    // below gives 2.
    EXPECT_EQ(w->PlacementState(), 0);
}

TEST_F(MainWindow, ExitClosesTheWindowAndKeepsTheSettings)
{
    auto w = Start();
    w->show();
    // FlipBoard turns orientation 1 into 2, so reading "2" after mnuFX proves Exit wrote the
    // settings and did not just hide the window.
    FlipBoard(w->Board());
    Trigger(*w, "mnuFX");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ReadIniValue("Appearance", "Orientation", ""), "2");
    EXPECT_NE(ReadIniValue("MainWindow", "WindowState", ""), "");
}

TEST_F(MainWindow, AMaximisedWindowComesBackMaximisedWithItsNormalBounds)
{
    {
        auto w = Start();
        w->show();
        w->setGeometry(40, 50, 640, 480);
        const QPoint normal = w->pos();
        w->showMaximized();
        QApplication::processEvents();
        w->close();
        // WindowState holds the state, then the normal x, y, width and height in twips: the
        // position taken before maximising and the 640 by 480 size, not the maximised bounds.
        EXPECT_EQ(ReadIniValue("MainWindow", "WindowState", ""),
                  "2," + std::to_string(ToTwipsX(normal.x())) + "," + std::to_string(ToTwipsY(normal.y())) + ","
                      + std::to_string(ToTwipsX(640)) + "," + std::to_string(ToTwipsY(480)));
    }
    auto w = Start();
    w->show();
    EXPECT_EQ(w->PlacementState(), 2);
}

TEST_F(MainWindow, FlipTurnsOneIntoTwoAndAnythingElseIntoOne)
{
    auto w = Start();
    auto& c = Fake(*w);
    // The flip maps 1 to 2 and 2 to 1; 0 and 7 show that any other value becomes 1.
    for (auto [before, after] : {std::pair{1, 2}, {2, 1}, {0, 1}, {7, 1}}) {
        c.Invoke(member::BoardOrientation, velmora::InvokeKind::PropertyPut, {std::int32_t{before}});
        Trigger(*w, "mnuBF");
        EXPECT_EQ(c.Get<std::int32_t>(member::BoardOrientation), after) << before;
    }
    // Only InvokeKind::Method calls are kept, so the property writes made by the flips do not
    // count.
    const auto methods = [&] {
        std::vector<std::int32_t> ids;
        for (const auto& call : c.calls)
            if (call.kind == velmora::InvokeKind::Method)
                ids.push_back(call.id);
        return ids;
    };
    c.calls.clear();
    Trigger(*w, "mnuBC");
    Trigger(*w, "mnuBS");
    // mnuBC must call ClearGame and mnuBS SetStartingPosition, one call each, in the order
    // triggered.
    EXPECT_EQ(methods(), (std::vector<std::int32_t>{member::ClearGame, member::SetStartingPosition}));
}

TEST_F(MainWindow, AFailedSettingsWriteWarnsOnce)
{
    auto w = Start();
    int warnings = 0;
    // The warning sink is replaced by a counter, so no prompt appears and each warning is counted.
    SetSettingsWarning([&](const std::string&) { ++warnings; });
    Put("a file, not a folder");
    // Ini() is now a file, so a settings path under it cannot be created; close writes many keys,
    // yet exactly one warning must come.
    SetSettingsFile(Ini() + "/merrowin.ini");
    w->close();
    EXPECT_EQ(warnings, 1);
}

TEST_F(MainWindow, ABatchDeletesWhatTheControlLeftForLaterAsItGoes)
{
    const std::string list = Dir() + "/list.txt";
    {
        std::ofstream out(list);
        for (int i = 0; i < 200; ++i)
            out << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\t" << Dir() << "/d" << i << ".png\n";
    }
    CommandLine line;
    line.batch = list;
    // mostHelpers records the largest number of helpers alive at once; reset to 0 here, a peak of
    // at most 1 means each helper was deleted before the next was made, though no event loop runs.
    fake::FakeControl::mostHelpers = 0;
    const auto widgets = QApplication::allWidgets().size();
    std::ostringstream err;
    EXPECT_EQ(RunDiagramJob(line, fake::Entry(), err), 0) << err.str();
    EXPECT_LE(fake::FakeControl::mostHelpers, 1) << "no event loop runs, yet nothing piles up";
    EXPECT_EQ(fake::FakeControl::liveHelpers, 0);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

// Saving diagrams.

class SaveDiagramTest : public MainWindow {
protected:
    std::string Path(const std::string& name) const { return (fs::path(Dir()) / name).string(); }
    // The shown messages are cleared first, so Save is true only when this save's last message is
    // kDiagramSaved.
    bool Save(fMain& w, const std::string& answer)
    {
        Prompts::ClearShown();
        Prompts::Queue(PromptAnswer::SaveAs(answer));
        Trigger(w, "mnuFS");
        return LastMessage() == kDiagramSaved;
    }
};

TEST_F(SaveDiagramTest, EachFormatIsWrittenAndDecodesToThePicture)
{
    auto w = Start();
    w->show();
    const QImage picture = w->Board().BoardPicture(true);
    struct Case { const char* name; const char* format; } cases[] = {
        {"d.bmp", "bmp"}, {"d.GIF", "gif"}, {"d.jpg", "jpeg"}, {"d.PNG", "png"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Save(*w, Path(c.name))) << LastMessage();
        QImageReader reader(QString::fromStdString(Path(c.name)));
        EXPECT_EQ(reader.format(), c.format) << c.name;  // by the file's magic bytes
        EXPECT_EQ(reader.read().size(), picture.size()) << c.name;
    }
}

TEST_F(SaveDiagramTest, TheDialogOffersARealNameInTheLastSaveFolder)
{
    auto w = Start();
    Prompts::Queue(PromptAnswer::CancelSave());
    Trigger(*w, "mnuFS");
    // Exactly two prompts: the save dialog, then the cancellation message.
    ASSERT_EQ(Prompts::Shown().size(), 2u);
    const SaveFileRequest& first = Prompts::Shown()[0].request;
    EXPECT_EQ(first.title, "Save Chess Diagram File");
    // The first save offers Dir(), the folder the window was built with, and the name
    // "diagram.png".
    EXPECT_EQ(first.directory, Dir()) << "the first save offers the first directory";
    EXPECT_EQ(first.fileName, "diagram.png");
    EXPECT_EQ(LastMessage(), "File-save cancelled.");
    EXPECT_FALSE(fs::exists(Path("diagram.png")));

    fs::create_directories(Path("sub"));
    ASSERT_TRUE(Save(*w, Path("sub/a.png")));
    Prompts::Queue(PromptAnswer::CancelSave());
    Trigger(*w, "mnuFS");
    EXPECT_EQ(Prompts::Shown().back().text, "File-save cancelled.");
    // size() - 2 is the save dialog shown before the cancellation message; it offers the folder of
    // the last save, with a trailing slash.
    EXPECT_EQ(Prompts::Shown()[Prompts::Shown().size() - 2].request.directory, Path("sub/"));
}

TEST_F(SaveDiagramTest, AWrongExtensionOrAPatternWritesNothing)
{
    auto w = Start();
    // A ".jpeg" name, a name without an extension, and two other extensions are all refused with
    // the same message.
    for (const char* name : {"d.jpeg", "d", "d.svg", "d.txt"}) {
        EXPECT_FALSE(Save(*w, Path(name)));
        EXPECT_EQ(LastMessage(), "File extension must be either 'BMP', 'GIF', 'JPG' or 'PNG'.") << name;
        EXPECT_FALSE(fs::exists(Path(name))) << name;
    }
    // LastSavePath is stored when the dialog returns, before the extension is checked, so even the
    // refused saves stored it.
    EXPECT_EQ(ReadIniValue("Paths", "LastSavePath", ""), Dir() + "/") << "stored before the extension test";
    // A name holding a wildcard is refused as not a file name, and nothing is written under it.
    EXPECT_FALSE(Save(*w, Path("*.jpg")));
    EXPECT_NE(LastMessage().find("not a file name"), std::string::npos) << LastMessage();
    EXPECT_FALSE(fs::exists(Path("*.jpg")));
}

TEST_F(SaveDiagramTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    auto w = Start();
    { std::ofstream(Path("old.png")) << "keep me"; }
    Prompts::Queue(PromptAnswer::No());
    EXPECT_FALSE(Save(*w, Path("old.png")));
    // Shown()[1] is the replace question asked after the dialog at [0]; answering No cancels the
    // save.
    EXPECT_EQ(Prompts::Shown()[1].kind, PromptKind::Question);
    EXPECT_EQ(LastMessage(), "File-save cancelled.");
    EXPECT_EQ(fs::file_size(Path("old.png")), 7u);
    Prompts::Queue(PromptAnswer::Yes());
    EXPECT_TRUE(Save(*w, Path("old.png")));
    EXPECT_EQ(QImageReader(QString::fromStdString(Path("old.png"))).format(), "png");
}

TEST_F(SaveDiagramTest, AFailedWriteSaysWhatWentWrongAndNeverDiagramSaved)
{
    auto w = Start();
    { std::ofstream(Path("blocker")) << "a file where a folder should be"; }
    EXPECT_FALSE(Save(*w, Path("blocker/d.png")));
    EXPECT_NE(LastMessage().find("not saved"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("blocker/d.png"), std::string::npos) << LastMessage();
    for (const auto& shown : Prompts::Shown())
        EXPECT_NE(shown.text, kDiagramSaved);
}

TEST_F(SaveDiagramTest, HiddenCapturedMenAreLeftOutOfThePicture)
{
    auto w = Start();
    w->show();
    ASSERT_TRUE(Save(*w, Path("with.png")));
    w->Board().Set(member::ShowCapturedMen, false);
    ASSERT_TRUE(Save(*w, Path("without.png")));
    const QImage with(QString::fromStdString(Path("with.png")));
    const QImage without(QString::fromStdString(Path("without.png")));
    EXPECT_EQ(with.width(), without.width());
    // Hiding captured men keeps the width and reduces only the height of the saved picture.
    EXPECT_LT(without.height(), with.height());
}

}  // namespace
