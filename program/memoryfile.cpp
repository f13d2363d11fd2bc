/*
 * Creates the memory file on the first Replace and keeps its descriptor, truncating and rewriting
 * it from offset zero each time; the destructor closes it.
 */
#include "program/memoryfile.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace merrowin {

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MemoryFile::Replace(const std::string& text, std::string& error)
{
    if (m_fd < 0) {
        m_fd = ::memfd_create("merrowin-position", MFD_CLOEXEC);
        if (m_fd < 0) {
            error = std::string("cannot make a file in memory: ") + std::strerror(errno);
            return false;
        }
        // /proc/self resolves to whichever process opens the path, so the path works only inside
        // this process.
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    std::size_t done = 0;
    bool ok = ::ftruncate(m_fd, 0) == 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::pwrite(m_fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write ends the loop as a failure instead of retrying forever.
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    if (!ok)
        error = std::string("cannot write a file in memory: ") + std::strerror(errno);
    return ok;
}

}  // namespace merrowin
