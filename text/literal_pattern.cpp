/*
 * Matches patterns made of literal pieces joined by "(.*?)" groups, without backtracking. parse
 * splits the pattern into pieces, marks unescaped "." bytes as any-byte positions, and finish
 * picks the longest run without them as each piece's anchor for memmem and memrchr. limits
 * searches the pieces backward from the text's end once per text. match_from then searches
 * forward, ending each group at the first occurrence of the next piece within its limit. search
 * runs this once, and search_all reuses one set of limits for every match.
 */
#include "text/literal_pattern.h"

#include <string.h>

#include <cstring>

namespace tumbrix {
namespace {

constexpr size_t npos = std::string_view::npos;
// Only this exact text separates pieces; any other parenthesised form fails parse, because "(" is
// special.
constexpr std::string_view kGroup = "(.*?)";

// The bytes a backslash makes literal in this shape; any other escape ("\d",
// "\b", "\<" ...) means something else to the regex engine.
bool is_escapable(char c) {
    // strchr also finds the string's terminating NUL, so a NUL byte is excluded separately.
    return std::strchr(".*+?()[]{}|\\^$/-", c) != nullptr && c != '\0';
}

// Bytes with a meaning of their own outside the shape.
bool is_special(char c) {
    return std::strchr("*+?()[]{}|^$", c) != nullptr && c != '\0';
}

}  // namespace

// Example: "a.bcd" has runs "a" at 0 and "bcd" at 2, so anchor_at is 2 and anchor_length is 3. The
// strict ">" keeps the earliest of equal runs, and an all-dot piece keeps length 0.
void LiteralPattern::finish(Piece& piece) {
    size_t run_start = 0;
    for (size_t i = 0; i <= piece.size(); ++i) {
        if (i == piece.size() || piece.any[i]) {
            if (i - run_start > piece.anchor_length) {
                piece.anchor_at = run_start;
                piece.anchor_length = i - run_start;
            }
            run_start = i + 1;
        }
    }
}

std::optional<LiteralPattern> LiteralPattern::parse(std::string_view pattern) {
    LiteralPattern out;
    out.pieces_.emplace_back();
    size_t literal_bytes = 0;
    for (size_t i = 0; i < pattern.size();) {
        Piece& piece = out.pieces_.back();
        const char c = pattern[i];
        if (pattern.substr(i, kGroup.size()) == kGroup) {
            out.pieces_.emplace_back();
            i += kGroup.size();
            continue;
        }
        if (c == '\\') {
            // A trailing lone backslash, or an escape outside is_escapable, makes the pattern
            // unusable here.
            if (i + 1 >= pattern.size() || !is_escapable(pattern[i + 1])) return std::nullopt;
            piece.bytes.push_back(pattern[i + 1]);
            piece.any.push_back(false);
            i += 2;
        } else if (is_special(c)) {
            return std::nullopt;
        } else {
            piece.bytes.push_back(c);
            // Only an unescaped "." is any byte; "\." was pushed above as a literal.
            piece.any.push_back(c == '.');
            ++i;
        }
        ++literal_bytes;
    }
    // "(.*?)" alone has no literal bytes and could match the empty text.
    if (literal_bytes == 0) return std::nullopt;
    for (Piece& piece : out.pieces_) finish(piece);
    return out;
}

bool LiteralPattern::matches_at(const Piece& piece, std::string_view text, size_t p) {
    for (size_t j = 0; j < piece.size(); ++j) {
        if (!piece.any[j] && text[p + j] != piece.bytes[j]) return false;
    }
    return true;
}

size_t LiteralPattern::find_forward(const Piece& piece, std::string_view text, size_t from,
                                    size_t end) {
    const size_t n = piece.size();
    // The n > end test comes first, so end - n cannot wrap below zero.
    if (n > end || from > end - n) return npos;
    if (piece.anchor_length == 0) return from;
    const char* anchor = piece.bytes.data() + piece.anchor_at;
    // The anchor of a piece placed at p lies at p + anchor_at.
    size_t h = from + piece.anchor_at;
    // The search length below lets the anchor begin no later than last_h, so the whole piece still
    // ends by `end`.
    const size_t last_h = end - n + piece.anchor_at;
    while (h <= last_h) {
        const void* hit = ::memmem(text.data() + h, last_h + piece.anchor_length - h, anchor,
                                   piece.anchor_length);
        if (!hit) return npos;
        h = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        const size_t p = h - piece.anchor_at;
        if (matches_at(piece, text, p)) return p;
        ++h;
    }
    return npos;
}

size_t LiteralPattern::find_backward(const Piece& piece, std::string_view text, size_t end) {
    const size_t n = piece.size();
    if (n > end) return npos;
    // A piece of only dots fits at the latest position.
    if (piece.anchor_length == 0) return end - n;
    const char* anchor = piece.bytes.data() + piece.anchor_at;
    const char first = anchor[0];
    // Candidates for the anchor's first byte, from the right.
    size_t limit = end - n + piece.anchor_at + 1;  // h < limit
    while (limit > piece.anchor_at) {
        // Only the anchor's first byte is scanned; memcmp and matches_at confirm the rest, and on
        // failure limit = h moves the scan left.
        const void* hit = ::memrchr(text.data() + piece.anchor_at, first, limit - piece.anchor_at);
        if (!hit) return npos;
        const size_t h = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        const size_t p = h - piece.anchor_at;
        if (std::memcmp(text.data() + h, anchor, piece.anchor_length) == 0 &&
            matches_at(piece, text, p)) {
            return p;
        }
        limit = h;
    }
    return npos;
}

std::optional<std::vector<size_t>> LiteralPattern::limits(std::string_view text) const {
    const size_t groups = pieces_.size() - 1;
    std::vector<size_t> b(groups);
    size_t next = text.size();
    // Walks from Lm back to L1, each found start bounding where the piece before it must end; with
    // no groups the loop does not run.
    for (size_t i = groups; i >= 1; --i) {
        const size_t p = find_backward(pieces_[i], text, next);
        if (p == npos) return std::nullopt;
        b[i - 1] = p;
        next = p;
    }
    return b;
}

SearchResult LiteralPattern::match_from(std::string_view text, size_t from,
                                        const std::vector<size_t>& limits) const {
    const size_t groups = pieces_.size() - 1;
    // With no groups, L0 may end anywhere in the text.
    const size_t first_end = groups == 0 ? text.size() : limits[0];
    const size_t s = find_forward(pieces_[0], text, from, first_end);
    if (s == npos) return {};
    SearchResult result;
    auto& out = result.groups();
    out.resize(groups + 1);
    size_t q = s + pieces_[0].size();
    for (size_t i = 1; i <= groups; ++i) {
        const size_t end = i < groups ? limits[i] : text.size();
        // Never npos: the occurrence at limits[i - 1] is one candidate.
        const size_t p = find_forward(pieces_[i], text, q, end);
        // Group i spans from the end of the previous piece to the start of piece i.
        out[i] = {q, p - q, true};
        q = p + pieces_[i].size();
    }
    out[0] = {s, q - s, true};
    return result;
}

SearchResult LiteralPattern::search(std::string_view text, size_t from) const {
    if (from > text.size()) return {};
    const auto b = limits(text);
    if (!b) return {};
    return match_from(text, from, *b);
}

std::vector<SearchResult> LiteralPattern::search_all(std::string_view text) const {
    std::vector<SearchResult> results;
    const auto b = limits(text);
    if (!b) return results;
    size_t from = 0;
    for (;;) {
        SearchResult r = match_from(text, from, *b);
        if (!r.matched()) break;
        // The literal text is at least one byte long, so each search starts further right and the
        // loop ends.
        from = r.group(0).offset + r.group(0).length;  // never empty: the literal text is not
        results.push_back(std::move(r));
    }
    return results;
}

}  // namespace tumbrix
