#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace tumbrix::codepage {
namespace {

bool is_high_surrogate(const char* p) {
    return (static_cast<unsigned char>(p[1]) & 0xFC) == 0xD8;
}
bool is_low_surrogate(const char* p) {
    return (static_cast<unsigned char>(p[1]) & 0xFC) == 0xDC;
}

// One conversion descriptor per direction and thread: iconv_t is not safe to
// share between threads, and opening one loads the converter's module afresh
// (and closing it unloads it), which costs many times what converting a list
// cell or a caption does.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; on an invalid or unmappable character writes `replacement`
    // (already in the target encoding) and skips that character: one byte of
    // byte input, one UTF-16 unit or surrogate pair of UTF-16LE input.
    std::string run(std::string_view in, std::string_view replacement, bool utf16_input) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // the initial state, whatever came before
        std::string out;
        out.reserve(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t src_left = in.size();
        char buffer[4096];
        while (src_left > 0) {
            char* dst = buffer;
            size_t dst_left = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end): replace and move on.
            out.append(replacement);
            size_t step = utf16_input ? 2 : 1;
            if (utf16_input && src_left >= 4 && is_high_surrogate(src) && is_low_surrogate(src + 2))
                step = 4;
            step = std::min(step, src_left);
            src += step;
            src_left -= step;
        }
        char* dst = buffer;
        size_t dst_left = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dst_left);  // flush any shift state
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return out;
    }

  private:
    iconv_t cd_;
};

enum class Direction : size_t { gbk_to_utf16, utf16_to_gbk, utf8_to_utf16, utf16_to_utf8 };

Converter& converter(Direction direction) {
    // {to, from} by direction
    static constexpr const char* kCodes[][2] = {
        {"UTF-16LE", "CP936"}, {"CP936", "UTF-16LE"}, {"UTF-16LE", "UTF-8"}, {"UTF-8", "UTF-16LE"}};
    thread_local std::array<std::unique_ptr<Converter>, std::size(kCodes)> open;
    const auto index = static_cast<size_t>(direction);
    if (!open[index]) open[index] = std::make_unique<Converter>(kCodes[index][0], kCodes[index][1]);
    return *open[index];
}

const char kReplacement16[] = {'\xFD', '\xFF'};  // U+FFFD, little-endian

std::u16string to_u16(const std::string& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::string_view as_bytes(std::u16string_view s) {
    return {reinterpret_cast<const char*>(s.data()), s.size() * 2};
}

}  // namespace

std::u16string gbk_to_utf16(std::string_view gbk) {
    return to_u16(converter(Direction::gbk_to_utf16).run(gbk, {kReplacement16, 2}, false));
}

std::string utf16_to_gbk(std::u16string_view utf16) {
    return converter(Direction::utf16_to_gbk).run(as_bytes(utf16), "?", true);
}

std::u16string utf8_to_utf16(std::string_view utf8) {
    return to_u16(converter(Direction::utf8_to_utf16).run(utf8, {kReplacement16, 2}, false));
}

std::string utf16_to_utf8(std::u16string_view utf16) {
    return converter(Direction::utf16_to_utf8).run(as_bytes(utf16), "\xEF\xBF\xBD", true);
}

std::string utf8_to_gbk(std::string_view utf8) {
    return utf16_to_gbk(utf8_to_utf16(utf8));
}

std::string gbk_to_utf8(std::string_view gbk) {
    return utf16_to_utf8(gbk_to_utf16(gbk));
}

}  // namespace tumbrix::codepage

namespace tumbrix {

Text utf8_to_local_text(std::string_view page) {
    // A page ends at its first zero byte; the zero appended after an ASCII
    // last byte changes nothing else, so decoding the page and cutting at the
    // first zero unit gives the same text.
    std::string data(page);
    const auto last = data.empty() ? 0u : static_cast<unsigned char>(data.back());
    if (last < 127) data.push_back('\0');
    const std::u16string wide = codepage::utf8_to_utf16(data);
    return wide_to_local_text(
        std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));
}

Text wide_to_local_text(std::string_view wide) {
    std::u16string units(wide.size() / 2, u'\0');
    std::memcpy(units.data(), wide.data(), units.size() * 2);
    const size_t zero = units.find(u'\0');
    if (zero != std::u16string::npos) units.resize(zero);
    Text out = codepage::utf16_to_gbk(units);
    if (out.size() > wide.size()) out.resize(wide.size());
    return bytes_to_text(out);
}

}  // namespace tumbrix
