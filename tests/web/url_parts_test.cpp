/*
 * Checks url_host, url_path and url_port against a table of addresses, one row per case, and
 * checks url_has_control_byte on single bytes.
 */
#include <gtest/gtest.h>

#include "web/url_parts.h"

namespace tumbrix {
namespace {

// Each row gives the host alone, the host with its port text as written, the path and the numeric
// port. The port text is kept even when it is "abc" or empty, while url_port then gives 0; it also
// gives 0 beyond int32. Without a port, http gives 80 and https 443. A missing path becomes "/",
// and a "?" or "#" right after the host gets a "/" in front. User info before "@" is dropped from
// the host.
TEST(UrlParts, SplitsAddresses) {
    struct Case {
        const char* name;
        Text url;
        Text host;
        Text host_with_port;
        Text path;
        int32_t port;
    };
    const Case cases[] = {
        {"upper-case host, port and query", "http://WWW.Example.COM:8080/a/b.php?x=1&y=/z",
         "www.example.com", "www.example.com:8080", "/a/b.php?x=1&y=/z", 8080},
        {"nothing after the host", "http://www.example.com", "www.example.com", "www.example.com",
         "/", 80},
        {"no scheme", "www.example.com/s?wd=1", "www.example.com", "www.example.com", "/s?wd=1",
         80},
        {"https", "https://Pan.Example.com/s?q=1", "pan.example.com", "pan.example.com", "/s?q=1",
         443},
        {"https with a port", "https://example.com:8443/", "example.com", "example.com:8443", "/",
         8443},
        {"port that is not a number", "http://example.com:abc/x", "example.com", "example.com:abc",
         "/x", 0},
        {"empty port", "http://example.com:/x", "example.com", "example.com:", "/x", 0},
        {"port beyond int32", "http://example.com:99999999999/", "example.com",
         "example.com:99999999999", "/", 0},
        {"first scheme counts", "http://a.com/go?to=https://b.com/", "a.com", "a.com",
         "/go?to=https://b.com/", 80},
        {"an address inside an https one", "https://a.com/go?to=http://b.com/", "a.com", "a.com",
         "/go?to=http://b.com/", 443},
        // The scheme is found case-sensitively, so this one has none.
        {"upper-case scheme", "HTTP://a.com/x", "http", "http:", "//a.com/x", 0},
        {"GBK bytes in the path", "http://a.com/s?wd=网盘", "a.com", "a.com", "/s?wd=网盘", 80},
        // The host ends at "?" or "#" as well: what follows is no part of it.
        {"query right after the host", "http://evil.example?.victim.example/x", "evil.example",
         "evil.example", "/?.victim.example/x", 80},
        {"fragment right after the host", "http://evil.example#.victim.example/x", "evil.example",
         "evil.example", "/#.victim.example/x", 80},
        {"port before a query", "http://a.com:81?x=/y", "a.com", "a.com:81", "/?x=/y", 81},
        {"user and password", "http://victim.example:pw@Evil.example:82/x", "evil.example",
         "evil.example:82", "/x", 82},
        // Read byte by byte: a byte of 0x80 or above never hides the "/" after it.
        {"high byte before a slash", "http://a\xC7/b:81/c", "a\xc7", "a\xc7", "/b:81/c", 80},
        {"upper-case letters after a high byte",
         "http://\xC7"
         "A.COM/",
         "\xc7"
         "a.com",
         "\xc7"
         "a.com",
         "/", 80},
    };
    // All four results are checked for every row, so a row pins down the split as a whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(url_host(c.url, false), c.host);
        EXPECT_EQ(url_host(c.url, true), c.host_with_port);
        EXPECT_EQ(url_path(c.url), c.path);
        EXPECT_EQ(url_port(c.url), c.port);
    }
}

TEST(UrlParts, FindsControlBytes) {
    // Bytes above 0x7F, a space and "~" are not counted as control bytes.
    EXPECT_FALSE(url_has_control_byte("http://a.com/s?wd=网盘 x~"));
    // Covers CR, LF, TAB, both ends of the 0x01 to 0x1F range, DEL and NUL.
    for (const char c : {'\r', '\n', '\t', '\x01', '\x1F', '\x7F', '\0'}) {
        SCOPED_TRACE(static_cast<int>(c));
        // Appending the char keeps even the NUL byte inside the Text.
        EXPECT_TRUE(url_has_control_byte(Text("http://a.com/") + c + "x"));
    }
}

}  // namespace
}  // namespace tumbrix
