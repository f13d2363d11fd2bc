// A control whose host runs without anyone at the screen: with Unattended on, every prompt
// it raises is answered at once and reported to the host instead of waiting for a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;
namespace fs = std::filesystem;

std::string pgn_file(const std::string& name, const std::string& text)
{
    const fs::path path = fs::temp_directory_path() / ("velmora_unattended_" + name + ".pgn");
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

struct PromptCase {
    const char* name;
    std::function<void(ControlHost&)> act;  // raises exactly one prompt
    const char* text;
    const char* answer;
};

class PromptOfAnUnattendedControl : public ::testing::TestWithParam<PromptCase> {};

// The same act raises a real prompt (here the test hook's) when the switch is off, and
// none when it is on: the host hears of it instead, and the act ends as a person's "OK",
// closing or dismissing would end it.
TEST_P(PromptOfAnUnattendedControl, IsAnsweredAtOnceAndReported)
{
    for (bool unattended : {false, true}) {
        ControlHost host;
        EXPECT_EQ(host.put(member::Unattended, unattended), Variant());
        EXPECT_EQ(host.get(member::Unattended), Variant(unattended));
        PromptHook::ClearShown();
        GetParam().act(host);
        const std::vector<std::pair<std::string, std::string>> reported = host.sink().prompts;
        if (unattended) {
            EXPECT_TRUE(PromptHook::Shown().empty());
            EXPECT_EQ(reported, (std::vector<std::pair<std::string, std::string>>{{GetParam().text, GetParam().answer}}));
        } else {
            EXPECT_EQ(PromptHook::Shown().size(), 1u);
            EXPECT_TRUE(reported.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, PromptOfAnUnattendedControl,
    ::testing::Values(
        PromptCase{"unclosed_comment_in_a_loaded_game", [](ControlHost& host) {
                       host.typed().LoadPGNFile(pgn_file("unclosed", "1. e4 {never closed e5 2. Nf3\n"));
                   }, "Major error", "OK"},
        PromptCase{"illegal_move", [](ControlHost& host) {
                       host.start_play();
                       host.drag("e2", "e5");
                   }, "Illegal move", "OK"},
        PromptCase{"promotion_chooser", [](ControlHost& host) {
                       host.typed().LoadPGNFile(pgn_file("promotion", "[SetUp \"1\"]\n[FEN \"8/P6k/8/8/8/8/8/K7 w - - 0 1\"]\n\n*\n"));
                       host.typed().GameMode(enumGameMode::gmPlay);
                       host.drag("a7", "a8");
                       EXPECT_EQ(host.typed().Game().Man("a7"), "P") << "a closed chooser takes no move";
                   }, "a window offering Q R B N", "closed"},
        PromptCase{"popup_menu", [](ControlHost& host) {
                       host.call(member::SetStartingPosition);
                       testing::click(host.square("e4"), QPoint(3, 3), Qt::RightButton);
                       EXPECT_EQ(host.get(member::BoardOrientation), Variant(1)) << "a dismissed menu flips nothing";
                   }, "Flip board", "dismissed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The switch belongs to one control: a second control on the same screen still asks.
TEST(Unattended, IsOneControlsSwitch)
{
    ControlHost quiet, asking;
    quiet.put(member::Unattended, true);
    PromptHook::ClearShown();
    const std::string file = pgn_file("two_controls", "1. e4 {never closed\n");
    quiet.typed().LoadPGNFile(file);
    asking.typed().LoadPGNFile(file);
    EXPECT_EQ(quiet.sink().prompts.size(), 1u);
    EXPECT_TRUE(asking.sink().prompts.empty());
    ASSERT_EQ(PromptHook::Shown().size(), 1u);
    EXPECT_EQ(PromptHook::Shown()[0].text, "Major error");
    EXPECT_EQ(quiet.put(member::Unattended, std::string("yes")),
              Variant(DispatchError{ErrTypeMismatch, "Unattended: argument 1 is not a Boolean"}));
}

}  // namespace
}  // namespace velmora
