/*
 * Writes and undoes the dialect's "\x" escapes. escape copies a text and replaces the record's
 * closing character, a "[" that opens a "[gameline:" prefix in any case, and a backslash that
 * would itself read as an escape; it also turns line breaks into spaces. unescape_dialect turns
 * each recognised escape back into its character.
 */
#include "control/notation/pgnescape.h"

#include <cctype>
#include <cstring>

namespace velmora {

namespace {

constexpr std::string_view kGameLine = "[gameline:";
// The characters that have an escape, as their two hex digits.
constexpr const char* kEscaped[] = {"5b", "5d", "7d", "5c"};

// The prefix must be lower case, because only the text's characters are lowered; the result is
// false when fewer than prefix.size() characters remain after at.
bool starts_without_case(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    return true;
}

// The hex code of an escape that starts at `at` ("\x7d"), or nullptr.
const char* escape_at(std::string_view text, std::size_t at)
{
    if (text[at] != '\\' || text.size() - at < 4 || (text[at + 1] != 'x' && text[at + 1] != 'X'))
        return nullptr;
    for (const char* code : kEscaped)
        if (starts_without_case(text, at + 2, code))
            return code;
    return nullptr;
}

std::string escape(std::string_view text, char closing)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == closing)
            out += closing == '}' ? "\\x7d" : "\\x5d";
        else if (c == '[' && starts_without_case(text, i, kGameLine))
            out += "\\x5b";
        else if (c == '\\' && escape_at(text, i))
            out += "\\x5c";
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string escape_comment(std::string_view text) { return escape(text, '}'); }

std::string escape_tag_value(std::string_view text) { return escape(text, ']'); }

std::string unescape_dialect(std::string_view text)
{
    // Without a backslash there can be no escape, so the text is returned as it is.
    if (text.find('\\') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const char* code = escape_at(text, i)) {
            out += static_cast<char>(std::stoi(code, nullptr, 16));
            // Together with the loop's own step, this passes all four characters of the escape.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace velmora
