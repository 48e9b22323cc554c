#pragma once
// A value with an identity that changes whenever the value may have: every new
// value, and a move away, takes an identity never handed out before. Two
// values with one identity are copies of each other, so whatever was worked
// out from one holds for the other, without comparing them.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tumbrix {

inline uint64_t new_identity() noexcept {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A text to search, with the identity of the value it was read from; 0 for a
// text that has none, which is never taken for another.
struct IdentifiedText {
    std::string_view text;
    uint64_t identity = 0;
};

template <typename T>
class Identified {
  public:
    Identified() = default;
    Identified(T value) : value_(std::move(value)) {}
    Identified(const Identified&) = default;
    Identified& operator=(const Identified&) = default;
    Identified(Identified&& other) noexcept
        : value_(std::move(other.value_)), identity_(other.identity_) {
        other.identity_ = new_identity();
    }
    Identified& operator=(Identified&& other) noexcept {
        value_ = std::move(other.value_);
        identity_ = other.identity_;
        other.identity_ = new_identity();
        return *this;
    }
    Identified& operator=(T value) {
        value_ = std::move(value);
        identity_ = new_identity();
        return *this;
    }

    // Lets `rewrite` change the value in place, its storage used again.
    template <typename F>
    void change(F&& rewrite) {
        identity_ = new_identity();
        rewrite(value_);
    }

    const T& get() const { return value_; }
    uint64_t identity() const { return identity_; }
    // A text value as a text to search.
    IdentifiedText view() const requires std::is_convertible_v<const T&, std::string_view> {
        return {value_, identity_};
    }

  private:
    T value_{};
    uint64_t identity_ = new_identity();
};

}  // namespace tumbrix
