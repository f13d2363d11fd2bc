/*
 * Cuts PGN text into games in one left-to-right pass. Splitter skips blanks and comments, hands
 * each bracketed record closed on its own line to on_record, and treats anything else as moves. A
 * tag record that follows moves closes the game at its "[" and starts the next one there, so each
 * game's text runs from its first tag up to the next game's. LooksLikePgn is a separate regex
 * test.
 */
#include "program/pgndatabase.h"

#include <QRegularExpression>
#include <QString>
#include <strings.h>

namespace merrowin {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

// Undoes the escapes a tag value may carry: standard PGN's \" and \\, and the control's
// \x5b, \x5d and \x7d.
std::string unescape(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == '"' || value[i + 1] == '\\')) {
            text += value[++i];
        } else if (value[i] == '\\' && value.substr(i, 2) == "\\x" && i + 3 < value.size()) {
            const std::string_view code = value.substr(i + 2, 2);
            const char c = code == "5b" ? '[' : code == "5d" ? ']' : code == "7d" ? '}' : '\0';
            // An unknown \x code copies only the backslash; the next passes copy "x" and its
            // digits as text, so "\x41" stays as it is.
            if (c == '\0') {
                text += value[i];
                continue;
            }
            text += c;
            i += 3;
        } else {
            text += value[i];
        }
    }
    return text;
}

// One "[Name value]" record: its name and its value without quotes.
struct Record {
    std::string name;
    std::string value;
};

// The name is the first run of non-blanks; the trimmed rest is the value, with its quotes dropped
// only when both ends are quotes: ` White "Tal, M." ` gives White and Tal, M.
Record read_record(std::string_view inside)
{
    std::size_t at = 0;
    while (at < inside.size() && is_blank(inside[at]))
        ++at;
    std::size_t end = at;
    while (end < inside.size() && !is_blank(inside[end]))
        ++end;
    Record record{std::string(inside.substr(at, end - at)), ""};
    std::string_view value = inside.substr(end);
    while (!value.empty() && is_blank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && is_blank(value.back()))
        value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    record.value = unescape(value);
    return record;
}

bool named(const std::string& name, const char* wanted)
{
    return strcasecmp(name.c_str(), wanted) == 0;
}

// Where a bracketed record that opens at `open` closes: its "]" outside quotes on the same
// line, or npos when the line ends first.
std::size_t record_end(std::string_view text, std::size_t open)
{
    bool quoted = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            return std::string_view::npos;
        // Inside quotes a backslash skips the next character, so an escaped quote or "]" ends
        // neither the value nor the record.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ']' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t line_end(std::string_view text, std::size_t from)
{
    const std::size_t end = text.find('\n', from);
    return end == std::string_view::npos ? text.size() : end;
}

class Splitter {
public:
    explicit Splitter(std::string_view text) : m_text(text) {}

    std::vector<PgnGame> run()
    {
        for (std::size_t i = 0; i < m_text.size();)
            i = step(i);
        close_game(m_text.size());
        return std::move(m_games);
    }

private:
    // Reads what starts at i and gives where the next thing starts.
    std::size_t step(std::size_t i)
    {
        const char c = m_text[i];
        if (is_blank(c))
            return i + 1;
        // A "%" makes its line a comment only at the line's start; elsewhere it counts as a move
        // character.
        if (c == '%' && (i == 0 || m_text[i - 1] == '\n'))
            return line_end(m_text, i);
        if (c == ';')
            return line_end(m_text, i);
        // A brace comment runs to its first "}", across lines; an unclosed one takes the rest of
        // the text.
        if (c == '{') {
            m_moves = true;
            const std::size_t end = m_text.find('}', i);
            return end == std::string_view::npos ? m_text.size() : end + 1;
        }
        if (c == '$' && i + 1 < m_text.size() && m_text[i + 1] == '[') {
            m_moves = true;  // a variation reference of the control's dialect
            const std::size_t end = m_text.find("]$", i);
            return end == std::string_view::npos ? m_text.size() : end + 2;
        }
        // A "[" with no "]" on its line is not a record and falls through as moves.
        if (c == '[') {
            const std::size_t end = record_end(m_text, i);
            if (end != std::string_view::npos) {
                on_record(i, read_record(m_text.substr(i + 1, end - i - 1)));
                return end + 1;
            }
        }
        m_moves = true;
        return i + 1;
    }

    void on_record(std::size_t at, const Record& record)
    {
        // A game-line section and its position belong to the game they follow.
        if (record.name.rfind("Gameline", 0) == 0 || named(record.name, "FEN")) {
            // The "Gameline" test is case-sensitive, unlike the tags below; a FEN record neither
            // closes the game nor is kept.
            if (record.name.rfind("Gameline", 0) == 0)
                m_moves = true;
            return;
        }
        // Trace of `[White "A"] 1. e4 * [White "B"]`: the first record fills m_current, the move
        // text sets m_moves, and the second record closes game A at its "[" and starts game B
        // there.
        if (m_moves) {
            close_game(at);
            m_start = at;
        }
        PgnGame& game = m_current;
        if (named(record.name, "White"))
            game.white = record.value;
        else if (named(record.name, "Black"))
            game.black = record.value;
        else if (named(record.name, "Event"))
            game.event = record.value;
        else if (named(record.name, "Site"))
            game.site = record.value;
        else if (named(record.name, "Date"))
            game.date = record.value;
        else if (named(record.name, "Round"))
            game.round = record.value;
        else if (named(record.name, "Result"))
            game.result = record.value;
    }

    // A game's text is kept only when it holds a non-blank; either way the tags and m_moves reset.
    // Text before the first tag, such as a leading "%" line, joins the first game, since m_start
    // begins at 0.
    void close_game(std::size_t end)
    {
        const std::string_view text = m_text.substr(m_start, end - m_start);
        bool blank = true;
        for (char c : text)
            blank = blank && is_blank(c);
        if (!blank) {
            m_current.text = std::string(text);
            m_games.push_back(std::move(m_current));
        }
        m_current = PgnGame{};
        m_moves = false;
    }

    std::string_view m_text;
    std::vector<PgnGame> m_games;
    PgnGame m_current;
    std::size_t m_start = 0;
    bool m_moves = false;  // the game being read has moves (or comments, or sections)
};

}  // namespace

std::vector<PgnGame> SplitPgnGames(std::string_view text)
{
    return Splitter(text).run();
}

bool LooksLikePgn(std::string_view text)
{
    // Static, so each pattern compiles once. A tag needs a line starting, after blanks, with [Name
    // "value"]; a move needs "1." (or "1.." or "1...") followed by a file letter, a piece letter
    // or O.
    static const QRegularExpression tag(R"(^\s*\[[A-Za-z]\w*\s+"[^"\n]*"\s*\])",
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression firstMove(R"((^|\s)1\.\s*(\.\.\.?\s*)?[a-hKQRBNO][^\s]*)");
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return tag.match(s).hasMatch() || firstMove.match(s).hasMatch();
}

}  // namespace merrowin
