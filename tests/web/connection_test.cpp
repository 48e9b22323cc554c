// How a request reaches its server: a proxy, credentials, and TLS for https://
// addresses.
#include <gtest/gtest.h>

#include "platform/http_cookies_testing.h"
#include "raw_server.h"
#include "request_parts.h"
#include "support/loopback_server.h"
#include "test_hooks_guard.h"
#include "web/timed_web_request.h"

namespace tumbrix {
namespace {

using testing::RawReply;
using testing::RawServer;

RawServer::Script echo_request_line() {
    // Echoes the request line as the body, so a test sees which form the client sent: an absolute
    // URL to a proxy, or the path alone to the origin.
    return [](const std::string& request) {
        return RawReply{
            testing::http_response("200 OK", "", testing::split_request(request).request_line)};
    };
}

TEST(Connection, ProxyCarriesHttpRequestsAndBlankMeansDirect) {
    RawServer proxy(echo_request_line());
    RawServer origin(echo_request_line());
    RequestOptions via_proxy;
    // The proxy is given as host:port with no scheme.
    via_proxy.proxy = "127.0.0.1:" + std::to_string(proxy.port());
    // The proxy names the host; no lookup of it takes place here.
    EXPECT_EQ(timed_web_request("http://proxied.example/x?y=1", via_proxy),
              "GET http://proxied.example/x?y=1 HTTP/1.1");
    // Until the guard ends, proxied.example resolves to the origin server.
    const testing::RouteGuard route("proxied.example", origin.port());
    RequestOptions blank;
    // A proxy made only of spaces counts as none, so the request goes direct.
    blank.proxy = "   ";
    EXPECT_EQ(timed_web_request("http://proxied.example/x?y=1", blank), "GET /x?y=1 HTTP/1.1");
    // Only the first, proxied request ever reached the proxy.
    EXPECT_EQ(proxy.requests().size(), 1u);
}

TEST(Connection, CredentialsOnlyWhenNotBlank) {
    RawServer server([](const std::string& request) {
        const std::string auth =
            testing::header_value(testing::split_request(request), "Authorization");
        // A request without Authorization gets a 401 with a Basic challenge. Any other request
        // gets its Authorization value echoed back.
        if (auth.empty()) {
            return RawReply{testing::http_response(
                "401 Unauthorized", "WWW-Authenticate: Basic realm=\"t\"\r\n", "denied")};
        }
        return RawReply{testing::http_response("200 OK", "", auth)};
    });
    struct Case {
        const char* name;
        Text user_name;
        Text password;
        Bytes expected;
    };
    // A blank password still sends credentials for the user name. With a blank user name no header
    // is sent, so the 401 body "denied" comes back.
    const Case cases[] = {
        {"both", "user", "pw", "Basic dXNlcjpwdw=="},
        {"blank password", "user", "  ", "Basic dXNlcjo="},
        {"both blank", " ", "  ", "denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestOptions options;
        options.user_name = c.user_name;
        options.password = c.password;
        EXPECT_EQ(
            timed_web_request("http://127.0.0.1:" + std::to_string(server.port()) + "/", options),
            c.expected);
    }
}

class Https : public ::testing::Test {
  protected:
    // Routes secure.example to the loopback TLS server and starts with no cookies, so the first
    // request carries none.
    void SetUp() override {
        server_.routes().Get("/", [this](const httplib::Request& req, httplib::Response& res) {
            cookie_ = req.get_header_value("Cookie");
            res.set_header("Set-Cookie", "tls=1; path=/");
            res.set_content("secure page", "text/plain");
        });
        http::test_hooks::route_to_loopback("secure.example", server_.port());
        http::test_hooks::clear_cookies();
    }
    void TearDown() override {
        // Resets routes, the CA file and cookies so later tests inherit none of them.
        http::test_hooks::clear_routes();
        http::test_hooks::set_ca_file("");
        http::test_hooks::clear_cookies();
    }
    // Read only after timed_web_request returns, by which time the server has answered.
    std::string cookie_;  // written on the server's thread before it answers
    testing::BasicLoopbackServer<httplib::SSLServer> server_{
        TUMBRIX_FIXTURES_DIR "/tls/secure_example.pem",
        TUMBRIX_FIXTURES_DIR "/tls/secure_example.key"};
};

TEST_F(Https, FetchesOverVerifiedTlsAndKeepsItsCookies) {
    // Trusting the server's own certificate lets verification pass.
    http::test_hooks::set_ca_file(TUMBRIX_FIXTURES_DIR "/tls/secure_example.pem");
    EXPECT_EQ(timed_web_request("https://secure.example/"), "secure page");
    EXPECT_EQ(cookie_, "");
    EXPECT_EQ(timed_web_request("https://secure.example/"), "secure page");
    // The cookie set by the first answer rides on the second request.
    EXPECT_EQ(cookie_, "tls=1");
}

TEST_F(Https, UntrustedCertificateFailsTheRequest) {
    // No CA file is set here, so the certificate is untrusted and the request yields empty bytes.
    EXPECT_EQ(timed_web_request("https://secure.example/"), "");
}

}  // namespace
}  // namespace tumbrix
