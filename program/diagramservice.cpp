/*
 * Answers each service request with the one DiagramBoard it was given, so every request first
 * resets that board's shared state before drawing. Answer reads the request, answers health checks
 * directly, derives an ETag from the look text and the request's normal form, and replies 304 when
 * If-None-Match names it. Otherwise it checks a sized-by-default game against the pixel limit,
 * then draws a single position or animates a game. Failures come back as plain text that no cache
 * may keep.
 */
#include "program/diagramservice.h"

#include <QCryptographicHash>
#include <algorithm>
#include <unistd.h>

#include "program/gameanimation.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

// A ply is shown for a second, the end of the game for three.
constexpr int kPlyDelay = 100;
constexpr int kLastDelay = 300;

// Health and error answers: the text plus a newline, marked no-store and sent without an ETag.
ServiceAnswer plain(int status, const std::string& text)
{
    ServiceAnswer answer;
    answer.status = status;
    answer.type = "text/plain; charset=utf-8";
    answer.body = QByteArray::fromStdString(text) + "\n";
    answer.cacheControl = "no-store";
    return answer;
}

// Strips spaces and tabs at both ends, so "  \"ab\" " becomes "\"ab\"". A string of blanks alone
// becomes "".
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The service's pictures never show captured men.
DiagramService::DiagramService(DiagramBoard& board, std::string look) : m_board(board), m_look(std::move(look))
{
    m_board.ShowCaptured(false);
    // The control's own size, for a game asked for without one: labels shown, the larger.
    m_board.ShowLabels(true);
    std::string error;
    const QImage own = m_board.Picture(DiagramSize(), error);
    // The larger side of a default-size drawing is kept for game requests that give no size.
    m_ownSide = std::max(own.width(), own.height());
}

ServiceAnswer DiagramService::Answer(const std::string& method, const std::string& target, const std::string& body,
                                     const std::string& ifNoneMatch)
{
    const DiagramRequestRead read = ReadDiagramRequest(method, target, body);
    if (read.status != 200) {
        ServiceAnswer answer = plain(read.status, read.reason);
        // Only a 405 reading carries allowed methods; otherwise this stays empty.
        answer.allow = QByteArray::fromStdString(read.allow);
        return answer;
    }
    // Answered before any ETag is made, so health answers are never cached; the process id tells
    // which worker replied.
    if (read.request.endpoint == Endpoint::Health)
        return plain(200, "ok: worker " + std::to_string(::getpid()));
    ServiceAnswer answer;
    // The tag depends only on the look and the request, so a matching If-None-Match returns 304
    // before anything is drawn.
    answer.etag = etag_of(read.request);
    answer.cacheControl = "public, max-age=86400";
    if (MatchesEntityTag(ifNoneMatch, answer.etag)) {
        answer.status = 304;
        return answer;
    }
    std::string reason;
    // A size of 0 draws at the control's own size, which is known only here, so the game's pixel
    // limit is checked against m_ownSide.
    if (read.request.endpoint == Endpoint::GameGif && read.request.size == 0 && !GameWithinDrawing(read.request, m_ownSide, reason))
        return plain(400, reason);
    const bool drawn = read.request.endpoint == Endpoint::GameGif ? draw_game(read.request, answer) : draw(read.request, answer);
    // draw and draw_game leave the status and error text in the answer on failure; plain rebuilds
    // it, which drops the ETag and the public caching.
    return drawn ? answer : plain(answer.status, answer.body.toStdString());
}

QByteArray DiagramService::etag_of(const DiagramRequest& request) const
{
    // A newline joins the look and the normal form, so a change of settings changes every tag. The
    // tag is the first 32 hex digits of the SHA-256, in quotes.
    const QByteArray named = QByteArray::fromStdString(m_look + "\n" + NormalForm(request));
    return "\"" + QCryptographicHash::hash(named, QCryptographicHash::Sha256).toHex().left(32) + "\"";
}

// Every request starts from the board the settings gave: the last one's colours and
// marks are taken away.
bool DiagramService::look_as_asked(const DiagramRequest& request, std::string& error)
{
    m_board.SetOrientation(request.orientation);
    m_board.ShowLabels(request.coordinates);
    m_board.ClearMarks();
    return m_board.SetColors(request.colors, error);
}

bool DiagramService::draw(const DiagramRequest& request, ServiceAnswer& answer)
{
    std::string error;
    const DiagramFormat format = request.endpoint == Endpoint::BoardSvg  ? DiagramFormat::Svg
                                 : request.endpoint == Endpoint::BoardGif ? DiagramFormat::Gif
                                                                          : DiagramFormat::Png;
    const DiagramMarks marks{request.arrows, request.squares, request.lastMove, request.check};
    // The steps stop at the first failure, and its error becomes the body.
    if (!look_as_asked(request, error) || !m_board.SetFen(request.fen, error) || !m_board.Mark(marks, error)
        || !m_board.Encode(format, DiagramSize(1, request.size), answer.body, error)) {
        // 503 when the control cannot load positions at all, 500 for other failures.
        answer.status = m_board.CanLoadPositions() ? 500 : 503;
        answer.body = QByteArray::fromStdString(error);
        return false;
    }
    answer.type = format == DiagramFormat::Svg ? "image/svg+xml" : format == DiagramFormat::Gif ? "image/gif" : "image/png";
    return true;
}

bool DiagramService::draw_game(const DiagramRequest& request, ServiceAnswer& answer)
{
    std::string error;
    std::vector<std::string> notes;  // a game read only in part is refused whole
    if (!look_as_asked(request, error)) {
        answer.status = 500;
        answer.body = QByteArray::fromStdString(error);
        return false;
    }
    // Each frame tints the move that led to it, as the command line's animations do.
    const bool shown = m_board.SetGameText(request.pgn, 0, error, notes) == GameShown::Shown;
    if (shown && notes.empty())
        m_board.Mark(DiagramMarks{"", "", "auto", false}, error);
    // A game read only in part is refused with its first note; a game that was not shown is
    // refused with the error.
    if (!shown || !notes.empty()) {
        answer.status = 400;
        answer.body = QByteArray::fromStdString("pgn: " + (notes.empty() ? error : notes.front()));
        return false;
    }
    AnimationPlan plan;
    // The plan allows up to kMostGameMoves plies, so any accepted game is drawn to its end.
    plan.plies = kMostGameMoves;
    plan.delay = kPlyDelay;
    plan.lastDelay = kLastDelay;
    plan.size = DiagramSize(1, request.size);
    plan.mostBytes = kMostAnimationBytes;
    const AnimationOutcome outcome = AnimateGame(m_board, plan, answer.body, error);
    if (outcome == AnimationOutcome::TooLarge) {
        answer.status = 400;
        // kMostAnimationBytes is 128u << 20, so this reads "128 MiB".
        answer.body = "the animation would hold more than " + QByteArray::number(int(kMostAnimationBytes >> 20))
                      + " MiB; ask for a smaller size";
        return false;
    }
    if (outcome == AnimationOutcome::Failed) {
        answer.status = 500;
        answer.body = QByteArray::fromStdString(error);
        return false;
    }
    answer.type = "image/gif";
    return true;
}

bool MatchesEntityTag(const std::string& ifNoneMatch, const QByteArray& etag)
{
    std::size_t at = 0;
    // Using <= lets an empty header be checked once. For `W/"a", "b"` the loop compares `"a"`,
    // then `"b"`. At the end, comma becomes size, and at = size + 1 stops the loop.
    while (at <= ifNoneMatch.size()) {
        const std::size_t comma = std::min(ifNoneMatch.find(',', at), ifNoneMatch.size());
        std::string tag = trimmed(ifNoneMatch.substr(at, comma - at));
        // The weak prefix is dropped, so weak and strong tags match alike.
        if (tag.rfind("W/", 0) == 0)
            tag.erase(0, 2);
        if (tag == "*" || tag == etag.toStdString())
            return true;
        at = comma + 1;
    }
    return false;
}

std::string DescribeLook(BoardControl& board)
{
    // The version texts, the six members' integers and the chess font's name and string, separated
    // by spaces.
    std::string look = std::string("merrowin ") + MERROWIN_VERSION + ", velmora " + board.Text(member::Version);
    for (const std::int32_t id : {member::BoardSquareSize, member::BackColor, member::BoardColor, member::LabelColor,
                                  member::LightSquareColor, member::DarkSquareColor})
        look += " " + std::to_string(board.Int(id));
    return look + " " + board.Text(member::ChessFontName) + " " + board.Text(member::ChessFontString);
}

}  // namespace merrowin
