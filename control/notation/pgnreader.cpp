#include "control/notation/pgnreader.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>

#include "control/core/text.h"
#include "control/notation/pgnescape.h"
#include "control/notation/pgntokenizer.h"

namespace velmora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kMainKey = "MAIN";
// How much of what a result leaves unread an error shows.
constexpr std::size_t kShownNotRead = 60;

// A record named like a game-line record but in another case is read as a tag pair (of no
// tag): it neither starts a section nor the next game.
bool names_game_line(const std::string& record)
{
    return record.size() >= 10 && strncasecmp(record.c_str(), "[gameline:", 10) == 0;
}

std::string record_inside(const std::string& record)
{
    std::string text = trim_blanks(record);
    if (!text.empty() && text.front() == '[')
        text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    return text;
}

// The dialect's tag record: the name up to the first space, the value after it without
// its first and last quote; only the dialect's own escapes are undone.
PgnTag dialect_tag(const std::string& record)
{
    const std::string text = record_inside(record);
    const std::size_t space = text.find(' ');
    PgnTag tag;
    tag.name = trim_blanks(text.substr(0, space));
    std::string value = space == std::string::npos ? std::string() : trim_blanks(text.substr(space));
    if (!value.empty() && value.front() == '"')
        value.erase(0, 1);
    if (!value.empty() && value.back() == '"')
        value.pop_back();
    tag.value = unescape_dialect(value);
    return tag;
}

// Standard PGN's tag record: the value between its quotes, where a backslash escapes the
// character after it.
PgnTag standard_tag(const std::string& record)
{
    std::string text = trim_blanks(record);
    if (!text.empty() && text.front() == '[')
        text.erase(0, 1);
    if (!text.empty() && text.back() == ']')
        text.pop_back();
    const std::size_t space = text.find(' ');
    PgnTag tag;
    tag.name = trim_blanks(text.substr(0, space));
    const std::string rest = space == std::string::npos ? std::string() : trim_blanks(text.substr(space));
    if (rest.empty() || rest.front() != '"') {
        tag.value = rest;
        return tag;
    }
    for (std::size_t at = 1; at < rest.size(); ++at) {
        if (rest[at] == '\\' && at + 1 < rest.size() && (rest[at + 1] == '"' || rest[at + 1] == '\\')) {
            tag.value += rest[++at];
            continue;
        }
        if (rest[at] == '"')
            break;
        tag.value += rest[at];
    }
    return tag;
}

// The inside of a FEN record, "[FEN "<fields>"]" or the dialect's "[FEN <placement>]".
std::string fen_of_record(const std::string& record)
{
    std::string inside = record_inside(record);
    inside.erase(0, std::min<std::size_t>(3, inside.size()));
    std::erase(inside, '"');
    return trim_blanks(inside);
}

// A move as written, less its check and annotation marks.
std::string_view move_body(std::string_view text)
{
    while (!text.empty() && std::strchr("+#!? ", text.back()) != nullptr)
        text.remove_suffix(1);
    return text;
}

bool is_file(char c) { return c >= 'a' && c <= 'h'; }

struct Reference {
    std::int32_t node = -1;
    std::string move;
    std::string key;
    std::vector<std::int32_t> nags;
};

// The move of a reference read as a section reads its moves: one move ("exd6 e.p.") and
// the glyphs after it ("!?"), so a variation made from the reference alone is the one
// its section would give. False when the text holds anything else.
bool read_reference_move(std::string_view text, Reference& reference)
{
    pgn_tokenizer tokens(text);
    PgnToken token;
    while (tokens.next(token)) {
        if (token.kind == PgnTokenKind::Move && reference.move.empty())
            reference.move = token.text;
        else if (token.kind == PgnTokenKind::Nag && !reference.move.empty())
            reference.nags.push_back(token.number);
        else
            return false;
    }
    return !reference.move.empty();
}

// Reads the tokens of one game into the tree: the main line and the sections of the
// dialect as lines of their own, parenthesised variations on a stack of frames; then
// hangs each section under the move whose reference names it.
class tree_reader {
public:
    explicit tree_reader(PgnRead& read) : m_read(read), m_game(read.game) {}

    void read(std::string_view text)
    {
        pgn_tokenizer tokens(text, m_read.survey.standard);
        m_frames.push_back(Frame{});
        for (PgnToken token; tokens.next(token);)
            if (!on_token(token))
                break;
        close_section();
        attach_sections();
    }

private:
    struct Frame {
        std::int32_t line = PgnGame::kMainLine;
        std::int32_t number = 0;   // the last move number read
        std::int32_t side = 0;     // who moves next by the text: 1 white, 2 black, 0 not known
        std::int32_t last = -1;    // the line's last move, which a variation replaces
        std::int32_t skipped = 0;  // parentheses open inside a part that is not read
        bool skippedNoted = false; // what that part held is reported
        std::string result;        // the result that ended the line
        std::string notRead;       // what followed that result
    };

    bool on_token(const PgnToken& token)
    {
        if (token.kind == PgnTokenKind::GameLine) {
            close_section();
            open_section(token.text);
            return true;
        }
        if (token.kind == PgnTokenKind::Unclosed) {
            on_unclosed();
            return true;
        }
        if (m_frames.empty())
            return true;
        if (token.kind == PgnTokenKind::Tag || token.kind == PgnTokenKind::Fen)
            return on_record(token);
        Frame& frame = m_frames.back();
        if (frame.skipped > 0 || !frame.result.empty())
            return skip(frame, token);
        switch (token.kind) {
        case PgnTokenKind::MoveNumber:
            frame.number = token.number;
            frame.side = 1;
            m_movesSeen = m_sectionMoves = true;
            break;
        case PgnTokenKind::Dots: swap_side(frame); break;
        case PgnTokenKind::Move: add_move(frame, token.text); break;
        case PgnTokenKind::Nag:
            if (frame.last >= 0)
                m_game.node(frame.last).nags.push_back(token.number);
            break;
        case PgnTokenKind::Comment: add_comment(frame, token.text); break;
        case PgnTokenKind::VariationRef: add_reference(frame, token.text); break;
        case PgnTokenKind::VariationStart: open_variation(frame); break;
        case PgnTokenKind::VariationEnd: close_variation(); break;
        case PgnTokenKind::Result: end_line(frame, token.text); break;
        default: break;
        }
        return true;
    }

    // A tag pair before the first move belongs to the game, after it to the next game; a
    // FEN record before a section's first move sets where the section starts.
    bool on_record(const PgnToken& token)
    {
        const bool main = m_frames.front().line == PgnGame::kMainLine;
        if (token.kind == PgnTokenKind::Tag) {
            if (names_game_line(token.text))
                return true;
            if (m_movesSeen)
                return false;
            if (main)
                m_game.tags.push_back(m_read.survey.standard ? standard_tag(token.text) : dialect_tag(token.text));
            return true;
        }
        if (m_sectionMoves || m_frames.size() > 1) {
            if (main && m_mainEnded && m_frames.size() == 1)
                return false;  // the next game starts from a position of its own
            error(where() + ": a FEN record after the first move is not read.");
            return true;
        }
        (main ? m_game.fen : m_game.line(m_frames.front().line).fen) = fen_of_record(token.text);
        return true;
    }

    // Inside a part that is not read only the parentheses count; after a result all that
    // follows in its line is noted as not read. A variation before the first move has
    // nothing to replace: what it holds is reported once.
    bool skip(Frame& frame, const PgnToken& token)
    {
        if (token.kind == PgnTokenKind::VariationStart)
            ++frame.skipped;
        if (token.kind == PgnTokenKind::VariationEnd) {
            if (frame.skipped > 0)
                --frame.skipped;
            else if (m_frames.size() > 1)
                return close_variation(), true;
        }
        if (!frame.result.empty()) {
            note_not_read(frame, token);
        } else if (!frame.skippedNoted && token.kind != PgnTokenKind::VariationStart &&
                   token.kind != PgnTokenKind::VariationEnd) {
            frame.skippedNoted = true;
            error(where() + ": a variation before the first move is not read.");
        }
        return true;
    }

    void note_not_read(Frame& frame, const PgnToken& token)
    {
        if (frame.notRead.size() > kShownNotRead)
            return;
        std::string text;
        switch (token.kind) {
        case PgnTokenKind::Comment: text = "{" + token.text + "}"; break;
        case PgnTokenKind::Nag: text = "$" + std::to_string(token.number); break;
        case PgnTokenKind::VariationRef: text = "$[" + token.text + "]$"; break;
        case PgnTokenKind::VariationStart: text = "("; break;
        case PgnTokenKind::VariationEnd: text = ")"; break;
        case PgnTokenKind::Dots: text = "..."; break;
        default: text = token.text; break;
        }
        if (!frame.notRead.empty())
            frame.notRead += ' ';
        frame.notRead += text;
        if (frame.notRead.size() > kShownNotRead)
            frame.notRead = frame.notRead.substr(0, kShownNotRead) + " ...";
    }

    void end_line(Frame& frame, const std::string& result)
    {
        frame.result = result;
        if (m_frames.size() == 1 && frame.line == PgnGame::kMainLine) {
            m_game.result = result;
            m_mainEnded = true;
        }
    }

    static void swap_side(Frame& frame)
    {
        if (frame.side != 0)
            frame.side = frame.side == 1 ? 2 : 1;
    }

    void add_move(Frame& frame, const std::string& text)
    {
        PgnNode node;
        node.san = m_read.survey.standard ? standard_move_text(text) : text;
        node.number = frame.number;
        node.side = frame.side;
        frame.last = m_game.add_node(frame.line, std::move(node));
        swap_side(frame);
        m_movesSeen = m_sectionMoves = true;
    }

    // A comment belongs to the move before it, else to its line; a second comment in the
    // same place is added to the first.
    void add_comment(Frame& frame, const std::string& text)
    {
        const std::string comment = m_read.survey.standard ? text : unescape_dialect(text);
        if (comment.empty())
            return;  // "{}" or a lone ";" adds nothing, not even a space to join by
        std::string& into = frame.last >= 0 ? m_game.node(frame.last).comment : m_game.line(frame.line).comment;
        into = into.empty() ? comment : into + " " + comment;
    }

    // "$[Nc3 0002]$": the move before it has a variation that starts with Nc3 and goes on
    // in the section of line 0002. The move may hold a space ("exd6 e.p."), so the key is
    // what follows the last one.
    void add_reference(const Frame& frame, const std::string& text)
    {
        const std::string inner = trim_blanks(text);
        const std::size_t space = inner.rfind(' ');
        if (frame.last < 0 || space == std::string::npos) {
            error(where() + ": the variation reference $[" + inner + "]$ " +
                  (frame.last < 0 ? "stands before any move" : "names no game line") + "; it is not read.");
            return;
        }
        Reference reference{frame.last, {}, trim_blanks(inner.substr(space + 1)), {}};
        if (!read_reference_move(inner.substr(0, space), reference)) {
            error(where() + ": the variation reference $[" + inner + "]$ names no move; it is not read.");
            return;
        }
        m_references.push_back(std::move(reference));
    }

    // A variation replaces the line's last move; one before any move has nothing to
    // replace and is not read.
    void open_variation(Frame& frame)
    {
        if (frame.last < 0) {
            ++frame.skipped;
            return;
        }
        const PgnNode& replaced = m_game.node(frame.last);
        Frame child;
        child.line = m_game.add_variation(frame.last);
        child.number = replaced.number;
        child.side = replaced.side;
        m_frames.push_back(std::move(child));
    }

    void close_variation()
    {
        if (m_frames.size() <= 1)
            return;
        close_frame(m_frames.back());
        m_frames.pop_back();
    }

    // What a result left unread is reported; a variation without a move is dropped.
    void close_frame(const Frame& frame)
    {
        if (!frame.notRead.empty())
            error(where() + ": what follows the result " + frame.result + " is not read: " + frame.notRead);
        if (m_frames.size() < 2 || !m_game.line(frame.line).nodes.empty())
            return;
        if (!m_game.line(frame.line).comment.empty())
            error(where() + ": a variation without a move is not read, nor its comment.");
        auto& variations = m_game.node(m_frames[m_frames.size() - 2].last).variations;
        if (!variations.empty() && variations.back() == frame.line)
            variations.pop_back();
    }

    void close_section()
    {
        while (m_frames.size() > 1)
            close_variation();
        if (!m_frames.empty())
            close_frame(m_frames.back());
        m_frames.clear();
    }

    // A section of the dialect is read into a line of its own, which its reference later
    // hangs under the move it replaces.
    void open_section(const std::string& key)
    {
        m_sectionName = key;
        m_sectionMoves = false;
        Frame frame;
        frame.line = static_cast<std::int32_t>(m_game.lines.size());
        m_game.lines.push_back(PgnLine{});
        m_game.line(frame.line).key = key;
        m_frames.push_back(frame);
        if (key == kMainKey)
            error("Game line " + key + ": a section cannot hold the main line; it is not read.");
        else if (!m_sections.emplace(key, frame.line).second)
            error("Game line " + key + ": a second section of this line is not read.");
    }

    // Nothing after an unclosed "[" or "{" can be read up to the next section.
    void on_unclosed()
    {
        m_read.unclosed = true;
        error(where() + ": a \"[\" or \"{\" is not closed; the rest of the line is not read.");
        close_section();
    }

    // Each reference, from the main line down, takes the section of its key as the
    // variation of its move; a reference without a section is a variation of its move
    // alone. Sections that no reference takes are reported.
    void attach_sections()
    {
        std::vector<std::size_t> order(m_references.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return m_references[a].node < m_references[b].node;
        });
        m_attached.assign(m_game.lines.size(), false);
        m_attached[PgnGame::kMainLine] = true;
        std::vector<std::int32_t> lines{PgnGame::kMainLine};
        while (!lines.empty()) {
            const std::int32_t line = lines.back();
            lines.pop_back();
            const std::vector<std::int32_t> nodes = m_game.line(line).nodes;
            for (const std::int32_t node : nodes) {
                auto first = std::lower_bound(order.begin(), order.end(), node, [&](std::size_t at, std::int32_t n) {
                    return m_references[at].node < n;
                });
                for (; first != order.end() && m_references[*first].node == node; ++first)
                    if (const std::int32_t attached = attach(m_references[*first]); attached >= 0)
                        lines.push_back(attached);
                for (const std::int32_t variation : m_game.node(node).variations)
                    if (m_game.line(variation).key.empty())
                        lines.push_back(variation);
            }
        }
        for (const auto& [key, line] : m_sections)
            if (!m_attached[static_cast<std::size_t>(line)])
                error("Game line " + key + " is not referred to by any move; it is not read.");
    }

    // Gets the line a reference takes, -1 when it takes none.
    std::int32_t attach(const Reference& reference)
    {
        const std::string name = "Game line " + reference.key;
        const auto found = m_sections.find(reference.key);
        if (found == m_sections.end()) {
            const PgnNode& replaced = m_game.node(reference.node);
            PgnNode first{reference.move, replaced.number, replaced.side, {}, reference.nags, {}};
            const std::int32_t line = m_game.add_variation(reference.node);
            m_game.line(line).key = reference.key;
            m_game.add_node(line, std::move(first));
            m_attached.resize(m_game.lines.size(), false);
            m_attached[static_cast<std::size_t>(line)] = true;
            return -1;
        }
        const std::int32_t section = found->second;
        if (m_attached[static_cast<std::size_t>(section)]) {
            error(name + " is referred to twice; the variation $[" + reference.move + " " + reference.key +
                  "]$ is not read.");
            return -1;
        }
        m_attached[static_cast<std::size_t>(section)] = true;
        PgnLine& line = m_game.line(section);
        if (line.nodes.empty()) {
            error(name + " holds no moves; its variation keeps only its first move, " + reference.move + ".");
            const PgnNode& replaced = m_game.node(reference.node);
            m_game.add_node(section, PgnNode{reference.move, replaced.number, replaced.side, {}, reference.nags, {}});
        } else if (move_body(m_game.node(line.nodes.front()).san) != move_body(reference.move)) {
            error(name + " begins with " + m_game.node(line.nodes.front()).san + ", not with " + reference.move +
                  " as its reference says; it is not read.");
            return -1;
        }
        m_game.node(reference.node).variations.push_back(section);
        return section;
    }

    std::string where() const
    {
        const std::string line = "game line " + m_sectionName;
        return m_frames.size() > 1 ? "A variation in " + line : "G" + line.substr(1);
    }

    void error(std::string text) { m_read.errors.push_back(std::move(text)); }

    PgnRead& m_read;
    PgnGame& m_game;
    std::vector<Frame> m_frames;
    std::string m_sectionName = std::string(kMainKey);
    bool m_sectionMoves = false;  // the section being read has moves
    bool m_movesSeen = false;     // the game has moves: a tag pair now starts the next game
    bool m_mainEnded = false;     // a result ended the main line
    std::map<std::string, std::int32_t> m_sections;
    std::vector<Reference> m_references;
    std::vector<bool> m_attached;
};

}  // namespace

std::string_view without_byte_order_mark(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

std::string standard_move_text(std::string_view text)
{
    const std::string_view body = move_body(text);
    const std::size_t n = body.size();
    const bool pawn = n >= 3 && is_file(body.front()) && (body[n - 2] == '1' || body[n - 2] == '8') &&
                      is_file(body[n - 3]) && std::strchr("QRBNqrbn", body[n - 1]) != nullptr;
    if (!pawn)
        return std::string(text);
    std::string moved(text);
    moved.insert(n - 1, 1, '=');
    return moved;
}

PgnSurvey survey_pgn(std::string_view text)
{
    enum class State { Start, Tags, Moves, AfterResult };
    PgnSurvey survey;
    State state = State::Start;
    bool dialect = false;
    bool firstEndsInResult = false;
    int depth = 0;
    pgn_tokenizer tokens(without_byte_order_mark(text), true);
    tokens.Texts(false);
    for (PgnToken token; tokens.next(token);) {
        switch (token.kind) {
        case PgnTokenKind::GameLine:
        case PgnTokenKind::VariationRef:
            dialect = true;
            depth = 0;
            if (state == State::Start)
                survey.games = 1;
            state = State::Moves;
            break;
        case PgnTokenKind::Tag:
            if (names_game_line(token.text))
                break;
            if (state != State::Tags)
                ++survey.games;
            state = State::Tags;
            break;
        case PgnTokenKind::Move:
        case PgnTokenKind::MoveNumber:
            if (state == State::Start)
                survey.games = 1;
            if (state != State::AfterResult)
                state = State::Moves;
            break;
        case PgnTokenKind::VariationStart: ++depth; break;
        case PgnTokenKind::VariationEnd: depth = depth > 0 ? depth - 1 : 0; break;
        case PgnTokenKind::Result:
            if (depth > 0)
                break;
            if (survey.games <= 1)
                firstEndsInResult = true;
            if (state == State::Start)
                survey.games = 1;
            state = State::AfterResult;
            break;
        default:
            break;
        }
    }
    survey.standard = !dialect && firstEndsInResult;
    return survey;
}

PgnRead read_pgn(std::string_view text)
{
    text = without_byte_order_mark(text);
    PgnRead read;
    read.survey = survey_pgn(text);
    tree_reader(read).read(text);
    return read;
}

}  // namespace velmora
