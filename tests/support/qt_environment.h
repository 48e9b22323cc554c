#pragma once
// How every Qt test program starts: offscreen, with Chromium told to run
// headless (as root, without its sandbox), then one application object for
// the whole run. What the caller's environment already sets is kept.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tumbrix::testing {

struct QtTestOptions {
    // Chromium switches this program adds to the headless ones.
    std::string chromium_flags;
    // Whatever Qt would write below the user's folders goes to test folders.
    bool test_standard_paths = false;
};

// Sets what the application object reads when it is made: call before.
void prepare_qt_environment(const QtTestOptions& options = {});

// The switch that leads Chromium's requests for `host` to 127.0.0.1:`port`.
std::string chromium_host_rule(std::string_view host, int port);

template <class Application>
int run_qt_tests(int argc, char** argv, const QtTestOptions& options = {}) {
    prepare_qt_environment(options);
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace tumbrix::testing
