#pragma once
// A batch spread over worker processes (--jobs N): each worker draws its own part of the
// list (every Nth line of the shard), with its own control, as a batch of its own would.
// The parent reads the list first, so a list that cannot be read or is refused is said
// once; it passes the workers' messages on whole lines at a time and shows their progress.
#include <functional>

#include "program/commandline.h"
#include "program/diagramjob.h"
#include "program/progressline.h"

namespace merrowin {

// A job's output on stderr, with the progress line while stderr is a terminal.
class ProgressOutput : public JobOutput {
public:
    ProgressOutput() : m_line(0, StderrIsTerminal()) {}
    std::ostream& Messages() override { return m_line.Messages(); }
    void Planned(std::size_t total) override { m_line.SetTotal(total); }
    void Done(std::size_t done) override { m_line.Update(done); }

private:
    ProgressLine m_line;
};

// Runs line's batch in line.scaled.jobs worker processes. run draws one part (a line whose
// shard is the part's) in the calling worker; it must start Qt itself, which the parent
// never does. Returns the exit status the batch would have in one process.
int RunJobInParts(const CommandLine& line, const std::function<int(const CommandLine& part, JobOutput& output)>& run);

}  // namespace merrowin
