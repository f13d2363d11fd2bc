#pragma once
// The tokens of a PGN text, read one at a time: the control's own dialect (game-line
// records, variation references) and the constructs of standard PGN (results, numeric
// annotation glyphs, ";" comments, "%" escape lines, parenthesised variations). Line
// breaks, tabs and NUL characters count as blanks. The work is linear in the text: every
// character is looked at a bounded number of times, whatever the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class PgnTokenKind {
    Tag,             // "[Name "value"]"
    Fen,             // "[FEN ...]"
    GameLine,        // "[Gameline: 0002]"; text is the line's key
    MoveNumber,      // "12."; number holds 12
    Move,            // a move in SAN; side is 1 white, 2 black, 0 not known
    VariationRef,    // "$[Nc3 0002]$"; text is what stands between the brackets
    VariationStart,  // "("
    VariationEnd,    // ")"
    Comment,         // "{...}" or ";..." with its blanks tidied; text is the inside
    Result,          // "1-0", "0-1", "1/2-1/2", "*"
    Unclosed,        // a "[" or "{" without its closing character; the reader goes on
                     // with the next game-line record
};

struct PgnToken {
    PgnTokenKind kind = PgnTokenKind::Move;
    std::string text;
    std::int32_t number = 0;
    std::int32_t side = 0;
};

class pgn_tokenizer {
public:
    explicit pgn_tokenizer(std::string_view text);

    // Gets the next token; false at the end of the text.
    bool next(PgnToken& token);

private:
    void skip_blanks();
    bool at_line_start() const;
    void skip_to_line_end();
    void skip_to_next_section();
    bool read_record(PgnToken& token);
    bool read_comment(PgnToken& token);
    void read_line_comment(PgnToken& token);
    bool read_dollar(PgnToken& token);
    void read_digit_word(PgnToken& token);
    bool read_move_word(PgnToken& token);
    std::string_view word_at(std::size_t at) const;
    void emit_move(PgnToken& token, std::string text);
    void swap_side();

    std::string_view m_text;
    std::size_t m_at = 0;
    std::int32_t m_number = 0;
    std::int32_t m_side = 0;
    std::int32_t m_lastMoveSide = 0;
    std::int32_t m_lastMoveNumber = 0;
    // The counters outside each open parenthesis.
    struct Saved {
        std::int32_t number;
        std::int32_t side;
        std::int32_t lastMoveSide;
        std::int32_t lastMoveNumber;
    };
    std::vector<Saved> m_saved;
    std::size_t m_tooDeep = 0;  // parentheses open beyond the deepest saved level
};

// True for the blanks of a PGN text: space, tab, carriage return, line feed and NUL.
bool is_pgn_blank(char c);
// Gets a comment's text with every run of blanks made one space, trimmed.
std::string tidy_comment(std::string_view text);

}  // namespace velmora
