// What a server receives from timed_web_request: the request line, the header
// lines in their order and the body.
#include <gtest/gtest.h>

#include "platform/http_process_testing.h"
#include "raw_server.h"
#include "request_parts.h"
#include "test_hooks_guard.h"
#include "web/timed_web_request.h"

namespace tumbrix {
namespace {

using testing::RawReply;
using testing::RawServer;

// Expected header lines, compared verbatim. The User-Agent line always follows Host. Accept,
// Referer and Accept-Language are added when the caller gives none. The form Content-Type is added
// to a POST with a body unless the caller gives one.
constexpr const char* kUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* kAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*";
constexpr const char* kLanguage = "Accept-Language: zh-cn";
constexpr const char* kFormType = "Content-Type: application/x-www-form-urlencoded";

// Answers every request 200 with body "fine", whatever it received.
RawServer::Script answer_ok() {
    return
        [](const std::string&) { return RawReply{testing::http_response("200 OK", "", "fine")}; };
}

TEST(RequestHeaders, CompletesTheHeaderText) {
    RawServer server(answer_ok());
    // The query holds "/" and "?" text, to show the path and query are sent unchanged in the
    // request line.
    const Text url = "http://127.0.0.1:" + std::to_string(server.port()) + "/s?wd=1&x=/y";
    const Text referer = "Referer: " + url;
    struct Case {
        const char* name;
        RequestOptions options;
        std::string request_line;
        std::vector<std::string> lines;  // after Host and User-Agent
        std::string body;
    };
    // extra_headers is set only when non-empty; an empty text leaves the option at its default.
    auto post = [](Text data, Text extra = {}, Text method = "POST") {
        RequestOptions o;
        o.method = std::move(method);
        o.post_data = std::move(data);
        if (!extra.empty()) o.extra_headers = std::move(extra);
        return o;
    };
    auto with_headers = [](Text extra) {
        RequestOptions o;
        o.extra_headers = std::move(extra);
        return o;
    };
    auto with_method = [](Text method) {
        RequestOptions o;
        o.method = std::move(method);
        return o;
    };
    // Given lines come first, in the caller's order, followed by the defaults still missing. The
    // "X-Tag: 1" case shows that no CR LF is inserted: the next line is glued on as "X-Tag:
    // 1Accept: ...". The method string is sent exactly as given, in any case, and a body of zero
    // bytes adds neither Content-Type nor Content-Length.
    const Case cases[] = {
        {"url alone", {}, "GET /s?wd=1&x=/y HTTP/1.1", {kAccept, referer, kLanguage}, ""},
        {"given referer kept",
         with_headers("Referer: http://from.example/\r\n"),
         "GET /s?wd=1&x=/y HTTP/1.1",
         {"Referer: http://from.example/", kAccept, kLanguage},
         ""},
        {"any case counts as present",
         with_headers("accept-language: en\r\nREFERER: r\r\n"),
         "GET /s?wd=1&x=/y HTTP/1.1",
         {"accept-language: en", "REFERER: r", kAccept},
         ""},
        {"an X-Accept line suppresses the default Accept line",
         with_headers("X-Accept: text/plain\r\n"),
         "GET /s?wd=1&x=/y HTTP/1.1",
         {"X-Accept: text/plain", referer, kLanguage},
         ""},
        {"a missing final CR LF is not added",
         with_headers("X-Tag: 1"),
         "GET /s?wd=1&x=/y HTTP/1.1",
         {std::string("X-Tag: 1") + kAccept, referer, kLanguage},
         ""},
        {"post with a body",
         post("a=b"),
         "POST /s?wd=1&x=/y HTTP/1.1",
         {kAccept, referer, kLanguage, kFormType, "Content-Length: 3"},
         "a=b"},
        {"post with its own Content-Length gets a second one",
         post("a=b", "Content-Length: 3\r\n"),
         "POST /s?wd=1&x=/y HTTP/1.1",
         {"Content-Length: 3", kAccept, referer, kLanguage, kFormType, "Content-Length: 3"},
         "a=b"},
        {"post with its own Content-Type",
         post("{}", "Content-Type: application/json\r\n"),
         "POST /s?wd=1&x=/y HTTP/1.1",
         {"Content-Type: application/json", kAccept, referer, kLanguage, "Content-Length: 2"},
         "{}"},
        {"post without a body sends neither line",
         post(""),
         "POST /s?wd=1&x=/y HTTP/1.1",
         {kAccept, referer, kLanguage},
         ""},
        {"lower-case post handed over as given",
         post("q", "", "post"),
         "post /s?wd=1&x=/y HTTP/1.1",
         {kAccept, referer, kLanguage, kFormType, "Content-Length: 1"},
         "q"},
        {"get handed over as given",
         with_method("get"),
         "get /s?wd=1&x=/y HTTP/1.1",
         {kAccept, referer, kLanguage},
         ""},
    };
    // server.requests() accumulates over all cases. seen counts the requests already checked, so
    // each case asserts that exactly one new request arrived and reads that one.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timed_web_request(url, c.options), "fine");
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), seen + 1);
        const auto parts = testing::split_request(requests[seen++]);
        EXPECT_EQ(parts.request_line, c.request_line);
        ASSERT_GE(parts.headers.size(), 2u);
        // The Host line keeps the port because the address names one explicitly.
        EXPECT_EQ(parts.headers[0], "Host: 127.0.0.1:" + std::to_string(server.port()));
        EXPECT_EQ(parts.headers[1], kUserAgent);
        // Everything from the third header on must match the case's list exactly, order included.
        EXPECT_EQ(std::vector<std::string>(parts.headers.begin() + 2, parts.headers.end()),
                  c.lines);
        EXPECT_EQ(parts.body, c.body);
    }
}

TEST(RequestHeaders, AddressWithAControlByteIsNeverRequested) {
    // CR or LF in the address would end the Referer line that carries it and
    // start header lines of the address's choosing.
    RawServer server(answer_ok());
    const testing::RouteGuard route("inject.example", server.port());
    // Each address contains a CR, LF, TAB or DEL byte somewhere: before the scheme, after the
    // port, in the path, or in front of it all.
    const Text cases[] = {
        "x\r\nHost: other.example\r\nhttp://inject.example/",
        "http://inject.example:80\r\nX-Injected: 1\r\n/x",
        "http://inject.example/x\rX-Injected: via-notice",
        "http://inject.example/x\nX-Injected: 1",
        "http://inject.example/a\tb",
        "\x7Fhttp://inject.example/",
    };
    for (const Text& url : cases) {
        SCOPED_TRACE(::testing::PrintToString(url));
        Text headers = "untouched";
        RequestOptions options;
        options.response_headers = &headers;
        EXPECT_EQ(timed_web_request(url, options), "");
        // The header text is reset from "untouched" to empty even though nothing was sent.
        EXPECT_EQ(headers, "");
    }
    // Not a single one of the addresses reached the server.
    EXPECT_TRUE(server.requests().empty());
    // The same address without the control byte goes out.
    EXPECT_EQ(timed_web_request("http://inject.example/x"), "fine");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(RequestHeaders, DefaultRefererIsTheAddressAsRequested) {
    RawServer server(answer_ok());
    const testing::RouteGuard route("ref.example", server.port());
    struct Case {
        Text url;
        std::string referer;
    };
    const Case cases[] = {
        {"http://ref.example/a?b=1", "http://ref.example/a?b=1"},
        {"junk http://Ref.Example:80/a b", "http://ref.example/a%20b"},
        {"ref.example:8080/x", "http://ref.example:8080/x"},
        {"http://user@ref.example?q=1", "http://ref.example/?q=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(timed_web_request(c.url), "fine");
        const auto requests = server.requests();
        // ASSERT before back(), which an empty list would not allow.
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(testing::header_value(testing::split_request(requests.back()), "Referer"),
                  c.referer);
    }
}

TEST(RequestHeaders, RedirectedPostTurnsIntoAGetUnless307Or308) {
    http::test_hooks::Limits limits;
    limits.total = std::chrono::seconds(3);  // a stray Content-Length would stall the server
    const testing::LimitsGuard guard(limits);
    struct Case {
        const char* status;
        std::string request_line;
        std::string content_length;
        std::string body;
    };
    const Case cases[] = {
        {"302 Found", "GET /done HTTP/1.1", "", ""},
        {"303 See Other", "GET /done HTTP/1.1", "", ""},
        {"307 Temporary Redirect", "POST /done HTTP/1.1", "3", "a=b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new server for each case, so requests() holds just this case's two requests. The
        // script captures c by reference, and c outlives the server within one loop pass.
        RawServer server([&](const std::string& request) {
            // Only the first request, POST /form, gets the redirect status; whatever request
            // follows is answered 200 "done".
            if (request.starts_with("POST /form ")) {
                return RawReply{testing::http_response(c.status, "Location: /done\r\n", "")};
            }
            return RawReply{testing::http_response("200 OK", "", "done")};
        });
        RequestOptions options;
        options.method = "POST";
        options.post_data = "a=b";
        EXPECT_EQ(timed_web_request("http://127.0.0.1:" + std::to_string(server.port()) + "/form",
                                    options),
                  "done");
        const auto requests = server.requests();
        // Exactly two requests: the original POST and the one made by following the Location line.
        ASSERT_EQ(requests.size(), 2u);
        const auto parts = testing::split_request(requests[1]);
        EXPECT_EQ(parts.request_line, c.request_line);
        // After 302 or 303 the followed request has no Content-Length and no body. After 307 it
        // repeats both, "3" and "a=b".
        EXPECT_EQ(testing::header_value(parts, "Content-Length"), c.content_length);
        EXPECT_EQ(parts.body, c.body);
    }
}

}  // namespace
}  // namespace tumbrix
