/*
 * Runs the HTTP service in two stages. RunService opens the listening socket once and runs a pool
 * of workers on its descriptor. ServeRequests, inside one worker, builds a board, a diagram
 * service and a server on that descriptor, then runs the Qt event loop.
 */
#include "program/servicerun.h"

#include <QApplication>
#include <iostream>

#include "program/diagramboard.h"
#include "program/diagramservice.h"
#include "program/guardedserver.h"
#include "program/httpservice.h"
#include "program/listensocket.h"
#include "program/workerpool.h"

namespace merrowin {

int RunService(const CommandLine& line, const std::function<int(int fd)>& worker)
{
    ListenSocket socket;
    std::string error;
    if (!OpenListenSocket(line.scaled.serve, socket, error)) {
        std::cerr << "merrowin: " << error << "\n";
        return ExitBadArguments;
    }
    // Zero workers, the default, means one per available core.
    const int workers = line.scaled.workers > 0 ? line.scaled.workers : AvailableCores();
    std::cerr << "merrowin: serving http://" << socket.address << "/ with " << workers
              << (workers == 1 ? " worker" : " workers") << std::endl;
    // Every worker gets the same socket fd, and the exit status is whatever SuperviseWorkers
    // returns.
    return SuperviseWorkers(workers, [&] { return worker(socket.fd); }, std::cerr);
}

int ServeRequests(const CommandLine& line, const ControlEntryPoints& entry, int fd)
{
    DiagramBoard board(entry, DiagramLook{0, false, true, false, ""});
    // No one is there to answer a prompt: the control answers it at once, and it is said on stderr.
    board.ReportPrompts([](const std::string& text) {
        std::cerr << "merrowin: the board control asked \"" << text << "\"; answered at once\n";
    });
    DiagramService answers(board, DescribeLook(board.Board()));
    GuardedServer::Settings settings;
    // The timeout is set in seconds and converted to milliseconds: 10 gives 10000.
    settings.timeoutMs = line.scaled.timeout * 1000;
    // The server is deleted here only when taking over the socket fails; otherwise it stays
    // allocated for the event loop.
    auto* server = new GuardedServer(settings);
    if (!server->setSocketDescriptor(fd)) {
        std::cerr << "merrowin: the worker cannot listen on the service's socket: " << server->errorString().toStdString()
                  << "\n";
        delete server;
        return ExitBadArguments;
    }
    HttpService http(answers, server);
    // Returns only when the event loop ends.
    return QApplication::exec();
}

}  // namespace merrowin
