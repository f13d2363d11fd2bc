#pragma once
// The tokens of a PGN text, read one at a time: the control's own dialect (game-line
// records, variation references) and the constructs of standard PGN (results, numeric
// annotation glyphs, ";" comments, "%" escape lines, parenthesised variations). Line
// breaks, tabs and NUL characters count as blanks. The tokenizer keeps no state beyond
// its place in the text, and every character is looked at a bounded number of times, so
// the work is linear in the text whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

enum class PgnTokenKind {
    Tag,             // "[Name "value"]"; text is the whole record
    Fen,             // "[FEN ...]"; text is the whole record
    GameLine,        // "[Gameline: 0002]"; text is the line's key
    MoveNumber,      // "12."; number holds 12
    Dots,            // "..." after a move number: the next move is the other side's
    Move,            // a move in SAN, a null move "--" included
    Nag,             // "$14", or "!", "?", "!!", "??", "!?", "?!" standing alone; number holds it
    VariationRef,    // "$[Nc3 0002]$"; text is what stands between the brackets
    VariationStart,  // "("
    VariationEnd,    // ")"
    Comment,         // "{...}" or ";..." with its blanks tidied; text is the inside
    Result,          // "1-0", "0-1", "1/2-1/2", "*"
    Unclosed,        // a "[" or "{" without its closing character; the tokenizer goes on
                     // with the next game-line record
};

struct PgnToken {
    PgnTokenKind kind = PgnTokenKind::Move;
    std::string text;
    std::int32_t number = 0;
};

class pgn_tokenizer {
public:
    // `standard`: read standard PGN, where a tag value escapes its quotes and backslashes,
    // and castling may be written with zeros ("0-0"). The dialect reads both as written.
    explicit pgn_tokenizer(std::string_view text, bool standard = false);

    // Gets the next token; false at the end of the text.
    bool next(PgnToken& token);
    // Without texts, only records (tags, FEN and game-line records) and results carry
    // their text: enough to tell what a text holds, at less cost.
    void Texts(bool texts) { m_texts = texts; }
    // The place in the text where the next token starts to be looked for.
    std::size_t offset() const { return m_at; }

private:
    void skip_blanks();
    bool at_line_start() const;
    void skip_to_line_end();
    void skip_to_next_section();
    std::size_t record_end() const;
    std::size_t quoted_value_end(std::size_t quote) const;
    std::size_t bracket_at_or_after(std::size_t from) const;
    bool read_record(PgnToken& token);
    bool read_comment(PgnToken& token);
    void read_line_comment(PgnToken& token);
    bool read_dollar(PgnToken& token);
    void read_digit_word(PgnToken& token);
    bool read_move_word(PgnToken& token);
    std::string_view word_at(std::size_t at) const;

    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_standard = false;
    bool m_texts = true;
    // What searches ahead already found, so that no stretch of text is searched again
    // for every record or reference that opens in it.
    struct ValueSearch {
        std::size_t from = std::string_view::npos;  // values opening from here
        std::size_t until = 0;                      // up to here
        std::size_t end = std::string_view::npos;   // close here (npos: not on their line)
    };
    mutable ValueSearch m_valueSearch;
    mutable std::size_t m_noBracketFrom = std::string_view::npos;
    std::size_t m_noReferenceEndFrom = std::string_view::npos;
};

// True for the blanks of a PGN text: space, tab, carriage return, line feed and NUL.
bool is_pgn_blank(char c);
// Gets a comment's text with every run of blanks made one space, trimmed.
std::string tidy_comment(std::string_view text);

}  // namespace velmora
