/*
 * Parses profile text line by line, tracking whether the current section matches, and returns the
 * trimmed, unquoted, length-capped value of the first matching key. read_profile_string reads the
 * whole file and hands it to profile_string.
 */
#include "platform/profile_file.h"

#include "platform/files.h"

namespace tumbrix {
namespace {

// A newline is absent because lines are already split on it; a carriage return here lets CRLF
// files read the same.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Blank bytes are below 0x40, so they are never the trail byte of a GBK
// character and can be cut byte by byte.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && text_lower(a) == text_lower(b);
}

Text value_of(std::string_view raw) {
    std::string_view value = trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    // A NUL in the value ends it; then the cap keeps at most kProfileValueLimit bytes.
    value = value.substr(0, value.find('\0'));
    if (value.size() > static_cast<size_t>(kProfileValueLimit))
        value = value.substr(0, kProfileValueLimit);
    return Text(value);
}

}  // namespace

Text read_profile_string(const std::filesystem::path& file, std::string_view section,
                         std::string_view key) {
    // Empty names are refused before the file is read.
    if (section.empty() || key.empty()) return {};
    return profile_string(files::read_whole_file(file), section, key);
}

Text profile_string(std::string_view all, std::string_view section, std::string_view key) {
    if (section.empty() || key.empty()) return {};
    bool in_section = false;
    for (size_t begin = 0; begin < all.size();) {
        size_t end = all.find('\n', begin);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = trim(all.substr(begin, end - begin));
        begin = end + 1;
        if (line.empty()) continue;

        if (line.front() == '[') {
            // "]" may be the trail byte of a GBK character: look for it by character.
            const int close = text_find(line, "]", 2);
            if (close != -1) {
                const std::string_view name = trim(line.substr(1, static_cast<size_t>(close) - 2));
                in_section = same_name(name, section);
                continue;
            }
        }
        // A "[" line without "]" gets here too and is read like any key line.
        if (!in_section) continue;
        const int equals = text_find(line, "=");
        if (equals == -1) continue;
        // For "k = v" equals is 3: the key is trim("k ") and the value starts after the "=".
        if (!same_name(trim(line.substr(0, static_cast<size_t>(equals) - 1)), key)) continue;
        return value_of(line.substr(static_cast<size_t>(equals)));
    }
    return {};
}

}  // namespace tumbrix
