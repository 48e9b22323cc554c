#include "web/url_parts.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace tumbrix {
namespace {

// Addresses are read byte by byte as ASCII: a byte of 0x80 or above is one
// byte of a name, never the lead of a character that could hide the "/" after
// it.
struct Parts {
    bool https = false;
    std::string_view host_port;  // between the scheme (or the start) and the path
    std::string_view rest;       // from the first "/", "?" or "#" after the host on
};

Parts split(std::string_view url) {
    url = url.substr(0, url.find('\0'));
    Parts parts;
    const std::size_t http = url.find("http://");
    const std::size_t https = url.find("https://");
    std::size_t s = 0;
    if (https != std::string_view::npos && (http == std::string_view::npos || https < http)) {
        parts.https = true;
        s = https + 8;
    } else if (http != std::string_view::npos) {
        s = http + 7;
    }
    const std::size_t e = std::min(url.find_first_of("/?#", s), url.size());
    parts.host_port = url.substr(s, e - s);
    // A "user:password@" part names no host; the host follows its last "@".
    const std::size_t at = parts.host_port.rfind('@');
    if (at != std::string_view::npos) parts.host_port.remove_prefix(at + 1);
    parts.rest = url.substr(e);
    return parts;
}

Text ascii_lower(std::string_view s) {
    Text out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

bool url_is_https(const Text& url) {
    return split(url).https;
}

Text url_host(const Text& url, bool keep_port) {
    std::string_view host = split(url).host_port;
    if (!keep_port) host = host.substr(0, host.find(':'));
    return ascii_lower(host);
}

Text url_path(const Text& url) {
    const std::string_view rest = split(url).rest;
    if (rest.empty()) return "/";
    if (rest.front() == '/') return Text(rest);
    return "/" + Text(rest);  // "?query" or "#fragment" right after the host
}

int32_t url_port(const Text& url) {
    const Parts parts = split(url);
    const std::size_t c = parts.host_port.find(':');
    if (c == std::string_view::npos) return parts.https ? 443 : 80;
    const double port = text_to_number(parts.host_port.substr(c + 1));
    // Truncation toward zero; a value no int32 can hold is no port at all.
    if (!(port > std::numeric_limits<int32_t>::min() - 1.0 &&
          port < std::numeric_limits<int32_t>::max() + 1.0)) {
        return 0;
    }
    return static_cast<int32_t>(port);
}

bool url_has_control_byte(const Text& url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace tumbrix
