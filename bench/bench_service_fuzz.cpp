// A request fuzzer for the diagram service: random and hostile URLs, headers and bodies,
// pipelined bursts, connections closed half way and a few that send a byte at a time, from
// several threads at once. Every request must get an answer or a closed connection within
// a bound (no hang), no worker may die (no crash), and the service's memory must stay flat.
//
//   build/bench_service_fuzz [requests] [seed]        (default 100000 and 1)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "bench/service_process.h"

namespace {

// Starts the service with two workers and a 2 s timeout, warms it with 200 valid board requests,
// then has kThreads threads share one atomic counter and send fuzzed requests, each on its own
// connection, tallying every outcome as a status code or as closed, hang or slow. Every 5000th
// request crawls a byte at a time instead, and every seventh fuzzed one is half-closed after
// sending. Meanwhile the main thread samples the service's memory at each tenth of the requests.
// At the end it counts "ended by" in the service log as worker deaths, checks that /health still
// answers, and prints the tallies and memory.
constexpr int kThreads = 8;
// The longest an answer may take: the service's 2 s timeout, a game's drawing, and a
// machine shared with other work.
constexpr int kHangMs = 15000;

// Shared by all threads; the mutex is needed because operator[] inserts a new key on a first
// outcome.
struct Tally {
    std::mutex lock;
    std::map<std::string, long> outcomes;  // "200", "400", "closed", "hang"...
    void Count(const std::string& what)
    {
        std::lock_guard<std::mutex> hold(lock);
        ++outcomes[what];
    }
};

class Fuzz {
public:
    explicit Fuzz(unsigned seed) : m_random(seed) {}

    std::string Request();

private:
    std::string valid();
    // A value in [0, n) taken by modulo from the generator; n must be positive, e.g. a raw draw of
    // 10 with n = 4 gives 2.
    int pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    std::string bytes(int length);
    std::string word();
    std::string query();
    std::string mutate(std::string text);
    std::string headers();

    std::mt19937 m_random;
};

const char* kPaths[] = {"/board.png", "/board.svg", "/board.gif", "/game.gif", "/health", "/", "/board.png/",
                        "/../etc/passwd", "//board.png", "/BOARD.PNG", "/board.png%00", "/%2e%2e/"};
const char* kNames[] = {"fen", "orientation", "size", "coordinates", "pgn", "lastMove", "check", "arrows", "squares",
                        "colors", "x", "", "fen%00", "SIZE"};
const char* kValues[] = {"white", "black", "16", "15", "2048", "2049", "-1", "99999999999", "true", "false", "0", "1",
                         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "8/8/8/8/8/8/8/8_w_-_-_0_1",
                         "4k3/8/8/8/8/8/8/4K3%20b%20KQkq%20e3%200%201", "%zz", "%", "%00", "\"]{", "1.e4+e5+2.Nf3+*",
                         "1.+e4+%7Bnever+closed", "Ge2e4", "a3,c3", "%0D%0A"};

std::string Fuzz::bytes(int length)
{
    std::string out;
    for (int i = 0; i < length; ++i)
        out += static_cast<char>(m_random() & 0xff);
    return out;
}

std::string Fuzz::word()
{
    // Four kinds with equal odds; the default is a run of one character from "abc%_+/", 1 to 40
    // long in two draws of three, otherwise 9000 long.
    switch (pick(4)) {
    case 0: return kValues[pick(std::size(kValues))];
    // Numbers from -100 to 2899.
    case 1: return std::to_string(pick(3000) - 100);
    case 2: return bytes(pick(12));
    default: return std::string(pick(3) ? 1 + pick(40) : 9000, "abc%_+/"[pick(7)]);
    }
}

std::string Fuzz::query()
{
    std::string q;
    // Zero to four parameters joined by '&'; one in eight has no '=', so the name runs straight
    // into the value.
    for (int n = pick(5); n > 0; --n)
        q += std::string(q.empty() ? "" : "&") + kNames[pick(std::size(kNames))] + (pick(8) ? "=" : "") + word();
    return q;
}

std::string Fuzz::mutate(std::string text)
{
    // One to four edits, stopping early once erasing has emptied the text; erase clamps its count
    // at the end of the string.
    for (int n = 1 + pick(4); n > 0 && !text.empty(); --n) {
        const std::size_t at = m_random() % text.size();
        switch (pick(4)) {
        case 0: text[at] = static_cast<char>(m_random() & 0xff); break;
        case 1: text.erase(at, 1 + pick(8)); break;
        // Inserts one of CR, LF, NUL, space, colon or percent; the NUL is reachable because the
        // literal's array holds all six characters.
        case 2: text.insert(at, std::string(1, "\r\n\0 :%"[pick(6)])); break;
        default: text.insert(at, bytes(pick(20))); break;
        }
    }
    return text;
}

std::string Fuzz::headers()
{
    const char* names[] = {"Host", "Connection", "Content-Length", "Transfer-Encoding", "If-None-Match", "Expect",
                           "Upgrade", "X-Long", "Accept", ""};
    std::string h;
    // Zero to four header lines, names may repeat and the empty name gives a line starting with ":
    // "; a value is a word two times in three, otherwise up to 8999 'h'.
    for (int n = pick(5); n > 0; --n)
        h += std::string(names[pick(std::size(names))]) + ": " + (pick(3) ? word() : std::string(pick(9000), 'h')) + "\r\n";
    return h;
}

// A request the service draws: a board with any of its parameters, or a short game.
std::string Fuzz::valid()
{
    const char* fens[] = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R_w_KQkq_-_2_3",
                          "8/5pk1/6p1/8/3R4/6P1/5PKP/3r4%20b", "4k3/8/8/8/8/8/8/4K3"};
    const char* boards[] = {"/board.png", "/board.png", "/board.gif", "/board.svg"};
    std::string target = std::string(boards[pick(4)]) + "?fen=" + fens[pick(4)];
    if (pick(2))
        target += "&size=" + std::to_string(16 + pick(400));
    if (pick(2))
        target += std::string("&orientation=") + (pick(2) ? "white" : "black");
    if (pick(2))
        target += std::string("&coordinates=") + (pick(2) ? "true" : "false");
    // One in eight becomes a game request. It has no Connection: close, so exchange records its
    // status as soon as the head arrives rather than waiting for the close.
    if (pick(8) == 0)
        return "GET /game.gif?size=64&pgn=1.e4+e5+2.Nf3+Nc6+3.Bb5+a6+*" + std::string(" HTTP/1.1\r\n\r\n");
    return "GET " + target + " HTTP/1.1\r\nConnection: close\r\n\r\n";
}

std::string Fuzz::Request()
{
    // Three requests in ten are well formed.
    if (pick(10) < 3)
        return valid();
    const char* methods[] = {"GET", "GET", "GET", "HEAD", "POST", "PUT", "get", "G\x01T", ""};
    const std::string method = methods[pick(std::size(methods))];
    const std::string target = std::string(kPaths[pick(std::size(kPaths))]) + (pick(4) ? "?" + query() : "");
    // HTTP/1.1 nine times in ten, otherwise HTTP/1.0 or HTTP/9.9 with equal odds.
    const std::string version = pick(10) ? "HTTP/1.1" : pick(2) ? "HTTP/1.0" : "HTTP/9.9";
    std::string body;
    std::string head = method + " " + target + " " + version + "\r\n" + headers();
    if (method == "POST") {
        body = pick(2) ? "1. e4 e5 2. Nf3 Nc6 3. Bb5 *" : bytes(pick(3000));
        // Three times in four the true size; otherwise 5,000,000 or the size plus 100, so the body
        // is shorter than the length claimed.
        const long claimed = pick(4) ? static_cast<long>(body.size()) : pick(2) ? 5000000L : static_cast<long>(body.size()) + 100;
        head += "Content-Length: " + std::to_string(claimed) + "\r\n";
    }
    std::string request = head + "\r\n" + body;
    // One in ten is raw bytes, one in ten a mutated request, one in ten the request twice followed
    // by a mutated copy.
    switch (pick(10)) {
    case 0: return bytes(pick(2000));
    case 1: return mutate(request);
    case 2: return request + request + mutate(request);  // pipelined
    default: return request;
    }
}

int connect_to(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends one fuzzed request, half-closes or not, and waits for an answer or the end.
std::string exchange(int port, const std::string& request, bool halfClose)
{
    const int fd = connect_to(port);
    if (fd < 0)
        return "connect failed";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    if (halfClose)
        ::shutdown(fd, SHUT_WR);
    std::string got;
    QElapsedTimer clock;
    clock.start();
    char chunk[65536];
    std::string outcome = "hang";
    // Polls in 100 ms slices until kHangMs has passed; if nothing ends the wait, the outcome stays
    // "hang".
    while (clock.elapsed() < kHangMs) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            // On end of stream or error, the status is the three characters after "HTTP/1.1 " when
            // at least 12 bytes came, e.g. "HTTP/1.1 400 Bad" gives "400"; otherwise "closed".
            outcome = got.size() >= 12 && got.rfind("HTTP/1.1 ", 0) == 0 ? got.substr(9, 3) : "closed";
            break;
        }
        got.append(chunk, static_cast<std::size_t>(n));
        // An answer whose connection stays open: its status is enough.
        if (got.find("\r\n\r\n") != std::string::npos && got.find("Connection: close") == std::string::npos
            && got.rfind("HTTP/1.1 100", 0) != 0) {
            outcome = got.substr(9, 3);
            break;
        }
    }
    ::close(fd);
    return outcome;
}

// A connection that sends a request a byte at a time, slower than the timeout allows.
std::string crawl(int port)
{
    const int fd = connect_to(port);
    if (fd < 0)
        return "connect failed";
    const std::string request = "GET /board.png?fen=8/8/8/8/8/8/8/K6k HTTP/1.1\r\n\r\n";
    std::string outcome = "slow: not closed";
    for (char c : request) {
        if (::send(fd, &c, 1, MSG_NOSIGNAL) <= 0) {
            outcome = "slow: closed";
            break;
        }
        pollfd p{fd, POLLIN, 0};
        // Waits 300 ms after each byte; the first readable event, an answer or a close, ends the
        // crawl.
        if (::poll(&p, 1, 300) > 0) {
            char answer[512] = {};
            const ssize_t n = ::recv(fd, answer, sizeof answer - 1, 0);
            outcome = n > 12 ? "slow: " + std::string(answer + 9, 3) : "slow: closed";
            break;
        }
    }
    ::close(fd);
    return outcome;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // At least 100 requests; an argument that is not a number reads as 0 and so gives 100.
    const long requests = argc > 1 ? std::max(100L, std::atol(argv[1])) : 100000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    QTemporaryDir dir;
    ServiceProcess service({"--workers", "2", "--timeout", "2"}, dir.filePath("merrowin.ini"));
    if (!service.Port()) {
        std::fprintf(stderr, "the service did not start: %s\n", service.Log().c_str());
        return 1;
    }
    const int port = service.Port();
    // Warm up so the memory at the start is the memory of a worker at work.
    for (int i = 0; i < 200; ++i)
        exchange(port, "GET /board.png?size=" + std::to_string(100 + i) + " HTTP/1.1\r\nConnection: close\r\n\r\n", false);
    const long memoryStart = service.MemoryKb();

    Tally tally;
    std::atomic<long> next{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread gets its own generator seeded from the seed and its index, so the
            // requests a thread builds repeat for a given seed, though which indices it takes
            // depends on scheduling.
            Fuzz fuzz(seed * 1000 + static_cast<unsigned>(t));
            // The fetch-add hands each index to exactly one thread; indices 4999, 9999 and so on
            // crawl, and fuzzed ones whose index is a multiple of seven are half-closed.
            for (long i; (i = next++) < requests;) {
                if (i % 5000 == 4999)
                    tally.Count(crawl(port));
                else
                    tally.Count(exchange(port, fuzz.Request(), i % 7 == 0));
            }
        });
    std::vector<long> memory;  // at each tenth of the requests
    while (next < requests) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // A sample is taken when the claimed count passes the next tenth, e.g. at 10,000 and
        // 20,000 of 100,000; at most one per 200 ms wake, so a fast run past two tenths is caught
        // up on later wakes.
        if (next >= static_cast<long>(memory.size() + 1) * requests / 10)
            memory.push_back(service.MemoryKb());
    }
    for (auto& thread : threads)
        thread.join();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const long memoryEnd = service.MemoryKb();
    const bool answers = exchange(port, "GET /health HTTP/1.1\r\n\r\n", false) == "200";

    std::printf("%ld fuzzed requests in %.0f s (%.0f/s) from %d threads, seed %u\n", requests, seconds, requests / seconds,
                kThreads, seed);
    for (const auto& [what, count] : tally.outcomes)
        std::printf("  %-18s %ld\n", what.c_str(), count);
    const std::string& log = service.Log();
    long deaths = 0;
    // Every occurrence of "ended by" in the log counts as one worker that died.
    for (std::size_t at = 0; (at = log.find("ended by", at)) != std::string::npos; ++at)
        ++deaths;
    long peak = memoryStart;
    std::string tenths;
    for (long m : memory) {
        peak = std::max(peak, m);
        // Shown in MiB, truncated by integer division.
        tenths += " " + std::to_string(m / 1024);
    }
    std::printf("workers that died: %ld; hangs: %ld; the service answers afterwards: %s\n", deaths,
                tally.outcomes.count("hang") ? tally.outcomes["hang"] : 0L, answers ? "yes" : "NO");
    std::printf("memory of the service: %ld KiB after warming up, %ld KiB at the end, %ld KiB at the most\n", memoryStart,
                memoryEnd, peak);
    std::printf("  MiB at each tenth of the requests:%s\n", tenths.c_str());
    // Growth measured from the first tenth's sample rather than from the warm-up figure.
    if (!memory.empty())
        std::printf("  from the first tenth to the end: %+ld KiB\n", memoryEnd - memory.front());
    return 0;
}
