/*
 * Holds the eighteen tag values in an array indexed by Tag, with kTagNames giving each index its
 * written name, so the enum and the name table must keep the same order. Each named property goes
 * through get_tag or let_tag, which reach the array by Tag under their own procedure name, and
 * writes through let_tag are trimmed. ProcessHeaderRecord splits one record into name and value
 * and stores the value at the tag that FindTag matches. SaveHeaderLines walks the same array in
 * order to write the lines back, escaping each value.
 */
#include "control/notation/cpgnheader.h"

#include <strings.h>

#include <cstring>

#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/notation/pgnescape.h"

namespace velmora {

namespace {

// Sized by kTagCount, so a tag added to the enum needs its name at the same place here.
constexpr std::array<const char*, cpgnheader::kTagCount> kTagNames = {
    "Title", "White", "WhiteTitle", "WhiteELO", "WhiteCountry",
    "Black", "BlackTitle", "BlackELO", "BlackCountry",
    "Event", "Round", "Site", "Date", "Annotator", "ECO", "Result", "TimeControl", "Setup",
};

}  // namespace

const char* cpgnheader::TagName(Tag tag)
{
    // A value outside the enum gives "" instead of reading past the table; kTagCount itself gives
    // "".
    return tag >= 0 && tag < kTagCount ? kTagNames[tag] : "";
}

cpgnheader::cpgnheader() : m_trace(TracingOn()) {}

void cpgnheader::SetTrace() { m_trace = TracingOn(); }

std::string cpgnheader::get_tag(Tag tag, const char* procName) const
{
    // at() checks the index, so a tag outside the array throws instead of reading out of bounds.
    return run<std::string>(m_trace, "cpgnheader", procName, "",
                            [&](std::string& result) { result = m_values.at(tag); });
}

void cpgnheader::let_tag(Tag tag, const char* procName, const std::string& value)
{
    // Trimmed on write. Value(tag, value) is the path that stores a value untrimmed.
    run_void(m_trace, "cpgnheader", procName, [&] { m_values.at(tag) = trim_blanks(value); }, value);
}

// Each pair reads or writes one slot of m_values, naming its own procedure for tracing.
std::string cpgnheader::PGNGameTitle() const { return get_tag(kTitle, "Get_PGNGameTitle"); }
void cpgnheader::PGNGameTitle(const std::string& v) { let_tag(kTitle, "Let_PGNGameTitle", v); }
std::string cpgnheader::PGNWhitePlayer() const { return get_tag(kWhite, "Get_PGNWhitePlayer"); }
void cpgnheader::PGNWhitePlayer(const std::string& v) { let_tag(kWhite, "Let_PGNWhitePlayer", v); }
std::string cpgnheader::PGNWhiteTitle() const { return get_tag(kWhiteTitle, "Get_PGNWhiteTitle"); }
void cpgnheader::PGNWhiteTitle(const std::string& v) { let_tag(kWhiteTitle, "Let_PGNWhiteTitle", v); }
std::string cpgnheader::PGNWhiteELO() const { return get_tag(kWhiteELO, "Get_PGNWhiteELO"); }
void cpgnheader::PGNWhiteELO(const std::string& v) { let_tag(kWhiteELO, "Let_PGNWhiteELO", v); }
std::string cpgnheader::PGNWhiteCountry() const { return get_tag(kWhiteCountry, "Get_PGNWhiteCountry"); }
void cpgnheader::PGNWhiteCountry(const std::string& v) { let_tag(kWhiteCountry, "Let_PGNWhiteCountry", v); }
std::string cpgnheader::PGNBlackPlayer() const { return get_tag(kBlack, "Get_PGNBlackPlayer"); }
void cpgnheader::PGNBlackPlayer(const std::string& v) { let_tag(kBlack, "Let_PGNBlackPlayer", v); }
std::string cpgnheader::PGNBlackTitle() const { return get_tag(kBlackTitle, "Get_PGNBlackTitle"); }
void cpgnheader::PGNBlackTitle(const std::string& v) { let_tag(kBlackTitle, "Let_PGNBlackTitle", v); }
std::string cpgnheader::PGNBlackELO() const { return get_tag(kBlackELO, "Get_PGNBlackELO"); }
void cpgnheader::PGNBlackELO(const std::string& v) { let_tag(kBlackELO, "Let_PGNBlackELO", v); }
std::string cpgnheader::PGNBlackCountry() const { return get_tag(kBlackCountry, "Get_PGNBlackCountry"); }
void cpgnheader::PGNBlackCountry(const std::string& v) { let_tag(kBlackCountry, "Let_PGNBlackCountry", v); }
std::string cpgnheader::PGNEvent() const { return get_tag(kEvent, "Get_PGNEvent"); }
void cpgnheader::PGNEvent(const std::string& v) { let_tag(kEvent, "Let_PGNEvent", v); }
std::string cpgnheader::PGNRound() const { return get_tag(kRound, "Get_PGNRound"); }
void cpgnheader::PGNRound(const std::string& v) { let_tag(kRound, "Let_PGNRound", v); }
std::string cpgnheader::PGNSite() const { return get_tag(kSite, "Get_PGNSite"); }
void cpgnheader::PGNSite(const std::string& v) { let_tag(kSite, "Let_PGNSite", v); }
std::string cpgnheader::PGNDate() const { return get_tag(kDate, "Get_PGNDate"); }
void cpgnheader::PGNDate(const std::string& v) { let_tag(kDate, "Let_PGNDate", v); }
std::string cpgnheader::PGNAnnotator() const { return get_tag(kAnnotator, "Get_PGNAnnotator"); }
void cpgnheader::PGNAnnotator(const std::string& v) { let_tag(kAnnotator, "Let_PGNAnnotator", v); }
std::string cpgnheader::PGNECO() const { return get_tag(kECO, "Get_PGNECO"); }
void cpgnheader::PGNECO(const std::string& v) { let_tag(kECO, "Let_PGNECO", v); }
std::string cpgnheader::PGNResult() const { return get_tag(kResult, "Get_PGNResult"); }
void cpgnheader::PGNResult(const std::string& v) { let_tag(kResult, "Let_PGNResult", v); }
std::string cpgnheader::PGNTimeControl() const { return get_tag(kTimeControl, "Get_PGNTimeControl"); }
void cpgnheader::PGNTimeControl(const std::string& v) { let_tag(kTimeControl, "Let_PGNTimeControl", v); }
std::string cpgnheader::PGNSetup() const { return get_tag(kSetup, "Get_PGNSetup"); }
void cpgnheader::PGNSetup(const std::string& v) { let_tag(kSetup, "Let_PGNSetup", v); }

void cpgnheader::ProcessHeaderRecord(const std::string& record)
{
    run_void(m_trace, "cpgnheader", "ProcessHeaderRecord", [&] {
        std::string text = trim_blanks(record);
        // The last character is taken to be the closing bracket without looking.
        if (!text.empty() && text.front() == '[')
            text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();

        // The name runs to the first blank and the value is the rest, trimmed. [Event "Club
        // match"] gives the name Event and the value "Club match" with its quotes. A record
        // without a blank, such as [Setup], has an empty value and so empties that tag.
        const auto space = text.find(' ');
        const std::string name = trim_blanks(text.substr(0, space));
        std::string value = space == std::string::npos ? std::string() : trim_blanks(text.substr(space));

        // Each end's quote is removed on its own, so a value with only an opening quote still
        // loses it.
        if (!value.empty() && value.front() == '"')
            value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
            value.pop_back();

        const Tag tag = FindTag(name);
        // Unknown names are ignored, and a known name read twice keeps the later value. The direct
        // index is in range because FindTag returned a real tag.
        if (tag != kTagCount)
            m_values[tag] = value;
    }, record);
}

// The whole name must match: a name holding a NUL matches no tag.
cpgnheader::Tag cpgnheader::FindTag(const std::string& name)
{
    // A linear scan over the names, with case ignored, so "whiteelo" finds kWhiteELO. The length
    // test comes first because strcasecmp stops at the C string's first NUL.
    for (int tag = 0; tag < kTagCount; ++tag)
        if (name.size() == std::strlen(kTagNames[tag]) && strcasecmp(name.c_str(), kTagNames[tag]) == 0)
            return static_cast<Tag>(tag);
    // kTagCount is the no-match value that ProcessHeaderRecord tests for.
    return kTagCount;
}

void cpgnheader::SaveHeaderLines(std::ostream& out, bool withSetup) const
{
    run_void(m_trace, "cpgnheader", "SaveHeaderLines", [&] {
        for (int tag = 0; tag < kTagCount; ++tag) {
            // Empty values are skipped, so a tag written as blanks only, which trims to empty,
            // produces no line.
            if (m_values[tag].empty() || (tag == kSetup && !withSetup))
                continue;
            // The name comes from the table, so a tag read as "event" is written as "Event".
            out << '[' << kTagNames[tag] << " \"" << escape_tag_value(m_values[tag]) << "\"]\r\n";
            // Checked after every line. The throw ends the writing with the earlier lines already
            // in the stream.
            if (!out)
                throw run_time_error("header line not written");
        }
    });
}

}  // namespace velmora
