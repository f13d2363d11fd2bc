#pragma once
// One INI settings file with the Windows profile semantics: sections and keys are matched
// without regard to case, a missing file, section or key reads as absent, and a write
// creates what is missing while keeping every other line (comments and blank lines too).
// Nothing is cached: each call reads the file, and each write replaces it through a
// temporary file and a rename, so a failed write never leaves half a file behind.
#include <optional>
#include <string>

namespace velmora {

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return m_path; }

    // The value of key in section, trimmed of blanks; nullopt when the file, the section
    // or the key is missing.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const;

    // Stores value unchanged under key in section. Returns false and says why in error
    // when the file could not be written; the old file is then untouched.
    bool Write(const std::string& section, const std::string& key, const std::string& value,
               std::string* error = nullptr) const;

private:
    std::string m_path;
};

}  // namespace velmora
