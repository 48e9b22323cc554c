#pragma once
// The process-wide cookie store every HTTP exchange shares, filled by hand.
#include <string>

namespace tumbrix::http {

// Stores one cookie for later requests to `url`'s host, as a Set-Cookie line
// "name=data" would: `data` is the value followed by the cookie's attributes.
void store_cookie(const std::string& url, const std::string& name, const std::string& data);

}  // namespace tumbrix::http
