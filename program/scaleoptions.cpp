/*
 * Reads and cross-checks the options for the service, batches and shards. ParseScaleOption is
 * called for each argument, reports how many arguments it used and fills line.scaled. Once the
 * whole line is read, CheckScaleOptions refuses combinations that do not fit and gives one reason.
 * AvailableCores gives the worker count when none is set.
 */
#include "program/scaleoptions.h"

#include <sched.h>
#include <unistd.h>

#include "program/commandline.h"

namespace merrowin {

namespace {

// The options that change a picture the service draws as each request asks.
bool refuse_with_service(const CommandLine& line, std::string& error)
{
    // Takes the first option set, in this order, so the message names only one; nullptr means none
    // is set and the service may run.
    const char* other = !line.out.empty() ? "--out" : !line.batch.empty() ? "--batch" : !line.fen.empty() ? "--fen"
                        : !line.pgn.empty() ? "--pgn" : line.flip ? "--flip" : line.noLabels ? "--no-labels"
                        : line.noCaptured ? "--no-captured" : line.size ? "--size" : line.scale != 1 ? "--scale"
                        : line.scaled.width ? "--width" : line.ply >= 0 ? "--ply" : nullptr;
    if (!other)
        return true;
    error = std::string("--serve draws what each request asks for; ") + other + " cannot be used with it";
    return false;
}

bool check_batch_names(const CommandLine& line, std::string& error)
{
    if (line.out.empty() || line.batch.empty())
        return true;
    // When both are set, --out must contain {n} and must also parse with the list's name fields.
    if (line.out.find("{n}") != std::string::npos)
        return NameTemplate::Parse(line.out, ListNameFields(), error).has_value();
    error = "--out and --batch cannot be used together unless --out is a name template with {n} for the lines "
            "that give only a FEN";
    return false;
}

}  // namespace

bool ReadOptionNumber(const std::string& option, const std::string& text, int low, int high, int& value,
                      std::string& error)
{
    // Nine digits always fit an int, so stoi cannot throw; a sign, an empty value or longer text
    // goes straight to the message.
    if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos) {
        value = std::stoi(text);
        if (value >= low && value <= high)
            return true;
    }
    // For example, "--workers 0" gives "--workers 0: expected a whole number from 1 to 256".
    error = option + " " + text + ": expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
}

int ParseScaleOption(const std::vector<std::string>& args, std::size_t i, CommandLine& line, std::string& error)
{
    const std::string& a = args[i];
    ScaleOptions& s = line.scaled;
    if (a == "--all-games") {
        s.allGames = true;
        return 1;
    }
    // --ply counts here only when its value is "last"; any other --ply returns 0.
    const bool takesValue = a == "--serve" || a == "--workers" || a == "--timeout" || a == "--jobs" || a == "--shard"
                            || a == "--width" || (a == "--ply" && i + 1 < args.size() && args[i + 1] == "last");
    if (!takesValue)
        return 0;
    // An empty value counts as a missing one.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return -1;
    }
    const std::string& v = args[i + 1];
    bool ok = true;
    if (a == "--serve")
        s.serve = v;
    else if (a == "--ply")
        line.ply = -1;
    else if (a == "--workers")
        ok = ReadOptionNumber(a, v, 1, 256, s.workers, error);
    else if (a == "--timeout")
        ok = ReadOptionNumber(a, v, 1, 3600, s.timeout, error);
    else if (a == "--jobs")
        ok = ReadOptionNumber(a, v, 1, 256, s.jobs, error);
    else if (a == "--width")
        ok = ReadOptionNumber(a, v, 16, 2048, s.width, error);
    else
        ok = s.sharded = ParseShard(v, s.shard, error);
    // 2 means the option and its value were both used.
    return ok ? 2 : -1;
}

bool CheckScaleOptions(const CommandLine& line, std::string& error)
{
    const ScaleOptions& s = line.scaled;
    const bool many = !line.batch.empty() || s.allGames;
    if (s.IsService())
        return refuse_with_service(line, error);
    // Workers and timeout only matter with --serve. The timeout is compared with a fresh
    // ScaleOptions' default, so any other value given without --serve is refused.
    if (s.workers || s.timeout != ScaleOptions().timeout) {
        error = std::string(s.workers ? "--workers" : "--timeout") + " needs --serve";
        return false;
    }
    // Jobs and shards split work across many diagrams, so they need --batch or --all-games.
    if ((s.jobs > 1 || s.sharded) && !many) {
        error = std::string(s.jobs > 1 ? "--jobs" : "--shard") + " needs --batch or --all-games";
        return false;
    }
    if (s.allGames && (line.pgn.empty() || line.out.empty())) {
        error = "--all-games needs --pgn DATABASE and --out with a name template";
        return false;
    }
    if (s.allGames && !NameTemplate::Parse(line.out, GameNameFields(), error))
        return false;
    if (s.width && !line.IsJob()) {
        error = "--width needs --out or --batch";
        return false;
    }
    if (s.width && line.scale != 1) {
        error = "--width and --scale cannot be used together";
        return false;
    }
    return check_batch_names(line, error);
}

int AvailableCores()
{
    cpu_set_t set;
    // The affinity mask counts the cores this process may use, which can be fewer than those
    // online; sysconf is the fallback, then 1.
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace merrowin
