// merrowin --serve end to end: every endpoint and parameter against the command line's
// picture of the same position, caching headers, the limits and bad input answered with
// their status and one-line reason, connections that idle or crawl, and a worker that dies.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <thread>

#include "tests/program/service_fixture.h"

namespace {

// A full six-field FEN. It is passed escaped in URLs and raw on the command line, so both paths
// must read it as the same position.
const char* kItalian = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";

class Service : public ServiceFixture {
protected:
    // The file the command line writes with these arguments.
    std::string CommandLineBytes(std::vector<std::string> args, const std::string& name)
    {
        // --out sends the command line's picture to Path(name) in the fixture's folder, so the
        // service's body can be compared with it byte for byte.
        args.insert(args.begin(), {"--out", Path(name), "--no-captured"});
        const ProgramRun run = Merrowin(args);
        EXPECT_EQ(run.status, 0) << run.err;
        QFile file(QString::fromStdString(Path(name)));
        // A file that cannot be opened gives "", so a failed run shows up as a mismatch in the
        // caller's EXPECT_EQ rather than as an exception.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
    }
    HttpAnswer Get(const std::string& target, const std::string& headers = "") { return HttpGet(Port(), target, headers); }
};

// Only spaces and slashes are percent-encoded; everything else passes unchanged. For example, "8/8
// w" becomes "8%2F8%20w".
std::string escaped(std::string text)
{
    std::string out;
    for (char c : text)
        out += c == ' ' ? std::string("%20") : c == '/' ? std::string("%2F") : std::string(1, c);
    return out;
}

TEST_F(Service, EveryBoardDrawsWhatTheCommandLineDraws)
{
    const struct {
        std::string target;
        std::vector<std::string> args;
        const char* name;
        const char* type;
    } cases[] = {
        // A larger picture first: later ones are drawn by a control that has drawn one.
        {"/board.png?fen=" + escaped(kItalian) + "&size=300&orientation=black", {"--fen", kItalian, "--width", "300", "--flip"},
         "a.png", "image/png"},
        {"/board.png?fen=4k3/8/8/8/8/8/8/4K3&coordinates=false", {"--fen", "4k3/8/8/8/8/8/8/4K3", "--no-labels"}, "b.png",
         "image/png"},
        {"/board.png", {}, "c.png", "image/png"},
        {"/board.png?size=120&coordinates=0&orientation=white", {"--width", "120", "--no-labels"}, "d.png", "image/png"},
        {"/board.gif?fen=" + escaped(kItalian), {"--fen", kItalian}, "e.gif", "image/gif"},
        {"/board.svg?fen=8/8/8/3k4/8/3K4/8/8_b&orientation=black", {"--fen", "8/8/8/3k4/8/3K4/8/8 b", "--flip"}, "f.svg",
         "image/svg+xml"},
        // Annotations and colours; the next request has none of them again.
        {"/board.png?arrows=Ge2e4,Rd1h5&squares=Ya3&lastMove=g1f3&colors=brown",
         {"--arrows", "Ge2e4,Rd1h5", "--squares", "Ya3", "--last-move", "g1f3", "--colors", "brown"}, "g.png", "image/png"},
        {"/board.svg?fen=4k3/8/8/8/8/8/8/4R1K1_b&check=true&colors=print",
         {"--fen", "4k3/8/8/8/8/8/8/4R1K1 b", "--check", "--colors", "print"}, "h.svg", "image/svg+xml"},
        {"/board.png", {}, "i.png", "image/png"},
    };
    // Each answer must be 200 with the right type, be cacheable publicly for 86400 s (one day),
    // carry an ETag of a fixed 34 characters, and match the command line's file byte for byte.
    // Because the cases run in order on one service, a request that leaves options behind would
    // spoil the next picture.
    for (const auto& c : cases) {
        const HttpAnswer answer = Get(c.target);
        ASSERT_EQ(answer.status, 200) << c.target << ": " << answer.body;
        EXPECT_EQ(answer.headers.at("content-type"), c.type);
        EXPECT_EQ(answer.headers.at("cache-control"), "public, max-age=86400");
        EXPECT_EQ(answer.headers.at("etag").size(), 34u);
        EXPECT_EQ(answer.body, CommandLineBytes(c.args, c.name)) << c.target;
    }
}

TEST_F(Service, AGameBecomesAnAnimationOfItsPlies)
{
    const std::string pgn = "[Event \"t\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n";
    // The same game is written to a file so that the command line can draw each ply from --pgn.
    std::ofstream(Path("game.pgn")) << pgn;
    HttpConnection post(Port());
    ASSERT_TRUE(post.Send("POST /game.gif?size=160 HTTP/1.1\r\nContent-Type: application/x-chess-pgn\r\nContent-Length: "
                          + std::to_string(pgn.size()) + "\r\n\r\n" + pgn));
    const HttpAnswer posted = post.Read();
    ASSERT_EQ(posted.status, 200) << posted.body;
    EXPECT_EQ(posted.headers.at("content-type"), "image/gif");
    // For the query, newlines become %0A, spaces become '+' and quotes become %22. The equality on
    // the next line therefore needs the service to decode '+' as a space.
    std::string query;
    for (char c : pgn)
        query += c == '\n' ? std::string("%0A") : c == ' ' ? std::string("+") : c == '"' ? std::string("%22") : std::string(1, c);
    EXPECT_EQ(Get("/game.gif?size=160&pgn=" + query).body, posted.body) << "GET with pgn draws what POST draws";

    QByteArray bytes = QByteArray::fromStdString(posted.body);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    // QImageReader::read returns a null image once the GIF has no more frames, which ends the
    // loop. Each frame is converted to RGB32 so that pixels compare the same way as the PNGs'
    // pixels.
    for (QImage frame; !(frame = reader.read()).isNull();)
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    // The game "1. e4 e5 2. Nf3 Nc6" has four plies, and the animation adds the starting position,
    // giving 5 frames.
    ASSERT_EQ(frames.size(), 5u) << "the start and four plies";
    // Each frame is the command line's picture of its ply, up to the colours one palette
    // for the whole animation leaves: a man that stands elsewhere changes whole squares.
    const auto differing = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
        return count;
    };
    for (int ply = 0; ply < 5; ++ply) {
        const std::string name = "ply" + std::to_string(ply) + ".png";
        // --last-move auto has the command line mark each ply's last move, as the animation's
        // frames do. This keeps the two pictures comparable.
        CommandLineBytes({"--pgn", Path("game.pgn"), "--ply", std::to_string(ply), "--width", "160", "--last-move", "auto"},
                         name);
        const QImage expected = QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(frames[ply].size(), expected.size());
        EXPECT_LT(differing(frames[ply], expected), 20) << "ply " << ply;
        if (ply > 0) {
            // Each frame must also differ clearly (more than 50 pixels) from the picture of the
            // previous ply. This catches frames that repeat or come in the wrong order, which the
            // under-20 check alone would let through.
            EXPECT_GT(differing(frames[ply - 1], expected), 50) << "ply " << ply;
        }
    }
}

TEST_F(Service, AnswersCarryAnETagThatNamesThePicture)
{
    const HttpAnswer plain = Get("/board.png?fen=4k3/8/8/8/8/8/8/4K3%20w%20-%20-%200%201");
    ASSERT_EQ(plain.status, 200);
    const std::string etag = plain.headers.at("etag");
    // The ETag follows the picture, not the query text: the short FEN, the full FEN, the '_'
    // spelling and an explicit white orientation all get the same tag, while black orientation or
    // GIF output gets a different one.
    EXPECT_EQ(Get("/board.png?fen=4k3/8/8/8/8/8/8/4K3").headers.at("etag"), etag) << "the same position, spelt shorter";
    EXPECT_EQ(Get("/board.png?fen=4k3/8/8/8/8/8/8/4K3_w_-_-_0_1&orientation=white").headers.at("etag"), etag);
    EXPECT_NE(Get("/board.png?fen=4k3/8/8/8/8/8/8/4K3&orientation=black").headers.at("etag"), etag);
    EXPECT_NE(Get("/board.gif?fen=4k3/8/8/8/8/8/8/4K3").headers.at("etag"), etag);

    // If-None-Match lists an unrelated tag first. A match anywhere in the list gives 304 with an
    // empty body and the same ETag.
    const HttpAnswer cached = Get("/board.png?fen=4k3/8/8/8/8/8/8/4K3", "If-None-Match: \"other\", " + etag + "\r\n");
    EXPECT_EQ(cached.status, 304);
    EXPECT_TRUE(cached.body.empty());
    EXPECT_EQ(cached.headers.at("etag"), etag);

    HttpConnection head(Port());
    // A HEAD and a GET are pipelined on one connection. The HEAD answer must give the GET's
    // Content-Length but send no body bytes; otherwise those bytes would be read as the start of
    // the next answer, and the check that it begins with "ok" would fail.
    ASSERT_TRUE(head.Send("HEAD /board.png?fen=4k3/8/8/8/8/8/8/4K3 HTTP/1.1\r\n\r\nGET /health HTTP/1.1\r\n\r\n"));
    const HttpAnswer headers = head.Read(10000, true);
    EXPECT_EQ(headers.status, 200);
    EXPECT_EQ(headers.headers.at("content-length"), std::to_string(plain.body.size()));
    EXPECT_EQ(head.Read().body.rfind("ok", 0), 0u) << "no body came between the HEAD's headers and the next answer";
}

TEST_F(Service, BadRequestsGetTheirStatusAndAOneLineReason)
{
    const std::string longTarget = "/board.png?fen=" + std::string(9000, 'x');
    std::string longGame;
    // 251 repeats of four moves make 1004 moves, just over the 1000-move limit.
    for (int i = 0; i < 251; ++i)
        longGame += "Nf3 Nf6 Ng1 Ng8 ";
    std::string shuffles;  // few moves, but too many for frames of the largest size
    // 18 repeats of four moves make 72 moves. The '+' separators are read as spaces in the query.
    // The error also states the largest size the service would accept (1917).
    for (int i = 0; i < 18; ++i)
        shuffles += "Nf3+Nf6+Ng1+Ng8+";
    const struct {
        std::string request;
        int status;
        const char* reason;
    } cases[] = {
        {"GET " + longTarget + " HTTP/1.1\r\n\r\n", 400, "longer than 8 KiB"},
        {"GET /board.png HTTP/1.1\r\nX-Big: " + std::string(9000, 'y') + "\r\n\r\n", 400, "longer than 8 KiB"},
        {"POST /game.gif HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n", 400, "body is longer than 1 MiB"},
        {"POST /game.gif HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", 400, "Content-Length"},
        {"POST /game.gif HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400, "Transfer-Encoding"},
        {"GET /board.png HTTP/1.1\nHost: x\n\n", 400, "CR LF"},
        {"GET http://x/board.png HTTP/1.1\r\n\r\n", 400, "must be a path"},
        {"GET /board.png HTTP/2.0\r\n\r\n", 400, "HTTP version"},
        {std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 15), 400, "METHOD /path"},
        {"DELETE /board.png HTTP/1.1\r\n\r\n", 405, "DELETE is not served"},
        {"POST /board.png HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 405, "only /game.gif takes a POST"},
        {"GET /board.png?fen=8/8/8 HTTP/1.1\r\n\r\n", 400, "fen: \"8/8/8\" is not eight ranks"},
        {"GET /board.png?fen=8/8/8/8/8/8/8/K6k%20w%20XQ HTTP/1.1\r\n\r\n", 400, "castling"},
        {"GET /board.png?size=15 HTTP/1.1\r\n\r\n", 400, "size 15: expected a whole number of pixels from 16 to 2048"},
        {"GET /board.png?size=2049 HTTP/1.1\r\n\r\n", 400, "size 2049"},
        {"GET /board.png?size=big HTTP/1.1\r\n\r\n", 400, "size big"},
        {"GET /board.png?orientation=up HTTP/1.1\r\n\r\n", 400, "orientation up: expected white or black"},
        {"GET /board.png?coordinates=maybe HTTP/1.1\r\n\r\n", 400, "coordinates maybe"},
        {"GET /board.png?size=100&size=200 HTTP/1.1\r\n\r\n", 400, "size is given twice"},
        {"GET /board.png?fen= HTTP/1.1\r\n\r\n", 400, "fen needs a value"},
        {"GET /board.png?colour=red HTTP/1.1\r\n\r\n", 400, "unknown parameter colour"},
        {"GET /board.png?fen=%zz HTTP/1.1\r\n\r\n", 400, "broken %-escape"},
        {"GET /board.png?pgn=1.e4 HTTP/1.1\r\n\r\n", 400, "pgn does not apply here"},
        {"GET /game.gif HTTP/1.1\r\n\r\n", 400, "pgn is missing"},
        {"POST /game.gif HTTP/1.1\r\nContent-Length: " + std::to_string(longGame.size()) + "\r\n\r\n" + longGame, 400,
         "the game holds more than 1000 moves"},
        {"GET /game.gif?size=2048&pgn=" + shuffles + " HTTP/1.1\r\n\r\n", 400,
         "72 moves at 2048 pixels are more than one animation draws; ask for a smaller size (at most 1917)"},
        {"GET /board.png?lastMove=e2 HTTP/1.1\r\n\r\n", 400, "last move \"e2\""},
        {"GET /board.png?check=e1 HTTP/1.1\r\n\r\n", 400, "check e1: expected true or false"},
        {"GET /board.png?arrows=Ge2e4,Xa1a2 HTTP/1.1\r\n\r\n", 400, "arrow \"Xa1a2\""},
        {"GET /board.png?squares=a9 HTTP/1.1\r\n\r\n", 400, "square \"a9\""},
        {"GET /board.png?colors=mauve HTTP/1.1\r\n\r\n", 400, "colors mauve"},
        {"GET /game.gif?arrows=Ge2e4&pgn=1.e4 HTTP/1.1\r\n\r\n", 400, "arrows does not apply here"},
        {"GET /../../etc/passwd HTTP/1.1\r\n\r\n", 404, "there is no /../../etc/passwd here"},
        {"GET /board.png/ HTTP/1.1\r\n\r\n", 404, "there is no"},
        {"GET /favicon.ico HTTP/1.1\r\n\r\n", 404, "there is no /favicon.ico"},
    };
    for (const auto& c : cases) {
        HttpConnection connection(Port());
        ASSERT_TRUE(connection.Send(c.request));
        const HttpAnswer answer = connection.Read();
        const std::string shown = c.request.substr(0, 60);
        EXPECT_EQ(answer.status, c.status) << shown << ": " << answer.body;
        EXPECT_NE(answer.body.find(c.reason), std::string::npos) << shown << ": " << answer.body;
        // The body's only newline must be its last character, so each reason is exactly one line.
        EXPECT_EQ(answer.body.find('\n'), answer.body.size() - 1) << "one line: " << answer.body;
    }
    // After every bad request above, a plain request still gets 200 from the same service.
    EXPECT_EQ(Get("/health").status, 200) << "and the worker goes on";
}

TEST_F(Service, ConnectionsStayOpenWhileAskedAndCloseWhenIdleOrSlow)
{
    HttpConnection kept(Port());
    // Two requests are pipelined in one send. The second answer must be the PNG, which shows that
    // answers come back in request order.
    ASSERT_TRUE(kept.Send("GET /health HTTP/1.1\r\n\r\nGET /board.png?size=50 HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(kept.Read().status, 200);
    const HttpAnswer second = kept.Read();
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.headers.at("content-type"), "image/png") << "answers come in the order asked";
    ASSERT_TRUE(kept.Send("GET /health HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(kept.Read().closed);
    // After the Connection: close answer, the server itself must close the socket within 3 s.
    EXPECT_TRUE(kept.ClosedWithin(3000));

    HttpConnection old(Port());
    ASSERT_TRUE(old.Send("GET /health HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(old.Read().status, 200);
    EXPECT_TRUE(old.ClosedWithin(3000)) << "HTTP/1.0 without keep-alive";

    HttpConnection idle(Port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(idle.ClosedWithin(6000));
    // A connection that never sends anything must be closed. Taking at least 1.5 s shows it was
    // the 2 s idle timeout and not an immediate close, with some margin for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500)) << "the timeout is 2 s";

    HttpConnection slow(Port());
    // Only part of a request line is sent. After 2 s without the rest, the service answers 408
    // instead of closing silently.
    ASSERT_TRUE(slow.Send("GET /board.png HT"));
    const HttpAnswer late = slow.Read(6000);
    EXPECT_EQ(late.status, 408);
    EXPECT_NE(late.body.find("did not arrive whole within 2 s"), std::string::npos) << late.body;

    // A client may close its side once the request is sent; the answer still comes.
    for (const char* target : {"/health", "/board.png?size=300", "/nowhere"}) {
        HttpConnection halfClosed(Port());
        ASSERT_TRUE(halfClosed.Send(std::string("GET ") + target + " HTTP/1.1\r\n\r\n"));
        halfClosed.CloseSending();
        // A status other than 0 means an answer was read even though the client had shut down its
        // sending side after the request.
        EXPECT_NE(halfClosed.Read().status, 0) << target;
    }

    HttpConnection waits(Port());
    // With Expect: 100-continue the service sends an interim 100 before reading the body. "1. e4
    // e5 *" is exactly the 10 bytes that Content-Length announces.
    ASSERT_TRUE(waits.Send("POST /game.gif HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n"));
    EXPECT_EQ(waits.Read().status, 100);
    ASSERT_TRUE(waits.Send("1. e4 e5 *"));
    EXPECT_EQ(waits.Read().status, 200);
}

TEST_F(Service, AKilledWorkerIsReplacedAndTheNextRequestIsAnswered)
{
    const HttpAnswer before = Get("/health");
    ASSERT_EQ(before.status, 200);
    // /health names the worker's process id after "worker ". The id is read so the test can kill
    // that process.
    const int pid = std::stoi(before.body.substr(before.body.find("worker ") + 7));
    HttpConnection midRequest(Port());
    // The request line is sent without its blank line, so the worker is holding an open,
    // unfinished connection when it dies.
    ASSERT_TRUE(midRequest.Send("GET /board.png HTTP/1.1\r\n"));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    EXPECT_TRUE(midRequest.ClosedWithin(5000)) << "the dead worker's connection ends";

    const HttpAnswer after = Get("/board.png?fen=4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(after.status, 200);
    const HttpAnswer health = Get("/health");
    ASSERT_EQ(health.status, 200);
    // The next /health must name a different process, and the log must record the old one ending
    // by signal 9 (SIGKILL).
    EXPECT_NE(std::stoi(health.body.substr(health.body.find("worker ") + 7)), pid);
    EXPECT_NE(Log().find("worker " + std::to_string(pid) + " ended by signal 9"), std::string::npos) << Log();
}

TEST_F(Service, APromptOfTheControlIsAnsweredAtOnce)
{
    // A comment that is never closed makes the control raise its "Major error" box.
    QFile file(VELMORA_TEST_DATA "/pgn/unclosed_brace.pgn");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string pgn = file.readAll().toStdString();
    HttpConnection connection(Port());
    ASSERT_TRUE(connection.Send("POST /game.gif HTTP/1.1\r\nContent-Length: " + std::to_string(pgn.size()) + "\r\n\r\n" + pgn));
    const HttpAnswer answer = connection.Read(5000);
    EXPECT_EQ(answer.status, 400) << answer.body;
    EXPECT_NE(answer.body.find("pgn:"), std::string::npos);
    // The control's error prompt must be answered at once and the request answered 400 with a pgn:
    // reason. The log line and the 200 from /health afterwards show the worker did not hang on the
    // prompt.
    EXPECT_NE(Log().find("answered at once"), std::string::npos) << Log();
    EXPECT_EQ(Get("/health").status, 200);
}

}  // namespace

namespace {

class SocketActivation : public CliFixture {};

TEST_F(SocketActivation, TheServiceTakesTheSocketSystemdPasses)
{
    // The test needs systemd-socket-activate. Without it the test is skipped, not failed.
    if (QStandardPaths::findExecutable("systemd-socket-activate").isEmpty())
        GTEST_SKIP() << "systemd-socket-activate is not installed";
    // A port that was free a moment ago.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int port = probe.serverPort();
    probe.close();
    QProcess activator;
    activator.start("systemd-socket-activate", {"-l", QString("127.0.0.1:%1").arg(port), MERROWIN_EXE, "--serve", "systemd",
                                                 "--workers", "1", "--settings", QString::fromStdString(Ini())});
    ASSERT_TRUE(activator.waitForStarted());
    HttpAnswer health;
    // The service may need some time to start, so /health is polled up to 50 times, 100 ms apart
    // (about 5 s); a status of 0 means nothing answered yet.
    for (int attempt = 0; attempt < 50 && health.status == 0; ++attempt) {
        health = HttpGet(port, "/health");
        if (health.status == 0)
            QThread::msleep(100);
    }
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body.rfind("ok", 0), 0u) << health.body;
    activator.terminate();
    activator.waitForFinished(10000);
}

}  // namespace
