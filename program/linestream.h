#pragma once
// An output stream that hands on whole lines: each line written to it reaches the sink in
// one piece, with its "\n", however it was put together. Lines from several processes on
// one pipe, or a message above a progress line, then never mix within a line.
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

namespace merrowin {

class LineStream : public std::ostream {
public:
    explicit LineStream(std::function<void(const std::string&)> sink);
    ~LineStream() override;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::function<void(const std::string&)> sink) : m_sink(std::move(sink)) {}
        void Flush();

    protected:
        int_type overflow(int_type c) override;

    private:
        std::function<void(const std::string&)> m_sink;
        std::string m_line;
    };

    Buffer m_buffer;
};

// A sink that writes each line to a file descriptor with one write.
std::function<void(const std::string&)> WriteLinesTo(int fd);

}  // namespace merrowin
