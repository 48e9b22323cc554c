/*
 * Percent-encodes a keyword the way encodeURIComponent does. GBK is converted to UTF-16, surrogate
 * pairs are joined into code points, and each code point either stays as unreserved ASCII or
 * becomes its UTF-8 bytes written as %XX.
 */
#include "web/keyword_encoding.h"

#include <cstring>

#include "platform/codepage.h"

namespace tumbrix {
namespace {

bool is_unreserved(char32_t c) {
    // Not strchr, which finds a NUL too: the string's own end.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

void append_percent(Text& out, unsigned byte) {
    static const char kHex[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
}

// The branch is chosen by size: U+00E9 takes the two-byte branch, 0xC0|3 and 0x80|0x29, giving
// "%C3%A9".
void append_utf8(Text& out, char32_t c) {
    if (c < 0x80) {
        append_percent(out, c);
    } else if (c < 0x800) {
        append_percent(out, 0xC0 | (c >> 6));
        append_percent(out, 0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        append_percent(out, 0xE0 | (c >> 12));
        append_percent(out, 0x80 | ((c >> 6) & 0x3F));
        append_percent(out, 0x80 | (c & 0x3F));
    } else {
        append_percent(out, 0xF0 | (c >> 18));
        append_percent(out, 0x80 | ((c >> 12) & 0x3F));
        append_percent(out, 0x80 | ((c >> 6) & 0x3F));
        append_percent(out, 0x80 | (c & 0x3F));
    }
}

}  // namespace

Text encode_uri_component(std::u16string_view text) {
    Text out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) return {};  // a trail surrogate alone
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return {};
            // A pair joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, which is written as four bytes.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        // The c < 0x80 test comes first, so is_unreserved's cast to char never truncates.
        if (c < 0x80 && is_unreserved(c))
            out.push_back(static_cast<char>(c));
        else
            append_utf8(out, c);
    }
    return out;
}

Text encode_keyword(const Text& keyword) {
    return encode_uri_component(codepage::gbk_to_utf16(keyword));
}

}  // namespace tumbrix
