#pragma once
// How deep the keys of a TOML text nest, found without parsing it. The TOML
// reader recurses once per part of a dotted key (`[a.b.c]`, `a.b.c = 1`), so a
// key of some hundred thousand parts overflows the stack before the reader
// can say anything: such a file has to be refused before it is parsed.
#include <optional>
#include <string_view>

namespace tumbrix {

// No definitions file needs keys of more parts than this.
inline constexpr int kMaxKeyParts = 32;

// The 1-based line of the first key of more than `max_parts` dotted parts, in
// a table header, a key-value line or an inline table; nothing when there is
// none. Over any text: parts are counted outside strings and comments, and a
// run of bare words and quoted strings joined by dots counts as one key, so a
// valid file is never measured short.
std::optional<int> line_of_too_deep_key(std::string_view toml, int max_parts = kMaxKeyParts);

}  // namespace tumbrix
