#pragma once
// Cuts one fuzz input into the arguments of the code under test, and the
// entry point every target defines. A target built with libFuzzer is fuzzed;
// the same target linked with replay_main.cpp feeds it each file of its
// corpus, which is how the test run replays the corpora.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tumbrix::fuzz {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // -128 .. 127: positions and counts around the edges of short texts.
    int small_int() { return static_cast<std::int8_t>(byte()); }
    // A piece whose length the byte before it gives.
    std::string_view piece() {
        const std::size_t n = std::min<std::size_t>(byte(), rest_.size());
        const std::string_view out = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return out;
    }
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};

// A property that must hold: a failure stops the run where it is seen.
inline void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace tumbrix::fuzz
