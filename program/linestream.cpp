/*
 * Gathers characters into a string until a newline, then hands the whole line, newline included,
 * to the sink in one call; the destructor passes on an unfinished last line with a newline added.
 */
#include "program/linestream.h"

#include <cerrno>
#include <unistd.h>

namespace merrowin {

LineStream::LineStream(std::function<void(const std::string&)> sink) : std::ostream(nullptr), m_buffer(std::move(sink))
{
    rdbuf(&m_buffer);
}

LineStream::~LineStream()
{
    m_buffer.Flush();
}

void LineStream::Buffer::Flush()
{
    if (m_line.empty())
        return;
    m_line += '\n';
    m_sink(m_line);
    m_line.clear();
}

LineStream::Buffer::int_type LineStream::Buffer::overflow(int_type c)
{
    // An end-of-file value asks for a flush; returning not_eof tells the stream that nothing
    // failed.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) == '\n') {
        m_line += '\n';
        m_sink(m_line);
        m_line.clear();
    } else {
        m_line += traits_type::to_char_type(c);
    }
    return c;
}

std::function<void(const std::string&)> WriteLinesTo(int fd)
{
    return [fd](const std::string& line) {
        std::size_t done = 0;
        // A partial write continues where it stopped; any other error drops the rest of the line.
        while (done < line.size()) {
            const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    };
}

}  // namespace merrowin
