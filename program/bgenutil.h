#pragma once
// The program's settings store and path helpers: single values of the INI settings file,
// window placements kept in it, and file paths split and joined with "/" (a "\" is still
// understood when a path is taken apart).
#include <cstdint>
#include <functional>
#include <string>

namespace merrowin {

// Where the settings file lives: $XDG_CONFIG_HOME/merrowin/merrowin.ini, by default
// ~/.config/merrowin/merrowin.ini.
std::string DefaultSettingsFile();
// Fixes the settings file for the rest of the run.
void SetSettingsFile(const std::string& path);
const std::string& SettingsFile();

// Called once, on the first write of the settings file that fails, with the reason; later
// failures stay quiet so a broken disk does not bury the user in messages.
void SetSettingsWarning(std::function<void(const std::string&)> warn);
// Lets the next failed write warn again (a new settings file, a new test).
void ResetSettingsWarning();

// The stored text, trimmed, or the default as text when the key is absent or blank.
std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& value);
std::string ReadIniValue(const std::string& section, const std::string& key, const char* value);
std::string ReadIniValue(const std::string& section, const std::string& key, std::int32_t value);
std::string ReadIniValue(const std::string& section, const std::string& key, bool value);

// Stores the value as text (numbers in decimal, truth values "True"/"False"). False when
// the file could not be written.
bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value);
bool WriteIniValue(const std::string& section, const std::string& key, const char* value);
bool WriteIniValue(const std::string& section, const std::string& key, std::int32_t value);
bool WriteIniValue(const std::string& section, const std::string& key, bool value);

// A stored text as a number or truth value; fallback when it cannot be read as one.
std::int32_t IniToInt32(const std::string& text, std::int32_t fallback);
bool IniToBool(const std::string& text, bool fallback);

std::string JoinPath(const std::string& directory, const std::string& file);
void SplitPath(const std::string& path, std::string& directory, std::string& file);
void SplitFileExtension(const std::string& file, std::string& name, std::string& extension);

// A window's state (0 normal, 1 minimised, 2 maximised) and its normal bounds in twips.
struct WindowPlacement {
    std::int16_t state = 0;
    double left = 0, top = 0, width = 0, height = 0;
};

// The placement saved in section, or 10 % / 10 % / 80 % / 80 % of the screen when none
// can be read or it was saved on a screen of another width.
WindowPlacement LoadWindowPlacement(const std::string& section);
void SaveWindowPlacement(const std::string& section, std::int32_t state, std::int32_t left,
                         std::int32_t top, std::int32_t width, std::int32_t height);

}  // namespace merrowin
