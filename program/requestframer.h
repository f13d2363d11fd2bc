#pragma once
// Finds where one HTTP/1.1 request ends in the bytes a connection has sent, and refuses a
// request that breaks the service's rules before anything else reads it: a request line
// and headers of at most 8 KiB with every line ending in CR LF, only GET, HEAD and POST, a
// target that is a path of visible ASCII, HTTP/1.0 or 1.1, a body only with POST, given by
// Content-Length and at most 1 MiB; no chunked bodies and no protocol upgrades. Blank lines
// before a request are skipped, as RFC 9112 allows.
#include <cstddef>
#include <string>
#include <string_view>

namespace merrowin {

class RequestFramer {
public:
    struct Limits {
        std::size_t head = 8 * 1024;
        std::size_t body = 1024 * 1024;
    };

    enum class Step { NeedMore, Complete, Refused };

    // What the service needs of a request before it reads it.
    struct Request {
        std::string method;
        std::string target;
        bool keepAlive = true;        // HTTP/1.1 without "Connection: close", or 1.0 with keep-alive
        bool expectsContinue = false; // "Expect: 100-continue"
        std::size_t bodyLength = 0;
        std::string ifNoneMatch;      // the entity tags a cache already holds
    };

    RequestFramer() = default;
    explicit RequestFramer(Limits limits) : m_limits(limits) {}

    // Reads on through data: everything the connection sent that is not handed on yet,
    // beginning where the last request ended (so it grows between calls until Reset).
    Step Read(std::string_view data);
    // Forgets the request that was complete; the next starts with fresh data.
    void Reset();

    // With Complete: the request is data[Start(), Start() + Length()).
    std::size_t Start() const { return m_start; }
    std::size_t Length() const { return m_headEnd + m_request.bodyLength - m_start; }
    // Whether the request line and headers are all there (the body may still come).
    bool HeadRead() const { return m_headEnd > 0; }
    const Request& Current() const { return m_request; }
    // With Refused: the status to answer and its one-line reason.
    int Status() const { return m_status; }
    const std::string& Reason() const { return m_reason; }

private:
    Step refuse(int status, std::string reason);
    Step read_line(std::string_view line);
    Step read_request_line(std::string_view line);
    Step read_header(std::string_view line);
    Step finish_head();

    Limits m_limits;
    Request m_request;
    std::size_t m_start = 0;    // after the blank lines before the request
    std::size_t m_next = 0;     // the first byte not read yet
    std::size_t m_headEnd = 0;  // after the empty line that ends the headers; 0 before
    bool m_started = false;
    bool m_http10 = false;
    bool m_lengthSeen = false;
    std::string m_connection;
    int m_status = 0;
    std::string m_reason;
};

}  // namespace merrowin
