/*
 * Turns a batch list or a PGN database into a plan of diagrams: each item holds a number, a FEN or
 * game text, an output file and whether the name template named it. PlanBatchList checks each
 * non-skipped line's output against earlier lines and plans only the lines the shard takes.
 * PlanDatabase splits the file into games and names each through the template. A clash makes the
 * plan a refusal with no items, while a bad list line only adds a problem.
 */
#include "program/batchplan.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unordered_map>

#include "control/core/replacefile.h"

#include "program/commandline.h"
#include "program/pgndatabase.h"

namespace merrowin {

namespace {

bool read_whole(const std::string& path, std::string& text, std::string& error)
{
    if (std::filesystem::is_directory(path)) {
        error = "cannot read " + path + ": it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool whole_number(const std::string& text, int low, int high, int& value)
{
    // At most nine digits, so stoi cannot overflow an int; signs, spaces and empty text are
    // refused, and "007" reads 7.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return value >= low && value <= high;
}

// The file a list line writes: what follows its tab, or the name names gives it.
std::string output_of(const std::string& text, int number, const NameTemplate* names)
{
    const auto tab = text.find('\t');
    const std::string output = tab == std::string::npos ? "" : text.substr(tab + 1);
    // An output left empty, by a missing tab or nothing after it, comes from the template with n
    // as the line number when names is given; without names it stays empty.
    return output.empty() && names ? names->Expand({{"n", std::to_string(number)}}) : output;
}

// What makes two output names one file: the file itself (device and inode) when it
// exists, else its absolute path with links, "." and ".." resolved.
std::string file_identity(const std::string& output)
{
    namespace fs = std::filesystem;
    const std::string target = velmora::WriteTarget(output);
    const std::string path = target.empty() ? output : target;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return "file " + std::to_string(existing.st_dev) + ":" + std::to_string(existing.st_ino);
    std::error_code failed;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, failed), failed);
    // If making the path absolute or canonical fails, the path as written is normalised lexically
    // instead.
    return "path " + (failed ? fs::path(path).lexically_normal() : resolved).string();
}

// A list line: "FEN<TAB>output", or the FEN alone when names gives it its name.
void plan_line(const std::string& text, int number, const NameTemplate* names, BatchPlan& plan)
{
    const auto tab = text.find('\t');
    // With no tab, substr up to npos takes the whole line as the FEN.
    const std::string fen = text.substr(0, tab);
    const std::string output = output_of(text, number, names);
    // named is true only when the template supplied the output, not when the line gave it.
    const bool named = (tab == std::string::npos || tab + 1 == text.size()) && names;
    std::string error;
    // A missing output is reported before the FEN is checked, so such a line gets just one
    // problem.
    if (output.empty())
        plan.problems.push_back({number, "expected FEN<TAB>output file"});
    else if (!LooksLikeFen(fen, error))
        plan.problems.push_back({number, error});
    else
        plan.items.push_back({number, fen, output, named});
}

std::map<std::string, std::string> name_values(int number, const PgnGame& game)
{
    return {{"n", std::to_string(number)}, {"white", game.white}, {"black", game.black}, {"event", game.event},
            {"site", game.site},           {"date", game.date},   {"round", game.round}, {"result", game.result}};
}

}  // namespace

bool ParseShard(const std::string& text, Shard& shard, std::string& error)
{
    const auto slash = text.find('/');
    Shard read;
    // The count is read first so that the index bound is count - 1: "2/4" is part 2 of 4, while
    // "4/4", "0/0" and "/4" are refused; shard is written only on success.
    if (slash == std::string::npos || !whole_number(text.substr(slash + 1), 1, 1000000, read.count)
        || !whole_number(text.substr(0, slash), 0, read.count - 1, read.index)) {
        error = "--shard " + text + ": expected K/N, a part K from 0 to N-1 of N parts";
        return false;
    }
    shard = read;
    return true;
}

const std::vector<std::string>& ListNameFields()
{
    static const std::vector<std::string> fields{"n"};
    return fields;
}

const std::vector<std::string>& GameNameFields()
{
    static const std::vector<std::string> fields{"n", "white", "black", "event", "site", "date", "round", "result"};
    return fields;
}

bool PlanBatchList(const std::string& path, const NameTemplate* names, const Shard& shard, BatchPlan& plan,
                   std::string& error)
{
    std::string text;
    if (!read_whole(path, text, error))
        return false;
    std::istringstream list(text);
    std::string line;
    // Every line's file is resolved, the shard's or not, so that two lines writing one
    // file are found before anything is drawn, whichever processes would draw them.
    struct FirstWriter {
        int number;
        std::string output;
    };
    std::unordered_map<std::string, FirstWriter> writers;
    // number counts every line, skipped ones too, and the shard is asked about number - 1, a
    // zero-based line index.
    for (int number = 1; std::getline(list, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
            continue;
        const std::string output = output_of(line, number, names);
        // After the first clash no more identities are recorded, so only that clash is reported;
        // later lines are still planned and their problems kept.
        if (!output.empty() && plan.refusal.empty()) {
            const auto [first, fresh] = writers.try_emplace(file_identity(output), FirstWriter{number, output});
            if (!fresh)
                plan.refusal = path + ":" + std::to_string(number) + ": " + output + " is the file that line "
                               + std::to_string(first->second.number) + " writes (" + first->second.output
                               + "); no diagram was written";
        }
        if (shard.Takes(static_cast<std::size_t>(number - 1)))
            plan_line(line, number, names, plan);
    }
    // A refusal empties the items but leaves the problems.
    if (!plan.refusal.empty())
        plan.items.clear();
    return true;
}

bool PlanDatabase(const std::string& path, const NameTemplate& names, const Shard& shard, BatchPlan& plan,
                  std::string& error)
{
    std::string text;
    if (!read_whole(path, text, error))
        return false;
    const std::vector<PgnGame> games = SplitPgnGames(text);
    if (games.empty()) {
        error = path + " holds no game";
        return false;
    }
    std::map<std::string, int> taken;
    for (std::size_t index = 0; index < games.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const std::string output = names.Expand(name_values(number, games[index]));
        // Database names compare lexically without the file system: "out/./a.png" and "out/a.png"
        // match, a link does not.
        const std::string key = std::filesystem::path(output).lexically_normal().string();
        const auto [at, fresh] = taken.emplace(key, number);
        // The first clash ends planning at once and drops items already taken; it still returns
        // true, since the file itself was read.
        if (!fresh) {
            plan.items.clear();
            plan.refusal = "games " + std::to_string(at->second) + " and " + std::to_string(number) + " would both be written to "
                    + output + " (put {n} in the name template)";
            return true;
        }
        // Every game is named and checked whether or not the shard takes it, so each shard meets
        // the same refusal.
        if (shard.Takes(index))
            plan.items.push_back({number, games[index].text, output, true});
    }
    return true;
}

}  // namespace merrowin
