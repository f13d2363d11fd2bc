/*
 * Frames one HTTP request piece by piece. Read is called again with the same buffer, longer each
 * time, and resumes at m_next, so each line is parsed once. Lines go through read_line to the
 * request line, then to the headers, then to finish_head at the empty line, which sets m_headEnd.
 * After that, Read only checks whether the body's bytes have arrived. A refusal records a status
 * and a reason, and every later Read returns Refused until Reset.
 */
#include "program/requestframer.h"

#include <algorithm>
#include <cctype>

namespace merrowin {

namespace {

// A malformed request is answered with 400, and any method other than GET, HEAD or POST with 405.
constexpr int kBadRequest = 400;
constexpr int kMethodNotAllowed = 405;

bool is_token_char(unsigned char c)
{
    // Letters, digits and the listed punctuation are the characters allowed in methods and header
    // names.
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_token(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return is_token_char(c); });
}

bool is_value_char(unsigned char c)
{
    // Header values may hold tab and printable bytes, including bytes above 0x7f, but no other
    // control character and no DEL.
    return c == '\t' || (c >= 0x20 && c != 0x7f);
}

std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Strips spaces and tabs at both ends; an all-blank value becomes empty.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string amount(std::size_t bytes)
{
    // Uses the largest unit that divides evenly: 8192 gives "8 KiB", 1048576 gives "1 MiB" and
    // 1000 gives "1000 bytes".
    if (bytes > 0 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes > 0 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

RequestFramer::Step RequestFramer::Read(std::string_view data)
{
    // A refusal sticks, because only Reset clears m_status.
    if (m_status)
        return Step::Refused;
    if (!m_started) {
        // Leading CR and LF bytes are skipped, and if there are more of them than the head limit,
        // the request is refused.
        while (m_next < data.size() && (data[m_next] == '\r' || data[m_next] == '\n'))
            ++m_next;
        m_start = m_next;
        if (m_start > m_limits.head)
            return refuse(kBadRequest, "too many blank lines before the request");
        // With only blank lines so far, m_started stays false, so the skip runs again on the next
        // call.
        if (m_next == data.size())
            return Step::NeedMore;
        m_started = true;
    }
    while (!HeadRead()) {
        const std::size_t end = data.find('\n', m_next);
        // The head is measured from m_start to the end of this line, or to the end of the data if
        // the line is unfinished. A line that never ends is refused once it passes the limit,
        // without waiting for a newline.
        const std::size_t headSize = (end == std::string_view::npos ? data.size() : end + 1) - m_start;
        if (headSize > m_limits.head)
            return refuse(kBadRequest, "the request line and headers are longer than " + amount(m_limits.head));
        if (end == std::string_view::npos)
            return Step::NeedMore;
        // end == m_next is a bare LF with nothing before it; otherwise the byte before LF must be
        // CR, and that CR is cut from the line passed on.
        if (end == m_next || data[end - 1] != '\r')
            return refuse(kBadRequest, "every line of the request must end in CR LF");
        const std::string_view line = data.substr(m_next, end - 1 - m_next);
        m_next = end + 1;
        if (read_line(line) == Step::Refused)
            return Step::Refused;
    }
    // Once the head is read, completeness depends only on length: a head ending at 120 with a
    // 30-byte body needs 150 bytes of data.
    return data.size() >= m_headEnd + m_request.bodyLength ? Step::Complete : Step::NeedMore;
}

// Rebuilding from the same limits clears every other field, a refusal included.
void RequestFramer::Reset()
{
    *this = RequestFramer(m_limits);
}

RequestFramer::Step RequestFramer::refuse(int status, std::string reason)
{
    m_status = status;
    m_reason = std::move(reason);
    return Step::Refused;
}

RequestFramer::Step RequestFramer::read_line(std::string_view line)
{
    // An empty method means no request line has been read yet, so the first line is always taken
    // as the request line.
    if (m_request.method.empty())
        return read_request_line(line);
    if (line.empty())
        return finish_head();
    return read_header(line);
}

RequestFramer::Step RequestFramer::read_request_line(std::string_view line)
{
    const auto first = line.find(' ');
    // The line needs exactly two spaces; a missing second space or any third one refuses it.
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return refuse(kBadRequest, "the request line must be METHOD /path HTTP/1.1");
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!is_token(method))
        return refuse(kBadRequest, "the request line must be METHOD /path HTTP/1.1");
    if (method != "GET" && method != "HEAD" && method != "POST")
        return refuse(kMethodNotAllowed, "the method " + std::string(method) + " is not served here (GET, HEAD or POST)");
    // The target may hold only bytes from '!' to '~', so spaces and control bytes are refused.
    const bool visible = std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (target.empty() || target[0] != '/' || !visible)
        return refuse(kBadRequest, "the target must be a path such as /board.png, in visible ASCII");
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refuse(kBadRequest, "the HTTP version must be HTTP/1.1 or HTTP/1.0");
    m_request.method = method;
    m_request.target = target;
    m_http10 = version == "HTTP/1.0";
    return Step::NeedMore;
}

RequestFramer::Step RequestFramer::read_header(std::string_view line)
{
    // A line that starts with a space or a tab would continue the previous header, so it is
    // refused.
    if (line[0] == ' ' || line[0] == '\t')
        return refuse(kBadRequest, "folded header lines are not accepted");
    const auto colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    if (colon == std::string_view::npos || !is_token(name))
        return refuse(kBadRequest, "a header line must be Name: value");
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (!std::all_of(value.begin(), value.end(), [](char c) { return is_value_char(static_cast<unsigned char>(c)); }))
        return refuse(kBadRequest, "the header " + std::string(name) + " holds a control character");
    const std::string key = lower(name);
    if (key == "content-length") {
        // Ten digits at most keeps stoull from overflowing; a large value such as "9999999999"
        // passes here and is checked against the body limit in finish_head.
        if (value.empty() || value.size() > 10 || value.find_first_not_of("0123456789") != std::string_view::npos)
            return refuse(kBadRequest, "Content-Length must be a number of bytes");
        const std::size_t length = std::stoull(std::string(value));
        // Repeated Content-Length headers are accepted only when they agree.
        if (m_lengthSeen && length != m_request.bodyLength)
            return refuse(kBadRequest, "two different Content-Length headers");
        m_lengthSeen = true;
        m_request.bodyLength = length;
    } else if (key == "transfer-encoding") {
        return refuse(kBadRequest, "Transfer-Encoding is not accepted; send the body with Content-Length");
    } else if (key == "upgrade") {
        return refuse(kBadRequest, "protocol upgrades are not supported");
    } else if (key == "connection") {
        // Connection values are collected, lowered and each preceded by a comma, so finish_head
        // can split them into tokens.
        m_connection += "," + lower(value);
    } else if (key == "if-none-match") {
        // Several If-None-Match headers are joined into one comma-separated list.
        m_request.ifNoneMatch += (m_request.ifNoneMatch.empty() ? "" : ",") + std::string(value);
    } else if (key == "expect") {
        if (lower(value) != "100-continue")
            return refuse(kBadRequest, "the expectation " + std::string(value) + " is not supported");
        m_request.expectsContinue = true;
    }
    return Step::NeedMore;
}

RequestFramer::Step RequestFramer::finish_head()
{
    // m_next is just past the empty line, so the body starts here. m_headEnd becomes nonzero,
    // which makes HeadRead true and stops Read's line loop.
    m_headEnd = m_next;
    // Splits the collected values at commas and compares each trimmed token; ",keep-alive, te"
    // yields "", "keep-alive" and "te".
    const auto says = [&](std::string_view token) {
        std::string_view rest = m_connection;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            if (trimmed(rest.substr(0, comma)) == token)
                return true;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return false;
    };
    // HTTP/1.0 keeps the connection open only when asked and not also told to close; HTTP/1.1
    // keeps it open unless told to close.
    m_request.keepAlive = m_http10 ? says("keep-alive") && !says("close") : !says("close");
    if (m_request.method != "POST" && m_request.bodyLength > 0)
        return refuse(kBadRequest, "a " + m_request.method + " request has no body");
    // The body limit is checked as soon as the length is known, before any body bytes are waited
    // for.
    if (m_request.bodyLength > m_limits.body)
        return refuse(kBadRequest, "the body is longer than " + amount(m_limits.body));
    return Step::NeedMore;
}

}  // namespace merrowin
