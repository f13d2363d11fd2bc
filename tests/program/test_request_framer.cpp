// The service's framing of HTTP requests, without a socket: where a request ends however
// its bytes arrive, whether its connection stays open, and what is refused before anything
// else reads it.
#include <gtest/gtest.h>

#include "program/requestframer.h"

using namespace merrowin;
using Step = RequestFramer::Step;

namespace {

TEST(RequestFraming, ARequestEndsWhereItsBodyEndsHoweverItArrives)
{
    // One buffer holds a stray CRLF, then a POST whose 5-byte body is "1. e4", then a GET with no
    // body that follows the POST's body directly. The two If-None-Match headers test how repeated
    // headers are joined.
    const std::string two = "\r\nPOST /game.gif?size=100 HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
                            "If-None-Match: \"a\"\r\nIf-None-Match: \"b\"\r\n\r\n1. e4GET /health HTTP/1.1\r\n\r\n";
    RequestFramer whole;
    // Read is handed the bytes received so far, counted from the start of the buffer. The
    // piecemeal loop below passes growing prefixes of the same string in the same way.
    ASSERT_EQ(whole.Read(two), Step::Complete);
    // Start is the offset of the request line. The leading CRLF is 2 bytes, so the POST begins at
    // offset 2.
    EXPECT_EQ(whole.Start(), 2u) << "the blank line before is skipped";
    // Start + Length is the first byte after the POST's body, which must be exactly where the
    // pipelined GET begins. This holds only because Length counts the body as well as the head.
    EXPECT_EQ(two.substr(whole.Start() + whole.Length(), 3), "GET");
    EXPECT_EQ(whole.Current().method, "POST");
    EXPECT_EQ(whole.Current().target, "/game.gif?size=100");
    EXPECT_EQ(whole.Current().bodyLength, 5u);
    // Repeated If-None-Match values are joined in arrival order with a comma and no space, so "a"
    // and "b" become "a","b" with their quotes kept.
    EXPECT_EQ(whole.Current().ifNoneMatch, "\"a\",\"b\"");

    RequestFramer piecemeal;
    std::size_t complete = 0;
    // Prefixes of 1, 2, 3 … bytes are fed until the first Complete. Any earlier Complete, for
    // example right after the blank line that ends the headers while the 5 body bytes are still
    // missing, would make complete smaller than the expected end.
    for (std::size_t n = 1; n <= two.size() && !complete; ++n)
        if (piecemeal.Read(std::string_view(two).substr(0, n)) == Step::Complete)
            complete = n;
    EXPECT_EQ(complete, whole.Start() + whole.Length()) << "byte by byte, complete with the body's last byte";

    // Reset clears what the framer learnt from the POST. Then rest, which starts at "GET", is read
    // as a fresh buffer from offset 0.
    piecemeal.Reset();
    const std::string rest = two.substr(complete);
    ASSERT_EQ(piecemeal.Read(rest), Step::Complete);
    EXPECT_EQ(piecemeal.Current().target, "/health");
}

TEST(RequestFraming, ConnectionsStayOpenAsHttpSays)
{
    // HTTP/1.1 keeps the connection open unless Connection lists the token close; the match is
    // case-insensitive and works within a comma list ("foo, Close"). "closed" is not the token and
    // leaves the connection open. HTTP/1.0 closes unless it asks for Keep-Alive.
    const struct { const char* head; bool keepAlive; } cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: foo, Close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: closed\r\n\r\n", true},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        RequestFramer framer;
        ASSERT_EQ(framer.Read(c.head), Step::Complete) << c.head;
        EXPECT_EQ(framer.Current().keepAlive, c.keepAlive) << c.head;
    }
}

TEST(RequestFraming, RequestsThatBreakTheRulesAreRefusedAsSoonAsSeen)
{
    // Small limits of 64 bytes for the head and 10 for the body let short strings break them. Each
    // case gets a new framer built with these limits.
    RequestFramer::Limits small;
    small.head = 64;
    small.body = 10;
    // Most of these inputs stop before the blank line that would end the head. Refused must
    // therefore come while the head is still incomplete, as soon as the bad part is seen. For
    // example, the first case is 85 bytes with no line end at all, which is past the 64-byte head
    // limit.
    const struct { std::string bytes; int status; const char* reason; } cases[] = {
        {"GET /" + std::string(80, 'a'), 400, "longer than 64 bytes"},
        {"GET / HTTP/1.1\r\nHost: " + std::string(60, 'h') + "\r\n", 400, "longer than"},
        {"POST /game.gif HTTP/1.1\r\nContent-Length: 11\r\n\r\n", 400, "body is longer"},
        {"GET /health HTTP/1.1\r\nContent-Length: 1\r\n\r\n", 400, "a GET request has no body"},
        {"GET / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n", 400, "two different Content-Length"},
        {"GET / HTTP/1.1\r\nContent-Length: -1\r\n", 400, "Content-Length must be"},
        {"GET / HTTP/1.1\r\n folded\r\n", 400, "folded"},
        {"GET / HTTP/1.1\r\nNo colon\r\n", 400, "Name: value"},
        {"GET / HTTP/1.1\r\nX: a\x01z\r\n", 400, "control character"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\n", 400, "upgrades"},
        {"GET / HTTP/1.1\r\nExpect: magic\r\n", 400, "expectation"},
        {"GET  / HTTP/1.1\r\n", 400, "METHOD /path"},
        {"GET /a\x7f HTTP/1.1\r\n", 400, "visible ASCII"},
        {"PUT / HTTP/1.1\r\n", 405, "PUT is not served"},
        {"GET / HTTP/1.1\n", 400, "CR LF"},
        {std::string(70, '\n'), 400, "blank lines"},
    };
    for (const auto& c : cases) {
        RequestFramer framer(small);
        EXPECT_EQ(framer.Read(c.bytes), Step::Refused) << c.bytes;
        EXPECT_EQ(framer.Status(), c.status) << c.bytes;
        // Only a key phrase of the reason is checked, with find, so the test pins what the reason
        // says without pinning the whole sentence.
        EXPECT_NE(framer.Reason().find(c.reason), std::string::npos) << framer.Reason();
    }
}

}  // namespace
