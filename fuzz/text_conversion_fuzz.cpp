// The keyword encoder and the page converters over any bytes.
#include <string>

#include "fuzz_input.h"
#include "platform/codepage.h"
#include "web/keyword_encoding.h"

using namespace tumbrix;

namespace {

// Only upper-case hex digits count, so an escape such as "%2f" fails the check.
bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// encodeURIComponent leaves only unreserved ASCII and "%XX" escapes.
bool is_encoded(const Text& text) {
    // The characters encodeURIComponent leaves unescaped; any other byte must arrive as a "%XX"
    // escape.
    static const std::string kUnreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // A "%" needs two hex digits after it: "%41" passes, while "%4" at the end or "%G1"
            // fails.
            if (i + 2 >= text.size() || !is_hex(text[i + 1]) || !is_hex(text[i + 2])) return false;
            // Skips both digits; the loop's ++i then moves past the escape.
            i += 2;
        } else if (kUnreserved.find(text[i]) == std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u16string wide;
    // Each pair of bytes becomes one little-endian UTF-16 unit (0x41 0x00 gives 'A'); an odd last
    // byte is dropped.
    for (size_t i = 0; i + 1 < size; i += 2) {
        wide.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    fuzz::require(is_encoded(encode_uri_component(wide)));
    // The local text never has more bytes than the input it came from.
    fuzz::require(wide_to_local_text(bytes).size() <= bytes.size());
    // From here the converters only have to return; their results are not checked.
    utf8_to_local_text(bytes);
    codepage::gbk_to_utf16(bytes);
    codepage::gbk_to_utf8(bytes);
    codepage::utf8_to_gbk(bytes);
    codepage::utf16_to_gbk(wide);
    codepage::utf16_to_utf8(wide);
    codepage::utf8_to_utf16(bytes);
    return 0;
}
