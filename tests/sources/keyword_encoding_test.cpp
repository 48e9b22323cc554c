/*
 * Checks how a keyword from the search box becomes a percent-encoded query value, how UTF-16 text
 * is percent-encoded, and how UTF-8 pages and raw UTF-16 buffers become local text. Each case
 * table runs its rows under SCOPED_TRACE, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "web/keyword_encoding.h"

namespace tumbrix {
namespace {

// The expected values follow encodeURIComponent. The marks -_.!~*'() stay as they are, each
// reserved character is escaped, and ideographs come out as UTF-8 escapes.
TEST(EncodeKeyword, FollowsEncodeUriComponent) {
    struct Case {
        std::string keyword;  // GBK, as the search box holds it
        std::string expected;
    };
    const Case cases[] = {
        {"abc XYZ 019", "abc%20XYZ%20019"},
        {"a&b", "a%26b"},
        {"-_.!~*'()", "-_.!~*'()"},
        {"/?:@=+$,#;%", "%2F%3F%3A%40%3D%2B%24%2C%23%3B%25"},
        {"网盘", "%E7%BD%91%E7%9B%98"},     // three UTF-8 bytes per ideograph
        {"中", "%E4%B8%AD"},                // U+4E2D, whose low byte is "-"
        {" x ", "%20x%20"},                 // taken whole, blanks at the ends included
        {std::string("a\0b", 3), "a%00b"},  // a NUL is a character like any other
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(encode_keyword(c.keyword), c.expected);
    }
}

TEST(EncodeUriComponent, SurrogatesAndControlCharacters) {
    EXPECT_EQ(encode_uri_component(u"\U0001F600"), "%F0%9F%98%80");
    EXPECT_EQ(encode_uri_component(u"\u00e9\n"), "%C3%A9%0A");
    // A lone surrogate, high here and low below, encodes to an empty string rather than to any
    // escape.
    EXPECT_EQ(encode_uri_component(std::u16string(1, char16_t(0xD800))), "");
    EXPECT_EQ(encode_uri_component(std::u16string(1, char16_t(0xDC00))), "");
}

// Gives a u8 literal's bytes as a std::string, so UTF-8 pages can be written in source; it reads
// up to the literal's terminating NUL.
std::string utf8(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

// Non-ASCII input is written as u8 literals, so its bytes are UTF-8 whatever the source file's
// encoding. The expected values are plain literals in the local text form.
TEST(Utf8ToLocalText, ConvertsWholePagesAndStopsAtZero) {
    struct Case {
        const char* name;
        std::string page;
        std::string expected;
    };
    const Case cases[] = {
        {"empty page", "", ""},
        {"ends in >", utf8(u8"<b>大小：</b>"), "<b>大小：</b>"},
        {"ends in LF", utf8(u8"时间：\n"), "时间：\n"},
        {"ends inside a multi-byte character", utf8(u8"描述"), "描述"},
        {"zero byte in the middle", std::string("ab\0cd", 5), "ab"},
        {"character without a GBK form", utf8(u8"a\U0001F600b"), "a?b"},
        {"malformed byte",
         "a\xFF"
         "b",
         "a?b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8_to_local_text(c.page), c.expected);
    }
}

// The argument is the UTF-16 units' raw bytes, two per unit, so 4 units give 8 bytes; the zero
// unit ends the text and "b" is dropped.
TEST(WideToLocalText, EndsAtFirstZeroUnit) {
    const std::u16string wide(u"中a\0b", 4);
    EXPECT_EQ(wide_to_local_text({reinterpret_cast<const char*>(wide.data()), wide.size() * 2}),
              "中a");
    EXPECT_EQ(wide_to_local_text(""), "");
}

}  // namespace
}  // namespace tumbrix
