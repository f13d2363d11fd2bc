#include "program/connectionguard.h"

#include <QTcpSocket>
#include <string_view>
#include <sys/socket.h>

#include "program/guardedserver.h"

namespace merrowin {

namespace {

// After an answer that closes the connection, what the client still sends is read and
// dropped for a moment, so closing does not reset the connection before the client has
// read the answer.
constexpr int kLingerMs = 2000;

}  // namespace

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, GuardedServer& server)
    : QObject(socket), m_socket(socket), m_server(server), m_framer(server.Rules().limits)
{
    m_server.Opened();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionGuard::on_timeout);
    connect(socket, &QIODevice::readyRead, this, &ConnectionGuard::on_ready_read);
    connect(socket, &QIODevice::bytesWritten, this, &ConnectionGuard::on_bytes_written);
    m_timer.start(m_server.Rules().timeoutMs);
}

ConnectionGuard::~ConnectionGuard()
{
    m_server.Closed();
}

ConnectionGuard* ConnectionGuard::Of(QTcpSocket* socket)
{
    return socket ? socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool ConnectionGuard::TakeReleased(RequestFramer::Request& request)
{
    if (!m_released)
        return false;
    m_released = false;
    request = m_request;
    return true;
}

void ConnectionGuard::Answered(bool close)
{
    if (close || !m_request.keepAlive) {
        close_after_writing();
        return;
    }
    m_state = m_held.isEmpty() ? State::Idle : State::Receiving;
    m_timer.start(m_server.Rules().timeoutMs);
    if (!m_held.isEmpty())
        QTimer::singleShot(0, this, &ConnectionGuard::Resume);
}

void ConnectionGuard::Resume()
{
    // Through the socket's own signal: the guard reads first and puts the next request
    // back, then the HTTP server reads it.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        emit m_socket->readyRead();
}

void ConnectionGuard::on_ready_read()
{
    // The server has read everything the guard gave it; what it keeps for itself is done with.
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    const QByteArray fresh = m_socket->readAll();
    if (m_state == State::Closing)
        return;
    m_held += fresh;
    if (m_state == State::Idle && !m_held.isEmpty()) {
        m_state = State::Receiving;
        m_timer.start(m_server.Rules().timeoutMs);
    }
    pump();
}

void ConnectionGuard::on_bytes_written()
{
    if (m_socket->bytesToWrite() > 0)
        return;
    if (m_state == State::Closing) {
        ::shutdown(static_cast<int>(m_socket->socketDescriptor()), SHUT_WR);
        return;
    }
    if (m_state == State::Receiving && !m_held.isEmpty())
        Resume();
}

void ConnectionGuard::on_timeout()
{
    switch (m_state) {
    case State::Receiving:
        if (m_framer.Read(std::string_view(m_held.constData(), m_held.size())) != RequestFramer::Step::Complete) {
            refuse(408, "the request did not arrive whole within " + std::to_string(m_server.Rules().timeoutMs / 1000)
                            + " s");
            return;
        }
        [[fallthrough]];
    case State::Idle:
    case State::Closing:
        m_socket->abort();
        return;
    case State::Waiting:
    case State::Answering:
        return;
    }
}

void ConnectionGuard::pump()
{
    if (m_state == State::Answering || m_state == State::Closing || m_held.isEmpty())
        return;
    // The next request is read once the last answer has gone out, so a client that sends
    // and never reads holds one answer at most.
    if (m_socket->bytesToWrite() > 0)
        return;
    switch (m_framer.Read(std::string_view(m_held.constData(), m_held.size()))) {
    case RequestFramer::Step::Refused:
        refuse(m_framer.Status(), m_framer.Reason());
        return;
    case RequestFramer::Step::NeedMore:
        if (m_framer.HeadRead() && m_framer.Current().expectsContinue && !m_continued) {
            m_continued = true;
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        if (!m_framer.HeadRead() && m_framer.Start() == static_cast<std::size_t>(m_held.size())) {
            m_held.clear();  // blank lines between requests
            m_framer.Reset();
            m_state = State::Idle;
        }
        return;
    case RequestFramer::Step::Complete:
        if (m_server.Busy()) {
            m_state = State::Waiting;
            m_timer.stop();
            m_server.Wait(this);
            return;
        }
        release(m_framer.Start(), m_framer.Length());
        return;
    }
}

void ConnectionGuard::release(std::size_t start, std::size_t length)
{
    m_request = m_framer.Current();
    const QByteArray request = m_held.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(length));
    m_held.remove(0, static_cast<qsizetype>(start + length));
    m_framer.Reset();
    m_continued = false;
    m_released = true;
    m_state = State::Answering;
    m_timer.stop();
    // Back into the socket's buffer, last byte first: the HTTP server reads it next.
    for (qsizetype i = request.size(); i-- > 0;)
        m_socket->ungetChar(request[i]);
}

void ConnectionGuard::refuse(int status, const std::string& reason)
{
    m_held.clear();
    m_socket->write(PlainAnswer(status, reason, true));
    m_socket->flush();
    close_after_writing();
}

void ConnectionGuard::close_after_writing()
{
    m_state = State::Closing;
    m_held.clear();
    m_timer.start(kLingerMs);
    if (m_socket->bytesToWrite() == 0)
        ::shutdown(static_cast<int>(m_socket->socketDescriptor()), SHUT_WR);
}

}  // namespace merrowin
