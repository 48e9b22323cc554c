// The one nested wait under both of its limits: what a handler's own wait
// costs the wait around it, and what runs when a wait is over before it sleeps.
#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/event_wait.h"
#include "platform/lifetime.h"
#include "platform/lifetime_testing.h"

namespace tumbrix {
namespace {

using namespace std::chrono_literals;
using End = EventWait::End;
using Limit = EventWait::Limit;

// At 50 ms a handler of the outer wait runs a wait of its own that takes longer
// than the outer limit; 50 ms after it returns, the outer wait's condition
// holds. The whole limit has passed by then; the quiet one started afresh when
// the handler returned.
TEST(EventWait, TimeInsideANestedWaitCountsOnlyAgainstAWholeLimit) {
    const std::pair<Limit, End> cases[] = {{Limit::whole, End::limit},
                                           {Limit::quiet, End::finished}};
    for (const auto& [kind, expected] : cases) {
        SCOPED_TRACE(kind == Limit::whole ? "whole" : "quiet");
        bool done = false;
        EventWait outer(500ms, kind);
        outer.finish_when([&done] { return done; });
        QTimer::singleShot(50, outer.context(), [&outer, &done] {
            EventWait inner(700ms);
            EXPECT_EQ(inner.run(), End::limit);
            QTimer::singleShot(50, outer.context(), [&done] { done = true; });
        });
        EXPECT_EQ(outer.run(), expected);
    }
}

// Over before it sleeps: a whole wait returns without handling anything, a
// quiet one handles what is pending first.
TEST(EventWait, AWaitOverBeforeItSleepsHandlesPendingEventsOnlyUnderAQuietLimit) {
    const std::pair<Limit, bool> cases[] = {{Limit::whole, false}, {Limit::quiet, true}};
    for (const auto& [kind, handles] : cases) {
        SCOPED_TRACE(kind == Limit::whole ? "whole" : "quiet");
        bool handled = false;
        QObject context;
        QTimer::singleShot(0, &context, [&handled] { handled = true; });
        EventWait wait(10s, kind);
        wait.finish();
        EXPECT_EQ(wait.run(), End::finished);
        EXPECT_EQ(handled, handles);
    }
}

TEST(EventWait, AnotherThreadEndsTheWaitThroughItsWakerOrAShutdown) {
    for (const bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown ? "shutdown" : "waker");
        std::atomic<bool> done{false};
        EventWait wait(60s, Limit::whole);
        wait.finish_when([&done] { return done.load(); });
        std::thread other([&, wake = wait.waker()] {
            std::this_thread::sleep_for(100ms);
            if (shutdown) {
                request_shutdown();
            } else {
                done = true;
                wake();
            }
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(wait.run(), shutdown ? End::shutdown : End::finished);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        other.join();
        reset_shutdown_for_tests();
    }
}

}  // namespace
}  // namespace tumbrix
