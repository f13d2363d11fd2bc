#include "control/notation/pgnwriter.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "control/core/text.h"
#include "control/notation/pgnescape.h"

namespace velmora {

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr const char* kEndOfLine = "\r\n";

// A move's number and side (1 white, 2 black).
struct MoveCount {
    std::int32_t number = 1;
    std::int32_t side = 1;

    MoveCount next() const { return side == 1 ? MoveCount{number, 2} : MoveCount{number + 1, 1}; }
};

// Where the main line starts counting: the FEN's side to move and move number.
MoveCount start_count(const PgnGame& game)
{
    MoveCount count;
    const std::vector<std::string> fields = split_blanks(game.fen);
    if (fields.size() > 1 && (fields[1] == "b" || fields[1] == "B"))
        count.side = 2;
    if (fields.size() > 5)
        count.number = std::max(1, static_cast<std::int32_t>(lenient_number(fields[5])));
    return count;
}

// Gets every move's number and side: as the tree gives them, else counted on from the
// move before (a variation's first move from the move it replaces).
std::vector<MoveCount> move_counts(const PgnGame& game, const std::vector<std::int32_t>& order)
{
    std::vector<std::int32_t> replaces(game.lines.size(), -1);
    for (std::size_t node = 0; node < game.nodes.size(); ++node)
        for (const std::int32_t line : game.nodes[node].variations)
            replaces.at(static_cast<std::size_t>(line)) = static_cast<std::int32_t>(node);
    std::vector<MoveCount> counts(game.nodes.size());
    for (const std::int32_t line : order) {
        const std::int32_t replaced = replaces[static_cast<std::size_t>(line)];
        MoveCount expected = replaced < 0 ? start_count(game) : counts[static_cast<std::size_t>(replaced)];
        for (const std::int32_t index : game.line(line).nodes) {
            const PgnNode& node = game.node(index);
            MoveCount& count = counts[static_cast<std::size_t>(index)];
            count.side = node.side == 1 || node.side == 2 ? node.side : expected.side;
            count.number = node.number > 0 ? node.number : expected.number;
            expected = count.next();
        }
    }
    return counts;
}

// Adds a piece to a text with one space before it; `glued` adds it without the space.
void add_piece(std::string& text, std::string_view piece, bool glued = false)
{
    if (piece.empty())
        return;
    if (!text.empty() && !glued)
        text += ' ';
    text += piece;
}

// The tags, then a set-up start's SetUp and FEN records, which stand for any of the
// list's own.
void write_start(std::string& out, const PgnGame& game, bool standard)
{
    for (const PgnTag& tag : game.tags) {
        if (!game.fen.empty() && (strcasecmp(tag.name.c_str(), "SetUp") == 0 || strcasecmp(tag.name.c_str(), "FEN") == 0))
            continue;
        std::string value;
        if (standard) {
            for (char c : tag.value) {
                if (c == '\\' || c == '"')
                    value += '\\';
                value += c == '\r' || c == '\n' ? ' ' : c;
            }
        } else {
            value = escape_tag_value(tag.value);
        }
        out += "[" + tag.name + " \"" + value + "\"]" + kEndOfLine;
    }
    if (!game.fen.empty())
        out += std::string("[SetUp \"1\"]") + kEndOfLine + "[FEN \"" + game.fen + "\"]" + kEndOfLine;
}

// ---- The dialect --------------------------------------------------------------------

// One line's move text, as the move grid shows it row by row: a number where a row with
// a new number starts, "..." where the line opens with black's move, each move with its
// comment, and after it a reference to each of its variations.
std::string dialect_line_text(const PgnGame& game, std::int32_t line, const std::vector<MoveCount>& counts,
                              const std::vector<std::int32_t>& numbers)
{
    std::string text;
    const PgnLine& moves = game.line(line);
    if (const std::string comment = trim_blanks(moves.comment); !comment.empty())
        add_piece(text, "{" + escape_comment(comment) + "}");
    std::int32_t lastNumber = -1;
    for (std::size_t i = 0; i < moves.nodes.size(); ++i) {
        const PgnNode& node = game.node(moves.nodes[i]);
        const MoveCount& count = counts[static_cast<std::size_t>(moves.nodes[i])];
        if ((count.side == 1 || i == 0) && count.number != lastNumber) {
            add_piece(text, std::to_string(count.number) + ".");
            lastNumber = count.number;
        }
        if (count.side == 2 && i == 0)
            add_piece(text, "...");
        add_piece(text, trim_blanks(node.san));
        if (const std::string comment = trim_blanks(node.comment); !comment.empty())
            add_piece(text, "{" + escape_comment(comment) + "}");
        for (const std::int32_t variation : node.variations) {
            const PgnLine& replacing = game.line(variation);
            if (replacing.nodes.empty())
                continue;
            add_piece(text, "$[" + trim_blanks(game.node(replacing.nodes.front()).san) + " " +
                                dialect_line_key(numbers[static_cast<std::size_t>(variation)]) + "]$");
        }
    }
    return text;
}

// ---- Standard PGN -------------------------------------------------------------------

// Standard PGN has no escape inside a comment, so a closing brace becomes a parenthesis.
std::string standard_comment(const std::string& comment)
{
    std::string text = trim_blanks(comment);
    for (char& c : text) {
        if (c == '}')
            c = ')';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return "{" + text + "}";
}

// The move as other programs write it: mate "#", no e.p. suffix.
std::string standard_san(const std::string& move)
{
    std::string san = trim_blanks(move);
    san = san.substr(0, san.find(' '));
    if (san.size() >= 2 && san.compare(san.size() - 2, 2, "++") == 0)
        san.replace(san.size() - 2, 2, "#");
    return san;
}

// The move text of the main line with its variations in parentheses, on an explicit
// stack: each entry is a line, the move it is at, and how many of that move's variations
// are written.
std::string standard_movetext(const PgnGame& game, const std::vector<MoveCount>& counts)
{
    struct At {
        std::int32_t line;
        std::size_t node = 0;
        std::size_t variation = 0;
        bool moveWritten = false;
    };
    std::string text;
    bool needNumber = true;
    bool glued = false;
    auto add = [&](const std::string& piece) {
        add_piece(text, piece, glued);
        glued = false;
    };
    auto open_line = [&](std::int32_t line) {
        if (const std::string comment = trim_blanks(game.line(line).comment); !comment.empty())
            add(standard_comment(comment));
        needNumber = true;
    };
    std::vector<At> stack{At{PgnGame::kMainLine}};
    open_line(PgnGame::kMainLine);
    while (!stack.empty()) {
        At& at = stack.back();
        const PgnLine& line = game.line(at.line);
        if (at.node >= line.nodes.size()) {
            stack.pop_back();
            if (!stack.empty()) {
                text += ')';
                needNumber = true;
            }
            continue;
        }
        const std::int32_t index = line.nodes[at.node];
        const PgnNode& node = game.node(index);
        if (!at.moveWritten) {
            at.moveWritten = true;
            const MoveCount& count = counts[static_cast<std::size_t>(index)];
            if (count.side == 1)
                add(std::to_string(count.number) + ".");
            else if (needNumber)
                add(std::to_string(count.number) + "...");
            add(standard_san(node.san));
            needNumber = false;
            for (const std::int32_t nag : node.nags)
                add("$" + std::to_string(nag));
            if (!trim_blanks(node.comment).empty()) {
                add(standard_comment(node.comment));
                needNumber = true;
            }
        }
        if (at.variation < node.variations.size()) {
            const std::int32_t child = node.variations[at.variation++];
            if (game.line(child).nodes.empty())
                continue;
            add("(");
            glued = true;
            stack.push_back(At{child});
            open_line(child);
            continue;
        }
        ++at.node;
        at.variation = 0;
        at.moveWritten = false;
    }
    return text;
}

}  // namespace

std::string dialect_line_key(std::int32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(number));
    return text;
}

std::string break_lines(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    auto skip_spaces = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    skip_spaces();
    std::size_t end = text.size();
    while (end > at && text[end - 1] == ' ')
        --end;
    while (end - at > kLineWidth) {
        std::size_t cut = text.substr(at, kLineWidth).rfind(' ');
        if (cut == std::string_view::npos || cut == 0) {
            cut = text.find(' ', at);
            cut = cut == std::string_view::npos || cut >= end ? end - at : cut - at;
        }
        std::string_view piece = text.substr(at, cut);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        out.append(piece);
        out += kEndOfLine;
        at += cut;
        skip_spaces();
    }
    out.append(text.substr(at, end - at));
    out += kEndOfLine;
    return out;
}

std::string write_dialect_pgn(const PgnGame& game)
{
    const std::vector<std::int32_t> order = lines_in_order(game);
    const std::vector<MoveCount> counts = move_counts(game, order);
    std::vector<std::int32_t> numbers(game.lines.size(), 0);
    std::int32_t next = 0;
    for (const std::int32_t line : order)
        if (line == PgnGame::kMainLine || !game.line(line).nodes.empty())
            numbers[static_cast<std::size_t>(line)] = ++next;
    std::string out;
    write_start(out, game, false);
    for (const std::int32_t line : order) {
        const std::int32_t number = numbers[static_cast<std::size_t>(line)];
        if (number == 0)
            continue;
        if (line != PgnGame::kMainLine) {
            out += std::string(kEndOfLine) + "[Gameline: " + dialect_line_key(number) + "]" + kEndOfLine;
            if (!game.line(line).fen.empty())
                out += "[FEN " + game.line(line).fen + "]" + kEndOfLine;
        }
        out += break_lines(dialect_line_text(game, line, counts, numbers));
    }
    return out;
}

std::string write_standard_pgn(const PgnGame& game)
{
    const std::vector<MoveCount> counts = move_counts(game, lines_in_order(game));
    std::string out;
    write_start(out, game, true);
    out += kEndOfLine;
    std::string moves = standard_movetext(game, counts);
    add_piece(moves, game.result.empty() ? "*" : game.result);
    out += break_lines(moves);
    out += kEndOfLine;
    return out;
}

}  // namespace velmora
