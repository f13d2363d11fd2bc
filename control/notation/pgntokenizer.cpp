#include "control/notation/pgntokenizer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace velmora {

namespace {

constexpr std::int32_t kLargestMoveNumber = 999999;
constexpr std::string_view kGameLinePrefix = "[Gameline:";
constexpr std::size_t kGameLineRecordLength = 16;
// Deeper parentheses keep the counters of the deepest saved level.
constexpr std::size_t kDeepestVariation = 10000;

// Characters that end a word besides the blanks.
bool ends_word(char c) { return is_pgn_blank(c) || std::strchr("{}()[];", c) != nullptr; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_line_break(char c) { return c == '\n' || c == '\r'; }

bool is_result(std::string_view word)
{
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "1/2";
}

// Words such as "!", "?!" or "+-" that stand alone after a move in some files.
bool is_annotation(std::string_view word)
{
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return std::strchr("!?+-=/~", c) != nullptr; });
}

bool is_ep_suffix(std::string_view word)
{
    if (word.size() != 2 && word.size() != 4)
        return false;
    std::string lower(word);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "ep" || lower == "e.p.";
}

// A record's text with its line breaks and NULs made blanks.
std::string record_text(std::string_view raw)
{
    std::string text(raw);
    for (char& c : text)
        if (is_pgn_blank(c))
            c = ' ';
    return text;
}

}  // namespace

bool is_pgn_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0' || c == '\v' || c == '\f';
}

std::string tidy_comment(std::string_view text)
{
    std::string tidy;
    tidy.reserve(text.size());
    bool blank = false;
    for (char c : text) {
        if (is_pgn_blank(c)) {
            blank = true;
            continue;
        }
        if (blank && !tidy.empty())
            tidy += ' ';
        blank = false;
        tidy += c;
    }
    return tidy;
}

pgn_tokenizer::pgn_tokenizer(std::string_view text) : m_text(text) {}

bool pgn_tokenizer::next(PgnToken& token)
{
    token = PgnToken{};
    for (;;) {
        skip_blanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '%' && at_line_start()) {
            skip_to_line_end();
            continue;
        }
        switch (c) {
        case '[':
            return read_record(token);
        case '{':
            return read_comment(token);
        case ';':
            read_line_comment(token);
            return true;
        case '(':
            ++m_at;
            if (m_saved.size() >= kDeepestVariation) {
                ++m_tooDeep;
                token.kind = PgnTokenKind::VariationStart;
                return true;
            }
            m_saved.push_back({m_number, m_side, m_lastMoveSide, m_lastMoveNumber});
            m_side = m_lastMoveSide;
            m_number = m_lastMoveNumber;
            token.kind = PgnTokenKind::VariationStart;
            return true;
        case ')':
            ++m_at;
            if (m_tooDeep > 0) {
                --m_tooDeep;
                token.kind = PgnTokenKind::VariationEnd;
                return true;
            }
            if (m_saved.empty())
                continue;
            m_number = m_saved.back().number;
            m_side = m_saved.back().side;
            m_lastMoveSide = m_saved.back().lastMoveSide;
            m_lastMoveNumber = m_saved.back().lastMoveNumber;
            m_saved.pop_back();
            token.kind = PgnTokenKind::VariationEnd;
            return true;
        case '*':
            ++m_at;
            token.kind = PgnTokenKind::Result;
            token.text.assign(1, '*');
            return true;
        case '$':
            if (read_dollar(token))
                return true;
            continue;
        case '.':
            while (m_at < m_text.size() && m_text[m_at] == '.')
                ++m_at;
            swap_side();
            continue;
        default:
            break;
        }
        if (is_digit(c)) {
            read_digit_word(token);
            return true;
        }
        if (read_move_word(token))
            return true;
    }
}

void pgn_tokenizer::skip_blanks()
{
    while (m_at < m_text.size() && is_pgn_blank(m_text[m_at]))
        ++m_at;
}

bool pgn_tokenizer::at_line_start() const { return m_at == 0 || is_line_break(m_text[m_at - 1]); }

void pgn_tokenizer::skip_to_line_end()
{
    while (m_at < m_text.size() && !is_line_break(m_text[m_at]))
        ++m_at;
}

// After a "[" or "{" that is never closed nothing more of its section can be read; the
// next game-line record starts afresh.
void pgn_tokenizer::skip_to_next_section()
{
    const std::size_t found = m_text.find(kGameLinePrefix, m_at + 1);
    m_at = found == std::string_view::npos ? m_text.size() : found;
    m_saved.clear();
    m_tooDeep = 0;
}

// A record runs to its first "]", except that a quoted value may hold a "]" of its own:
// then it runs to the first quote followed by "]" on the same line.
bool pgn_tokenizer::read_record(PgnToken& token)
{
    const std::size_t close = m_text.find(']', m_at + 1);
    const std::size_t quote = m_text.find('"', m_at + 1);
    std::size_t end = close;
    if (quote != std::string_view::npos && quote < close) {
        std::size_t lineEnd = quote;
        while (lineEnd < m_text.size() && !is_line_break(m_text[lineEnd]))
            ++lineEnd;
        const std::size_t quoted = m_text.substr(0, lineEnd).find("\"]", quote + 1);
        if (quoted != std::string_view::npos)
            end = quoted + 1;
    }
    if (end == std::string_view::npos) {
        token.kind = PgnTokenKind::Unclosed;
        skip_to_next_section();
        return true;
    }
    std::string text = record_text(m_text.substr(m_at, end - m_at + 1));
    m_at = end + 1;
    if (text.rfind("[FEN", 0) == 0) {
        token.kind = PgnTokenKind::Fen;
    } else if (text.size() >= kGameLineRecordLength && text.rfind(kGameLinePrefix, 0) == 0) {
        token.kind = PgnTokenKind::GameLine;
        text = text.substr(text.size() - 5, 4);
        m_saved.clear();
        m_tooDeep = 0;
    } else {
        token.kind = PgnTokenKind::Tag;
    }
    token.text = std::move(text);
    return true;
}

bool pgn_tokenizer::read_comment(PgnToken& token)
{
    const std::size_t close = m_text.find('}', m_at + 1);
    if (close == std::string_view::npos) {
        token.kind = PgnTokenKind::Unclosed;
        skip_to_next_section();
        return true;
    }
    token.kind = PgnTokenKind::Comment;
    token.text = tidy_comment(m_text.substr(m_at + 1, close - m_at - 1));
    m_at = close + 1;
    return true;
}

void pgn_tokenizer::read_line_comment(PgnToken& token)
{
    const std::size_t start = m_at + 1;
    skip_to_line_end();
    token.kind = PgnTokenKind::Comment;
    token.text = tidy_comment(m_text.substr(start, m_at - start));
}

// "$[move key]$" is a variation reference; "$14" a numeric annotation glyph, skipped.
bool pgn_tokenizer::read_dollar(PgnToken& token)
{
    if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '[') {
        const std::size_t close = m_text.find("]$", m_at + 2);
        if (close != std::string_view::npos) {
            token.kind = PgnTokenKind::VariationRef;
            token.text = record_text(m_text.substr(m_at + 2, close - m_at - 2));
            m_at = close + 2;
            return true;
        }
    }
    ++m_at;
    while (m_at < m_text.size() && is_digit(m_text[m_at]))
        ++m_at;
    return false;
}

std::string_view pgn_tokenizer::word_at(std::size_t at) const
{
    std::size_t end = at;
    while (end < m_text.size() && !ends_word(m_text[end]))
        ++end;
    return m_text.substr(at, end - at);
}

// A result, else a move number: its digits up to the first "." (12.e4 is 12. and e4,
// 12...Nf6 is 12. and ..Nf6).
void pgn_tokenizer::read_digit_word(PgnToken& token)
{
    const std::string_view word = word_at(m_at);
    if (is_result(word)) {
        token.kind = PgnTokenKind::Result;
        token.text = std::string(word);
        m_at += word.size();
        return;
    }
    std::int32_t number = 0;
    for (char c : word) {
        if (!is_digit(c))
            break;
        number = std::min(kLargestMoveNumber, number * 10 + (c - '0'));
    }
    const std::size_t dot = word.find('.');
    const std::size_t length = dot == std::string_view::npos ? word.size() : dot + 1;
    token.kind = PgnTokenKind::MoveNumber;
    token.text = std::string(word.substr(0, length));
    token.number = number;
    m_at += length;
    m_number = number;
    m_side = 1;
}

// A move, with an e.p. suffix written apart ("exd6 e.p.") as part of it.
bool pgn_tokenizer::read_move_word(PgnToken& token)
{
    const std::string_view word = word_at(m_at);
    if (word.empty()) {
        ++m_at;  // a stray "]" or "}"
        return false;
    }
    m_at += word.size();
    if (is_annotation(word))
        return false;
    std::string text(word);
    std::size_t after = m_at;
    while (after < m_text.size() && is_pgn_blank(m_text[after]))
        ++after;
    const std::string_view following = word_at(after);
    if (is_ep_suffix(following)) {
        text += ' ';
        text += following;
        m_at = after + following.size();
    }
    emit_move(token, std::move(text));
    return true;
}

void pgn_tokenizer::emit_move(PgnToken& token, std::string text)
{
    token.kind = PgnTokenKind::Move;
    token.text = std::move(text);
    token.number = m_number;
    token.side = m_side;
    m_lastMoveSide = m_side;
    m_lastMoveNumber = m_number;
    swap_side();
}

void pgn_tokenizer::swap_side()
{
    if (m_side != 0)
        m_side = m_side == 1 ? 2 : 1;
}

}  // namespace velmora
