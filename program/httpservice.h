#pragma once
// The diagram service on Qt HTTP Server: each request the connection guards let through is
// answered by the DiagramService, one at a time, and written with Qt's responder.
#include <QtHttpServer/QAbstractHttpServer>

#include "program/diagramservice.h"
#include "program/guardedserver.h"

namespace merrowin {

class HttpService : public QAbstractHttpServer {
public:
    // Serves the connections of server, which the HTTP service then owns.
    HttpService(DiagramService& answers, GuardedServer* server);

    // The number of requests answered.
    long Answered() const { return m_answered; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    DiagramService& m_answers;
    GuardedServer* m_server;
    long m_answered = 0;
};

}  // namespace merrowin
