/*
 * Reads a batch list line by line and finds lines that write one output file. Open resets the line
 * count and opens the list. Next skips blank and "#" lines and splits the rest at the first tab.
 * ReadToEnd, called after Next returns false, tells a clean end from a read failure. SharedOutputs
 * makes its own pass, keying each well-formed line's output by file_identity.
 */
#include "program/batchlist.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unordered_map>

#include "control/core/replacefile.h"

namespace merrowin {

namespace {

namespace fs = std::filesystem;

// What makes two output names one file: the file itself (device and inode) when it
// exists, else its absolute path with links, "." and ".." resolved.
std::string file_identity(const std::string& out)
{
    // When WriteTarget returns a non-empty string, that path is judged instead of the name as
    // given.
    const std::string target = velmora::WriteTarget(out);
    const std::string path = target.empty() ? out : target;
    struct stat existing {};
    // Existing files compare by device and inode, so a name and a link to the same file match.
    if (::stat(path.c_str(), &existing) == 0)
        return "file " + std::to_string(existing.st_dev) + ":" + std::to_string(existing.st_ino);
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return "path " + (ec ? fs::absolute(path).lexically_normal() : resolved).string();
}

}  // namespace

bool BatchList::Open(const std::string& path, std::string& error)
{
    m_path = path;
    m_number = 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "cannot read " + path + ": it is a folder, not a list";
        return false;
    }
    m_in.open(path, std::ios::binary);
    if (!m_in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool BatchList::Next(Entry& entry)
{
    for (std::string text; std::getline(m_in, text);) {
        ++m_number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        // Skipped lines are still counted, so numbers stay those of the file; only a "#" in the
        // very first column marks a comment.
        if (text.find_first_not_of(" \t") == std::string::npos || text.front() == '#')
            continue;
        const auto tab = text.find('\t');
        entry.number = m_number;
        entry.where = m_path + ":" + std::to_string(m_number) + ": ";
        // "FEN\t" is not well formed, and a malformed line keeps its whole text as fen;
        // "FEN\tout.png" gives fen "FEN" and out "out.png".
        entry.wellFormed = tab != std::string::npos && tab + 1 < text.size();
        entry.fen = entry.wellFormed ? text.substr(0, tab) : text;
        entry.out = entry.wellFormed ? text.substr(tab + 1) : "";
        return true;
    }
    return false;
}

bool BatchList::ReadToEnd(std::string& error) const
{
    // Reaching the end sets eof and fail, which are normal; only badbit means the read failed.
    if (!m_in.bad())
        return true;
    error = "cannot read " + m_path + " to its end";
    return false;
}

std::vector<std::string> SharedOutputs(const std::string& path)
{
    std::vector<std::string> clashes;
    BatchList list;
    std::string error;
    if (!list.Open(path, error))
        return clashes;
    struct FirstWriter {
        int number;
        std::string out;
    };
    std::unordered_map<std::string, FirstWriter> first;
    BatchList::Entry entry;
    while (list.Next(entry)) {
        if (!entry.wellFormed)
            continue;
        // try_emplace keeps the first line for each identity, so a third line writing that file is
        // reported against the first.
        const auto [earlier, added] = first.try_emplace(file_identity(entry.out), FirstWriter{entry.number, entry.out});
        if (!added)
            clashes.push_back(entry.where + entry.out + " is the file that line " + std::to_string(earlier->second.number)
                              + " writes (" + earlier->second.out + ")");
    }
    return clashes;
}

}  // namespace merrowin
