#include "platform/profile/inifile.h"

#include "control/core/replacefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

// A file's lines as they stand (a NUL in one is kept: it only ends a value for a reader),
// with its own line end and byte-order mark, which are kept when it is written again.
struct Lines {
    std::vector<std::string> text;
    std::string end = "\n";  // CR LF, LF or CR, as the file's first line ends
    bool bom = false;        // a UTF-8 byte-order mark before the first line
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool same_name(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The section a line opens, or nullopt when it opens none.
std::optional<std::string> section_of(const std::string& line)
{
    const std::string t = trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trim(t.substr(1, close - 1));
}

bool is_comment(const std::string& t)
{
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// The key a line holds, or nullopt for comments, blank lines and lines without "=".
std::optional<std::string> key_of(const std::string& line)
{
    const std::string t = trim(line);
    if (is_comment(t))
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return trim(t.substr(0, eq));
}

// A NUL ends a value as the profile functions read it.
std::string value_of(const std::string& line)
{
    const auto start = line.find('=') + 1;
    return trim(line.substr(start, line.find('\0', start) - start));
}

// Breaks a file's text into lines at CR LF, LF or a lone CR.
void split_lines(std::string_view text, Lines& lines)
{
    if (text.substr(0, kBom.size()) == kBom) {
        lines.bom = true;
        text.remove_prefix(kBom.size());
    }
    const auto first_end = text.find_first_of("\r\n");
    if (first_end != std::string_view::npos && text[first_end] == '\r')
        lines.end = first_end + 1 < text.size() && text[first_end + 1] == '\n' ? "\r\n" : "\r";
    std::size_t start = 0;
    for (std::size_t at; (at = text.find_first_of("\r\n", start)) != std::string_view::npos;) {
        lines.text.emplace_back(text.substr(start, at - start));
        start = at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    }
    if (start < text.size())
        lines.text.emplace_back(text.substr(start));
}

// Reads the file's lines; a missing file has none. False when it exists but cannot be read.
bool load(const std::string& path, Lines& lines, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT || !std::filesystem::exists(path))
            return true;
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    split_lines(text.str(), lines);
    return true;
}

// The index of the first line that opens section, or -1.
int find_section(const Lines& lines, const std::string& section)
{
    for (std::size_t i = 0; i < lines.text.size(); ++i) {
        const auto name = section_of(lines.text[i]);
        if (name && same_name(*name, section))
            return static_cast<int>(i);
    }
    return -1;
}

// Puts key=value into the lines: replaces the key's line, or adds it after the last
// non-blank line of the section, or adds the section at the end.
void put(Lines& lines, const std::string& section, const std::string& key, const std::string& value)
{
    auto& text = lines.text;
    const int start = find_section(lines, section);
    if (start < 0) {
        if (!text.empty() && !trim(text.back()).empty())
            text.emplace_back();
        text.push_back("[" + section + "]");
        text.push_back(key + "=" + value);
        return;
    }
    std::size_t insert_at = start + 1;
    for (std::size_t i = start + 1; i < text.size() && !section_of(text[i]); ++i) {
        const auto name = key_of(text[i]);
        if (name && same_name(*name, key)) {
            text[i] = *name + "=" + value;
            return;
        }
        if (!trim(text[i]).empty())
            insert_at = i + 1;
    }
    text.insert(text.begin() + insert_at, key + "=" + value);
}

std::string reject_reason(const std::string& section, const std::string& key, const std::string& value)
{
    const auto has_break = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (has_break(section) || has_break(key) || has_break(value))
        return "a section, key or value holds a line break";
    // A reader stops at a NUL: the rest could never be read back.
    const auto has_nul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (has_nul(section) || has_nul(key) || has_nul(value))
        return "a section, key or value holds a NUL character";
    if (trim(key).empty() || key.find('=') != std::string::npos || is_comment(trim(key)) || trim(key).front() == '[')
        return "\"" + key + "\" cannot be a key";
    if (trim(section).empty() || section.find(']') != std::string::npos)
        return "\"" + section + "\" cannot be a section";
    return "";
}

// Writes the lines over the file at path (through a temporary file and a rename),
// making its folder first when it has none.
bool replace_file(const std::string& path, const Lines& lines, std::string& error)
{
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    std::string data(lines.bom ? kBom : "");
    for (const auto& line : lines.text)
        data += line + lines.end;
    const WriteResult result = ReplaceFile(path, data, FileSync::Yes);
    error = result.error;
    return result.ok;
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const
{
    // Names are trimmed as Write trims them, so a value is read under the name it was written.
    const std::string wanted_section = trim(section), wanted_key = trim(key);
    Lines lines;
    std::string error;
    if (wanted_section.empty() || wanted_key.empty() || !load(m_path, lines, error))
        return std::nullopt;
    const int start = find_section(lines, wanted_section);
    if (start < 0)
        return std::nullopt;
    for (std::size_t i = start + 1; i < lines.text.size() && !section_of(lines.text[i]); ++i) {
        const auto name = key_of(lines.text[i]);
        if (name && same_name(*name, wanted_key))
            return value_of(lines.text[i]);
    }
    return std::nullopt;
}

bool IniFile::Write(const std::string& section, const std::string& key, const std::string& value,
                    std::string* error) const
{
    std::string why = reject_reason(section, key, value);
    Lines lines;
    const bool ok = why.empty() && load(m_path, lines, why);
    if (ok) {
        put(lines, trim(section), trim(key), value);
        if (replace_file(m_path, lines, why))
            return true;
    }
    if (error)
        *error = why;
    return false;
}

}  // namespace velmora
