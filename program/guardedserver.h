#pragma once
// The service's listening socket as Qt HTTP Server sees it: a QTcpServer (over a socket
// this process inherited, or one of its own) that puts a ConnectionGuard on every
// connection before the HTTP server reads from it, counts the connections (answering 503
// past the limit) and knows when the service is busy drawing, so requests that arrive
// meanwhile (the control lets events run while it draws) wait their turn.
#include <QPointer>
#include <QTcpServer>
#include <deque>

#include "program/requestframer.h"

namespace merrowin {

class ConnectionGuard;

class GuardedServer : public QTcpServer {
    Q_OBJECT
public:
    struct Settings {
        int timeoutMs = 10000;      // idle, or taken over one request
        int maxConnections = 512;
        RequestFramer::Limits limits;
    };

    explicit GuardedServer(Settings settings, QObject* parent = nullptr);

    const Settings& Rules() const { return m_settings; }

    // While the service draws, guards keep what arrives; when it is done they go on.
    bool Busy() const { return m_busy; }
    void SetBusy(bool busy);
    void Wait(ConnectionGuard* guard);

    int OpenConnections() const { return m_open; }
    void Opened() { ++m_open; }
    void Closed() { --m_open; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Settings m_settings;
    bool m_busy = false;
    int m_open = 0;
    std::deque<QPointer<ConnectionGuard>> m_waiting;
};

// The bytes of a short answer the service writes itself: status, reason as the body.
QByteArray PlainAnswer(int status, const std::string& reason, bool close);

}  // namespace merrowin
