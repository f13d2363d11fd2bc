// A seeded mutation fuzz of the INI file: settings files broken in the ways editors and
// disks break them (stray NULs, CRs, brackets, byte-order marks, cut or repeated runs of
// bytes). For each, reading answers a clean value or nothing, and a write answers true,
// reads back what it wrote, and leaves every other line of the file as it was.
// VELMORA_FUZZ_RUNS sets the number of inputs (a longer run under AddressSanitizer) and
// VELMORA_FUZZ_SEED the sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "platform/profile/inifile.h"
#include "tests/support/fuzz_settings.h"

using velmora::IniFile;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3000;
constexpr unsigned kSeed = 19;

const std::vector<std::string> kSeeds = {
    "[MainWindow]\nWindowState=0,1440,1080,11520,8640\nScreenWidth=28800\n\n[ChessFont]\nFontName=Chess Cases\n"
    "FontString=kqrbnplwtvmo\n\n[Sizes]\nBoard=18\nBox=18\nCaptured=18\n",
    "; written by hand\r\n[Colors]\r\nTable=12632256\r\nBoard=128\r\nLabels=16777215\r\n[Appearance]\r\n"
    "ShowLabels=1\r\nShowCaptured=0\r\nOrientation=2\r\n",
    "\xEF\xBB\xBF[Paths]\rLastSavePath=/home/u/Pictures/\r[Sizes]\rBoard = 24 \r",
};

struct Probe {
    const char* section;
    const char* key;
};
const Probe kProbes[] = {{"Sizes", "Board"}, {"sizes", "BOX"}, {"Colors", "Table"}, {"Paths", "LastSavePath"},
                         {"MainWindow", "WindowState"}, {"Appearance", "Orientation"}, {"New", "Key"}};

const std::string kSpecial[] = {std::string(1, '\0'), "\r", "\n", "\r\n", "[", "]", "=", ";", " ", "\t",
                                "\xEF\xBB\xBF", "[Sizes]", "Board=", "\xFF"};

// One to four damages of a seed: a byte changed, a special run inserted, a run removed or
// repeated, the end cut off.
std::string mutate(std::mt19937& rng, std::string text)
{
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng); };
    for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
        const std::size_t at = pick(text.size());
        switch (pick(4)) {
        case 0:
            if (at < text.size())
                text[at] = static_cast<char>(pick(255));
            break;
        case 1: text.insert(at, kSpecial[pick(std::size(kSpecial) - 1)]); break;
        case 2: text.erase(at, pick(12)); break;
        case 3: text.insert(at, text.substr(at, pick(40))); break;
        default: text.resize(at); break;
        }
    }
    return text;
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a text as the file has them: ended by CR LF, LF or CR; a mark is no line.
std::vector<std::string> lines_of(std::string text)
{
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find_first_of("\r\n", start)) != std::string::npos;) {
        lines.push_back(text.substr(start, at - start));
        start = at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// How many lines of before are missing, in order, from after: those outside their longest
// common run.
std::size_t lines_lost(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<std::size_t> row(after.size() + 1, 0), next(after.size() + 1, 0);
    for (std::size_t i = before.size(); i-- > 0; std::swap(row, next))
        for (std::size_t j = after.size(); j-- > 0;)
            next[j] = before[i] == after[j] ? row[j + 1] + 1 : std::max(row[j], next[j + 1]);
    return before.size() - row[0];
}

bool clean(const std::string& value)
{
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos
           && (value.empty() || (value.front() != ' ' && value.back() != ' '));
}

TEST(IniFileFuzz, DamagedFilesReadCleanAndWritesKeepEveryOtherLine)
{
    // A folder in memory when there is one: each write waits for the disk otherwise.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("inifile_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "merrowin.ini").string();
    std::mt19937 rng(velmora::testing::FuzzSeed(kSeed));
    const int total = velmora::testing::FuzzRuns(kRuns);
    for (int run = 0; run < total; ++run) {
        const std::string input = mutate(rng, kSeeds[run % kSeeds.size()]);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
        const IniFile ini(path);
        for (const Probe& probe : kProbes) {
            const auto value = ini.Read(probe.section, probe.key);
            ASSERT_TRUE(!value || clean(*value)) << "run " << run << ": " << ::testing::PrintToString(input);
        }
        const Probe& probe = kProbes[static_cast<std::size_t>(run) % std::size(kProbes)];
        const std::string value = "v" + std::to_string(run);
        std::string error;
        ASSERT_TRUE(ini.Write(probe.section, probe.key, value, &error)) << error;
        ASSERT_EQ(ini.Read(probe.section, probe.key), value) << "run " << run << ": " << ::testing::PrintToString(input);
        ASSERT_LE(lines_lost(lines_of(input), lines_of(file_text(path))), 1u)
            << "run " << run << ": " << ::testing::PrintToString(input) << "\nbecame "
            << ::testing::PrintToString(file_text(path));
    }
    fs::remove_all(dir);
}

}  // namespace
