// What timed_web_request hands back: bodies whole, header blocks whole, and
// empty bytes for every kind of failure.
#include <gtest/gtest.h>

#include "platform/http_process_testing.h"
#include "raw_server.h"
#include "support/loopback_server.h"
#include "test_hooks_guard.h"
#include "web/timed_web_request.h"

namespace tumbrix {
namespace {

// Points response_headers at the caller's string, so that string must outlive the request. The
// tests seed it with "untouched" so that any change shows the request wrote it.
RequestOptions headers_into(Text* headers) {
    RequestOptions options;
    options.response_headers = headers;
    return options;
}

using namespace std::string_literals;
using testing::LoopbackServer;
using testing::RawReply;
using testing::RawServer;

// The path is appended right after the port, so it must begin with "/". Nothing in it is escaped,
// which the control-bytes case below depends on.
Text local_url(int port, const Text& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

TEST(Answer, BodiesComeBackWhole) {
    LoopbackServer server;
    server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>not here</html>", "text/html");
    });
    server.routes().Get("/nul", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("a\0b\0\xFF"s, "application/octet-stream");
    });
    server.routes().Get("/empty", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "text/html");
    });
    const int port = server.port();
    // A 404 still hands back its body, so the body alone does not tell a missing page from a found
    // one.
    EXPECT_EQ(timed_web_request(local_url(port, "/missing")), "<html>not here</html>");
    // The s suffix keeps the embedded NULs in both strings. A plain literal would stop at the
    // first '\0' and compare only "a".
    EXPECT_EQ(timed_web_request(local_url(port, "/nul")), "a\0b\0\xFF"s);
    Text headers = "untouched";
    // An empty body on success still fills the header block. That block is what tells an empty
    // page apart from a failure, which clears it.
    EXPECT_EQ(timed_web_request(local_url(port, "/empty"), headers_into(&headers)), "");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\n")) << headers;
}

TEST(Answer, HeaderBlockOfTheFinalResponseWithCrLf) {
    // Bare LF line ends and a block far longer than 1024 bytes.
    const std::string pad(3000, 'p');
    // The replies use bare LF line ends. The redirect's Content-Length of 0 lets the client move
    // on to /final without waiting for a body.
    RawServer server([&](const std::string& request) {
        if (request.starts_with("GET /moved ")) {
            return RawReply{"HTTP/1.1 302 Found\nLocation: /final\nContent-Length: 0\n\n"};
        }
        return RawReply{"HTTP/1.1 200 OK\nX-Pad: " + pad +
                        "\nContent-Length: 2\nConnection: close\n\nok"};
    });
    Text headers;
    EXPECT_EQ(timed_web_request(local_url(server.port(), "/moved"), headers_into(&headers)), "ok");
    // Only the final 200 response's block is kept, not the 302's. Every line end is rewritten to
    // CRLF and a blank line closes the block, and the 3000-byte pad comes through uncut.
    EXPECT_EQ(headers, "HTTP/1.1 200 OK\r\nX-Pad: " + pad +
                           "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n");
}

TEST(Answer, FailuresGiveEmptyBytesAndEmptyHeaders) {
    RawServer server(
        [](const std::string&) { return RawReply{testing::http_response("200 OK", "", "body")}; });
    int closed_port = 0;
    {
        // The server is destroyed at the end of this block, leaving its port with no listener for
        // the "nobody listening" case.
        RawServer gone([](const std::string&) { return RawReply{}; });
        closed_port = gone.port();
    }
    struct Case {
        const char* name;
        Text url;
        RequestOptions options;
    };
    auto with_method = [](Text method) {
        RequestOptions o;
        o.method = std::move(method);
        return o;
    };
    const Case cases[] = {
        {"unsupported method", local_url(server.port(), "/"), with_method("PUT")},
        {"nobody listening", local_url(closed_port, "/"), {}},
        {"port that is not a number", "http://127.0.0.1:x/", {}},
        {"port out of range", "http://127.0.0.1:70000/", {}},
        {"no host", "http:///nothing", {}},
        {"control bytes in the address", local_url(server.port(), "/a\r\nX-Injected: 1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text headers = "untouched";
        RequestOptions options = c.options;
        options.response_headers = &headers;
        const Bytes body = timed_web_request(c.url, options);
        // No failing case reaches the test server, so the PUT and the CRLF-laden address are
        // refused before any byte is sent.
        EXPECT_EQ(server.requests().size(), 0u);
        EXPECT_EQ(body, "");
        EXPECT_EQ(headers, "");
    }
    // The same server answers a plain request, so the failures above are the requests' own.
    EXPECT_EQ(timed_web_request(local_url(server.port(), "/")), "body");
}

// A page that arrives in part is no page: the fetch fails, as the three failed
// fetches that end a search count it.
TEST(Answer, ABodyCutShortIsAFailedFetch) {
    RawServer server([](const std::string& request) {
        // /length promises 100000 bytes but sends 5000. /chunked stops without the zero-size chunk
        // that ends a body. Every other path gets a complete chunked body.
        if (request.starts_with("GET /length "))
            return RawReply{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                            std::string(5000, 'p')};
        if (request.starts_with("GET /chunked "))
            return RawReply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nfirst\r\n"};
        return RawReply{
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            "5\r\nwhole\r\n0\r\n\r\n"};
    });
    for (const char* path : {"/length", "/chunked"}) {
        SCOPED_TRACE(path);
        Text headers = "untouched";
        EXPECT_EQ(timed_web_request(local_url(server.port(), path), headers_into(&headers)), "");
        // The header block is cleared as well, even though the head of the response arrived whole.
        EXPECT_EQ(headers, "");
    }
    EXPECT_EQ(timed_web_request(local_url(server.port(), "/whole")), "whole");
}

TEST(Answer, BodyLimitFailsTheExchange) {
    http::test_hooks::Limits limits;
    limits.max_body = 1000;
    // The guard installs the lowered body limit for this test only.
    const testing::LimitsGuard guard(limits);
    RawServer server([](const std::string& request) {
        const bool chunked = request.starts_with("GET /chunked");
        // A body of 1000 bytes sits exactly at the limit and passes. A body of 1001 bytes is one
        // over and fails.
        const std::size_t size = request.starts_with("GET /1001") || chunked ? 1001 : 1000;
        if (chunked) {
            char head[64];
            // Chunk sizes are written in hex, so 1001 becomes "3e9\r\n".
            std::snprintf(head, sizeof head, "%zx\r\n", size);
            return RawReply{
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: "
                "close\r\n\r\n" +
                std::string(head) + std::string(size, 'b') + "\r\n0\r\n\r\n"};
        }
        return RawReply{testing::http_response("200 OK", "", std::string(size, 'b'))};
    });
    EXPECT_EQ(timed_web_request(local_url(server.port(), "/1000")).size(), 1000u);
    EXPECT_EQ(timed_web_request(local_url(server.port(), "/1001")), "");
    // A chunked body over the limit fails too, so the limit counts decoded data and not just a
    // declared Content-Length.
    EXPECT_EQ(timed_web_request(local_url(server.port(), "/chunked")), "");
}

}  // namespace
}  // namespace tumbrix
