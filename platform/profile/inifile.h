#pragma once
// One INI settings file with the Windows profile semantics: sections and keys are matched
// without regard to case, a missing file, section or key reads as absent, and a write
// creates what is missing while keeping every other line (comments and blank lines too).
// Nothing is cached: each call reads the file, and each write replaces it through a
// temporary file and a rename, so a failed write never leaves half a file behind.
// Files from other editors read as they look: a UTF-8 byte-order mark is skipped, lines may
// end in CR LF, LF or a lone CR, and a NUL ends a value but never touches another line;
// a write keeps the file's mark and line ends.
#include <optional>
#include <string>

namespace velmora {

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return m_path; }

    // The value of key in section, trimmed of blanks and cut at a NUL; nullopt when the
    // file, the section or the key is missing. section and key are trimmed, as Write
    // trims them.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const;

    // Stores value unchanged under key in section. Returns false and says why in error
    // when the file could not be written, or when a name or the value holds a line break
    // or a NUL (the value could never be read back); the old file is then untouched.
    bool Write(const std::string& section, const std::string& key, const std::string& value,
               std::string* error = nullptr) const;

private:
    std::string m_path;
};

}  // namespace velmora
