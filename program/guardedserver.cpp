/*
 * Accepts TCP connections for the HTTP service, answering 503 past maxConnections and putting a
 * ConnectionGuard on each of the rest before addPendingConnection. Guards queued in m_waiting
 * while the service is busy are resumed, one per event-loop turn, by SetBusy(false). PlainAnswer
 * builds the short HTTP responses written for such refusals.
 */
#include "program/guardedserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <map>

#include "program/connectionguard.h"

namespace merrowin {

namespace {

const char* status_text(int status)
{
    static const std::map<int, const char*> texts{{400, "Bad Request"},      {404, "Not Found"},
                                                  {405, "Method Not Allowed"}, {408, "Request Timeout"},
                                                  {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    const auto found = texts.find(status);
    // A status missing from the map, such as 418, gets the reason phrase "Error".
    return found == texts.end() ? "Error" : found->second;
}

}  // namespace

GuardedServer::GuardedServer(Settings settings, QObject* parent) : QTcpServer(parent), m_settings(settings)
{
}

void GuardedServer::SetBusy(bool busy)
{
    m_busy = busy;
    if (busy)
        return;
    // Each waiting connection goes on from the event loop, one after the other.
    while (!m_waiting.empty()) {
        // A QPointer turns null when its guard is destroyed while waiting, so closed connections
        // are skipped; with the guard as context, singleShot also drops the call if the guard goes
        // before it fires.
        if (ConnectionGuard* guard = m_waiting.front())
            QTimer::singleShot(0, guard, &ConnectionGuard::Resume);
        m_waiting.pop_front();
    }
}

void GuardedServer::Wait(ConnectionGuard* guard)
{
    m_waiting.emplace_back(guard);
}

void GuardedServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    // A descriptor the socket cannot take is dropped together with the socket.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // The limit is compared with m_open, which moves only through Opened and Closed.
    if (m_open >= m_settings.maxConnections) {
        socket->write(PlainAnswer(503, "too many connections; try again", true));
        socket->disconnectFromHost();
        // The socket is deleted once it disconnects, or after timeoutMs if the peer never goes,
        // and is never handed to the HTTP server.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_settings.timeoutMs, socket, &QObject::deleteLater);
        return;
    }
    // The guard reads each batch of bytes before the HTTP server does: it connects to the
    // socket first.
    new ConnectionGuard(socket, *this);
    addPendingConnection(socket);
}

QByteArray PlainAnswer(int status, const std::string& reason, bool close)
{
    const QByteArray body = QByteArray::fromStdString(reason) + "\n";
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + " " + status_text(status) + "\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n";
    if (status == 405)
        answer += "Allow: GET, HEAD, POST\r\n";
    if (close)
        answer += "Connection: close\r\n";
    // The length counts the added newline: the 503 reason above has 31 characters and gives
    // Content-Length: 32.
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return answer;
}

}  // namespace merrowin
