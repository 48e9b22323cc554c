/*
 * A flag answers polls and a stop source wakes sleeping waits; a request sets both, and the test
 * reset clears both.
 */
#include "platform/lifetime.h"

#include "platform/lifetime_testing.h"

#include <atomic>

namespace tumbrix {
namespace {
std::atomic<bool> g_shutdown{false};
std::stop_source g_shutdown_source;
}  // namespace

void request_shutdown() {
    g_shutdown.store(true);
    g_shutdown_source.request_stop();
}
bool shutdown_requested() {
    return g_shutdown.load();
}
void reset_shutdown_for_tests() {
    g_shutdown.store(false);
    // A fresh source: tokens handed out earlier stay stopped.
    g_shutdown_source = std::stop_source();
}
std::stop_token shutdown_token() {
    return g_shutdown_source.get_token();
}

}  // namespace tumbrix
