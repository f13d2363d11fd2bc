#pragma once
// A file that lives only in this process's memory (memfd), reached by a path of its own
// under /proc/self/fd. The control reads positions and games from a path; this hands it
// text without touching a disk or a shared temporary folder.
#include <string>

namespace merrowin {

class MemoryFile {
public:
    MemoryFile() = default;
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Makes text the whole content of the file; false with a reason when it cannot.
    bool Replace(const std::string& text, std::string& error);
    // The path that opens the file; empty before the first Replace.
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

}  // namespace merrowin
