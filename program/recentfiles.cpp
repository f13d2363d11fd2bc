/*
 * Keeps up to kMost paths, newest first, in the settings file. Add and Remove each load the stored
 * list, edit it and write every slot back, so nothing is held in memory between calls.
 */
#include "program/recentfiles.h"

#include <algorithm>
#include <filesystem>

#include "program/bgenutil.h"

namespace merrowin {

namespace {

constexpr const char* kSection = "RecentFiles";

// Slots count from one: index 0 is "File1" and index 7 is "File8".
std::string key(int i)
{
    return "File" + std::to_string(i + 1);
}

// Paths are kept whole, so the same file reached two ways is one entry.
std::string absolute(const std::string& path)
{
    std::error_code error;
    const auto whole = std::filesystem::absolute(path, error);
    // A path that cannot be made absolute is kept as given.
    return error ? path : whole.lexically_normal().string();
}

}  // namespace

std::vector<std::string> RecentFiles::Load()
{
    std::vector<std::string> files;
    // Empty slots are skipped, so a gap does not end the list.
    for (int i = 0; i < kMost; ++i)
        if (std::string file = ReadIniValue(kSection, key(i), ""); !file.empty())
            files.push_back(std::move(file));
    return files;
}

void RecentFiles::Add(const std::string& path)
{
    const std::string file = absolute(path);
    std::vector<std::string> files = Load();
    // Erasing the earlier copy first keeps each path in the list at most once.
    std::erase(files, file);
    files.insert(files.begin(), file);
    if (files.size() > static_cast<std::size_t>(kMost))
        files.resize(kMost);
    store(files);
}

void RecentFiles::Remove(const std::string& path)
{
    std::vector<std::string> files = Load();
    std::erase(files, path);
    store(files);
}

void RecentFiles::store(const std::vector<std::string>& files)
{
    for (int i = 0; i < kMost; ++i)
        WriteIniValue(kSection, key(i), i < static_cast<int>(files.size()) ? files[i] : std::string());
}

}  // namespace merrowin
