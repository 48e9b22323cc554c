#pragma once
// The keyword as query URLs carry it.
#include <string_view>

#include "text/text.h"

namespace tumbrix {

// ECMAScript encodeURIComponent over UTF-16: each character as UTF-8 bytes
// written "%XX" (upper-case hex), except A-Z a-z 0-9 - _ . ! ~ * ' ( ), which
// stay. A lone surrogate cannot be encoded: the result is the empty text.
Text encode_uri_component(std::u16string_view text);

// The keyword (GBK), taken whole, encoded as above.
Text encode_keyword(const Text& keyword);

}  // namespace tumbrix
