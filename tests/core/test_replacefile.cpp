// Replacing a file: links written through, any valid name, refusals with their reasons,
// permissions kept, and nothing left behind when a write is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "control/core/replacefile.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line runs.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep the folders of parallel runs and separate tests apart.
        // Any folder an earlier run left is removed first.
        m_dir = fs::temp_directory_path() / ("replacefile_" + std::to_string(::getpid()) + "_"
                                              + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Owner rights are added back first, so removal cannot be stopped by a folder mode without
        // write or search rights.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    std::string at(const std::string& name) const { return (m_dir / name).string(); }
    static std::string text(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::size_t entries() const
    {
        // Counts only the folder's direct entries. The tests use it to see that no temporary file
        // is left beside a target.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

struct LinkCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;  // makes "link" and whatever it leads to
    const char* target;                              // the file the write must reach
};

class WriteThroughLink : public ReplaceFileTest, public ::testing::WithParamInterface<LinkCase> {};

// The write must land in the file the link leads to and leave the link in place. WriteTarget must
// give that file's path exactly as the test folder spells it.
TEST_P(WriteThroughLink, TheLinkStaysALinkAndItsTargetGetsTheText)
{
    GetParam().make(m_dir);
    const WriteResult result = ReplaceFile(at("link"), "new", FileSync::No);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(fs::is_symlink(at("link")));
    EXPECT_EQ(text(at(GetParam().target)), "new");
    EXPECT_EQ(WriteTarget(at("link")), at(GetParam().target));
}

INSTANTIATE_TEST_SUITE_P(
    Links, WriteThroughLink,
    ::testing::Values(
        LinkCase{"relative", [](const fs::path& d) {
                     put((d / "real.png").string(), "old");
                     fs::create_symlink("real.png", d / "link");
                 }, "real.png"},
        LinkCase{"absolute_into_a_folder", [](const fs::path& d) {
                     fs::create_directories(d / "sub");
                     put((d / "sub/real.png").string(), "old");
                     fs::create_symlink(d / "sub/real.png", d / "link");
                 }, "sub/real.png"},
        LinkCase{"chain", [](const fs::path& d) {
                     fs::create_directories(d / "sub");
                     put((d / "sub/real.png").string(), "old");
                     // The middle link lies in sub, so its relative target resolves inside sub,
                     // not in the test folder.
                     fs::create_symlink("real.png", d / "sub/middle");
                     fs::create_symlink("sub/middle", d / "link");
                 }, "sub/real.png"},
        LinkCase{"dangling_makes_its_target", [](const fs::path& d) {
                     // Nothing exists at made.png: the write must create the file there instead of
                     // replacing the dangling link.
                     fs::create_symlink("made.png", d / "link");
                 }, "made.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaceFileTest, ANameOfTheLongestLengthIsWrittenAndReplacedWithNothingLeftBehind)
{
    // 251 characters plus ".png" make a 255-character name, the usual limit for one name on common
    // Linux file systems.
    const std::string path = at(std::string(251, 'n') + ".png");
    ASSERT_TRUE(ReplaceFile(path, "one", FileSync::Yes).ok);
    const WriteResult again = ReplaceFile(path, "two", FileSync::Yes);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(text(path), "two");
    // After two writes the folder holds only the target.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    const std::string old = at("old.ini");
    put(old, "x");
    ::chmod(old.c_str(), 0640);
    ASSERT_TRUE(ReplaceFile(old, "y", FileSync::No).ok);
    struct stat st {};
    ::stat(old.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The expected 0644 is 0666 with the 022 mask taken off. The previous mask is restored
    // straight after the write.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceFile(at("new.ini"), "z", FileSync::No).ok);
    ::umask(mask);
    ::stat(at("new.ini").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

struct RefusalCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> make;  // makes the target, gives its path
    const char* reason;
};

class RefusedTarget : public ReplaceFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedTarget, IsRefusedWithItsReasonAndLeftAsItWas)
{
    const std::string path = GetParam().make(m_dir);
    // Entries are counted after the case's setup, so only files the refused write adds would
    // change the count.
    const std::size_t before = entries();
    const WriteResult result = ReplaceFile(path, "new", FileSync::No);
    EXPECT_FALSE(result.ok);
    // The error must name the path exactly as it was passed, and must also contain the case's
    // reason text.
    EXPECT_NE(result.error.find("cannot write " + path), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
    EXPECT_EQ(entries(), before) << "no temporary file is left";
    std::error_code ec;
    // is_regular_file follows links, so the read-only link case checks ro.png's text. The error
    // code keeps the link loop from throwing. The folder, fifo, loop and missing cases have no old
    // text to check.
    if (fs::is_regular_file(path, ec)) {
        EXPECT_EQ(text(path), "old");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTarget,
    ::testing::Values(
        RefusalCase{"read_only_file", [](const fs::path& d) {
                        put((d / "ro.png").string(), "old");
                        // The file has read rights only and no write bits.
                        fs::permissions(d / "ro.png", fs::perms::owner_read | fs::perms::group_read);
                        return (d / "ro.png").string();
                    }, "read-only"},
        RefusalCase{"link_to_a_read_only_file", [](const fs::path& d) {
                        put((d / "ro.png").string(), "old");
                        fs::permissions(d / "ro.png", fs::perms::owner_read);
                        fs::create_symlink("ro.png", d / "link");
                        return (d / "link").string();
                    }, "read-only"},
        RefusalCase{"folder", [](const fs::path& d) {
                        fs::create_directories(d / "folder.png");
                        return (d / "folder.png").string();
                    }, "Is a directory"},
        RefusalCase{"fifo", [](const fs::path& d) {
                        ::mkfifo((d / "pipe.png").c_str(), 0644);
                        return (d / "pipe.png").string();
                    }, "not a plain file"},
        RefusalCase{"link_loop", [](const fs::path& d) {
                        // The two links point at each other and never resolve, so following them
                        // fails with the system's too-many-symbolic-links error.
                        fs::create_symlink("b", d / "a");
                        fs::create_symlink("a", d / "b");
                        return (d / "a").string();
                    }, "symbolic links"},
        RefusalCase{"missing_folder", [](const fs::path& d) { return (d / "none/x.png").string(); },
                    "No such file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaceFileTest, AFolderTheUserMayNotWriteIsRefused)
{
    // Root ignores folder permission bits, so the refusal cannot be seen and the test is skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes any folder";
    fs::create_directories(m_dir / "locked");
    // The folder keeps read and search rights but has no write right, so no new entry can be made
    // in it.
    fs::permissions(m_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const WriteResult result = ReplaceFile(at("locked/x.png"), "new", FileSync::No);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
}

}  // namespace
