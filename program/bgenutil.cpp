/*
 * Keeps the settings file's path and a one-time write-failure warning in file-scope state, and
 * reads and writes single INI values through a fresh IniFile on each call. Defaults and values are
 * turned into text, and stored text is turned back into numbers and truth values. Window
 * placements are stored as a comma-separated WindowState with the screen width beside it, so a
 * placement saved on a screen of another width is replaced by a centred default. Path helpers trim
 * their input, join with "/" and split at either "/" or "\". Every read and write uses whatever
 * path SetSettingsFile last set; until then the path is empty.
 */
#include "program/bgenutil.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/profile/inifile.h"
#include "program/screen.h"

namespace merrowin {

namespace {

// The path every ReadIniValue and WriteIniValue call opens; it is empty until SetSettingsFile is
// called.
std::string g_settingsFile;
std::function<void(const std::string&)> g_warn;
// Set on the first reported write failure so that later failures stay quiet; only
// ResetSettingsWarning clears it.
bool g_warned = false;

// Strips spaces and tabs only, not other whitespace; a text made of nothing but those gives "".
std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The leading number of a text, as a reader of hand-edited files expects: "12px" is 12,
// "abc" is 0.
double leading_number(const std::string& text)
{
    const std::string t = trim(text);
    return t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr);
}

// True only when the whole trimmed text is a decimal integer: " 12 " gives 12, while "12px", ""
// and "0x10" give false. strtoll saturates on overflow, so huge values come back as the long long
// limits for the caller's range check.
bool parse_int(const std::string& text, long long& value)
{
    const std::string t = trim(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(t.c_str(), &end, 10);
    return *end == '\0';
}

// Only a is lowered, so b must already be lower case to ever match.
bool equal_no_case(const std::string& a, const char* b)
{
    std::string lower;
    for (char c : a)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == b;
}

// Keeps empty fields: "a,,b" gives three fields, "" gives one empty field, and a text without
// commas gives itself.
std::vector<std::string> split_commas(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
}

// A centred window in twips, rounded to whole twips: a 10 % margin on the left and top, and 80 %
// of the screen in each direction.
WindowPlacement default_placement()
{
    WindowPlacement p;
    p.left = std::round(ScreenWidthTwips() * 0.1);
    p.top = std::round(ScreenHeightTwips() * 0.1);
    p.width = std::round(ScreenWidthTwips() * 0.8);
    p.height = std::round(ScreenHeightTwips() * 0.8);
    return p;
}

}  // namespace

// XDG_CONFIG_HOME is taken only when it is an absolute path; otherwise HOME's .config is used.
// With neither set, base stays empty and the result is the relative path merrowin/merrowin.ini.
std::string DefaultSettingsFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"))
        base = JoinPath(home, ".config");
    return JoinPath(JoinPath(base, "merrowin"), "merrowin.ini");
}

void SetSettingsFile(const std::string& path)
{
    g_settingsFile = path;
}

const std::string& SettingsFile()
{
    return g_settingsFile;
}

void SetSettingsWarning(std::function<void(const std::string&)> warn)
{
    g_warn = std::move(warn);
}

void ResetSettingsWarning()
{
    g_warned = false;
}

// A new IniFile is made for each read, so nothing is cached here. A key that is missing or holds
// only spaces or tabs gives the caller's default unchanged.
std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& value)
{
    const auto stored = velmora::IniFile(g_settingsFile).Read(section, key);
    const std::string text = stored ? trim(*stored) : "";
    return text.empty() ? value : text;
}

std::string ReadIniValue(const std::string& section, const std::string& key, const char* value)
{
    return ReadIniValue(section, key, std::string(value));
}

std::string ReadIniValue(const std::string& section, const std::string& key, std::int32_t value)
{
    return ReadIniValue(section, key, std::to_string(value));
}

std::string ReadIniValue(const std::string& section, const std::string& key, bool value)
{
    // The default is passed as the same True/False text that WriteIniValue stores, so IniToBool
    // reads both alike.
    return ReadIniValue(section, key, std::string(value ? "True" : "False"));
}

// The failure reason comes from IniFile::Write into error and is used only for the warning.
bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value)
{
    std::string error;
    if (velmora::IniFile(g_settingsFile).Write(section, key, value, &error))
        return true;
    // The flag is set before the callback runs, so a callback that itself writes a setting cannot
    // warn twice. With no callback installed the flag stays clear, so the first failure after
    // SetSettingsWarning still warns.
    if (!g_warned && g_warn) {
        g_warned = true;
        g_warn(error);
    }
    return false;
}

bool WriteIniValue(const std::string& section, const std::string& key, const char* value)
{
    return WriteIniValue(section, key, std::string(value));
}

bool WriteIniValue(const std::string& section, const std::string& key, std::int32_t value)
{
    return WriteIniValue(section, key, std::to_string(value));
}

bool WriteIniValue(const std::string& section, const std::string& key, bool value)
{
    return WriteIniValue(section, key, std::string(value ? "True" : "False"));
}

// Accepts INT32_MIN up to 0xFFFFFFFF and keeps the low 32 bits: 4294967295 becomes -1 and
// 2147483648 becomes INT32_MIN, while 4294967296 or a non-number gives fallback.
std::int32_t IniToInt32(const std::string& text, std::int32_t fallback)
{
    long long value = 0;
    if (!parse_int(text, value) || value < INT32_MIN || value > 0xFFFFFFFFLL)
        return fallback;
    // Colours above 0x7FFFFFFF (system colours) are written unsigned by some editors.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// "TRUE" and " false " are read case-blind. Otherwise any integer counts, nonzero as true ("-1"
// and "2" are true, "0" is false), and other text such as "yes" gives fallback.
bool IniToBool(const std::string& text, bool fallback)
{
    if (equal_no_case(trim(text), "true"))
        return true;
    if (equal_no_case(trim(text), "false"))
        return false;
    long long value = 0;
    return parse_int(text, value) ? value != 0 : fallback;
}

// Both parts are trimmed. A "/" is added unless the directory is empty or already ends in "/" or
// "\", so JoinPath("", "a.ini") is "a.ini" and JoinPath("cfg\", "a.ini") is "cfg\a.ini".
std::string JoinPath(const std::string& directory, const std::string& file)
{
    std::string dir = trim(directory);
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    return dir + trim(file);
}

// The directory keeps its trailing separator, so "out/board.png" gives "out/" and "board.png", and
// JoinPath puts them back together unchanged. A path without a separator is all file.
void SplitPath(const std::string& path, std::string& directory, std::string& file)
{
    const std::string p = trim(path);
    const auto separator = p.find_last_of("/\\");
    if (separator == std::string::npos) {
        directory.clear();
        file = p;
        return;
    }
    directory = p.substr(0, separator + 1);
    file = p.substr(separator + 1);
}

// Splits at the last dot: "game.tar.gz" gives "game.tar" and "gz", ".ini" gives an empty name, and
// a name without a dot gets an empty extension.
void SplitFileExtension(const std::string& file, std::string& name, std::string& extension)
{
    const std::string f = trim(file);
    const auto dot = f.rfind('.');
    if (dot == std::string::npos) {
        name = f;
        extension.clear();
        return;
    }
    name = f.substr(0, dot);
    extension = f.substr(dot + 1);
}

// The saved ScreenWidth must equal the current width in twips exactly. The "0" default makes an
// absent key fall back to the centred placement.
WindowPlacement LoadWindowPlacement(const std::string& section)
{
    if (leading_number(ReadIniValue(section, "ScreenWidth", "0")) != ScreenWidthTwips())
        return default_placement();
    const std::string value = ReadIniValue(section, "WindowState", "*");
    const std::vector<std::string> fields = split_commas(value);
    // The "*" of an absent key, or fewer than five fields such as "2,100,200", also falls back.
    if (value == "*" || fields.size() < 5)
        return default_placement();
    // The height is whatever follows the fourth comma.
    std::string height = value;
    // For "2,100,200,3000,4000,x" this leaves "4000,x", whose leading number is 4000, so any
    // fields past the fifth are ignored.
    for (int i = 0; i < 4; ++i)
        height = height.substr(height.find(',') + 1);
    WindowPlacement p;
    // Each field goes through leading_number, so a field of text becomes 0 instead of rejecting
    // the whole placement.
    p.state = static_cast<std::int16_t>(leading_number(fields[0]));
    p.left = leading_number(fields[1]);
    p.top = leading_number(fields[2]);
    p.width = leading_number(fields[3]);
    p.height = leading_number(height);
    return p;
}

// Writes the five values in the order LoadWindowPlacement reads them and records the screen width
// beside them. Both write results are dropped, so a failure shows only through the settings
// warning.
void SaveWindowPlacement(const std::string& section, std::int32_t state, std::int32_t left,
                         std::int32_t top, std::int32_t width, std::int32_t height)
{
    WriteIniValue(section, "WindowState",
                  std::to_string(state) + "," + std::to_string(left) + "," + std::to_string(top) + ","
                      + std::to_string(width) + "," + std::to_string(height));
    WriteIniValue(section, "ScreenWidth", ScreenWidthTwips());
}

}  // namespace merrowin
