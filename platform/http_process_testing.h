#pragma once
// Knobs for tests of code that fetches over HTTP. The program never calls any
// of these: they let a test reach its own servers on 127.0.0.1 under the
// product's real addresses (http://www.baidu.com/... included) and shorten the
// hard limits so that no test has to wait for minutes.
//
//   http::test_hooks::route_to_loopback("www.baidu.com", server.port());
//   ... timed_web_request("http://www.baidu.com/s?wd=x") reaches the server ...
//   http::test_hooks::clear_routes();
//
// Every hook applies to exchanges that start after it was called, on any thread.
// Emptying the cookie store is in http_cookies_testing.h.
#include <string>

#include "platform/http_limits.h"

namespace tumbrix::http::test_hooks {

// The program's limits (http_limits.h), which a test may shorten.
using Limits = http::Limits;

// The limits in force; Limits{} restores the program's own.
void set_limits(const Limits& limits);
Limits limits();

// Connections to `host` (any port) go to 127.0.0.1:`port`; the request itself
// still names `host`. No name lookup takes place for a routed host.
void route_to_loopback(const std::string& host, int port);
void clear_routes();

// Trusts the certificates in this PEM file in place of the system's; empty
// restores the system's store.
void set_ca_file(const std::string& path);

}  // namespace tumbrix::http::test_hooks
