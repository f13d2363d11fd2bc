/*
 * Keeps writes in a queue and collects them oldest first, each by blocking on its future. Add,
 * WaitFor and Finish all drain through finish_oldest, which prints a failure after its where
 * prefix and remembers it for Finish.
 */
#include "program/pendingwrites.h"

#include <algorithm>

namespace merrowin {

namespace {

// More writes at once would only hold more pictures in memory.
constexpr std::size_t kWritesInFlight = 4;

}  // namespace

void PendingWrites::WaitFor(const std::string& path)
{
    const auto same = [&](const Write& w) { return w.path == path; };
    // Collects in age order, so older writes to other paths finish first too.
    while (std::any_of(m_writes.begin(), m_writes.end(), same))
        finish_oldest();
}

void PendingWrites::Add(std::string where, std::string path, std::future<velmora::WriteResult> write)
{
    m_writes.push_back(Write{std::move(where), std::move(path), std::move(write)});
    while (m_writes.size() > kWritesInFlight)
        finish_oldest();
}

bool PendingWrites::Finish()
{
    while (!m_writes.empty())
        finish_oldest();
    return !m_failed;
}

void PendingWrites::finish_oldest()
{
    const velmora::WriteResult result = m_writes.front().result.get();
    if (!result.ok) {
        m_err << "merrowin: " << m_writes.front().where << result.error << "\n";
        m_failed = true;
    }
    m_writes.pop_front();
}

}  // namespace merrowin
