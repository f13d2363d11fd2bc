// The settings store: values with defaults, paths, and window placements.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "program/bgenutil.h"
#include "program/screen.h"
#include "tests/program/settings_fixture.h"

using namespace merrowin;

namespace {

class Settings : public SettingsFixture {};

// Section and key match whatever their case, and values are trimmed. A value of only spaces counts
// as absent, and a default of any type comes back as text, 18 as "18" and true as "True".
TEST_F(Settings, ReadGivesTheDefaultForAbsentOrBlankValues)
{
    EXPECT_EQ(ReadIniValue("Sizes", "Board", 18), "18");
    EXPECT_EQ(ReadIniValue("Appearance", "ShowLabels", true), "True");
    EXPECT_EQ(ReadIniValue("ChessFont", "FontName", "Chess Cases"), "Chess Cases");
    Put("[Sizes]\nBoard=   \nBox= 12 \n");
    EXPECT_EQ(ReadIniValue("Sizes", "Board", 18), "18");
    EXPECT_EQ(ReadIniValue("sizes", "BOX", 18), "12");
}

// The read defaults differ from what was written, so a match shows the write was stored; truth
// values are stored as the words "True" and "False".
TEST_F(Settings, WriteStoresNumbersInDecimalAndTruthValuesAsWords)
{
    ASSERT_TRUE(WriteIniValue("Colors", "Table", 12632256));
    ASSERT_TRUE(WriteIniValue("Appearance", "ShowLabels", false));
    EXPECT_EQ(ReadIniValue("Colors", "Table", 0), "12632256");
    EXPECT_EQ(ReadIniValue("Appearance", "ShowLabels", true), "False");
}

// A path of over 260 characters must survive a write and a read whole.
TEST_F(Settings, LongValuesAreNotCut)
{
    const std::string dir = "/home/user/" + std::string(250, 'p') + "/";
    WriteIniValue("Paths", "LastSavePath", dir);
    EXPECT_EQ(ReadIniValue("Paths", "LastSavePath", "x"), dir);
}

// Whole numbers parse, and other text such as "12px" or "" gives the default 7; 2147483648, one
// past INT32_MAX, is expected to read as INT32_MIN. IniToBool gives false for "0" and "false" and
// true for -1, and text it cannot read gives the default, true here.
TEST(IniConversions, NumbersAndTruthValuesFallBackWhenUnreadable)
{
    struct Case { const char* text; std::int32_t number; bool truth; } cases[] = {
        {"18", 18, true}, {"0", 0, false}, {"-1", -1, true}, {"True", 7, true},
        {"false", 7, false}, {"12px", 7, true}, {"", 7, true}, {"2147483648", INT32_MIN, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniToInt32(c.text, 7), c.number) << c.text;
        EXPECT_EQ(IniToBool(c.text, true), c.truth) << c.text;
    }
}

// JoinPath adds a separator only when the folder lacks one and keeps a backslash folder's style.
// It trims spaces around both parts, so a blank folder leaves just the file name.
TEST(Paths, JoinSplitAndExtension)
{
    EXPECT_EQ(JoinPath("/home/u/Pictures", "merrowin.ini"), "/home/u/Pictures/merrowin.ini");
    EXPECT_EQ(JoinPath("/home/u/Pictures/", "merrowin.ini"), "/home/u/Pictures/merrowin.ini");
    EXPECT_EQ(JoinPath("C:\\Pictures\\", "a.ini"), "C:\\Pictures\\a.ini");
    EXPECT_EQ(JoinPath(" ", " a.ini "), "a.ini");

    // The split falls after the last '/' or '\', and dir keeps that separator. Both outputs start
    // as "?" to show they are overwritten even when the result is empty.
    struct Split { const char* path; const char* dir; const char* file; } splits[] = {
        {"/home/u/board.png", "/home/u/", "board.png"}, {"C:\\Pictures\\board.png", "C:\\Pictures\\", "board.png"},
        {"board.png", "", "board.png"}, {"/home/u/", "/home/u/", ""}, {"", "", ""},
    };
    for (const auto& s : splits) {
        std::string dir = "?", file = "?";
        SplitPath(s.path, dir, file);
        EXPECT_EQ(dir, s.dir) << s.path;
        EXPECT_EQ(file, s.file) << s.path;
    }

    // The extension is what follows the last dot, case kept; a trailing dot gives an empty
    // extension and is dropped from the name.
    struct Ext { const char* file; const char* name; const char* ext; } exts[] = {
        {"board.final.PNG", "board.final", "PNG"}, {"board", "board", ""}, {"board.", "board", ""},
    };
    for (const auto& e : exts) {
        std::string name, ext = "?";
        SplitFileExtension(e.file, name, ext);
        EXPECT_EQ(name, e.name) << e.file;
        EXPECT_EQ(ext, e.ext) << e.file;
    }
}

// The placement is stored as one comma-separated value, state,left,top,width,height, and read back
// field by field.
TEST_F(Settings, PlacementRoundTripsIncludingMaximised)
{
    SaveWindowPlacement("MainWindow", 2, 150, 300, 7200, 6000);
    EXPECT_EQ(ReadIniValue("MainWindow", "WindowState", ""), "2,150,300,7200,6000");
    const WindowPlacement p = LoadWindowPlacement("MainWindow");
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.left, 150);
    EXPECT_EQ(p.top, 300);
    EXPECT_EQ(p.width, 7200);
    EXPECT_EQ(p.height, 6000);
}

// The default placement, 10% in from the left and top and 80% of the screen each way, in twips, is
// used when ScreenWidth differs from this screen, when WindowState has fewer than five fields, or
// when it is missing.
TEST_F(Settings, PlacementFromAnotherScreenOrUnreadableGivesTheDefault)
{
    const double w = ScreenWidthTwips(), h = ScreenHeightTwips();
    for (const std::string& file : std::vector<std::string>{
             "[MainWindow]\nWindowState=0,1,2,3,4\nScreenWidth=1\n",
             "[MainWindow]\nWindowState=0,1,2\nScreenWidth=" + std::to_string(ScreenWidthTwips()) + "\n",
             "[MainWindow]\nScreenWidth=" + std::to_string(ScreenWidthTwips()) + "\n"}) {
        Put(file);
        const WindowPlacement p = LoadWindowPlacement("MainWindow");
        EXPECT_EQ(p.state, 0) << file;
        EXPECT_EQ(p.left, std::round(w * 0.1)) << file;
        EXPECT_EQ(p.top, std::round(h * 0.1)) << file;
        EXPECT_EQ(p.width, std::round(w * 0.8)) << file;
        EXPECT_EQ(p.height, std::round(h * 0.8)) << file;
    }
    // With five fields and a matching screen, the placement is used: a field that is not a number
    // reads as 0, and spaces around a number are allowed.
    Put("[MainWindow]\nWindowState=0,x,20,30, 40 \nScreenWidth=" + std::to_string(ScreenWidthTwips()) + "\n");
    const WindowPlacement p = LoadWindowPlacement("MainWindow");
    EXPECT_EQ(p.left, 0) << "a field that is not a number reads as 0";
    EXPECT_EQ(p.height, 40);
}

// The settings path points inside a plain file, so every write fails. Two failed writes must raise
// one warning naming the file, and reads must still give the defaults.
TEST_F(Settings, AFailedWriteWarnsOnceAndGoesOn)
{
    int warnings = 0;
    std::string reason;
    SetSettingsWarning([&](const std::string& why) { ++warnings; reason = why; });
    // A plain file where the settings folder should be: not even root can write there.
    Put("not a folder");
    SetSettingsFile(Ini() + "/merrowin.ini");
    EXPECT_FALSE(WriteIniValue("Sizes", "Board", 20));
    EXPECT_FALSE(WriteIniValue("Sizes", "Box", 20));
    EXPECT_EQ(warnings, 1);
    EXPECT_NE(reason.find("merrowin.ini"), std::string::npos) << reason;
    EXPECT_EQ(ReadIniValue("Sizes", "Board", 18), "18");
}

// The variable is put back afterwards, or left unset if it was unset, so later tests see the
// environment they started with. Without it the file goes under $HOME/.config.
TEST(SettingsLocation, FollowsXdgConfigHome)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(DefaultSettingsFile(), "/tmp/cfg/merrowin/merrowin.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultSettingsFile(), std::string(std::getenv("HOME")) + "/.config/merrowin/merrowin.ini");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
