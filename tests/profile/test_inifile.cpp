// The INI file: profile semantics, lines kept on writing, and writes that fail whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile/inifile.h"

using velmora::IniFile;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("inifile_" + std::to_string(::getpid()) + "_"
                                              + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void put(const std::string& text) { std::ofstream(m_path, std::ios::binary) << text; }
    std::string text() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
    std::string m_path;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsAsAbsent)
{
    IniFile ini(m_path);
    EXPECT_FALSE(ini.Read("Sizes", "Board"));
    put("[Sizes]\nBoard=20\n");
    EXPECT_FALSE(ini.Read("Colors", "Board"));
    EXPECT_FALSE(ini.Read("Sizes", "Box"));
    EXPECT_EQ(ini.Read("Sizes", "Board"), "20");
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCaseAndValuesAreTrimmed)
{
    put("; comment\n[ sizes ]\n  BOARD =  20  \n[Colors]\nBoard=128\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.Read("Sizes", "board"), "20");
    EXPECT_EQ(ini.Read("COLORS", "Board"), "128");
}

TEST_F(IniFileTest, CommentsAndKeysOfOtherSectionsAreNotValues)
{
    put("[Sizes]\n;Box=9\n[Other]\nBox=7\n");
    EXPECT_FALSE(IniFile(m_path).Read("Sizes", "Box"));
}

TEST_F(IniFileTest, FirstWriteCreatesFolderAndFile)
{
    const std::string nested = (m_dir / "merrowin" / "merrowin.ini").string();
    IniFile ini(nested);
    ASSERT_TRUE(ini.Write("Paths", "LastSavePath", "/home/u/Pictures/"));
    EXPECT_EQ(ini.Read("paths", "lastsavepath"), "/home/u/Pictures/");
}

TEST_F(IniFileTest, WriteReplacesTheKeyAndKeepsEveryOtherLine)
{
    put("; my settings\n[Sizes]\nBoard=18\n\n; boxes\nBox=18\n\n[Colors]\nTable=1\n");
    IniFile ini(m_path);
    ASSERT_TRUE(ini.Write("SIZES", "box", "12"));
    ASSERT_TRUE(ini.Write("Sizes", "Captured", "14"));
    ASSERT_TRUE(ini.Write("Appearance", "ShowLabels", "1"));
    EXPECT_EQ(text(),
              "; my settings\n[Sizes]\nBoard=18\n\n; boxes\nBox=12\nCaptured=14\n\n[Colors]\nTable=1\n"
              "\n[Appearance]\nShowLabels=1\n");
}

TEST_F(IniFileTest, ValuesAreStoredUnchangedAndLongValuesComeBackWhole)
{
    IniFile ini(m_path);
    const std::string long_path = "/" + std::string(400, 'd') + "/";
    ASSERT_TRUE(ini.Write("Paths", "LastSavePath", long_path));
    ASSERT_TRUE(ini.Write("ChessFont", "FontString", "kqrbnplwtvmo"));
    EXPECT_EQ(ini.Read("Paths", "LastSavePath"), long_path);
    EXPECT_EQ(ini.Read("ChessFont", "FontString"), "kqrbnplwtvmo");
}

TEST_F(IniFileTest, WindowsLineEndsAreKept)
{
    put("[Sizes]\r\nBoard=18\r\n");
    ASSERT_TRUE(IniFile(m_path).Write("Sizes", "Box", "9"));
    EXPECT_EQ(text(), "[Sizes]\r\nBoard=18\r\nBox=9\r\n");
}

TEST_F(IniFileTest, AFailedWriteSaysWhyAndLeavesTheOldFileWhole)
{
    put("[Sizes]\nBoard=18\n");
    IniFile ini(m_path);
    std::string error;
    EXPECT_FALSE(ini.Write("Sizes", "Board", "20\n[Evil]", &error));
    EXPECT_NE(error, "");
    // A plain file where a folder should be fails even for root.
    const std::string beneath = m_path + "/inner.ini";
    error.clear();
    EXPECT_FALSE(IniFile(beneath).Write("Sizes", "Board", "20", &error));
    EXPECT_NE(error.find("inner.ini"), std::string::npos) << error;
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1) << "no temporary left";
}

// A settings file kept elsewhere and linked into place stays linked; a read-only one is
// refused with its reason.
TEST_F(IniFileTest, WritesGoThroughALinkAndAReadOnlyFileIsRefused)
{
    fs::create_directories(m_dir / "dotfiles");
    std::ofstream(m_dir / "dotfiles/merrowin.ini") << "[Sizes]\nBoard=18\n";
    fs::create_symlink("dotfiles/merrowin.ini", m_path);
    ASSERT_TRUE(IniFile(m_path).Write("Sizes", "Box", "9"));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\nBox=9\n");

    fs::permissions(m_dir / "dotfiles/merrowin.ini", fs::perms::owner_read);
    std::string error;
    EXPECT_FALSE(IniFile(m_path).Write("Sizes", "Box", "10", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\nBox=9\n");
}

}  // namespace
