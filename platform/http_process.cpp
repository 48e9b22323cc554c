/*
 * Sets up libcurl once per process with a cookie share that keeps one mutex per kind of shared
 * data, and holds the Settings that every exchange copies under one mutex. cookie_share calls
 * initialize first, so the share exists before any caller gets it. The test hooks write the same
 * Settings under that mutex, so only exchanges that take their copy afterwards see a change.
 */
#include "platform/http_process.h"

#include <curl/curl.h>

#include <array>
#include <mutex>
#include <string>

#include "platform/http_process_detail.h"
#include "platform/http_process_testing.h"

namespace tumbrix::http {
namespace detail {
namespace {

std::mutex g_settings_mutex;
Settings g_settings;

// One lock per kind of shared data, as libcurl asks for.
std::array<std::mutex, CURL_LOCK_DATA_LAST> g_share_locks;

// The access kind is ignored: shared and exclusive requests both take the kind's mutex outright.
void lock_share(CURL*, curl_lock_data data, curl_lock_access, void*) {
    g_share_locks[data].lock();
}
void unlock_share(CURL*, curl_lock_data data, void*) {
    g_share_locks[data].unlock();
}

CURLSH* g_share = nullptr;

void initialize_once() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    g_share = curl_share_init();
    curl_share_setopt(g_share, CURLSHOPT_LOCKFUNC, lock_share);
    curl_share_setopt(g_share, CURLSHOPT_UNLOCKFUNC, unlock_share);
    // Only cookies are shared among the handles that use this share.
    curl_share_setopt(g_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

}  // namespace

Settings settings() {
    std::lock_guard lock(g_settings_mutex);
    return g_settings;
}

CURLSH* cookie_share() {
    initialize();
    return g_share;
}

std::string url_host(const std::string& url) {
    // A failure to allocate, to parse the address or to find a host leaves host empty.
    CURLU* parts = curl_url();
    std::string host;
    char* part = nullptr;
    if (parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parts);
    return host;
}

}  // namespace detail

void initialize() {
    static std::once_flag once;
    std::call_once(once, detail::initialize_once);
}

namespace test_hooks {

void set_limits(const Limits& limits) {
    std::lock_guard lock(detail::g_settings_mutex);
    detail::g_settings.limits = limits;
}

Limits limits() {
    std::lock_guard lock(detail::g_settings_mutex);
    return detail::g_settings.limits;
}

void route_to_loopback(const std::string& host, int port) {
    std::lock_guard lock(detail::g_settings_mutex);
    auto& routes = detail::g_settings.connect_to;
    const std::string key = host + "::";
    std::erase_if(routes, [&](const std::string& r) { return r.starts_with(key); });
    routes.push_back(key + "127.0.0.1:" + std::to_string(port));
}

void clear_routes() {
    std::lock_guard lock(detail::g_settings_mutex);
    detail::g_settings.connect_to.clear();
}

void set_ca_file(const std::string& path) {
    std::lock_guard lock(detail::g_settings_mutex);
    detail::g_settings.ca_file = path;
}

}  // namespace test_hooks
}  // namespace tumbrix::http
