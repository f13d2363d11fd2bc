#include "program/listensocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace merrowin {

namespace {

// systemd's first passed descriptor.
constexpr int kSystemdFirstFd = 3;
// Passed to listen as the queue length for connections not yet accepted.
constexpr int kBacklog = 1024;

std::string shown_address(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // "?" stands for an address the socket cannot report.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return "?";
    char host[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
        port = ntohs(in->sin_port);
        return std::string(host) + ":" + std::to_string(port);
    }
    const auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    return "[" + std::string(host) + "]:" + std::to_string(ntohs(in6->sin6_port));
}

bool from_systemd(ListenSocket& socket, std::string& error)
{
    const char* pid = std::getenv("LISTEN_PID");
    const char* fds = std::getenv("LISTEN_FDS");
    // LISTEN_PID must name this process, so descriptors meant for another process are not taken.
    if (!pid || !fds || std::atol(pid) != static_cast<long>(::getpid()) || std::atoi(fds) < 1) {
        error = "--serve systemd: systemd passed no listening socket (LISTEN_FDS, LISTEN_PID)";
        return false;
    }
    ::unsetenv("LISTEN_PID");
    ::unsetenv("LISTEN_FDS");
    ::unsetenv("LISTEN_FDNAMES");
    // Only the first passed descriptor is used, whatever LISTEN_FDS counts.
    socket.fd = kSystemdFirstFd;
    ::fcntl(socket.fd, F_SETFD, FD_CLOEXEC);
    socket.address = shown_address(socket.fd);
    return true;
}

// Splits "ADDRESS:PORT", "[ADDRESS]:PORT" or "PORT".
bool split(const std::string& address, std::string& host, std::string& port)
{
    // Splitting at the last colon keeps an IPv6 address whole: "[::1]:8080" gives host "::1" and
    // port "8080".
    const auto colon = address.rfind(':');
    if (colon == std::string::npos) {
        port = address;
    } else {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        // ":8080" has an empty host and is refused; a bare "8080" takes the branch above and
        // leaves host empty.
        if (host.empty())
            return false;
    }
    // The five-digit limit keeps stoi from overflowing; "65536" passes it but fails the range
    // check.
    return !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos
           && std::stoi(port) <= 65535;
}

int bound_socket(const addrinfo* at, std::string& error)
{
    const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // SO_REUSEADDR lets the port be bound again while old connections on it linger; setsockopt
    // failures are not checked.
    const int yes = 1, no = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Clearing IPV6_V6ONLY lets a socket on "::" take IPv4 connections too, where the system
    // allows it.
    if (at->ai_family == AF_INET6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && ::listen(fd, kBacklog) == 0)
        return fd;
    error = std::strerror(errno);
    ::close(fd);
    return -1;
}

}  // namespace

bool OpenListenSocket(const std::string& address, ListenSocket& socket, std::string& error)
{
    if (address == "systemd")
        return from_systemd(socket, error);
    std::string host, port;
    if (!split(address, host, port)) {
        error = "--serve " + address + ": expected PORT, ADDRESS:PORT or systemd";
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_PASSIVE asks for addresses to bind to; AI_NUMERICSERV takes the port as a number with no
    // service lookup.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // Without an address: every address, IPv6 and IPv4 on one socket where the system can.
    const int looked = ::getaddrinfo(host.empty() ? "::" : host.c_str(), port.c_str(), &hints, &found);
    // The retry has a host, so it cannot fall back again.
    if (looked != 0 && host.empty())
        return OpenListenSocket("0.0.0.0:" + port, socket, error);
    if (looked != 0) {
        error = "--serve " + address + ": " + ::gai_strerror(looked);
        return false;
    }
    std::string why;
    // The loop stops at the first address that binds; it relies on socket.fd being -1 on entry, as
    // ListenSocket's default gives.
    for (const addrinfo* at = found; at && socket.fd < 0; at = at->ai_next)
        socket.fd = bound_socket(at, why);
    ::freeaddrinfo(found);
    if (socket.fd < 0 && host.empty())
        return OpenListenSocket("0.0.0.0:" + port, socket, error);
    if (socket.fd < 0) {
        error = "--serve " + address + ": cannot listen there: " + why;
        return false;
    }
    socket.address = shown_address(socket.fd);
    return true;
}

}  // namespace merrowin
