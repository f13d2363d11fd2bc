#pragma once
// merrowin --serve: the listening socket is opened once, then worker processes share it,
// each answering requests with its own control (Qt widgets draw on one thread per
// process). The service keeps nothing between requests, so more machines are more copies
// behind a load balancer.
#include <functional>

#include "program/commandline.h"
#include "program/controllibrary.h"

namespace merrowin {

// Opens the socket line.scaled.serve names and runs the workers; worker(fd) is one
// worker's whole life (it starts Qt and calls ServeRequests). Returns the exit status.
int RunService(const CommandLine& line, const std::function<int(int fd)>& worker);

// One worker: answers the requests of the listening socket fd until it is stopped.
int ServeRequests(const CommandLine& line, const ControlEntryPoints& entry, int fd);

}  // namespace merrowin
