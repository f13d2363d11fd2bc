/*
 * Runs a planned batch in several forked worker processes and merges what they report. The parent
 * plans the list once, maps one atomic counter per worker in shared anonymous memory and opens one
 * pipe. Each child narrows the command line to its own part, runs it, writes whole lines to the
 * pipe and stores its progress in its counter. The parent forwards the lines and sums the counters
 * until every child has closed the pipe, then reaps the children and folds their exit statuses
 * into one.
 */
#include "program/jobparts.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "program/linestream.h"

namespace merrowin {

namespace {

using Count = std::atomic<std::size_t>;

// A worker's output: its messages on the parent's pipe, its progress in shared memory.
class PartOutput : public JobOutput {
public:
    // Messages go through a LineStream, so each line reaches the pipe in one write and lines from
    // different workers do not mix.
    PartOutput(int fd, Count& done) : m_messages(WriteLinesTo(fd)), m_done(done) {}
    std::ostream& Messages() override { return m_messages; }
    // Relaxed order is enough, since the parent only sums these values to show progress.
    void Done(std::size_t done) override { m_done.store(done, std::memory_order_relaxed); }

private:
    LineStream m_messages;
    Count& m_done;
};

// Counters the workers write and the parent reads, one for each worker.
Count* shared_counts(int parts)
{
    // MAP_SHARED with MAP_ANONYMOUS keeps the same pages across fork, so the parent sees the
    // children's stores; the counters are built in place because mmap returns raw memory.
    void* memory = ::mmap(nullptr, sizeof(Count) * static_cast<std::size_t>(parts), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    Count* counts = static_cast<Count*>(memory);
    for (int i = 0; i < parts; ++i)
        new (&counts[i]) Count(0);
    return counts;
}

[[noreturn]] void run_part(const CommandLine& line, int part, int fd, Count& done, pid_t parent,
                           const std::function<int(const CommandLine&, JobOutput&)>& run)
{
    // A worker whose parent is gone has no one to report to.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // PR_SET_PDEATHSIG only covers a parent that dies after the call; if the parent died between
    // fork and here, the worker has been re-parented, getppid no longer matches, and it exits at
    // once.
    if (::getppid() != parent)
        ::_exit(ExitWriteFailed);
    CommandLine own = line;
    own.scaled.shard = line.scaled.shard.Part(part, line.scaled.jobs);
    // The worker's copy of the line names only its own part and one job.
    own.scaled.jobs = 1;
    int status = ExitWriteFailed;
    {
        // The inner scope destroys the LineStream, sending an unfinished last line to the pipe,
        // before _exit, which runs no destructors.
        PartOutput output(fd, done);
        status = run(own, output);
    }
    // _exit does not flush the C++ streams, so std::cout is flushed by hand.
    std::cout.flush();
    ::_exit(status);
}

// Passes the workers' lines on until every worker has closed the pipe, showing progress.
void forward_lines(int fd, const Count* counts, int parts, JobOutput& output)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The 250 ms timeout refreshes progress even while no worker writes a line.
        const int ready = ::poll(&p, 1, 250);
        if (ready > 0) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // Zero bytes means every write end, the parent's and each worker's, is closed.
            if (n == 0)
                break;
            if (n > 0)
                pending.append(buffer, static_cast<std::size_t>(n));
            // Only complete lines are forwarded; a partial line waits in pending for its rest.
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                output.Messages() << pending.substr(0, end) << "\n";
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
        std::size_t done = 0;
        for (int i = 0; i < parts; ++i)
            done += counts[i].load(std::memory_order_relaxed);
        output.Done(done);
    }
    if (!pending.empty())
        output.Messages() << pending << "\n";
}

// The status one process would have given: no control first, then bad input, then
// failed writes; a worker that did not end by itself lost its diagrams.
int combined(const std::vector<int>& statuses)
{
    // The list's order decides: statuses {ExitWriteFailed, ExitBadArguments} give
    // ExitBadArguments; statuses not in the list give ExitOk.
    for (int wanted : {int(ExitNoControl), int(ExitBadArguments), int(ExitWriteFailed)})
        for (int status : statuses)
            if (status == wanted)
                return wanted;
    return ExitOk;
}

int wait_for(pid_t pid, int part, JobOutput& output)
{
    int raw = 0;
    // Retries waitpid while a signal interrupts it.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    output.Messages() << "merrowin: the worker of part " << part + 1 << " ended by signal "
                      << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) << "\n";
    return ExitWriteFailed;
}

}  // namespace

int RunJobInParts(const CommandLine& line, const std::function<int(const CommandLine&, JobOutput&)>& run)
{
    ProgressOutput output;
    const std::optional<BatchPlan> plan = PlanDiagramJob(line, output.Messages());
    if (!plan)
        return ExitWriteFailed;
    if (!plan->refusal.empty()) {
        output.Messages() << "merrowin: " << plan->refusal << "\n";
        return ExitBadArguments;
    }
    output.Planned(plan->items.size());

    const int parts = line.scaled.jobs;
    Count* counts = shared_counts(parts);
    int pipe[2];
    if (!counts || ::pipe2(pipe, O_CLOEXEC) != 0) {
        output.Messages() << "merrowin: cannot start worker processes: " << std::strerror(errno) << "\n";
        return ExitWriteFailed;
    }
    // Flushing before fork keeps buffered output from being copied into each child and written
    // again.
    std::cout.flush();
    std::cerr.flush();
    const pid_t parent = ::getpid();
    std::vector<pid_t> workers;
    for (int part = 0; part < parts; ++part) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe[0]);
            // run_part never returns, so a child never goes on with the loop.
            run_part(line, part, pipe[1], counts[part], parent, run);
        }
        if (pid > 0)
            workers.push_back(pid);
        else
            output.Messages() << "merrowin: cannot start worker " << part + 1 << ": " << std::strerror(errno) << "\n";
    }
    ::close(pipe[1]);
    // The parent closed its own write end just above, so this returns once the last worker has
    // exited.
    forward_lines(pipe[0], counts, parts, output);
    ::close(pipe[0]);
    std::vector<int> statuses;
    for (std::size_t i = 0; i < workers.size(); ++i)
        statuses.push_back(wait_for(workers[i], static_cast<int>(i), output));
    // A worker that could not start counts as failed writes, since its part was never drawn.
    if (workers.size() < static_cast<std::size_t>(parts))
        statuses.push_back(ExitWriteFailed);
    ::munmap(counts, sizeof(Count) * static_cast<std::size_t>(parts));
    return combined(statuses);
}

}  // namespace merrowin
