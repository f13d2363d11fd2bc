#pragma once
// Builds a game's lines from the tokens of a PGN text: each move is replayed on the
// reader's own position, recorded with the positions before and after it, and appended to
// its line; a variation, whether a reference of the dialect or a parenthesised one of
// standard PGN, is inserted into its parent's move grid and started the way the grid's own
// Insert Variation does. A move that cannot be made ends its section (or its variation)
// and is reported.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/notation/pgnreplay.h"
#include "control/notation/pgntokenizer.h"

namespace velmora {

class cgame;
class cgameline;
class cmovedetail;
class cpgnheader;

// What a first look at a PGN text tells before it is built.
struct PgnSurvey {
    std::int32_t games = 0;  // games the text holds
    bool standard = false;   // standard PGN (tag values escaped), not the dialect
};

// Counts the games of a text and tells standard PGN from the dialect: a text without
// game-line records and variation references whose first game ends in a result.
PgnSurvey survey_pgn(std::string_view text);

class pgn_builder {
public:
    // Builds into `main`, the game's empty main line, which starts from the standard
    // position unless the text gives a FEN record.
    pgn_builder(cgame& game, cgameline& main, cpgnheader& header, bool standardTags);
    ~pgn_builder();

    void build(std::string_view text);
    const std::vector<std::string>& errors() const { return m_errors; }
    std::int32_t plies() const { return m_plies; }

private:
    struct Frame;

    void on_token(const PgnToken& token);
    void start_section(cgameline* line, const ReplayPosition& start);
    void open_section(const std::string& key);
    void on_tag(const std::string& record);
    void on_fen(const std::string& record);
    void on_unclosed();
    void add_move(const PgnToken& token);
    void add_comment(const std::string& text);
    void add_reference(const std::string& text);
    void open_variation();
    void close_variation();
    cgameline* branch(Frame& parent, const std::string& text, const std::string& key);
    std::shared_ptr<cmovedetail> make_record(std::int32_t color, std::int32_t number,
                                             const std::string& text, const ReplayPosition& before,
                                             const ReplayedMove& played) const;
    void fail(Frame& frame, const std::string& reason);
    std::string line_name(const Frame& frame) const;

    cgame& m_game;
    cgameline& m_main;
    cpgnheader& m_header;
    bool m_standardTags;
    std::vector<Frame> m_frames;
    std::vector<std::string> m_errors;
    std::int32_t m_plies = 0;
    bool m_majorShown = false;  // "Major error" was shown for this section
    bool m_gameEnded = false;   // a result or the next game's tags ended the moves
    bool m_movesSeen = false;   // the section has moves
};

}  // namespace velmora
