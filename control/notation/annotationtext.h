#pragma once
// Arrows and marked squares as text, the one spelling the command line, the control's
// members and PGN comments share: an arrow is a colour letter, its origin and its target
// ("Ge2e4"), a marked square a colour letter and the square ("Rd4"), several of them joined
// by commas ("Ge2e4,Rd1d8"). The colours are G green, R red, Y yellow and B blue; an item
// without a letter is green. In a PGN comment they stand in the common commands
// "[%cal Ge2e4,Rd1d8]" and "[%csl Rd4]". Pure functions; malformed text is an error value.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class MarkColor { Green, Red, Yellow, Blue };

struct Arrow {
    int from = 0;  // square index, a1 = 0 ... h8 = 63
    int to = 0;
    MarkColor color = MarkColor::Green;
    bool operator==(const Arrow&) const = default;
};

struct MarkedSquare {
    int square = 0;
    MarkColor color = MarkColor::Green;
    bool operator==(const MarkedSquare&) const = default;
};

struct Annotations {
    std::vector<Arrow> arrows;
    std::vector<MarkedSquare> squares;
    bool operator==(const Annotations&) const = default;
    bool Empty() const { return arrows.empty() && squares.empty(); }
};

// Reads "Ge2e4,Rd1d8" (the empty text is no arrow); nullopt with a reason naming the
// item for a colour letter that is not G, R, Y or B, a square that is not a1 to h8, an
// arrow from a square to itself, or an empty item.
std::optional<std::vector<Arrow>> parse_arrows(const std::string& text, std::string& error);
// Reads "Ya3,c3" the same way.
std::optional<std::vector<MarkedSquare>> parse_marked_squares(const std::string& text, std::string& error);
// Reads a move's two squares, "e2e4"; nullopt with a reason otherwise.
std::optional<Arrow> parse_move_squares(const std::string& text, std::string& error);

std::string make_arrows(const std::vector<Arrow>& arrows);
std::string make_marked_squares(const std::vector<MarkedSquare>& squares);

// The arrows and squares of a comment's [%cal ...] and [%csl ...] commands; a command that
// cannot be read is passed over, as other readers of these commands do.
Annotations read_comment_annotations(const std::string& comment);
// The comment with its [%cal] and [%csl] commands replaced by these annotations (none
// when they are empty), the rest of its text kept as it was.
std::string write_comment_annotations(const std::string& comment, const Annotations& annotations);

// Adds the arrow, or takes it away when one between the same squares is there already in
// the same colour; another colour replaces it. The same for a square.
void toggle_arrow(std::vector<Arrow>& arrows, const Arrow& arrow);
void toggle_marked_square(std::vector<MarkedSquare>& squares, const MarkedSquare& square);

}  // namespace velmora
