// The address helpers over any bytes: the host never reaches past "/", "?",
// "#" or "@", and the path always starts with "/".
#include "fuzz_input.h"
#include "web/url_parts.h"

using namespace tumbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text url(reinterpret_cast<const char*>(data), size);
    const Text host = url_host(url, false);
    const Text host_port = url_host(url, true);
    using namespace std::string_view_literals;
    fuzz::require(host.find_first_of("/?#@:\0ABCDEFGHIJKLMNOPQRSTUVWXYZ"sv) == Text::npos);
    fuzz::require(host_port.starts_with(host));
    fuzz::require(url_path(url).starts_with("/"));
    url_port(url);
    url_is_https(url);
    bool control = false;
    for (const char c : url) control |= static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    fuzz::require(url_has_control_byte(url) == control);
    return 0;
}
