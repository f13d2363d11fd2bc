// Batches at scale without the control: name templates and the safe names they make, a
// database's games named by their tags, shards of a list, and the options that ask for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "program/batchplan.h"
#include "program/commandline.h"
#include "program/nametemplate.h"
#include "program/progressline.h"
#include "tests/program/settings_fixture.h"

using namespace merrowin;

namespace {

// Path separators and other characters unfit for a file name become '_'. A leading run of dots and
// separators is dropped, non-ASCII letters are kept, and a value that is empty or holds only '?'
// and '.' becomes "unknown".
TEST(NameTemplates, ValuesAreMadeSafeForAFileName)
{
    const struct { const char* value; const char* safe; } cases[] = {
        {"Carlsen, Magnus", "Carlsen_Magnus"},
        {"../../etc/passwd", "etc_passwd"},
        {".hidden", "hidden"},
        {"a/b\\c:d*e", "a_b_c_d_e"},
        {"Müller", "Müller"},
        {"", "unknown"},
        {"?", "unknown"},
        {"????.??.??", "unknown"},
        {"2024.01.05", "2024.01.05"},
        {"line\nbreak\ttab", "line_break_tab"},
        {"\xff\xfe", "unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeNamePart(c.value), c.safe) << c.value;
    // A 300-character value is cut to 64 characters.
    EXPECT_EQ(SafeNamePart(std::string(300, 'x')).size(), 64u);
}

TEST(NameTemplates, ExpandFieldsAndRefuseWhatCannotName)
{
    std::string error;
    const auto names = NameTemplate::Parse("out/{n}-{white}-{black}.png", GameNameFields(), error);
    ASSERT_TRUE(names) << error;
    // Field values go through the same cleaning, while the template's own '/' is kept; a field
    // missing from the map expands to "unknown".
    EXPECT_EQ(names->Expand({{"n", "7"}, {"white", "Polgar, Judit"}, {"black", "../x"}}), "out/7-Polgar_Judit-x.png");
    EXPECT_EQ(names->Expand({{"n", "8"}}), "out/8-unknown-unknown.png");

    // Each template must be refused with an error containing the listed phrase; the whole template
    // has to end in .png, so a .png inside a folder name does not count.
    const struct { const char* text; const char* reason; } bad[] = {
        {"out/{colour}.png", "unknown field {colour}"},
        {"out/{n.png", "leaves a \"{\" open"},
        {"out/n}.png", "without its \"{\""},
        {"out/{n}", "must end in .png"},
        {"out/{n}.tiff", "must end in .png"},
        {"out/x.png/{n}", "must end in .png"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(NameTemplate::Parse(c.text, GameNameFields(), error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A list offers only {n}, so a tag field such as {white} is unknown there.
    EXPECT_FALSE(NameTemplate::Parse("{white}.png", ListNameFields(), error)) << "a list has only {n}";
}

class BatchPlans : public SettingsFixture {};

// The first game carries all seven tags, and the second only White, with no blank line after its
// moves. Each item's position must be the game's exact text, and its {n} is the game's 1-based
// place in the file.
TEST_F(BatchPlans, EveryTagOfTheTemplateNamesTheGame)
{
    const std::string db = Dir() + "/db.pgn";
    const std::string first = "[Event \"Open\"]\n[Site \"Riga LAT\"]\n[Date \"1960.02.29\"]\n[Round \"3.1\"]\n"
                              "[White \"Tal\"]\n[Black \"Botvinnik\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n";
    const std::string second = "[White \"B\"]\n1. d4 *\n";
    std::ofstream(db) << first << second;
    std::string error;
    const auto names = NameTemplate::Parse("{n}_{event}_{site}_{date}_{round}_{white}_{black}_{result}.png", GameNameFields(), error);
    ASSERT_TRUE(names) << error;
    BatchPlan plan;
    ASSERT_TRUE(PlanDatabase(db, *names, Shard{}, plan, error)) << error;
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].output, "1_Open_Riga_LAT_1960.02.29_3.1_Tal_Botvinnik_1-0.png");
    EXPECT_EQ(plan.items[1].output, "2_unknown_unknown_unknown_unknown_B_unknown_unknown.png");
    EXPECT_EQ(plan.items[0].position, first);
    EXPECT_EQ(plan.items[1].position, second);
}

TEST_F(BatchPlans, ShardsOfAListTakeEveryLineOnce)
{
    const std::string list = Dir() + "/list.txt";
    {
        std::ofstream out(list);
        for (int i = 1; i <= 23; ++i)
            out << (i % 5 == 0 ? "# comment" : i % 7 == 0 ? "not a fen\tx.png" : "8/8/8/8/8/8/8/K6k w\to" + std::to_string(i) + ".png")
                << "\n";
    }
    BatchPlan whole;
    std::string error;
    ASSERT_TRUE(PlanBatchList(list, nullptr, Shard{}, whole, error)) << error;
    for (int count : {1, 2, 3, 7, 30}) {
        std::multiset<int> items, problems;
        for (int index = 0; index < count; ++index) {
            BatchPlan part;
            ASSERT_TRUE(PlanBatchList(list, nullptr, Shard{index, count}, part, error));
            for (const auto& item : part.items)
                items.insert(item.number);
            for (const auto& problem : part.problems)
                problems.insert(problem.number);
        }
        EXPECT_EQ(items.size(), whole.items.size()) << count << " shards";
        EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), items.size()) << "no line twice";
        EXPECT_EQ(problems.size(), whole.problems.size());
    }
    BatchPlan second;
    ASSERT_TRUE(PlanBatchList(list, nullptr, Shard{1, 4}, second, error));
    for (const auto& item : second.items)
        EXPECT_EQ((item.number - 1) % 4, 1) << "shard 1/4 holds lines 2, 6, 10...";
    // The parts a shard is spread over (--jobs with --shard) are that shard, once.
    std::multiset<int> parts;
    for (int part = 0; part < 3; ++part) {
        BatchPlan some;
        // Comparing multisets catches both a line lost and a line taken twice when shard 1 of 4 is
        // spread over three parts.
        ASSERT_TRUE(PlanBatchList(list, nullptr, Shard{1, 4}.Part(part, 3), some, error));
        for (const auto& item : some.items)
            parts.insert(item.number);
    }
    std::multiset<int> shard;
    for (const auto& item : second.items)
        shard.insert(item.number);
    EXPECT_EQ(parts, shard);
}

// The first line holds only a FEN, so its name comes from the template with {n} = 1. The third
// line names its own output after the tab, and named records which of the two cases applied.
TEST_F(BatchPlans, AListNamesItsFenOnlyLinesByTheTemplate)
{
    const std::string list = Dir() + "/list.txt";
    std::ofstream(list) << "8/8/8/8/8/8/8/K6k w\n# note\n8/8/8/8/8/8/8/K6k b\tmine.gif\n";
    std::string error;
    const auto names = NameTemplate::Parse("d/{n}.png", ListNameFields(), error);
    BatchPlan plan;
    ASSERT_TRUE(PlanBatchList(list, &*names, Shard{}, plan, error)) << error;
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].output, "d/1.png");
    EXPECT_TRUE(plan.items[0].named);
    EXPECT_EQ(plan.items[1].output, "mine.gif");
    EXPECT_FALSE(plan.items[1].named);
}

// Games 1 and 3 both expand to x/A.png. Planning still succeeds but yields no items and fills
// refusal, even for shard {1, 2}, which holds neither game, so the clash is checked across the
// whole database. A folder given as the database makes the call itself fail.
TEST_F(BatchPlans, TwoGamesWithOneNameRefuseTheWholeDatabase)
{
    const std::string db = Dir() + "/db.pgn";
    std::ofstream(db) << "[White \"A\"]\n1. e4 *\n\n[White \"B\"]\n1. d4 *\n\n[White \"A\"]\n1. c4 *\n";
    std::string error;
    BatchPlan plan;
    ASSERT_TRUE(PlanDatabase(db, *NameTemplate::Parse("x/{white}.png", GameNameFields(), error), Shard{1, 2}, plan, error));
    EXPECT_TRUE(plan.items.empty());
    EXPECT_NE(plan.refusal.find("games 1 and 3 would both be written to x/A.png"), std::string::npos) << plan.refusal;
    EXPECT_FALSE(PlanDatabase(Dir(), *NameTemplate::Parse("{n}.png", GameNameFields(), error), Shard{}, plan, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

// --ply last is read as -1. --shard takes K/N with K counted from 0, so 2/5 is accepted and 3/3 is
// refused.
TEST(ScaleOptions, AreReadAndCheckedWithTheRest)
{
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--pgn", "db.pgn", "--all-games", "--out", "g/{n}-{white}.png", "--ply", "last", "--jobs",
                                  "4", "--shard", "2/5"},
                                 line, error))
        << error;
    EXPECT_TRUE(line.scaled.allGames);
    EXPECT_EQ(line.ply, -1);
    EXPECT_EQ(line.scaled.jobs, 4);
    EXPECT_EQ(line.scaled.shard.index, 2);
    EXPECT_EQ(line.scaled.shard.count, 5);
    CommandLine serve;
    ASSERT_TRUE(ParseCommandLine({"--serve", "127.0.0.1:8080", "--workers", "3", "--timeout", "5"}, serve, error)) << error;
    EXPECT_TRUE(serve.scaled.IsService());
    EXPECT_FALSE(serve.IsJob());

    const struct { std::vector<std::string> args; const char* reason; } bad[] = {
        {{"--batch", "l", "--shard", "3/3"}, "--shard 3/3: expected K/N"},
        {{"--batch", "l", "--shard", "x"}, "--shard x"},
        {{"--batch", "l", "--jobs", "0"}, "--jobs 0: expected a whole number from 1"},
        {{"--out", "a.png", "--jobs", "2"}, "--jobs needs --batch or --all-games"},
        {{"--workers", "2"}, "--workers needs --serve"},
        {{"--pgn", "db.pgn", "--all-games"}, "--all-games needs --pgn DATABASE and --out"},
        {{"--pgn", "db.pgn", "--all-games", "--out", "g/{name}.png"}, "unknown field {name}"},
        {{"--batch", "l", "--out", "all.png"}, "cannot be used together"},
        {{"--serve", "8080", "--flip"}, "--flip cannot be used with it"},
        {{"--serve"}, "--serve needs a value"},
        {{"--out", "a.png", "--width", "9"}, "--width 9"},
        {{"--out", "a.png", "--width", "300", "--scale", "2"}, "--width and --scale"},
    };
    // Each refused command line must fail with the listed phrase; a fresh CommandLine per case
    // keeps earlier values from leaking in.
    for (const auto& c : bad) {
        CommandLine refused;
        EXPECT_FALSE(ParseCommandLine(c.args, refused, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.args[0] << ": " << error;
    }
}

// The rate is the count over the seconds: 250 in 2.0 s gives 125/s, and the 9750 left at that rate
// take 78 s, shown as 1:18. At zero seconds no rate is shown, and once all are done no time left
// is shown.
TEST(ProgressLines, SayCountRateAndTimeLeft)
{
    EXPECT_EQ(ProgressLine::Text(0, 100, 0), "merrowin: 0/100 diagrams");
    EXPECT_EQ(ProgressLine::Text(250, 10000, 2.0), "merrowin: 250/10000 diagrams, 125/s, 1:18 left");
    EXPECT_EQ(ProgressLine::Text(3, 4, 2.0), "merrowin: 3/4 diagrams, 1.5/s, 0:01 left");
    EXPECT_EQ(ProgressLine::Text(4, 4, 2.0), "merrowin: 4/4 diagrams, 2.0/s");
}

}  // namespace
