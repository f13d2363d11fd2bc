#pragma once
// The writes of a batch still under way, oldest first. A write runs on another thread
// while the next diagram is drawn; its result is reported, with where its line was, when
// it is collected. Only a few run at once, so a long batch holds only a few pictures.
#include <deque>
#include <future>
#include <ostream>
#include <string>

#include "platform/image/imagewriter.h"

namespace merrowin {

class PendingWrites {
public:
    explicit PendingWrites(std::ostream& err) : m_err(err) {}

    // Collects the writes still running to path, so two lines naming one file write it in
    // their order.
    void WaitFor(const std::string& path);
    void Add(std::string where, std::string path, std::future<velmora::WriteResult> write);
    // Waits for every write; true when all of them succeeded.
    bool Finish();

private:
    struct Write {
        std::string where;
        std::string path;
        std::future<velmora::WriteResult> result;
    };

    void finish_oldest();

    std::ostream& m_err;
    std::deque<Write> m_writes;
    bool m_failed = false;
};

}  // namespace merrowin
