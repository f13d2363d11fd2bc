/*
 * Supervises forked workers from one loop in Pool::Run. Run blocks the child and stop signals,
 * starts workers while fewer than count are alive and the pause has passed, then waits up to 200
 * ms for a signal. SIGCHLD leads to reap, which forgets ended workers and sets the next pause. A
 * stop signal, or reap returning false, ends the loop; stop_all then ends the remaining workers,
 * and the original signal mask is restored. The worker map, the pause, the next start time and the
 * status are the state these methods share.
 */
#include "program/workerpool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program/commandline.h"

namespace merrowin {

namespace {

using Clock = std::chrono::steady_clock;

// A worker that dies sooner than this after its start makes the next start wait.
constexpr auto kYoung = std::chrono::seconds(1);
// The restart pause never grows past this, and a failed fork waits this long.
constexpr auto kLongestPause = std::chrono::seconds(10);

struct Worker {
    Clock::time_point started;
};

class Pool {
public:
    // The pool keeps references to work and log, so both must outlive Run.
    Pool(int count, const std::function<int()>& work, std::ostream& log) : m_count(count), m_work(work), m_log(log) {}

    int Run();

private:
    void start();
    // Reaps ended workers; false when the pool must end with m_status.
    bool reap();
    void stop_all();
    std::string why(int raw) const;

    int m_count;
    const std::function<int()>& m_work;
    std::ostream& m_log;
    sigset_t m_original{};
    // The live workers by pid, each with its start time, which reap uses to tell a young death.
    std::map<pid_t, Worker> m_workers;
    std::chrono::milliseconds m_pause{0};
    // Set at construction, so the first pass of the loop starts workers at once.
    Clock::time_point m_nextStart = Clock::now();
    int m_status = ExitOk;
};

int Pool::Run()
{
    sigset_t handled;
    sigemptyset(&handled);
    for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP})
        sigaddset(&handled, s);
    // Blocking these signals lets sigtimedwait take them synchronously instead of through
    // handlers; the previous mask is kept for the children and for the return.
    sigprocmask(SIG_BLOCK, &handled, &m_original);
    for (;;) {
        // Fills the pool up to m_count, but not before m_nextStart, which reap and a failed fork
        // move forward.
        while (static_cast<int>(m_workers.size()) < m_count && Clock::now() >= m_nextStart)
            start();
        const timespec tick{0, 200 * 1000 * 1000};
        siginfo_t info{};
        // The wait returns with no signal after 200 ms, so the loop still wakes to start workers
        // whose pause has ended.
        const int signal = sigtimedwait(&handled, &info, &tick);
        if (signal == SIGCHLD && !reap())
            break;
        if (signal == SIGTERM || signal == SIGINT || signal == SIGHUP) {
            m_status = ExitOk;
            break;
        }
    }
    stop_all();
    sigprocmask(SIG_SETMASK, &m_original, nullptr);
    return m_status;
}

void Pool::start()
{
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::cout.flush();
    std::cerr.flush();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child gets back the mask from before Run, so the signals it handles reach it
        // normally.
        sigprocmask(SIG_SETMASK, &m_original, nullptr);
        // A worker never outlives the pool.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before prctl took effect, the child has another parent already and
        // would never get the death signal, so it ends at once.
        if (::getppid() != parent)
            ::_exit(ExitOk);
        const int status = m_work();
        std::cout.flush();
        std::cerr.flush();
        ::_exit(status);
    }
    if (pid < 0) {
        m_log << "merrowin: cannot start a worker: " << std::strerror(errno) << "\n";
        m_nextStart = Clock::now() + kLongestPause;
        return;
    }
    m_workers[pid] = Worker{Clock::now()};
}

bool Pool::reap()
{
    int raw = 0;
    // One SIGCHLD can stand for several ended children, so all are collected without blocking;
    // pids that are not workers are skipped.
    for (pid_t pid; (pid = ::waitpid(-1, &raw, WNOHANG)) > 0;) {
        const auto found = m_workers.find(pid);
        if (found == m_workers.end())
            continue;
        const bool young = Clock::now() - found->second.started < kYoung;
        m_workers.erase(found);
        // A young exit with ExitNoControl ends the pool, since a restart would fail the same way.
        if (young && WIFEXITED(raw) && WEXITSTATUS(raw) == ExitNoControl) {
            m_status = ExitNoControl;
            return false;
        }
        // Young deaths double the pause, starting at 250 ms, then 500 and 1000, up to 10 s; a
        // worker that lived at least a second resets it to zero.
        m_pause = young ? std::min<std::chrono::milliseconds>(std::max(m_pause * 2, std::chrono::milliseconds(250)), kLongestPause)
                        : std::chrono::milliseconds(0);
        m_nextStart = Clock::now() + m_pause;
        m_log << "merrowin: worker " << pid << " " << why(raw) << "; starting another\n" << std::flush;
    }
    return true;
}

void Pool::stop_all()
{
    // Asks every worker to end, then polls every 20 ms; once five seconds have passed, the
    // survivors are sent SIGKILL on each further poll until they are reaped.
    for (const auto& [pid, worker] : m_workers)
        ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!m_workers.empty()) {
        int raw = 0;
        const pid_t pid = ::waitpid(-1, &raw, WNOHANG);
        if (pid > 0) {
            m_workers.erase(pid);
        } else if (pid < 0 && errno != EINTR) {
            break;
        } else if (Clock::now() > deadline) {
            for (const auto& [left, worker] : m_workers)
                ::kill(left, SIGKILL);
        } else {
            ::usleep(20 * 1000);
        }
    }
}

std::string Pool::why(int raw) const
{
    // A death by signal reports the signal's number and text; any other end reports the exit
    // status.
    if (WIFSIGNALED(raw))
        return std::string("ended by signal ") + std::to_string(WTERMSIG(raw)) + " (" + ::strsignal(WTERMSIG(raw)) + ")";
    return "ended with status " + std::to_string(WEXITSTATUS(raw));
}

}  // namespace

int SuperviseWorkers(int count, const std::function<int()>& work, std::ostream& log)
{
    Pool pool(count, work, log);
    return pool.Run();
}

}  // namespace merrowin
