/*
 * Checks cpgnheader, which keeps the eighteen tags listed in kTags as string properties.
 * ProcessHeaderRecord reads one [Name "value"] record and sets the matching property, leaving the
 * others as they were. SaveHeaderLines writes each non-empty tag as one record ending in a
 * carriage return and line feed, in a fixed order. The kTags table pairs each name with getter and
 * setter lambdas so tests can loop over every tag. Reading is lenient about brackets, quotes, case
 * and blanks; writing keeps values as they are except for what would break the record.
 */
#include "control/notation/cpgnheader.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct TagAccess {
    const char* name;
    std::function<std::string(const cpgnheader&)> get;
    std::function<void(cpgnheader&, const std::string&)> set;
};

// Builds a TagAccess whose lambdas call the no-argument and one-argument overloads of the named
// property.
#define TAG(name, prop) \
    TagAccess{name, [](const cpgnheader& h) { return h.prop(); }, [](cpgnheader& h, const std::string& v) { h.prop(v); }}

// The eighteen tags in their fixed file order, with the property that holds each.
const std::vector<TagAccess> kTags = {
    TAG("Title", PGNGameTitle),         TAG("White", PGNWhitePlayer),   TAG("WhiteTitle", PGNWhiteTitle),
    TAG("WhiteELO", PGNWhiteELO),       TAG("WhiteCountry", PGNWhiteCountry),
    TAG("Black", PGNBlackPlayer),       TAG("BlackTitle", PGNBlackTitle), TAG("BlackELO", PGNBlackELO),
    TAG("BlackCountry", PGNBlackCountry), TAG("Event", PGNEvent),        TAG("Round", PGNRound),
    TAG("Site", PGNSite),               TAG("Date", PGNDate),           TAG("Annotator", PGNAnnotator),
    TAG("ECO", PGNECO),                 TAG("Result", PGNResult),       TAG("TimeControl", PGNTimeControl),
    TAG("Setup", PGNSetup),
};

#undef TAG

// Collects what SaveHeaderLines writes into a string.
std::string save(cpgnheader& header)
{
    std::ostringstream out;
    header.SaveHeaderLines(out);
    return out.str();
}

TEST(PgnHeader, EveryTagIsReadIntoItsPropertyAndWrittenInTableOrder)
{
    cpgnheader header;
    std::string expected;
    // Read them in reverse so that the save order cannot come from the order of reading.
    for (auto tag = kTags.rbegin(); tag != kTags.rend(); ++tag)
        header.ProcessHeaderRecord(std::string("[") + tag->name + " \"value of " + tag->name + "\"]");
    for (const TagAccess& tag : kTags) {
        EXPECT_EQ(tag.get(header), std::string("value of ") + tag.name) << tag.name;
        // Built in table order, with the line ending the writer uses.
        expected += std::string("[") + tag.name + " \"value of " + tag.name + "\"]\r\n";
    }
    EXPECT_EQ(save(header), expected);
}

TEST(PgnHeader, PropertyWritesAreTrimmedAndEmptyTagsWriteNoLine)
{
    cpgnheader header;
    // A new header has no values, so it writes no lines at all.
    EXPECT_EQ(save(header), "");
    header.PGNResult("  1-0 ");
    header.PGNWhitePlayer(" Lasker, Emanuel");
    EXPECT_EQ(header.PGNResult(), "1-0");
    // Blanks are trimmed from both ends of a set value. White still comes before Result, though
    // Result was set first.
    EXPECT_EQ(save(header), "[White \"Lasker, Emanuel\"]\r\n[Result \"1-0\"]\r\n");
}

struct RecordCase {
    const char* name;
    std::string record;
    std::string event;  // PGNEvent afterwards; it holds "Before" going in
};

TEST(PgnHeader, ReadsRecordsLeniently)
{
    // Names match without regard to case, and a record needs neither brackets nor quotes. An
    // unquoted value is trimmed, while blanks inside quotes stay. Backslashes are not treated as
    // escapes, and only the outermost pair of quotes is removed. The NUL case gives its string an
    // explicit length so that the NUL and what follows it stay in the record.
    const RecordCase cases[] = {
        {"quoted value", "[Event \"Club match\"]", "Club match"},
        {"tag name in lower case", "[event \"Club match\"]", "Club match"},
        {"blanks around the record", "   [Event \"Club match\"]  ", "Club match"},
        {"blanks inside the quotes stay", "[Event \"  Club match  \"]", "  Club match  "},
        {"unquoted value is trimmed", "[Event    Club match   ]", "Club match"},
        {"record without brackets", "Event \"Club match\"", "Club match"},
        {"name only empties the tag", "[Event]", ""},
        {"unknown tag changes nothing", "[Opening \"Sicilian\"]", "Before"},
        {"no name changes nothing", "[ \"Club match\"]", "Before"},
        {"empty record changes nothing", "", "Before"},
        {"backslashes are kept as written", R"([Event "\\fileserver\pgn"])", R"(\\fileserver\pgn)"},
        {"a backslash before a quote is kept", R"([Event "The \"Open\""])", R"(The \"Open\")"},
        {"trailing lone backslash", R"([Event "dir\"])", R"(dir\)"},
        {"quotes inside are cut at the ends only", R"([Event "He said "go" twice"])",
         R"(He said "go" twice)"},
        {"a NUL in the name matches no tag", std::string("[Event\0x \"Club\"]", sizeof("[Event\0x \"Club\"]") - 1), "Before"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        cpgnheader header;
        // Event holds "Before" so that a record which changes nothing can be told apart from one
        // that empties the tag.
        header.PGNEvent("Before");
        header.ProcessHeaderRecord(c.record);
        EXPECT_EQ(header.PGNEvent(), c.event);
    }
}

// Values are written as they are, so any reader of the format reads them back unchanged;
// only what would end the record or split the file is changed.
TEST(PgnHeader, ValuesAreWrittenAsTheyAreAndReadBackTheSame)
{
    const std::string values[] = {
        R"(He said "go")", R"(C:\games\)", R"(\\fileserver\pgn)", R"(\")", R"(a\"b)",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        cpgnheader writer;
        writer.PGNAnnotator(value);
        EXPECT_EQ(save(writer), "[Annotator \"" + value + "\"]\r\n");
        std::string line = save(writer);
        // Drops the closing carriage return and line feed, leaving the bare record the reader
        // takes.
        line.resize(line.size() - 2);
        cpgnheader reader;
        reader.ProcessHeaderRecord(line);
        EXPECT_EQ(reader.PGNAnnotator(), value) << line;
    }
}

TEST(PgnHeader, ALineBreakOrAClosingBracketCannotSplitTheRecord)
{
    cpgnheader header;
    header.PGNSite("Town\r\nHall");
    header.PGNEvent("Cup [Gameline: 0002] final]");
    // Each bracket in a value is written as an escape sequence. The carriage return and line feed
    // each become one blank, giving two blanks in "Town  Hall".
    EXPECT_EQ(save(header), "[Event \"Cup \\x5bGameline: 0002\\x5d final\\x5d\"]\r\n"
                            "[Site \"Town  Hall\"]\r\n");
}

TEST(PgnHeader, AFailingStreamEndsTheWritingQuietly)
{
    cpgnheader header;
    header.PGNEvent("Club match");
    header.PGNSite("Town");
    std::ostringstream out;
    // badbit is set before the call, so every write fails from the first tag on.
    out.setstate(std::ios::badbit);
    EXPECT_NO_THROW(header.SaveHeaderLines(out));
    EXPECT_EQ(out.str(), "");
}

TEST(PgnHeader, ASecondRecordSetKeepsTagsItLacks)
{
    cpgnheader header;
    // Each record sets only its own tag, and a repeated tag overwrites the earlier value.
    header.ProcessHeaderRecord("[Event \"First\"]");
    header.ProcessHeaderRecord("[Site \"Here\"]");
    header.ProcessHeaderRecord("[Event \"Second\"]");
    EXPECT_EQ(header.PGNEvent(), "Second");
    EXPECT_EQ(header.PGNSite(), "Here");
}

}  // namespace
}  // namespace velmora
