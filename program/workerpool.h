#pragma once
// Keeps the service's worker processes running. Each worker is forked from this process,
// which has not started Qt, and runs work() with its own control; a worker that ends is
// started again (at once, or after a growing pause when workers keep dying young).
// SIGTERM, SIGINT or SIGHUP stop the workers and end the pool with 0. A worker that ends
// at once with ExitNoControl ends the pool with that status: starting it again cannot help.
#include <functional>
#include <ostream>

namespace merrowin {

int SuperviseWorkers(int count, const std::function<int()>& work, std::ostream& log);

}  // namespace merrowin
