#pragma once
// The byte rules of local-code-page text that the character walk (text.cpp)
// and the block search (char_search.cpp) share: where a text ends, which byte
// leads a two-byte character, how ASCII letters fold and how a find compares
// at a position. Internal to text/.
#include <string_view>

namespace tumbrix::char_rules {

// A text ends at its first NUL, whatever the container holds after it.
inline std::string_view as_text(std::string_view s) {
    const auto nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

inline bool is_lead(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

inline char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether `find` stands at i. Two-byte characters of `find` compare exactly;
// with ignore_case its single bytes compare folded, so a trail byte of `find`
// never folds. (A byte of the text may: only at a character boundary does the
// walk ask.)
inline bool matches_at(std::string_view t, size_t i, std::string_view find, bool ignore_case) {
    if (find.size() > t.size() - i) return false;
    for (size_t k = 0; k < find.size();) {
        const char f = find[k];
        if (is_lead(f) && k + 1 < find.size()) {
            if (t[i + k] != f || t[i + k + 1] != find[k + 1]) return false;
            k += 2;
        } else {
            if (ignore_case ? fold(t[i + k]) != fold(f) : t[i + k] != f) return false;
            ++k;
        }
    }
    return true;
}

}  // namespace tumbrix::char_rules
