// The INI file: profile semantics, lines kept on writing, and writes that fail whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/profile/inifile.h"

using velmora::IniFile;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The folder name joins the process id and the test name, so parallel runs don't share files.
// remove_all first clears what an aborted run left behind.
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

    // Writes in binary so CRs and NUL bytes reach the file unchanged. The temporary stream closes
    // at the end of the statement.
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
    // The file is put after ini is built and still read, so each Read looks at the file as it is
    // at that moment.
    IniFile ini(m_path);
    EXPECT_FALSE(ini.Read("Sizes", "Board"));
    put("[Sizes]\nBoard=20\n");
    EXPECT_FALSE(ini.Read("Colors", "Board"));
    EXPECT_FALSE(ini.Read("Sizes", "Box"));
    EXPECT_EQ(ini.Read("Sizes", "Board"), "20");
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCaseAndValuesAreTrimmed)
{
    // Spaces inside the brackets and around the key, '=' and value are dropped, and names match
    // without case.
    put("; comment\n[ sizes ]\n  BOARD =  20  \n[Colors]\nBoard=128\n");
    IniFile ini(m_path);
    EXPECT_EQ(ini.Read("Sizes", "board"), "20");
    EXPECT_EQ(ini.Read("COLORS", "Board"), "128");
}

TEST_F(IniFileTest, CommentsAndKeysOfOtherSectionsAreNotValues)
{
    // ";Box=9" is a comment, and Box=7 belongs to [Other], so [Sizes] has no Box.
    put("[Sizes]\n;Box=9\n[Other]\nBox=7\n");
    EXPECT_FALSE(IniFile(m_path).Read("Sizes", "Box"));
}

TEST_F(IniFileTest, FirstWriteCreatesFolderAndFile)
{
    // Neither the folder nor the file exists before the Write.
    const std::string nested = (m_dir / "merrowin" / "merrowin.ini").string();
    IniFile ini(nested);
    ASSERT_TRUE(ini.Write("Paths", "LastSavePath", "/home/u/Pictures/"));
    EXPECT_EQ(ini.Read("paths", "lastsavepath"), "/home/u/Pictures/");
}

TEST_F(IniFileTest, WriteReplacesTheKeyAndKeepsEveryOtherLine)
{
    // An existing key is replaced on its own line. A new key goes after the section's last key,
    // ahead of the blank line. A new section is added at the end after one blank line.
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
    // A 402-character value, so a read must return it uncut.
    const std::string long_path = "/" + std::string(400, 'd') + "/";
    ASSERT_TRUE(ini.Write("Paths", "LastSavePath", long_path));
    ASSERT_TRUE(ini.Write("ChessFont", "FontString", "kqrbnplwtvmo"));
    EXPECT_EQ(ini.Read("Paths", "LastSavePath"), long_path);
    EXPECT_EQ(ini.Read("ChessFont", "FontString"), "kqrbnplwtvmo");
}

// Files written by other editors: each reads as it looks, whatever its mark, line ends or
// stray NULs.
TEST_F(IniFileTest, FilesFromOtherEditorsReadAsTheyLook)
{
    // A value of nullopt means the read must find nothing.
    struct Case {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"byte-order mark before the first section", "\xEF\xBB\xBF[Sizes]\nBoard=20\n", "Sizes", "Board", "20"},
        {"lone CR line ends", "[Sizes]\rBoard=20\r[Colors]\rBoard=128\r", "Colors", "Board", "128"},
        {"mixed line ends", "[Sizes]\r\nBox=9\rBoard=20\n", "Sizes", "Board", "20"},
        {"no line end at the end", "[Sizes]\nBoard=20", "Sizes", "Board", "20"},
        {"NUL ends a value", "[Sizes]\nBoard=20\0junk\n"s, "Sizes", "Board", "20"},
        {"NUL in a key hides only that key", "[Sizes]\nBo\0x=1\nBoard=20\n"s, "Sizes", "Board", "20"},
        {"NUL in a header hides only that section", "[Siz\0es]\nBoard=1\n[Sizes]\nBoard=20\n"s,
         "Sizes", "Board", "20"},
        {"names are trimmed as a write trims them", "[Sizes]\nBoard=20\n", " Sizes\t", " Board ", "20"},
        {"a name that is only blanks is none", "[ ]\n =20\n", " ", " ", std::nullopt},
    };
    // Each case overwrites the file and reads through a fresh IniFile.
    for (const Case& c : cases) {
        put(c.file);
        EXPECT_EQ(IniFile(m_path).Read(c.section, c.key), c.value) << c.name;
    }
}

// A write changes its one line: the mark, the line ends and every byte of the other lines
// (NULs too) stay as they were, and the section behind a mark is found, not added again.
TEST_F(IniFileTest, AWriteKeepsTheFilesFormAndEveryOtherByte)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // A new line takes the file's own line end, CR in the second case. "[Siz\0es]" is not taken
    // for [Sizes], so Box goes under the real section.
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[Sizes]\nBoard=18\n", "\xEF\xBB\xBF[Sizes]\nBoard=18\nBox=9\n"},
        {"lone CR", "[Sizes]\rBoard=18\r", "[Sizes]\rBoard=18\rBox=9\r"},
        {"NULs elsewhere", "[Other]\nA=1\0z\n[Siz\0es]\nB=2\n[Sizes]\nBoard=18\n"s,
         "[Other]\nA=1\0z\n[Siz\0es]\nB=2\n[Sizes]\nBoard=18\nBox=9\n"s},
    };
    for (const Case& c : cases) {
        put(c.before);
        ASSERT_TRUE(IniFile(m_path).Write("Sizes", "Box", "9")) << c.name;
        EXPECT_EQ(text(), c.after) << c.name;
    }
}

TEST_F(IniFileTest, ANameOrValueHoldingANulIsRefused)
{
    put("[Sizes]\nBoard=18\n");
    const std::string nul = "a\0b"s;
    IniFile ini(m_path);
    // Each tuple has the NUL in a different place: section, key or value. Every one must fail,
    // name NUL, and leave the file untouched.
    for (const auto& [section, key, value] : {std::tuple{nul, std::string("k"), std::string("v")},
                                              std::tuple{std::string("s"), nul, std::string("v")},
                                              std::tuple{std::string("s"), std::string("k"), nul}}) {
        std::string error;
        EXPECT_FALSE(ini.Write(section, key, value, &error));
        EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    }
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\n");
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
    // A value holding a line end is refused, since it would start a new section line.
    EXPECT_FALSE(ini.Write("Sizes", "Board", "20\n[Evil]", &error));
    EXPECT_NE(error, "");
    // A plain file where a folder should be fails even for root.
    const std::string beneath = m_path + "/inner.ini";
    error.clear();
    // The path runs through settings.ini as if it were a folder. The error must name the file.
    EXPECT_FALSE(IniFile(beneath).Write("Sizes", "Board", "20", &error));
    EXPECT_NE(error.find("inner.ini"), std::string::npos) << error;
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\n");
    // Only settings.ini is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1) << "no temporary left";
}

// A settings file kept elsewhere and linked into place stays linked; a read-only one is
// refused with its reason.
TEST_F(IniFileTest, WritesGoThroughALinkAndAReadOnlyFileIsRefused)
{
    fs::create_directories(m_dir / "dotfiles");
    std::ofstream(m_dir / "dotfiles/merrowin.ini") << "[Sizes]\nBoard=18\n";
    // A relative link, resolved from the folder that holds m_path.
    fs::create_symlink("dotfiles/merrowin.ini", m_path);
    ASSERT_TRUE(IniFile(m_path).Write("Sizes", "Box", "9"));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\nBox=9\n");

    // Owner read only. The write fails, says "read-only", and the content stays as it was.
    fs::permissions(m_dir / "dotfiles/merrowin.ini", fs::perms::owner_read);
    std::string error;
    EXPECT_FALSE(IniFile(m_path).Write("Sizes", "Box", "10", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(text(), "[Sizes]\nBoard=18\nBox=9\n");
}

}  // namespace
