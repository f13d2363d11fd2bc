#pragma once
// The diagram service's answers, drawn by one DiagramBoard: a request's target (and body)
// in, the status, type, caching headers and bytes out. Every picture comes from the same
// control and writers as the window's and the command line's; nothing here reads or
// writes a file.
#include <QByteArray>
#include <string>

#include "program/diagramboard.h"
#include "program/diagramrequest.h"

namespace merrowin {

struct ServiceAnswer {
    int status = 200;
    QByteArray type;          // Content-Type
    QByteArray body;
    QByteArray etag;          // with its quotes; empty for answers no cache keeps
    QByteArray cacheControl;
    QByteArray allow;         // with 405
};

class DiagramService {
public:
    // board draws every answer; look names what the settings make every picture look
    // like, so a picture's ETag changes when they do.
    DiagramService(DiagramBoard& board, std::string look);

    // The answer to method and target ("/board.png?fen=..."); body is a POST's.
    // ifNoneMatch is the request's If-None-Match header.
    ServiceAnswer Answer(const std::string& method, const std::string& target, const std::string& body,
                         const std::string& ifNoneMatch);

    // The most bytes the frames of one /game.gif may hold while it is made.
    static constexpr std::size_t kMostAnimationBytes = 128u << 20;

private:
    QByteArray etag_of(const DiagramRequest& request) const;
    bool look_as_asked(const DiagramRequest& request, std::string& error);
    bool draw(const DiagramRequest& request, ServiceAnswer& answer);
    bool draw_game(const DiagramRequest& request, ServiceAnswer& answer);

    DiagramBoard& m_board;
    std::string m_look;
    int m_ownSide = 0;  // pixels of the side of the control's own picture
};

// Whether an If-None-Match header names this entity tag (or is "*").
bool MatchesEntityTag(const std::string& ifNoneMatch, const QByteArray& etag);

// What the stored settings make a picture look like, as text: the control's version and
// the members the settings set.
std::string DescribeLook(BoardControl& board);

}  // namespace merrowin
