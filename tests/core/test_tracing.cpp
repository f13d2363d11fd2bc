/*
 * Checks the trace lines written by procedures that run through run<T>. Each call writes an entry
 * line with its arguments and an exit line with its result, indented by call depth, into numbered
 * files in the folder given to init_debug. The fixture gives each test a fresh folder and turns
 * output on with level 1, then turns it off and removes the folder. Further tests cover file
 * rotation, the size limit and the file tag, the bounds on depth, and that an error or an
 * unwritable file never changes what a procedure returns.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/core/cdebug.h"
#include "control/core/procedure.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A traced class as the control's classes are written.
struct sample {
    // TracingOn is read once, when the object is made; the flag is a copy, so a later level change
    // does not reach objects already built.
    bool m_trace = TracingOn();
    int steps = 0;

    std::string Outer(const std::string& square, int number)
    {
        // run takes the trace flag, the class and method names, the starting result and the body,
        // then the values shown in brackets on the entry line. The body writes into result, which
        // run returns.
        return run<std::string>(m_trace, "sample", "Outer", "", [&](std::string& result) {
            result = Inner(square);
        }, square, number);
    }
    std::string Inner(const std::string& square)
    {
        return run<std::string>(m_trace, "sample", "Inner", "", [&](std::string& result) {
            result = square + "!";
        }, square);
    }
    // Fails after one step: the step stays done, the result is what it held.
    int Failing()
    {
        return run<int>(m_trace, "sample", "Failing", 7, [&](int& result) {
            ++steps;
            // run catches the error: steps is already 1, and the assignment below never runs.
            throw run_time_error("no such square");
            result = 42;
        });
    }
    bool Get_Locked()
    {
        // A true bool shows as "True" on the exit line.
        return run<bool>(m_trace, "sample", "Get_Locked", false, [&](bool& result) { result = true; });
    }
};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const fs::path& path)
{
    std::vector<std::string> lines;
    std::string text = read_file(path);
    size_t start = 0;
    // Lines are split on CRLF, and text after the last CRLF is dropped, so a trace line counts
    // only once its CRLF is written.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Whether a line starts with a time of day as "hh:mm:ss ".
bool has_time_stamp(const std::string& line)
{
    // Checks two digits at the given place and that their value is below the limit; for example,
    // "23" passes as an hour and "24" fails.
    auto number = [&](size_t at, int below) {
        const bool digits = std::isdigit(static_cast<unsigned char>(line[at]))
                            && std::isdigit(static_cast<unsigned char>(line[at + 1]));
        return digits && (line[at] - '0') * 10 + (line[at + 1] - '0') < below;
    };
    // The size check comes first, so no index up to 8 reads past the end.
    return line.size() >= 9 && number(0, 24) && line[2] == ':' && number(3, 60) && line[5] == ':'
           && number(6, 60) && line[8] == ' ';
}

// The line without its time stamp, after checking the stamp's form.
std::string body_of(const std::string& line)
{
    EXPECT_TRUE(has_time_stamp(line)) << line;
    return line.substr(9);
}

class Tracing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random seed and test name keep each test's folder apart.
        folder = fs::temp_directory_path() /
                 ("velmora-trace-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        init_debug(folder.string());
        TraceLevel(1);
        Tracer()->ApplyTraceLevel();
    }
    void TearDown() override
    {
        // Output is switched off again so later tests start quiet.
        TraceLevel(0);
        Tracer()->ApplyTraceLevel();
        fs::remove_all(folder);
    }
    fs::path file(int n, const std::string& tag = "dyv") const
    {
        return folder / (tag + "_" + std::to_string(n) + ".trc");
    }
    fs::path folder;
};

}  // namespace

TEST_F(Tracing, StartsWithDefaultSettings)
{
    EXPECT_EQ(Tracer()->FileTag(), "dyv");
    EXPECT_EQ(Tracer()->FileCount(), 4);
    EXPECT_EQ(Tracer()->SizeLimitKB(), 4096);
    EXPECT_EQ(Tracer()->FilePath(1), (folder / "dyv_1.trc").string());
    EXPECT_EQ(Tracer()->Module(), "cdebug");
}

TEST_F(Tracing, NestedCallsAreIndentedByDepth)
{
    sample s;
    EXPECT_EQ(s.Outer("e4", 1), "e4!");
    EXPECT_EQ(s.Get_Locked(), true);
    const auto lines = lines_of(file(1));
    ASSERT_EQ(lines.size(), 6u);
    std::vector<std::string> bodies;
    for (const auto& line : lines)
        bodies.push_back(body_of(line));
    // Each nested call adds one leading space, and an exit line sits at the same depth as its
    // entry.
    EXPECT_EQ(bodies, (std::vector<std::string>{
        "sample.Outer[e4][1]", " sample.Inner[e4]", " sample.Inner exits[e4!]",
        "sample.Outer exits[e4!]", "sample.Get_Locked", "sample.Get_Locked exits[True]"}));
    EXPECT_EQ(Tracer()->Depth(), 0);
}

TEST_F(Tracing, ArgumentsAtDepthTwo)
{
    // Two entries left open make the depth 2, so Outer's entry is the third line, with two spaces.
    Tracer()->TraceEnter("x", "a");
    Tracer()->TraceEnter("x", "b");
    sample s;
    s.Outer("e4", 1);
    EXPECT_EQ(body_of(lines_of(file(1)).at(2)), "  sample.Outer[e4][1]");
}

TEST_F(Tracing, DepthStaysWithinZeroAndNinetyNine)
{
    // 120 entries stop at depth 99, and 130 exits stop at 0, so the last exit line has no indent.
    for (int i = 0; i < 120; ++i)
        Tracer()->TraceEnter("x", "deep");
    EXPECT_EQ(Tracer()->Depth(), 99);
    for (int i = 0; i < 130; ++i)
        Tracer()->TraceExit("x", "deep");
    EXPECT_EQ(Tracer()->Depth(), 0);
    EXPECT_EQ(body_of(lines_of(file(1)).back()), "x.deep exits");
}

TEST_F(Tracing, ValuesBeyondTheLimitsAreLeftOut)
{
    // An entry line keeps at most five values and an exit line four; an empty value still shows as
    // "[]".
    Tracer()->TraceEnter("x", "in", {"1", "2", "3", "4", "5", "6"});
    Tracer()->TraceExit("x", "in", {"", "b", "c", "d", "e"});
    const auto lines = lines_of(file(1));
    EXPECT_EQ(body_of(lines.at(0)), "x.in[1][2][3][4][5]");
    EXPECT_EQ(body_of(lines.at(1)), "x.in exits[][b][c][d]");
}

TEST_F(Tracing, FullFileRotatesAndANewOneStarts)
{
    // The limit is 1024 bytes. File 1 holds 5 + 1100 bytes, so the next line shifts 1→2, 2→3 and
    // 3→4, drops the old file 4, and starts file 1 afresh.
    Tracer()->SizeLimitKB(1);
    for (int n = 1; n <= 4; ++n)
        std::ofstream(file(n), std::ios::binary) << "file" << n << std::string(n == 1 ? 1100 : 10, '.');
    Tracer()->TraceEnter("x", "fresh");
    EXPECT_EQ(read_file(file(4)).substr(0, 5), "file3");
    EXPECT_EQ(read_file(file(3)).substr(0, 5), "file2");
    EXPECT_EQ(read_file(file(2)).substr(0, 5), "file1");
    EXPECT_EQ(lines_of(file(1)).size(), 1u);
    EXPECT_FALSE(fs::exists(file(5)));
}

TEST_F(Tracing, SizeLimitBeyondTheByteCountIsRefused)
{
    std::ofstream(file(1)) << "kept";
    // 2,097,152 × 1024 is 2^31 bytes, one past INT32_MAX, and -2,097,153 × 1024 falls below
    // INT32_MIN. Each of these is refused and the limit stays 4096.
    for (std::int32_t kilobytes : {2'097'152, 3'000'000, INT32_MAX, -2'097'153, INT32_MIN}) {
        Tracer()->SizeLimitKB(kilobytes);
        EXPECT_EQ(Tracer()->SizeLimitKB(), 4096) << kilobytes;
    }
    // A refused setting resets no files.
    EXPECT_TRUE(fs::exists(file(1)));  // nothing was reset
    Tracer()->SizeLimitKB(2'097'151);  // the largest that fits
    EXPECT_EQ(Tracer()->SizeLimitKB(), 2'097'151);
}

TEST_F(Tracing, FileTagResetsOnlyWhenItChanges)
{
    for (int n = 1; n <= 9; ++n) {
        std::ofstream(file(n)) << "old";
        std::ofstream(file(n, "abc")) << "old";
    }
    // The tag is trimmed, so this equals the current tag and nothing is deleted.
    Tracer()->FileTag("  dyv ");
    for (int n = 1; n <= 9; ++n)
        EXPECT_TRUE(fs::exists(file(n))) << n;

    // A new tag deletes all nine files carrying it, past the four kept in rotation, and leaves the
    // old tag's files alone.
    Tracer()->FileTag(" abc ");
    EXPECT_EQ(Tracer()->FileTag(), "abc");
    for (int n = 1; n <= 9; ++n) {
        EXPECT_FALSE(fs::exists(file(n, "abc"))) << n;
        EXPECT_TRUE(fs::exists(file(n))) << n;
    }
}

TEST_F(Tracing, ErrorReturnsStartingValueWithEntryAndExitOnly)
{
    sample s;
    EXPECT_EQ(s.Failing(), 7);
    EXPECT_EQ(s.steps, 1);
    const auto lines = lines_of(file(1));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(body_of(lines[0]), "sample.Failing");
    EXPECT_EQ(body_of(lines[1]), "sample.Failing exits[7]");
}

TEST_F(Tracing, TraceLevelSwitchesOutputAndNewFlags)
{
    // Zero and a negative level both switch output off and make new objects untraced; no file is
    // created.
    for (int level : {0, -3}) {
        TraceLevel(level);
        Tracer()->ApplyTraceLevel();
        EXPECT_FALSE(Tracer()->OutputOn());
        sample quiet;
        EXPECT_FALSE(quiet.m_trace);
        Tracer()->TraceEnter("x", "silent");
        EXPECT_FALSE(fs::exists(file(1)));
    }
    TraceLevel(100);
    Tracer()->ApplyTraceLevel();
    EXPECT_TRUE(Tracer()->OutputOn());
    EXPECT_TRUE(sample{}.m_trace);
}

TEST_F(Tracing, UnwritableTraceFileNeverChangesTheProcedure)
{
    // A folder where file 1 should be: every open fails.
    fs::create_directories(file(1));
    sample s;
    EXPECT_EQ(s.Outer("e4", 1), "e4!");
    EXPECT_EQ(s.Failing(), 7);
    EXPECT_EQ(s.steps, 1);
    fs::remove_all(file(1));
    // The tracer is not left stuck: the next line is written.
    s.Get_Locked();
    EXPECT_EQ(lines_of(file(1)).size(), 2u);
}

TEST(TracingOff, ErrorStillEndsQuietlyWithoutATracer)
{
    // This test has no fixture and no init_debug, so level 0 means no object traces and the error
    // ends quietly.
    TraceLevel(0);
    sample s;
    EXPECT_FALSE(s.m_trace);
    EXPECT_EQ(s.Failing(), 7);
    EXPECT_EQ(s.steps, 1);
}

TEST(TraceFolder, DefaultsToTheFolderOfTheControlModule)
{
    // Made directly, without init_debug, the tracer's folder is the one holding libvelmora.so.
    const cdebug tracer;
    ASSERT_FALSE(tracer.TraceFolder().empty());
    EXPECT_TRUE(fs::exists(fs::path(tracer.TraceFolder()) / "libvelmora.so"));
}
