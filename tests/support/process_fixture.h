#pragma once
// The fixture base of tests that drive the program as a whole: before and
// after each test, every layer's one reset returns the process to the
// program's start, so a test that changes a value and forgets it leaks into
// no later test of its binary.
#include <gtest/gtest.h>

namespace tumbrix::testing {

// reset_platform_for_tests, reset_sources_for_tests, reset_notice_for_tests
// and reset_app_for_tests. The text, web and controls layers keep no value a
// test could leave behind: the web's workers end with their requests, and the
// window port's host is taken back by whoever installed it.
void reset_process_for_tests();

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_process_for_tests(); }
    void TearDown() override { reset_process_for_tests(); }
};

}  // namespace tumbrix::testing
