#pragma once
// File > Recent: the last eight games and positions opened or saved, newest first, kept in
// the settings file under "RecentFiles" as "File1" to "File8".
#include <string>
#include <vector>

namespace merrowin {

class RecentFiles {
public:
    static constexpr int kMost = 8;

    // The files as stored, newest first.
    static std::vector<std::string> Load();
    // Puts a file first (moving it up when it is there already) and keeps eight.
    static void Add(const std::string& path);
    // Drops a file, such as one that is gone.
    static void Remove(const std::string& path);

private:
    static void store(const std::vector<std::string>& files);
};

}  // namespace merrowin
