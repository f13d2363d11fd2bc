#include "program/httpservice.h"

#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>

#include "program/connectionguard.h"

namespace merrowin {

namespace {

void write_answer(QHttpServerResponder& responder, const ServiceAnswer& answer, bool head, bool close)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    const std::pair<const char*, const QByteArray&> headers[] = {
        {"Content-Type", answer.type}, {"ETag", answer.etag}, {"Cache-Control", answer.cacheControl}, {"Allow", answer.allow}};
    for (const auto& [name, value] : headers)
        if (!value.isEmpty())
            responder.writeHeader(name, value);
    if (close)
        responder.writeHeader("Connection", "close");
    const bool bodyless = answer.status == 304;
    if (!bodyless)
        responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    responder.writeBody(head || bodyless ? QByteArray() : answer.body);
}

}  // namespace

HttpService::HttpService(DiagramService& answers, GuardedServer* server) : m_answers(answers), m_server(server)
{
    bind(server);
}

bool HttpService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    ConnectionGuard* guard = ConnectionGuard::Of(socket);
    RequestFramer::Request framed;
    // Only what a guard let through is answered, and only once.
    if (!guard || !guard->TakeReleased(framed))
        return true;
    m_server->SetBusy(true);
    const ServiceAnswer answer = m_answers.Answer(framed.method, framed.target, request.body().toStdString(), framed.ifNoneMatch);
    QHttpServerResponder responder = makeResponder(request, socket);
    write_answer(responder, answer, framed.method == "HEAD", !framed.keepAlive);
    // Out at once: a client that closed its side after the request would otherwise lose
    // the answer when the socket sees the end of its input.
    socket->flush();
    ++m_answered;
    guard->Answered(!framed.keepAlive);
    m_server->SetBusy(false);
    return true;
}

void HttpService::missingHandler(const QHttpServerRequest&, QTcpSocket*)
{
    // handleRequest answers every request, a missing page with its 404.
}

}  // namespace merrowin
