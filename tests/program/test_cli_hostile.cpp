// The command line given hostile input, run as a user runs it: each invocation ends at
// once (never waiting for a click no one can give) with its exit status, a message that
// names what was wrong, and exactly the files it should leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <QImage>

#include "tests/program/process.h"
#include "tests/program/real_control.h"

namespace fs = std::filesystem;

namespace {

// A game whose third ply ("Ke3") cannot be played, and one whose comment never closes.
constexpr const char* kBrokenGame = "[Event \"x\"]\n\n1. e4 e5 2. Ke3 Nc6 *\n";
constexpr const char* kUnclosedGame = "[Event \"x\"]\n\n1. e4 {never closed e5 2. Nf3\n";
// This game has four plies, so the ply_past_the_end case below asks for a fifth.
constexpr const char* kGoodGame = "[Event \"x\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n";
constexpr const char* kKings = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";

// One invocation with its inputs, its arguments and everything that is expected of it afterwards.
struct HostileCase {
    // Also the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // May be null when the case needs no input files; the test checks for this before calling it.
    std::function<void(const fs::path& dir)> setup;  // the input files
    std::vector<std::string> args;                   // "@name" stands for a file of the test's folder
    // The exit status expected: in these cases 0 for a diagram drawn, 1 for refused input, 2 for a
    // file that cannot be read or written.
    int status;
    std::vector<std::string> messages;               // each is somewhere in what merrowin said
    std::set<std::string> files;                     // the folder afterwards, inputs included
};

// Binary mode writes the text byte for byte, with no newline translation.
void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class HostileCommandLine : public RealControl, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Lists every entry below m_dir as a path relative to it, for example "real/board.png". A link
    // to a folder is listed but not entered, since the iterator does not follow links by default.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir))
            names.insert(entry.path().lexically_relative(m_dir).string());
        // The settings file is left out, so a case's file set does not have to list it, whether
        // its setup or the run made it.
        names.erase("merrowin.ini");
        return names;
    }
};

TEST_P(HostileCommandLine, EndsWithItsStatusAndMessageAndLeavesOnlyItsFiles)
{
    const HostileCase& c = GetParam();
    if (c.setup)
        c.setup(m_dir);
    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(a.rfind('@', 0) == 0 ? (m_dir / a.substr(1)).string() : a);
    // The settings option is added after the case's own arguments, so every case reads its
    // settings from the test's folder.
    args.insert(args.end(), {"--settings", Ini()});
    const ProgramRun run = RunProgram(args, MERROWIN_EXE, 60000);
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const std::string& message : c.messages)
        EXPECT_NE(run.err.find(message), std::string::npos) << "wanted: " << message << "\nsaid:\n" << run.err;
    // The whole folder is compared, so a half-written output or a file written in the wrong place
    // fails as surely as a missing one.
    EXPECT_EQ(files(), c.files);
}

// Makes a setup from name and text pairs. The pairs are captured by value so the callable outlives
// this call, and parent folders are made first, so a name such as "a/b.pgn" works.
const auto inputs = [](std::vector<std::pair<std::string, std::string>> named) {
    return [named](const fs::path& dir) {
        for (const auto& [name, text] : named) {
            fs::create_directories((dir / name).parent_path());
            put(dir / name, text);
        }
    };
};

// The cases show when a run may still succeed. An unclosed comment or an unplayable move is
// reported, but the run succeeds if the chosen ply lies before the damage. Asking for ply 5 of a
// four-ply game is refused with the count the game has.
INSTANTIATE_TEST_SUITE_P(
    Invocations, HostileCommandLine,
    ::testing::Values(
        // Prompts of the control are answered at once and reported.
        HostileCase{"unclosed_comment_without_ply", inputs({{"u.pgn", kUnclosedGame}}),
                    {"--pgn", "@u.pgn", "--out", "@u.png"}, 1,
                    {"the board control said: Major error", "is not closed", "--ply 1 or less"}, {"u.pgn"}},
        HostileCase{"unclosed_comment_at_a_ply_that_was_read", inputs({{"u.pgn", kUnclosedGame}}),
                    {"--pgn", "@u.pgn", "--ply", "1", "--out", "@u.png"}, 0,
                    {"the board control said: Major error"}, {"u.pgn", "u.png"}},
        HostileCase{"fen_with_text_for_castling_rights", nullptr,
                    {"--fen", "4k3/8/8/8/8/8/8/4K3 w \"]{ - 0 1", "--out", "@f.png"}, 1,
                    {"--fen: the castling rights must be"}, {}},
        HostileCase{"batch_line_like_it", inputs({{"l.txt", "4k3/8/8/8/8/8/8/4K3 w \"]{ - 0 1\tbad.png\n"}}),
                    {"--batch", "@l.txt"}, 1, {"l.txt:1: the castling rights"}, {"l.txt"}},
        // A game read in part.
        HostileCase{"unreadable_move_after_the_ply", inputs({{"g.pgn", kBrokenGame}}),
                    {"--pgn", "@g.pgn", "--ply", "2", "--out", "@g.png"}, 0, {"Ke3"}, {"g.pgn", "g.png"}},
        HostileCase{"unreadable_move_at_the_ply", inputs({{"g.pgn", kBrokenGame}}),
                    {"--pgn", "@g.pgn", "--ply", "3", "--out", "@g.png"}, 1,
                    {"Ke3", "--ply 3:", "only 2 plies that can be read"}, {"g.pgn"}},
        HostileCase{"unreadable_move_without_ply", inputs({{"g.pgn", kBrokenGame}}),
                    {"--pgn", "@g.pgn", "--out", "@g.png"}, 1, {"Ke3", "--ply 2 or less"}, {"g.pgn"}},
        HostileCase{"ply_past_the_end", inputs({{"g.pgn", kGoodGame}}),
                    {"--pgn", "@g.pgn", "--ply", "5", "--out", "@g.png"}, 1, {"--ply 5:", "has only 4 plies"},
                    {"g.pgn"}},
        // Empty values and lists that are not lists.
        HostileCase{"empty_out", nullptr, {"--out", ""}, 1, {"--out needs a value"}, {}},
        HostileCase{"empty_pgn", nullptr, {"--pgn", "", "--out", "@p.png"}, 1, {"--pgn needs a value"}, {}},
        HostileCase{"batch_of_a_folder", [](const fs::path& d) { fs::create_directories(d / "folder"); },
                    {"--batch", "@folder"}, 2, {"folder: it is a folder"}, {"folder"}},
        HostileCase{"batch_of_a_missing_list", nullptr, {"--batch", "@none.txt"}, 2,
                    {"none.txt: No such file or directory"}, {}},
        // Sizes: one range, and every size of it in every format.
        HostileCase{"size_below_the_range", nullptr, {"--size", "3", "--out", "@s.png"}, 1,
                    {"--size 3: expected a whole number from 6 to 200"}, {}},
        HostileCase{"size_40_as_svg", nullptr, {"--size", "40", "--out", "@s.svg"}, 0, {}, {"s.svg"}},
        HostileCase{"size_200_as_pdf", nullptr, {"--size", "200", "--out", "@s.pdf"}, 0, {}, {"s.pdf"}},
        HostileCase{"size_40_at_scale_2", nullptr, {"--size", "40", "--scale", "2", "--out", "@s.png"}, 0, {},
                    {"s.png"}},
        HostileCase{"undrawable_size_in_the_settings", inputs({{"merrowin.ini", "[Sizes]\nBoard=100000\n"}}),
                    {"--out", "@s.png"}, 0,
                    {"warning: the setting Sizes/Board=100000 is not a size from 6 to 200; 18 is used"}, {"s.png"}},
        // One output file in two spellings.
        HostileCase{"batch_naming_one_file_twice",
                    [](const fs::path& d) {
                        // "link" is a relative link to "out", so "link/same.png", "out/./same.png"
                        // and "out/same.png" all name one file.
                        fs::create_directories(d / "out");
                        fs::create_symlink("out", d / "link");
                        put(d / "l.txt", std::string(kKings) + "\t" + (d / "out/a.png").string() + "\n"
                                             + kKings + "\t" + (d / "out/same.png").string() + "\n"
                                             + kKings + "\t" + (d / "out/./same.png").string() + "\n"
                                             + kKings + "\t" + (d / "link/same.png").string() + "\n");
                    },
                    {"--batch", "@l.txt"}, 1,
                    {"l.txt:3: ", "is the file that line 2 writes", "no diagram was written"},
                    {"l.txt", "out", "link"}},
        // Replacing files.
        HostileCase{"read_only_output",
                    [](const fs::path& d) {
                        put(d / "ro.png", "old");
                        // The permissions are replaced, so only the owner may read the file. The
                        // file must stay in the folder afterwards: the refusal does not delete or
                        // replace it.
                        fs::permissions(d / "ro.png", fs::perms::owner_read);
                    },
                    {"--out", "@ro.png"}, 2, {"ro.png: the file is read-only"}, {"ro.png"}},
        HostileCase{"output_through_a_link",
                    [](const fs::path& d) {
                        fs::create_directories(d / "real");
                        // The link points to "real/board.png", which does not exist yet. The
                        // expected files show that the diagram is written through the link to its
                        // target, and the link stays a link.
                        fs::create_symlink("real/board.png", d / "board.png");
                    },
                    {"--out", "@board.png"}, 0, {}, {"board.png", "real", "real/board.png"}},
        HostileCase{"output_of_the_longest_name", nullptr, {"--out", "@" + std::string(251, 'n') + ".png"}, 0, {},
                    {std::string(251, 'n') + ".png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A size the settings file cannot have drawn gives way to the default: the same picture.
TEST_F(RealControl, AnUndrawableStoredSizeDrawsTheDefaultBoard)
{
    // The first run uses the default settings; the second reads stored sizes that cannot be drawn.
    // Both pictures must match pixel for pixel.
    const std::string plain = (m_dir / "plain.png").string(), stored = (m_dir / "stored.png").string();
    ASSERT_EQ(RunProgram({"--out", plain, "--settings", Ini()}).status, 0);
    Put("[Sizes]\nBoard=100000\nCaptured=-4\n");
    const ProgramRun run = RunProgram({"--out", stored, "--settings", Ini()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each bad stored value gets its own warning, so the second one, Captured=-4, is named too and
    // not only the first.
    EXPECT_NE(run.err.find("Sizes/Captured=-4"), std::string::npos) << run.err;
    EXPECT_EQ(QImage(QString::fromStdString(stored)), QImage(QString::fromStdString(plain)));
}

}  // namespace
