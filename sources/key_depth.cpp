#include "sources/key_depth.h"

namespace tumbrix {
namespace {

bool bare_key_byte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The end of the string opening at `at` (a quote), counting the line breaks it
// spans. A single-line string ends at its line's end at the latest.
size_t string_end(std::string_view text, size_t at, int& line) {
    const char quote = text[at];
    const bool basic = quote == '"';
    const bool multi = text.size() - at >= 3 && text[at + 1] == quote && text[at + 2] == quote;
    size_t i = at + (multi ? 3 : 1);
    while (i < text.size()) {
        const char c = text[i];
        if (basic && c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++line;
            i += 2;
            continue;
        }
        if (c == '\n') {
            if (!multi) return i;
            ++line;
        } else if (c == quote) {
            if (!multi) return i + 1;
            if (i + 2 < text.size() && text[i + 1] == quote && text[i + 2] == quote) {
                i += 3;
                // Up to two more quotes may end the string's content.
                while (i < text.size() && text[i] == quote) ++i;
                return i;
            }
        }
        ++i;
    }
    return text.size();
}

}  // namespace

std::optional<int> line_of_too_deep_key(std::string_view text, int max_parts) {
    int line = 1;
    int parts = 0;  // parts of the key that ends here
    bool after_dot = false;
    size_t i = 0;
    auto one_part = [&]() {
        parts = after_dot ? parts + 1 : 1;
        after_dot = false;
        return parts > max_parts;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (bare_key_byte(c)) {
            while (i < text.size() && bare_key_byte(text[i])) ++i;
            if (one_part()) return line;
        } else if (c == '"' || c == '\'') {
            const int first_line = line;
            i = string_end(text, i, line);
            if (one_part()) return first_line;
        } else if (c == '.') {
            after_dot = parts > 0 && !after_dot;
            if (!after_dot) parts = 0;
            ++i;
        } else if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else {
            if (c == '\n') ++line;
            parts = 0;
            after_dot = false;
            ++i;
        }
    }
    return std::nullopt;
}

}  // namespace tumbrix
