#pragma once
// Linear-time matching for the shape every Tumbrix pattern has: literal text
// around lazy "(.*?)" groups, where "." in the literal text matches any byte
// (a link prefix put into a pattern keeps its dots unescaped).
//
// A backtracking matcher tries every start position and, at each, every length
// of every group, so a page made of an opening literal repeated with no
// closing literal costs it time quadratic in the page. The results here are
// those of a Perl-style backtracking search, reached without backtracking:
//
// Let the pattern be L0 (.*?) L1 (.*?) ... (.*?) Lm. What follows group i
// can match from position q exactly when q <= B_i, where B_{m+1} is the end
// of the text and B_i is the last place Li occurs ending at or before
// B_{i+1} (a group absorbs any bytes, so a later start only loses choices).
// The leftmost match starts at the first occurrence of L0 whose end is at or
// before B_1, and each lazy group then ends at the first occurrence of the
// literal after it: that occurrence is never past B_i, so the rest still
// matches. Each B_i is found once per text, and every forward search resumes
// where the last one ended.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/pattern.h"

namespace tumbrix {

// The pattern as the regex engine reads it: a GBK character whose trail byte
// is a regex metacharacter ("[", "\", "]", "^", "{", "|", "}") must still
// match as its two bytes, so its trail byte is escaped.
std::string protect_two_byte_chars(std::string_view pattern);

class LiteralPattern {
  public:
    // Parses a pattern as the regex engine would read it (two-byte characters
    // already protected). Nothing when the pattern has any other shape, or
    // when its literal text is empty (a match could then be empty).
    static std::optional<LiteralPattern> parse(std::string_view pattern);

    // As regex::search from the 0-based offset `from`, and regex::search_all.
    SearchResult search(std::string_view text, size_t from) const;
    std::vector<SearchResult> search_all(std::string_view text) const;

  private:
    // One literal piece: its bytes, and for each whether it is "." (any byte).
    struct Piece {
        std::string bytes;
        std::vector<bool> any;
        // The longest run without "." and where it starts: searched for first.
        size_t anchor_at = 0;
        size_t anchor_length = 0;
        size_t size() const { return bytes.size(); }
    };
    static void finish(Piece& piece);
    static bool matches_at(const Piece& piece, std::string_view text, size_t p);
    // First p >= from with the piece at p ending at or before `end`; npos when none.
    static size_t find_forward(const Piece& piece, std::string_view text, size_t from, size_t end);
    // Last p with the piece at p ending at or before `end`; npos when none.
    static size_t find_backward(const Piece& piece, std::string_view text, size_t end);

    // B_1 .. B_m for `text` (index 0 is B_1); nothing when the pattern cannot match.
    std::optional<std::vector<size_t>> limits(std::string_view text) const;
    SearchResult match_from(std::string_view text, size_t from,
                            const std::vector<size_t>& limits) const;

    std::vector<Piece> pieces_;  // L0 .. Lm; m groups
};

}  // namespace tumbrix
