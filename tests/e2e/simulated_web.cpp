/*
 * One simulated web server is shared by the whole run, along with the helpers the end-to-end tests
 * read it through. start_simulated_web builds the server from this build's sites and starts it on
 * a free port. It counts each arriving target that parses as a search, points the HTTP hosts at
 * the server, and returns a Chromium switch for Google's host. DelayedWeb points those hosts at a
 * second, delayed server for its lifetime, then back at the shared one, so the shared server must
 * already be running.
 */
#include "simulated_web.h"

#include <httplib.h>

#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>

#include "platform/codepage.h"
#include "platform/http_process_testing.h"
#include "support/qt_environment.h"
#include "tumbrix/endpoints.h"

namespace tumbrix::simweb {

// GoogleTest finds this through argument-dependent lookup, so it stays in ServedRow's namespace;
// the cells are held as GBK and converted so a failure prints readable text.
void PrintTo(const ServedRow& row, std::ostream* out) {
    *out << "{\"" << codepage::gbk_to_utf8(row.title) << "\", \"" << codepage::gbk_to_utf8(row.size)
         << "\", \"" << codepage::gbk_to_utf8(row.link) << "\"}";
}

}  // namespace tumbrix::simweb

namespace tumbrix::testing {
namespace {

// Created once by start_simulated_web; every accessor below dereferences it unchecked, so none may
// run before that call.
std::unique_ptr<simweb::Server> g_web;
// Atomic because the arrival callback runs on the server's threads while the tests read it on the
// main thread.
std::atomic<int> g_arrived{0};

std::string host_of(const char* base) {
    return QUrl(QString::fromLatin1(base)).host().toStdString();
}

// The path and the parameters of a target as the server read them.
simweb::ParsedQuery parse_target(const std::string& target) {
    // Without '?', mark is npos: the whole target is the path and the parameters stay empty, e.g.
    // "/s?wd=x" gives path "/s" and wd=x.
    const size_t mark = target.find('?');
    httplib::Params params;
    if (mark != std::string::npos)
        httplib::detail::parse_query_text(target.substr(mark + 1), params);
    return simweb::parse_search(target.substr(0, mark), params, served_sites());
}

bool is_search(const std::string& target) {
    // Only search verdicts count, so the browser's other requests never raise the arrival count.
    return parse_target(target).verdict == simweb::ParsedQuery::Verdict::search;
}

// Google's base is absent: Chromium reaches it through the host rule returned by
// start_simulated_web.
constexpr const char* kHttpBases[] = {endpoints::kBaiduBase, endpoints::kSinaBase,
                                      endpoints::kPortalBase};

}  // namespace

DelayedWeb::DelayedWeb(std::chrono::milliseconds delay) : web_(simweb::sites_of_this_build()) {
    web_.set_page_delay(delay);
    web_.on_arrival([this](const std::string&) { ++arrived; });
    web_.on_request([this](const simweb::LoggedRequest&) { ++answered; });
    // Port 0 asks for any free port; the returned port is what the hosts are routed to.
    const int port = web_.start(0);
    for (const char* base : kHttpBases) http::test_hooks::route_to_loopback(host_of(base), port);
}

DelayedWeb::~DelayedWeb() {
    web_.stop();
    // Routes the hosts back to the shared server after this one stops, so g_web must still be
    // alive here.
    for (const char* base : kHttpBases)
        http::test_hooks::route_to_loopback(host_of(base), g_web->port());
}

std::string start_simulated_web() {
    g_web = std::make_unique<simweb::Server>(simweb::sites_of_this_build());
    g_web->on_arrival([](const std::string& target) {
        if (is_search(target)) ++g_arrived;
    });
    const int port = g_web->start(0);
    // A non-positive port means the server could not listen; the empty string makes main exit with
    // 1.
    if (port <= 0) return {};

    for (const char* base : kHttpBases) http::test_hooks::route_to_loopback(host_of(base), port);
    return chromium_host_rule(host_of(endpoints::kGoogleBase), port);
}

void stop_simulated_web() {
    // Routes go first, so no request is led to a server that is stopping.
    http::test_hooks::clear_routes();
    if (g_web) g_web->stop();
}

simweb::Server& simulated_web() {
    return *g_web;
}

simweb::Sites served_sites() {
    simweb::Sites sites = simweb::sites_of_this_build();
    // The running server's own address, so targets are parsed with the same names its pages were
    // written with.
    sites.self_base = g_web->base();
    return sites;
}

std::vector<LoggedSearch> logged_searches() {
    std::vector<LoggedSearch> searches;
    // Walks the log in its own order and keeps only targets that parse as searches, with whether
    // each returned the cookie.
    for (const simweb::LoggedRequest& request : g_web->request_log()) {
        const simweb::ParsedQuery parsed = parse_target(request.target);
        if (parsed.verdict == simweb::ParsedQuery::Verdict::search)
            searches.push_back({parsed.query, request.cookie_returned});
    }
    return searches;
}

int searches_arrived() {
    return g_arrived.load();
}

void reset_searches_arrived() {
    g_arrived = 0;
}

}  // namespace tumbrix::testing
