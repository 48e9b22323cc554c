#pragma once
// Process-wide state of the HTTP layer, shared by every exchange on every
// thread. Internal to platform/: only its HTTP sources include it.
#include <curl/curl.h>

#include <string>
#include <vector>

#include "platform/http_limits.h"

namespace tumbrix::http::detail {

struct Settings {
    Limits limits;
    std::vector<std::string> connect_to;  // CURLOPT_CONNECT_TO entries
    std::string ca_file;
};

// A copy, so an exchange keeps the settings it started with.
Settings settings();

// The cookie store every exchange shares. Never released: a worker that is
// still running while the process ends may hold it.
CURLSH* cookie_share();

// The host of an absolute address as libcurl reads it; empty when it reads none.
std::string url_host(const std::string& url);

}  // namespace tumbrix::http::detail
