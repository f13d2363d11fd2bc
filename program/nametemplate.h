#pragma once
// Output names made from a template such as "out/{n}-{white}-{black}.png": the command
// line's rules for naming many diagrams at once. Every value put into a name is made safe
// first: it can never hold a "/", start a hidden name, climb out of the template's folder
// or be empty, whatever the game or the list holds.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace merrowin {

class NameTemplate {
public:
    // Reads text with fields in braces. False with a reason for a field that is not one of
    // fields, a brace left open or a "}" alone, or a name whose ending (after the last
    // field) is not a diagram format.
    static std::optional<NameTemplate> Parse(const std::string& text, const std::vector<std::string>& fields,
                                             std::string& error);

    // The name for these values of the fields; a field without a value reads as "unknown".
    std::string Expand(const std::map<std::string, std::string>& values) const;
    const std::string& Text() const { return m_text; }

private:
    struct Piece {
        bool field = false;
        std::string text;  // the literal text, or the field's name
    };

    std::string m_text;
    std::vector<Piece> m_pieces;
};

// A value made fit to stand in a file name: letters and digits of any script, "-", "_"
// and "."; every other run of characters becomes one "_"; no "." or "_" at either end; at
// most 64 characters; "unknown" when nothing is left.
std::string SafeNamePart(const std::string& value);

}  // namespace merrowin
