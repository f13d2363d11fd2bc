#pragma once
// A plain HTTP/1.1 client for the service's tests: raw bytes out over a blocking socket,
// and the answers read back as status, headers and body, each wait bounded.
#include <arpa/inet.h>
#include <chrono>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

struct HttpAnswer {
    int status = 0;  // 0: no answer
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool closed = false;  // the server closed the connection after it
};

class HttpConnection {
public:
    explicit HttpConnection(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~HttpConnection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool Open() const { return m_fd >= 0; }

    bool Send(const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Tells the server nothing more will come (a half-close).
    void CloseSending() { ::shutdown(m_fd, SHUT_WR); }

    // Reads one answer (a HEAD's has no body); status 0 when none came within wait_ms.
    HttpAnswer Read(int wait_ms = 10000, bool head = false)
    {
        HttpAnswer answer;
        std::size_t end;
        while ((end = m_buffer.find("\r\n\r\n")) == std::string::npos)
            if (!fill(wait_ms)) {
                answer.closed = m_eof;
                return answer;
            }
        const std::string top = m_buffer.substr(0, end + 2);
        m_buffer.erase(0, end + 4);
        answer.status = std::stoi(top.substr(9, 3));
        for (std::size_t at = top.find("\r\n") + 2; at < top.size();) {
            const std::size_t line = top.find("\r\n", at);
            const std::string header = top.substr(at, line - at);
            std::string name = header.substr(0, header.find(':'));
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            answer.headers[name] = header.substr(header.find(':') + 2);
            at = line + 2;
        }
        const std::size_t length = head || answer.status == 304 || answer.status == 100 || !answer.headers.count("content-length")
                                       ? 0
                                       : std::stoul(answer.headers["content-length"]);
        while (m_buffer.size() < length)
            if (!fill(wait_ms))
                break;
        answer.body = m_buffer.substr(0, length);
        m_buffer.erase(0, length);
        answer.closed = answer.headers["connection"] == "close";
        return answer;
    }

    // Whether the server closes the connection within wait_ms, reading what comes before.
    bool ClosedWithin(int wait_ms, std::string* before = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        while (!m_eof && std::chrono::steady_clock::now() < deadline)
            fill(50);
        if (before)
            *before = m_buffer;
        return m_eof;
    }

private:
    bool fill(int wait_ms)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (m_eof || ::poll(&p, 1, wait_ms) <= 0)
            return false;
        char chunk[65536];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            m_eof = true;
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int m_fd = -1;
    std::string m_buffer;
    bool m_eof = false;
};

// One request on a connection of its own.
inline HttpAnswer HttpGet(int port, const std::string& target, const std::string& headers = "")
{
    HttpConnection connection(port);
    if (!connection.Open() || !connection.Send("GET " + target + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n"))
        return {};
    return connection.Read();
}
