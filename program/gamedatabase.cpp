/*
 * Walks a PGN text line by line and opens a new DatabaseGame when a tag line follows move text. It
 * stores that game's tags and stretches its length over every line up to the next game's start,
 * blank, comment and "%" lines included.
 */
#include "program/gamedatabase.h"

namespace merrowin {

namespace {

// Reads one tag pair line, [Name "value"], with the \" and \\ escapes of its value.
void read_tag(const std::string& line, std::map<std::string, std::string>& tags)
{
    // Called only for lines whose first non-blank character is '[', so find('[') finds that
    // bracket; a name that ends at once, as in "[ " or "[]", leaves the tags unchanged.
    std::size_t at = line.find('[') + 1;
    const std::size_t nameEnd = line.find_first_of(" \t\"]", at);
    const std::size_t quote = line.find('"', at);
    if (nameEnd == std::string::npos || quote == std::string::npos || nameEnd == at)
        return;
    std::string value;
    for (at = quote + 1; at < line.size() && line[at] != '"'; ++at) {
        // The backslash is dropped and the character after it kept, so an escaped quote stays
        // inside the value instead of ending it.
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        value += line[at];
    }
    // emplace keeps the first value when a tag name is repeated within one game.
    tags.emplace(line.substr(line.find('[') + 1, nameEnd - line.find('[') - 1), value);
}

// Follows "{...}" comments and ";" comments through one line of move text.
void scan_moves(const std::string& line, bool& inComment)
{
    for (char c : line) {
        if (inComment) {
            // Inside a brace comment only '}' matters; a ';' there ends nothing.
            inComment = c != '}';
        } else if (c == '{') {
            inComment = true;
        } else if (c == ';') {
            // A ';' outside braces comments out the rest of the line, so a '{' after it opens no
            // comment.
            return;
        }
    }
}

}  // namespace

std::vector<DatabaseGame> SplitGames(const std::string& text)
{
    std::vector<DatabaseGame> games;
    bool inComment = false, hasMoves = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(" \t\r\n");
        const bool blank = first == std::string::npos;
        // The "%" test looks only at the first column of the line.
        if (!inComment && line[0] != '%' && !blank) {
            const bool tag = line[first] == '[';
            // The first line that counts opens game 1 even when it is move text with no tags
            // before it.
            if (games.empty() || (tag && hasMoves)) {
                games.push_back(DatabaseGame{static_cast<int>(games.size()) + 1, at, 0, {}});
                hasMoves = false;
            }
            if (tag && !hasMoves)
                read_tag(line, games.back().tags);
            else {
                hasMoves = true;
                scan_moves(line, inComment);
            }
        } else if (inComment) {
            scan_moves(line, inComment);
        }
        at = end;
        // Updated after every line, so blank lines between games belong to the game before: in "[A
        // \"x\"]\n1. e4\n\n[A \"y\"]" game 1 has offset 0 and length 15, ending where the second
        // tag line begins.
        if (!games.empty())
            games.back().length = at - games.back().offset;
    }
    return games;
}

}  // namespace merrowin
