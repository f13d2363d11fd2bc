#pragma once
// The command line's work: one control on an offscreen window, set up as the main window
// sets up its own, writing one diagram (--out), a list of them (--batch) or one for each
// game of a database (--all-games).
#include <cstddef>
#include <optional>
#include <ostream>

#include "program/batchplan.h"
#include "program/commandline.h"
#include "program/controllibrary.h"

namespace merrowin {

// Where a job's messages and its progress go.
class JobOutput {
public:
    virtual ~JobOutput() = default;
    // Messages, one line each.
    virtual std::ostream& Messages() = 0;
    // The number of diagrams the job will try, once it is known.
    virtual void Planned(std::size_t total) { (void)total; }
    // The number tried so far.
    virtual void Done(std::size_t done) { (void)done; }
};

// Reads what a batch or a database asks for, in the line's shard; nullopt after saying why
// when it cannot be read.
std::optional<BatchPlan> PlanDiagramJob(const CommandLine& line, std::ostream& err);

// Writes the diagrams the command line asks for. Returns the exit status.
int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, JobOutput& output);
// The same with messages to err and no progress.
int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, std::ostream& err);

// Runs the objects whose deletion was deferred (deleteLater). Without an event loop they
// would otherwise stay alive until the program ends, one set per diagram.
void DeleteDeferredObjects();

}  // namespace merrowin
