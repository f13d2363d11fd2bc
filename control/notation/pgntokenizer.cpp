#include "control/notation/pgntokenizer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "control/core/text.h"

namespace velmora {

namespace {

constexpr std::int32_t kLargestNumber = 999999;
constexpr std::string_view kGameLinePrefix = "[Gameline:";
constexpr std::size_t kGameLineRecordLength = 16;

// The glyphs "!", "?", "!!", "??", "!?" and "?!" stand for the numeric glyphs 1 to 6.
constexpr std::array<std::string_view, 6> kSuffixGlyphs = {"!", "?", "!!", "??", "!?", "?!"};

// Characters that end a word besides the blanks.
bool ends_word(char c)
{
    switch (c) {
    case '{': case '}': case '(': case ')': case '[': case ']': case ';': return true;
    default: return is_pgn_blank(c);
    }
}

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

// "e.p." or "ep", with any check and annotation marks glued to it ("e.p.!?").
bool is_ep_suffix(std::string_view word)
{
    while (!word.empty() && std::strchr("+#!?", word.back()) != nullptr)
        word.remove_suffix(1);
    const std::string lower = lower_case(word);
    return lower == "ep" || lower == "e.p.";
}

// "0-0" or "0-0-0" with check and annotation marks after it, as some programs write
// castling; gives the length of the zeros part, 0 for any other word.
std::size_t zero_castling(std::string_view word)
{
    std::size_t length = 0;
    if (word.rfind("0-0-0", 0) == 0)
        length = 5;
    else if (word.rfind("0-0", 0) == 0)
        length = 3;
    if (length == 0)
        return 0;
    for (char c : word.substr(length))
        if (std::strchr("+#!?", c) == nullptr)
            return 0;
    return length;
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

pgn_tokenizer::pgn_tokenizer(std::string_view text, bool standard) : m_text(text), m_standard(standard) {}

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
        case ')':
            ++m_at;
            token.kind = c == '(' ? PgnTokenKind::VariationStart : PgnTokenKind::VariationEnd;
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
            token.kind = PgnTokenKind::Dots;
            return true;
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
}

// Where the quoted value that opens at `quote` closes, on the same line: standard PGN
// escapes a quote or a backslash inside it with a backslash; the dialect escapes neither,
// and its value ends at the last quote before a "]". npos when it does not close.
//
// A value that opens later on the same line but before the end found last closes at that
// end too (the escapes pair up the same way from either opening), and one that opens
// before a line end known to have no closing quote does not close either: the answer is
// kept, so a line of unclosed values is searched once, not once per value.
std::size_t pgn_tokenizer::quoted_value_end(std::size_t quote) const
{
    const std::size_t from = quote + 1;
    if (from >= m_valueSearch.from && from <= m_valueSearch.until)
        return m_valueSearch.end;
    std::size_t end = std::string_view::npos;
    std::size_t at = from;
    for (; at < m_text.size() && !is_line_break(m_text[at]); ++at) {
        if (m_standard && m_text[at] == '\\' && at + 1 < m_text.size() && !is_line_break(m_text[at + 1])) {
            ++at;
            continue;
        }
        if (m_text[at] == '"' && (m_standard || (at + 1 < m_text.size() && m_text[at + 1] == ']'))) {
            end = at;
            break;
        }
    }
    m_valueSearch = {from, at, end};
    return end;
}

// The first "]" at or after `from`; a search that found none is not made again.
std::size_t pgn_tokenizer::bracket_at_or_after(std::size_t from) const
{
    if (from >= m_noBracketFrom)
        return std::string_view::npos;
    const std::size_t found = m_text.find(']', from);
    if (found == std::string_view::npos)
        m_noBracketFrom = from;
    return found;
}

// A record runs to its first "]", unless a quoted value opens before it: then it runs to
// the first "]" after the value's closing quote.
std::size_t pgn_tokenizer::record_end() const
{
    const std::size_t close = bracket_at_or_after(m_at + 1);
    if (close == std::string_view::npos)
        return close;
    const std::size_t quote = m_text.substr(0, close).find('"', m_at + 1);
    if (quote == std::string_view::npos)
        return close;
    const std::size_t valueEnd = quoted_value_end(quote);
    if (valueEnd == std::string_view::npos)
        return close;
    const std::size_t after = bracket_at_or_after(valueEnd + 1);
    return after == std::string_view::npos ? close : after;
}

bool pgn_tokenizer::read_record(PgnToken& token)
{
    const std::size_t end = record_end();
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
        text = trim_blanks(std::string_view(text).substr(kGameLinePrefix.size(),
                                                         text.size() - kGameLinePrefix.size() - 1));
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
    if (m_texts)
        token.text = tidy_comment(m_text.substr(m_at + 1, close - m_at - 1));
    m_at = close + 1;
    return true;
}

void pgn_tokenizer::read_line_comment(PgnToken& token)
{
    const std::size_t start = m_at + 1;
    skip_to_line_end();
    token.kind = PgnTokenKind::Comment;
    if (m_texts)
        token.text = tidy_comment(m_text.substr(start, m_at - start));
}

// "$[move key]$" is a variation reference, "$14" a numeric annotation glyph; a "$" that
// is neither is passed over.
bool pgn_tokenizer::read_dollar(PgnToken& token)
{
    if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '[' && m_at + 2 < m_noReferenceEndFrom) {
        const std::size_t close = m_text.find("]$", m_at + 2);
        if (close == std::string_view::npos)
            m_noReferenceEndFrom = m_at + 2;
        if (close != std::string_view::npos) {
            token.kind = PgnTokenKind::VariationRef;
            if (m_texts)
                token.text = record_text(m_text.substr(m_at + 2, close - m_at - 2));
            m_at = close + 2;
            return true;
        }
    }
    ++m_at;
    const std::size_t digits = m_at;
    std::int32_t number = 0;
    while (m_at < m_text.size() && is_digit(m_text[m_at])) {
        number = std::min(kLargestNumber, number * 10 + (m_text[m_at] - '0'));
        ++m_at;
    }
    if (m_at == digits)
        return false;
    token.kind = PgnTokenKind::Nag;
    token.number = number;
    return true;
}

std::string_view pgn_tokenizer::word_at(std::size_t at) const
{
    std::size_t end = at;
    while (end < m_text.size() && !ends_word(m_text[end]))
        ++end;
    return m_text.substr(at, end - at);
}

// A result, castling written with zeros (standard PGN only), else a move number: its
// digits up to the first "." (12.e4 is 12. and e4, 12...Nf6 is 12., dots and Nf6).
void pgn_tokenizer::read_digit_word(PgnToken& token)
{
    const std::string_view word = word_at(m_at);
    if (is_result(word)) {
        token.kind = PgnTokenKind::Result;
        token.text = std::string(word);
        m_at += word.size();
        return;
    }
    if (const std::size_t zeros = m_standard ? zero_castling(word) : 0) {
        token.kind = PgnTokenKind::Move;
        token.text = (zeros == 5 ? "O-O-O" : "O-O") + std::string(word.substr(zeros));
        m_at += word.size();
        return;
    }
    std::int32_t number = 0;
    for (char c : word) {
        if (!is_digit(c))
            break;
        number = std::min(kLargestNumber, number * 10 + (c - '0'));
    }
    const std::size_t dot = word.find('.');
    const std::size_t length = dot == std::string_view::npos ? word.size() : dot + 1;
    token.kind = PgnTokenKind::MoveNumber;
    if (m_texts)
        token.text = std::string(word.substr(0, length));
    token.number = number;
    m_at += length;
}

// A move, with an e.p. suffix written apart ("exd6 e.p.") as part of it. A null move
// ("--") is a move, which the game refuses with its reason; other marks standing alone
// are glyphs or are passed over.
bool pgn_tokenizer::read_move_word(PgnToken& token)
{
    const std::string_view word = word_at(m_at);
    if (word.empty()) {
        ++m_at;  // a stray "]" or "}"
        return false;
    }
    m_at += word.size();
    if (word != "--" && is_annotation(word)) {
        const auto glyph = std::find(kSuffixGlyphs.begin(), kSuffixGlyphs.end(), word);
        if (glyph == kSuffixGlyphs.end())
            return false;
        token.kind = PgnTokenKind::Nag;
        token.number = static_cast<std::int32_t>(glyph - kSuffixGlyphs.begin()) + 1;
        return true;
    }
    token.kind = PgnTokenKind::Move;
    if (!m_texts)
        return true;
    std::string text(word);
    std::size_t after = m_at;
    while (after < m_text.size() && is_pgn_blank(m_text[after]))
        ++after;
    const bool maybeSuffix = after < m_text.size() && (m_text[after] == 'e' || m_text[after] == 'E');
    const std::string_view following = maybeSuffix ? word_at(after) : std::string_view();
    if (is_ep_suffix(following)) {
        text += ' ';
        text += following;
        m_at = after + following.size();
    }
    token.text = std::move(text);
    return true;
}

}  // namespace velmora
