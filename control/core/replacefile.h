#pragma once
// Replacing a file's contents as a careful editor does: the new text goes to a temporary
// file beside the target and is renamed over it, so a reader sees the old file or the new
// one and a failed write leaves the old file whole. A symbolic link is written through to
// the file it names (the link stays a link); a target the user may not write, or one that
// is not a plain file, is refused with its reason instead of being swapped for a new file.
// The temporary file's name is short whatever the target's, so any name the file system
// takes for the target works.
#include <string>
#include <string_view>

namespace velmora {

// The result of a write: ok, or the reason it failed, naming the file.
struct WriteResult {
    bool ok = false;
    std::string error;
};

// Whether the data is flushed to the disk before the rename: settings and games are worth
// the wait; a batch of diagrams is not.
enum class FileSync { No, Yes };

// Replaces the contents of the file at path (or of the file a link there names) with bytes,
// creating the file when it does not exist. A new file gets the usual permissions (0666
// less the umask); a replaced one keeps its own.
WriteResult ReplaceFile(const std::string& path, std::string_view bytes, FileSync sync);

// The file a write to path reaches: path itself, or the end of the chain of symbolic
// links that starts there (also when that end does not exist yet). Empty when the chain
// does not end (a loop).
std::string WriteTarget(const std::string& path);

}  // namespace velmora
