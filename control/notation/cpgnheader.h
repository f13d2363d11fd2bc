#pragma once
// The tag pairs of a PGN file: eighteen free-text values in a fixed order, which is both
// the order of writing and the order of matching a record's tag name.
#include <array>
#include <ostream>
#include <string>

namespace velmora {

class cpgnheader {
public:
    // The tags in their fixed order.
    enum Tag {
        kTitle, kWhite, kWhiteTitle, kWhiteELO, kWhiteCountry,
        kBlack, kBlackTitle, kBlackELO, kBlackCountry,
        kEvent, kRound, kSite, kDate, kAnnotator, kECO, kResult, kTimeControl, kSetup,
        kTagCount
    };
    // Gets the tag name as written in a file ("WhiteELO").
    static const char* TagName(Tag tag);

    cpgnheader();

    // Each property reads its value; a write stores the value trimmed of blanks.
    std::string PGNGameTitle() const;
    void PGNGameTitle(const std::string& value);
    std::string PGNWhitePlayer() const;
    void PGNWhitePlayer(const std::string& value);
    std::string PGNWhiteTitle() const;
    void PGNWhiteTitle(const std::string& value);
    std::string PGNWhiteELO() const;
    void PGNWhiteELO(const std::string& value);
    std::string PGNWhiteCountry() const;
    void PGNWhiteCountry(const std::string& value);
    std::string PGNBlackPlayer() const;
    void PGNBlackPlayer(const std::string& value);
    std::string PGNBlackTitle() const;
    void PGNBlackTitle(const std::string& value);
    std::string PGNBlackELO() const;
    void PGNBlackELO(const std::string& value);
    std::string PGNBlackCountry() const;
    void PGNBlackCountry(const std::string& value);
    std::string PGNEvent() const;
    void PGNEvent(const std::string& value);
    std::string PGNRound() const;
    void PGNRound(const std::string& value);
    std::string PGNSite() const;
    void PGNSite(const std::string& value);
    std::string PGNDate() const;
    void PGNDate(const std::string& value);
    std::string PGNAnnotator() const;
    void PGNAnnotator(const std::string& value);
    std::string PGNECO() const;
    void PGNECO(const std::string& value);
    std::string PGNResult() const;
    void PGNResult(const std::string& value);
    std::string PGNTimeControl() const;
    void PGNTimeControl(const std::string& value);
    std::string PGNSetup() const;
    void PGNSetup(const std::string& value);

    // Gets a tag's value.
    const std::string& Value(Tag tag) const { return m_values.at(tag); }
    // Stores a value as it was read from a file, untrimmed.
    void Value(Tag tag, const std::string& value) { m_values.at(tag) = value; }
    // Gets the tag a record's name stands for, matched without case; kTagCount for none.
    static Tag FindTag(const std::string& name);

    // Reads one tag record ([Name "value"]) into the tag it names, matched without case;
    // a record naming no known tag is ignored. The value is what stands between its first
    // and last character when those are quotes; nothing inside it is unescaped.
    void ProcessHeaderRecord(const std::string& record);
    // Writes one line per non-empty tag, in the fixed order, ended by CR LF; the Setup tag
    // only when asked for. Only what would break the record is escaped inside a value (see
    // pgnescape.h); a line break is written as a space. A stream that fails ends the
    // writing.
    void SaveHeaderLines(std::ostream& out, bool withSetup = true) const;

    void SetTrace();
    std::string Module() const { return "cpgnheader"; }

private:
    std::string get_tag(Tag tag, const char* procName) const;
    void let_tag(Tag tag, const char* procName, const std::string& value);

    bool m_trace;
    std::array<std::string, kTagCount> m_values;
};

}  // namespace velmora
