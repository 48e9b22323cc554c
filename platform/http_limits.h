#pragma once
// The hard limits of every HTTP exchange: what a newcomer looks for when a
// page is slow or large. Tests shorten them through http_process_testing.h;
// the program never changes them.
#include <chrono>
#include <cstdint>

namespace tumbrix::http {

struct Limits {
    std::chrono::milliseconds total{300'000};   // the whole exchange, redirects included
    std::chrono::milliseconds connect{30'000};  // until a connection stands
    std::uint64_t max_body = 64ull << 20;       // bytes; a longer body fails the exchange
};

}  // namespace tumbrix::http
