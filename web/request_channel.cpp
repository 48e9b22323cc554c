/*
 * Keeps the stream as one string with a single read and write position. put overwrites or appends
 * at the position, and the readers return nullopt without moving when a whole value is not there.
 * The hand-over flags are separate, and finish and the waker setters share waker_mutex_.
 */
#include "web/request_channel.h"

#include <cstdint>
#include <limits>

namespace tumbrix {

void RequestChannel::clear() {
    buffer_.clear();
    position_ = 0;
}

void RequestChannel::put(std::string_view bytes) {
    if (position_ == buffer_.size()) {
        buffer_.append(bytes);  // the usual case: writing at the end
    } else {
        // Writing over the middle: with size 10 and position 8, 5 bytes grow the buffer to 13 and
        // overwrite bytes 8 to 12.
        const std::size_t end = position_ + bytes.size();
        if (buffer_.size() < end) buffer_.resize(end);
        buffer_.replace(position_, bytes.size(), bytes);
    }
    position_ += bytes.size();
}

void RequestChannel::write_text(std::string_view text) {
    // Everything from the first NUL on is dropped, so "ab\0cd" is written as "ab" and one
    // terminating NUL.
    put(text.substr(0, text.find('\0')));
    put(std::string_view("\0", 1));
}

namespace {

std::string little_endian_count(std::size_t size) {
    // The count's four bytes, lowest first: 258 becomes 02 01 00 00.
    const auto count = static_cast<std::uint32_t>(size);
    return {static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF),
            static_cast<char>((count >> 16) & 0xFF), static_cast<char>((count >> 24) & 0xFF)};
}

}  // namespace

bool RequestChannel::write_bytes(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    put(little_endian_count(bytes.size()));
    put(bytes);
    return true;
}

bool RequestChannel::write_owned_bytes(Bytes&& bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    if (position_ != buffer_.size()) return write_bytes(std::string_view(bytes));
    // The header is appended to the buffer, then the whole buffer is inserted in front of the
    // body, so only the part before the body is copied.
    buffer_ += little_endian_count(bytes.size());
    bytes.insert(0, buffer_);
    buffer_ = std::move(bytes);
    position_ = buffer_.size();
    return true;
}

std::optional<Text> RequestChannel::read_text() {
    const std::size_t nul = buffer_.find('\0', position_);
    if (position_ >= buffer_.size() || nul == std::string::npos) return std::nullopt;
    Text text = buffer_.substr(position_, nul - position_);
    position_ = nul + 1;
    return text;
}

std::optional<std::uint32_t> RequestChannel::counted_size() const {
    if (buffer_.size() < 4 || position_ > buffer_.size() - 4) return std::nullopt;
    std::uint32_t count = 0;
    // Assembles the count from the highest byte down, undoing little_endian_count.
    for (int i = 3; i >= 0; --i) {
        count = (count << 8) | static_cast<unsigned char>(buffer_[position_ + i]);
    }
    // The check above keeps this subtraction from wrapping; a count running past the end gives
    // nullopt.
    if (count > buffer_.size() - position_ - 4) return std::nullopt;
    return count;
}

std::optional<Bytes> RequestChannel::read_bytes() {
    const std::optional<std::uint32_t> count = counted_size();
    if (!count) return std::nullopt;
    Bytes bytes = buffer_.substr(position_ + 4, *count);
    position_ += 4 + *count;
    return bytes;
}

std::optional<Bytes> RequestChannel::take_bytes() {
    const std::optional<std::uint32_t> count = counted_size();
    if (!count) return std::nullopt;
    // A byte string followed by more data is copied instead, so the rest stays readable.
    if (position_ + 4 + *count != buffer_.size()) return read_bytes();
    Bytes bytes = std::move(buffer_);
    bytes.erase(0, position_ + 4);
    clear();
    return bytes;
}

void RequestChannel::finish() {
    // The waker is called under the mutex, so once clear_waker returns, no call to the old waker
    // can still be running.
    std::lock_guard lock(waker_mutex_);
    finished_.store(true, std::memory_order_release);
    if (waker_) waker_();
}

void RequestChannel::set_waker(std::function<void()> wake) {
    std::lock_guard lock(waker_mutex_);
    waker_ = std::move(wake);
}

void RequestChannel::clear_waker() {
    std::lock_guard lock(waker_mutex_);
    waker_ = nullptr;
}

}  // namespace tumbrix
