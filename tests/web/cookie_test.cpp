// The process-wide cookie store: cookies of responses, redirects included, go
// out again on later requests to the same host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/http_cookies_testing.h"
#include "raw_server.h"
#include "request_parts.h"
#include "support/loopback_server.h"
#include "test_hooks_guard.h"
#include "web/timed_web_request.h"

namespace tumbrix {
namespace {

// Builds options whose response_headers points at the caller's Text, so a test can read the header
// block that the request fills in. The Text must outlive the request.
RequestOptions headers_into(Text* headers) {
    RequestOptions options;
    options.response_headers = headers;
    return options;
}

using testing::LoopbackServer;
using testing::RawReply;
using testing::RawServer;

// The store is process-wide, so it is emptied before and after each test. Otherwise cookies from
// one test would show up in the next test's Cookie lines.
class Cookies : public ::testing::Test {
  protected:
    void SetUp() override { http::test_hooks::clear_cookies(); }
    void TearDown() override { http::test_hooks::clear_cookies(); }
};

// Answers every request with `reply`, remembering the Cookie line of each.
struct CookieEcho {
    // Guards the list: handlers run on the server's threads while the test thread calls last().
    std::mutex mutex;
    // One entry per recorded request. The entry is an empty string when the request carried no
    // Cookie header.
    std::vector<std::string> cookies;
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        cookies.push_back(req.get_header_value("Cookie"));
    }
    // The pairs of the last Cookie line, sorted: their order is the store's own.
    std::string last() {
        // Splits the last line on "; ", sorts the pairs and joins them again. For example, "b=2;
        // a=1" becomes {"b=2", "a=1"}, then "a=1; b=2". With no requests recorded, or an empty
        // last line, the result is "".
        std::lock_guard lock(mutex);
        if (cookies.empty()) return "";
        std::vector<std::string> pairs;
        std::string_view line = cookies.back();
        while (!line.empty()) {
            const std::size_t end = line.find("; ");
            pairs.emplace_back(line.substr(0, end));
            line = end == std::string_view::npos ? "" : line.substr(end + 2);
        }
        std::sort(pairs.begin(), pairs.end());
        std::string joined;
        for (const std::string& pair : pairs) joined += (joined.empty() ? "" : "; ") + pair;
        return joined;
    }
};

// /set answers with two separate Set-Cookie header lines. /check only records what came in.
TEST_F(Cookies, TwoSetCookieLinesAreBothSentNextTime) {
    LoopbackServer server;
    CookieEcho echo;
    server.routes().Get("/set", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        res.set_header("Set-Cookie", "a=1; path=/");
        res.headers.emplace("Set-Cookie", "b=2");
        res.set_content("set", "text/plain");
    });
    server.routes().Get("/check", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        res.set_content("checked", "text/plain");
    });
    const int port = server.port();
    // Routes the made-up host name to the loopback port until the guard goes out of scope.
    const testing::RouteGuard route("cookies.example", port);
    EXPECT_EQ(timed_web_request("http://cookies.example/set"), "set");
    // The first request went out before any cookie was stored, so it had no Cookie line.
    EXPECT_EQ(echo.last(), "");
    EXPECT_EQ(timed_web_request("http://cookies.example/check"), "checked");
    // Only the name=value pairs come back; the "path=/" attribute is not part of the Cookie line.
    EXPECT_EQ(echo.last(), "a=1; b=2");
}

// /start sets a cookie on its redirect response. The test checks that this cookie rides along on
// the automatically followed request to /final.
TEST_F(Cookies, RedirectIsFollowedWithItsCookie) {
    LoopbackServer server;
    CookieEcho echo;
    server.routes().Get("/start", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        res.set_header("Set-Cookie", "hop=1; path=/");
        res.set_redirect("/final");
    });
    server.routes().Get("/final", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        res.set_header("Set-Cookie", "end=2; path=/");
        res.set_content("final page", "text/plain");
    });
    const int port = server.port();
    const testing::RouteGuard route("redirect.example", port);
    Text headers;
    EXPECT_EQ(timed_web_request("http://redirect.example/start", headers_into(&headers)),
              "final page");
    // The header block is that of the last response in the chain, not the redirect's.
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\n")) << headers;
    // The followed request already carries the cookie from the redirect response, but not "end",
    // which only its own response sets.
    EXPECT_EQ(echo.last(), "hop=1");
    EXPECT_EQ(timed_web_request("http://redirect.example/final"), "final page");
    // Both cookies are now stored; sorting puts "end=2" before "hop=1".
    EXPECT_EQ(echo.last(), "end=2; hop=1");
}

TEST_F(Cookies, FinalCookiesAreStoredForTheHostThatSentThem) {
    // first.example sends the request on to second.example, whose cookie
    // belongs to second.example alone.
    LoopbackServer server;
    CookieEcho echo;
    // Redirects to an absolute address on a different host. /land then sets a cookie with no
    // Domain attribute.
    server.routes().Get("/go", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://second.example/land");
    });
    server.routes().Get("/land", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "visited=yes");
        res.set_content("landed", "text/plain");
    });
    server.routes().Get("/check", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        // Answers with the Host header, so the body shows which host name the request went to.
        res.set_content(req.get_header_value("Host"), "text/plain");
    });
    const int port = server.port();
    const testing::RouteGuard first("first.example", port);
    // Added without a guard of its own; the only cleanup of routes here is the clear_routes call
    // in `first`'s destructor.
    http::test_hooks::route_to_loopback("second.example", port);
    EXPECT_EQ(timed_web_request("http://first.example/go"), "landed");
    EXPECT_EQ(timed_web_request("http://first.example/check"), "first.example");
    // The chain started at first.example, but the cookie is not stored under that host.
    EXPECT_EQ(echo.last(), "");
    EXPECT_EQ(timed_web_request("http://second.example/check"), "second.example");
    EXPECT_EQ(echo.last(), "visited=yes");
}

TEST_F(Cookies, NoSiteStoresACookieForAnother) {
    // Each address reaches a host outside victim.example that claims its domain.
    LoopbackServer server;
    CookieEcho echo;
    server.routes().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        if (req.get_header_value("Host") != "www.victim.example") {
            res.set_header("Set-Cookie", "planted=1; Domain=victim.example; Path=/");
        }
        res.set_content(req.get_header_value("Host"), "text/plain");
    });
    const int port = server.port();
    const testing::RouteGuard evil("evil.example", port);
    http::test_hooks::route_to_loopback("evilvictim.example", port);
    http::test_hooks::route_to_loopback("www.victim.example", port);
    // Each address hides ".victim.example" after "?", after "#", in the path or as user info
    // before "@". The second field is the Host the server should see, which it echoes back as the
    // body.
    const struct {
        const char* address;
        const char* host;
    } cases[] = {
        {"http://evil.example?.victim.example/x", "evil.example"},
        {"http://evil.example#.victim.example/x", "evil.example"},
        {"http://evil.example/?.victim.example", "evil.example"},
        {"http://www.victim.example@evil.example/x", "evil.example"},
        // Ends in the domain's name, but without the dot before it.
        {"http://evilvictim.example/x", "evilvictim.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Each case starts from an empty store, so a cookie planted by one address cannot be
        // blamed on another.
        http::test_hooks::clear_cookies();
        EXPECT_EQ(timed_web_request(c.address), c.host);
        EXPECT_EQ(timed_web_request("http://www.victim.example/check"), "www.victim.example");
        EXPECT_EQ(echo.last(), "");
    }
}

TEST_F(Cookies, CookiesAfterALongHeaderBlockAreKept) {
    const std::string pad(4000, 'p');
    // A raw reply puts a 4000-byte header line before the Set-Cookie line. The cookie must still
    // be stored from a header block that long.
    RawServer server([&](const std::string&) {
        return RawReply{testing::http_response(
            "200 OK", "X-Pad: " + pad + "\r\nSet-Cookie: late=1; path=/\r\n", "ok")};
    });
    const testing::RouteGuard route("long.example", server.port());
    EXPECT_EQ(timed_web_request("http://long.example/"), "ok");
    // ASSERT, because the next line reads the last recorded request and needs this second one to
    // have arrived.
    ASSERT_EQ(timed_web_request("http://long.example/again"), "ok");
    const auto parts = testing::split_request(server.requests().back());
    EXPECT_EQ(testing::header_value(parts, "Cookie"), "late=1");
}

TEST_F(Cookies, StoreIsSharedByRequestsOfEveryThread) {
    LoopbackServer server;
    CookieEcho echo;
    server.routes().Get("/set", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "from=thread");
        res.set_content("set", "text/plain");
    });
    server.routes().Get("/check", [&](const httplib::Request& req, httplib::Response& res) {
        echo.record(req);
        res.set_content("checked", "text/plain");
    });
    const int port = server.port();
    const testing::RouteGuard route("shared.example", port);
    // The cookie is stored by a request on another thread. That thread is joined before the check,
    // so the store is read only after the cookie went in.
    std::thread other([] { timed_web_request("http://shared.example/set"); });
    other.join();
    EXPECT_EQ(timed_web_request("http://shared.example/check"), "checked");
    EXPECT_EQ(echo.last(), "from=thread");
}

}  // namespace
}  // namespace tumbrix
