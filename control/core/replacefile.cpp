#include "control/core/replacefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// How much of the target's name the temporary name repeats: enough to tell whose it is,
// short enough that the temporary name always fits where the target's does.
constexpr std::size_t kTempStemBytes = 32;

// The process's umask, read once: reading it means setting it, and writes run on several
// threads.
mode_t process_umask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// The folder part of a path with its trailing "/", or "" for a bare name.
std::string directory_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string read_link(const std::string& path)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// The first bytes of a name, cut where a UTF-8 character starts.
std::string stem_of(const std::string& name)
{
    std::size_t end = std::min(name.size(), kTempStemBytes);
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string temp_template(const std::string& target)
{
    const std::string directory = directory_of(target);
    return directory + "." + stem_of(target.substr(directory.size())) + "~XXXXXX";
}

// Why an existing file may not be replaced, or "" when it may.
std::string refusal(const std::string& target, const struct stat& existing)
{
    if (S_ISDIR(existing.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(existing.st_mode))
        return "it is not a plain file";
    // Without any write permission a file is read-only for everyone, root included, as
    // an editor treats it; renaming over it would only need the folder's permission.
    if ((existing.st_mode & 0222) == 0)
        return "the file is read-only";
    if (::access(target.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return "";
}

bool write_all(int fd, std::string_view bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the temporary file the permissions, and where allowed the owner, of the file it
// replaces; a new file gets 0666 less the umask. The owner goes first: changing it
// clears the set-user-ID bits.
void take_over_attributes(int fd, bool exists, const struct stat& existing)
{
    if (!exists) {
        ::fchmod(fd, 0666 & ~process_umask());
        return;
    }
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        // Only root may give a file away; the new file is then the writer's own.
    }
    ::fchmod(fd, existing.st_mode & 07777);
}

}  // namespace

std::string WriteTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        const std::string to = read_link(current);
        if (to.empty())
            return current;
        current = to.front() == '/' ? to : directory_of(current) + to;
    }
    return {};
}

WriteResult ReplaceFile(const std::string& path, std::string_view bytes, FileSync sync)
{
    const auto failed = [&](const std::string& why) { return WriteResult{false, "cannot write " + path + ": " + why}; };
    if (path.empty())
        return {false, "cannot write a file without a name"};
    const std::string target = WriteTarget(path);
    if (target.empty())
        return failed(std::strerror(ELOOP));
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (const std::string why = refusal(target, existing); !why.empty())
            return failed(why);
    }
    std::string temp = temp_template(target);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failed(std::strerror(errno));
    take_over_attributes(fd, exists, existing);
    bool ok = write_all(fd, bytes) && (sync == FileSync::No || ::fsync(fd) == 0);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0)
        return {true, ""};
    if (ok)
        error = errno;
    ::unlink(temp.c_str());
    return failed(std::strerror(error));
}

}  // namespace velmora
