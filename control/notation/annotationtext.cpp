/*
 * Reads and writes board annotations kept inside comment text: arrows in "[%cal ...]" and marked
 * squares in "[%csl ...]", each a comma list such as "Ge2e4,Rd4". parse_list does the checking for
 * both kinds, with color_of and square_at splitting each item. make_arrows and make_marked_squares
 * write the same form back, so written text reads back the same. write_comment_annotations strips
 * every such command and puts fresh ones before the remaining text. The toggle functions edit the
 * lists a user builds up by clicking.
 */
#include "control/notation/annotationtext.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

// A colour's letter sits at the index of its MarkColor value; color_of and both writers map
// through this position.
constexpr const char* kColorLetters = "GRYB";

std::optional<int> square_at(const std::string& text, std::size_t at)
{
    // Squares are numbered 0..63 along files from a1. For example, "e4" gives ('4'-'1')*8 +
    // ('e'-'a') = 3*8 + 4 = 28.
    if (at + 2 > text.size() || text[at] < 'a' || text[at] > 'h' || text[at + 1] < '1' || text[at + 1] > '8')
        return std::nullopt;
    return (text[at + 1] - '1') * 8 + (text[at] - 'a');
}

std::string square_name(int square)
{
    // Inverse of square_at: 28 gives 'a'+4 = 'e' and '1'+3 = '4'.
    return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // An all-blank text gives an empty string.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The items of a comma-separated list, blanks around each taken away.
std::vector<std::string> items_of(const std::string& text)
{
    std::vector<std::string> items;
    // A blank list has no items, but empty items between commas are kept. For example,
    // "Ge2e4,,Rd4" yields three items, so parse_list can report the empty one.
    if (trimmed(text).empty())
        return items;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        items.push_back(trimmed(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
        if (comma == std::string::npos)
            return items;
        at = comma + 1;
    }
}

// The item's colour and where its squares begin.
std::optional<MarkColor> color_of(const std::string& item, std::size_t& squares)
{
    squares = 0;
    // No colour letter means green, and the squares then start at the first character.
    if (item.empty() || (item[0] >= 'a' && item[0] <= 'h'))
        return MarkColor::Green;
    const char* letter = std::strchr(kColorLetters, item[0]);
    // strchr also finds the terminating NUL, so a NUL first character is rejected here instead of
    // giving a colour past the letters.
    if (!letter || !*letter)
        return std::nullopt;
    squares = 1;
    return static_cast<MarkColor>(letter - kColorLetters);
}

template <typename T>
std::optional<std::vector<T>> parse_list(const std::string& text, std::string& error, const char* what, std::size_t squareCount,
                                         T (*make)(MarkColor, int, int))
{
    std::vector<T> out;
    for (const std::string& item : items_of(text)) {
        std::size_t at = 0;
        const std::optional<MarkColor> color = color_of(item, at);
        const std::optional<int> first = square_at(item, at);
        // A marked square repeats its one square as the second, so both kinds of item pass through
        // the same checks.
        const std::optional<int> second = squareCount == 2 ? square_at(item, at + 2) : first;
        // Checks run in this order, so an empty item is reported as empty although its square test
        // would fail too. The size test rejects trailing characters: "Rd4" must be exactly 1 + 2
        // long, and "Ge2e4" exactly 1 + 4.
        if (item.empty())
            error = std::string("an empty ") + what + " in \"" + text + "\"";
        else if (!color)
            error = std::string(what) + " \"" + item + "\": the colour must be G, R, Y or B";
        else if (!first || !second || item.size() != at + 2 * squareCount)
            error = std::string(what) + " \"" + item + "\": expected " + (squareCount == 2 ? "two squares, as in Ge2e4" : "a square, as in Rd4");
        else if (squareCount == 2 && *first == *second)
            error = std::string(what) + " \"" + item + "\" goes from a square to itself";
        else {
            out.push_back(make(*color, *first, *second));
            continue;
        }
        // One bad item fails the whole list, dropping the items already parsed.
        return std::nullopt;
    }
    return out;
}

Arrow make_arrow(MarkColor color, int from, int to) { return Arrow{from, to, color}; }
// The third argument is the repeated first square and goes unused.
MarkedSquare make_mark(MarkColor color, int square, int) { return MarkedSquare{square, color}; }

// Finds the next command [%NAME ...] in a comment from at: where it starts and ends.
bool find_command(const std::string& comment, const std::string& name, std::size_t& start, std::size_t& end)
{
    // Searching from start lets callers step from one command to the next.
    start = comment.find("[%" + name, start);
    if (start == std::string::npos)
        return false;
    end = comment.find(']', start);
    // A command without a closing bracket counts as none and ends the search.
    if (end == std::string::npos)
        return false;
    // end is one past ']', so an erase or the next search begins after the command.
    ++end;
    return true;
}

std::string command_body(const std::string& comment, std::size_t start, std::size_t end, std::size_t nameLength)
{
    // The body lies between "[%" plus the name and the bracket. In "[%cal Ge2e4]" it is " Ge2e4",
    // whose leading blank items_of trims.
    return comment.substr(start + 2 + nameLength, end - 1 - (start + 2 + nameLength));
}

}  // namespace

std::optional<std::vector<Arrow>> parse_arrows(const std::string& text, std::string& error)
{
    return parse_list<Arrow>(text, error, "arrow", 2, make_arrow);
}

std::optional<std::vector<MarkedSquare>> parse_marked_squares(const std::string& text, std::string& error)
{
    return parse_list<MarkedSquare>(text, error, "square", 1, make_mark);
}

std::optional<Arrow> parse_move_squares(const std::string& text, std::string& error)
{
    const std::optional<int> from = square_at(text, 0), to = square_at(text, 2);
    // Needs exactly four characters naming two distinct squares; the arrow is always yellow.
    if (text.size() == 4 && from && to && *from != *to)
        return Arrow{*from, *to, MarkColor::Yellow};
    error = "last move \"" + text + "\": expected its two squares, as in e2e4";
    return std::nullopt;
}

std::string make_arrows(const std::vector<Arrow>& arrows)
{
    std::string text;
    // For example, a green e2-e4 arrow and a red d1-d8 arrow give "Ge2e4,Rd1d8".
    for (const Arrow& a : arrows)
        text += (text.empty() ? "" : ",") + std::string(1, kColorLetters[static_cast<int>(a.color)]) + square_name(a.from)
                + square_name(a.to);
    return text;
}

std::string make_marked_squares(const std::vector<MarkedSquare>& squares)
{
    std::string text;
    for (const MarkedSquare& s : squares)
        text += (text.empty() ? "" : ",") + std::string(1, kColorLetters[static_cast<int>(s.color)]) + square_name(s.square);
    return text;
}

Annotations read_comment_annotations(const std::string& comment)
{
    Annotations found;
    std::string ignored;
    // Every cal command adds its arrows in order; a command that fails to parse adds nothing, and
    // its error is dropped.
    for (std::size_t start = 0, end = 0; find_command(comment, "cal", start, end); start = end)
        if (const auto arrows = parse_arrows(command_body(comment, start, end, 3), ignored))
            found.arrows.insert(found.arrows.end(), arrows->begin(), arrows->end());
    for (std::size_t start = 0, end = 0; find_command(comment, "csl", start, end); start = end)
        if (const auto squares = parse_marked_squares(command_body(comment, start, end, 3), ignored))
            found.squares.insert(found.squares.end(), squares->begin(), squares->end());
    return found;
}

std::string write_comment_annotations(const std::string& comment, const Annotations& annotations)
{
    std::string text = comment;
    for (const char* name : {"cal", "csl"})
        for (std::size_t start = 0, end = 0; find_command(text, name, start, end);) {
            // Blanks after a command go with it, so removing a command leaves no doubled spaces in
            // the text.
            while (end < text.size() && text[end] == ' ')
                ++end;
            // start is not moved after the erase: the text that followed the removed command now
            // begins there, so the search goes on from it.
            text.erase(start, end - start);
        }
    text = trimmed(text);
    std::string commands;
    if (!annotations.squares.empty())
        commands += "[%csl " + make_marked_squares(annotations.squares) + "]";
    if (!annotations.arrows.empty())
        commands += (commands.empty() ? "" : " ") + std::string("[%cal ") + make_arrows(annotations.arrows) + "]";
    if (commands.empty())
        return text;
    // Squares come before arrows, and both before the text. For example, "good [%cal Ge2e4]" with
    // one red d4 and no arrows becomes "[%csl Rd4] good".
    return text.empty() ? commands : commands + " " + text;
}

void toggle_arrow(std::vector<Arrow>& arrows, const Arrow& arrow)
{
    // Arrows match by direction, so e2-e4 and e4-e2 are different arrows.
    const auto same = std::find_if(arrows.begin(), arrows.end(),
                                   [&](const Arrow& a) { return a.from == arrow.from && a.to == arrow.to; });
    // Toggling with the same colour again removes the arrow, and another colour recolours it, so a
    // second identical click undoes the first.
    if (same == arrows.end())
        arrows.push_back(arrow);
    else if (same->color == arrow.color)
        arrows.erase(same);
    else
        same->color = arrow.color;
}

void toggle_marked_square(std::vector<MarkedSquare>& squares, const MarkedSquare& square)
{
    const auto same = std::find_if(squares.begin(), squares.end(),
                                   [&](const MarkedSquare& s) { return s.square == square.square; });
    // Squares match by square alone, then toggle the same way arrows do.
    if (same == squares.end())
        squares.push_back(square);
    else if (same->color == square.color)
        squares.erase(same);
    else
        same->color = square.color;
}

}  // namespace velmora
