#pragma once
// The command line's options for diagrams at scale: the HTTP service (--serve, --workers,
// --timeout), batches over several processes and machines (--jobs, --shard), every game of
// a database (--all-games, --ply last) and a picture of a given width (--width).
#include <cstddef>
#include <string>
#include <vector>

#include "program/batchplan.h"

namespace merrowin {

struct CommandLine;

struct ScaleOptions {
    std::string serve;   // [ADDRESS:]PORT, or "systemd" for the socket systemd hands over
    int workers = 0;     // 0: one worker process per core
    int timeout = 10;    // seconds a connection may stay idle or take over one request
    int jobs = 1;
    Shard shard;
    bool sharded = false;
    bool allGames = false;
    int width = 0;       // pixels; 0: the control's own size

    bool IsService() const { return !serve.empty(); }
};

// Reads the option at args[i] when it is one of these: the number of arguments it used
// (the option and its value), 0 when it is none of them, -1 with a reason when its value
// is wrong.
int ParseScaleOption(const std::vector<std::string>& args, std::size_t i, CommandLine& line, std::string& error);

// Reads an option's value as a whole number from low to high; false with a reason.
bool ReadOptionNumber(const std::string& option, const std::string& text, int low, int high, int& value,
                      std::string& error);

// Whether these options go with the rest of the line; false with a one-line reason.
bool CheckScaleOptions(const CommandLine& line, std::string& error);

// The number of cores this process may run on.
int AvailableCores();

}  // namespace merrowin
