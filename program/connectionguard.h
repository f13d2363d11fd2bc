#pragma once
// Stands between a connection and Qt HTTP Server. Qt's server reads whatever a socket
// holds, keeps all of it until a request is whole, and has no limits or timeouts; the
// guard takes every byte first. It checks each request with a RequestFramer and gives the
// server exactly one whole, well-formed request at a time (putting its bytes back into the
// socket just before the server reads), answers a bad one itself with its status and
// reason, closes a connection that is idle or slow, and reads the next request of a
// connection only once the answer to the last one is written.
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include "program/requestframer.h"

class QTcpSocket;

namespace merrowin {

class GuardedServer;

class ConnectionGuard : public QObject {
    Q_OBJECT
public:
    // Guards socket; the guard is the socket's child and goes with it.
    ConnectionGuard(QTcpSocket* socket, GuardedServer& server);
    ~ConnectionGuard() override;

    static ConnectionGuard* Of(QTcpSocket* socket);

    // True, once, when the server's request is the one the guard gave it; request is then
    // what the guard read of it.
    bool TakeReleased(RequestFramer::Request& request);
    // The answer to the request is written: the connection closes when asked to, else
    // the next request is read.
    void Answered(bool close);
    // The service is free again: reads on.
    void Resume();

private:
    enum class State { Idle, Receiving, Waiting, Answering, Closing };

    void on_ready_read();
    void on_bytes_written();
    void on_timeout();
    void pump();
    void release(std::size_t start, std::size_t length);
    void refuse(int status, const std::string& reason);
    void close_after_writing();

    QTcpSocket* m_socket;
    GuardedServer& m_server;
    RequestFramer m_framer;
    RequestFramer::Request m_request;
    QByteArray m_held;
    QTimer m_timer;
    State m_state = State::Idle;
    bool m_released = false;
    bool m_continued = false;
};

}  // namespace merrowin
