#pragma once
// The service's listening socket, made before any worker starts so that every worker
// shares it: from "PORT" (every address), "ADDRESS:PORT" or "[IPv6]:PORT", or "systemd",
// the socket systemd passes to a socket-activated service (LISTEN_FDS).
#include <string>

namespace merrowin {

struct ListenSocket {
    int fd = -1;
    std::string address;  // as a URL's host and port, for messages: "127.0.0.1:8080"
};

// Opens the socket; false with a reason.
bool OpenListenSocket(const std::string& address, ListenSocket& socket, std::string& error);

}  // namespace merrowin
