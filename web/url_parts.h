#pragma once
// Splits an address into the parts an HTTP exchange needs. Pure functions.
// "http://" and "https://" are recognised (case-sensitive, the first one in
// the address); an address with neither is split from its first byte on.
// Addresses are read byte by byte: the host ends at the first "/", "?" or "#"
// after the scheme, and a "user@" part in front of it is no part of it.
#include <cstdint>

#include "text/text.h"

namespace tumbrix {

// The host name in lower case, with its ":port" only when keep_port is true.
Text url_host(const Text& url, bool keep_port);
// Everything after the host, query included, starting with "/" ("/" is put in
// front of a "?" or "#" that follows the host directly); "/" when nothing follows.
Text url_path(const Text& url);
// The port the address names; 80 when none (443 for an https address), 0 when
// the port text is not a number.
int32_t url_port(const Text& url);
// True when the address's scheme is https.
bool url_is_https(const Text& url);
// True when any byte of the address is a control byte (below 0x20, or 0x7F):
// such an address is never requested, since CR or LF in it would end a header
// line that carries it.
bool url_has_control_byte(const Text& url);

}  // namespace tumbrix
