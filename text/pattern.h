#pragma once
// The pattern service: Perl-syntax expressions matched byte-wise over GBK
// text. "." matches every byte, CR and LF included; "^" and "$" also match at
// line breaks; the leftmost match wins and "*?" is lazy. Patterns of literal
// text around lazy "(.*?)" groups, the shape of every Tumbrix pattern, are
// matched in time linear in the text (text/literal_pattern.h). Every other
// pattern goes to Boost.Regex with a fixed budget of work per search, however
// long the text or the pattern: a search that spends it gives up, and says so.
// So no page and no pattern can stall a search.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace tumbrix {

// One match: for the whole match (group 0) and each group, its byte offset
// from the start of the searched text, its length and whether it took part.
class SearchResult {
  public:
    struct Group {
        size_t offset = 0;
        size_t length = 0;
        bool matched = false;
    };

    bool matched() const { return !groups_.empty() && groups_[0].matched; }
    // The search ran out of its budget before it found a match or knew there
    // was none; no match is then recorded.
    bool gave_up() const { return gave_up_; }
    void set_gave_up() { gave_up_ = true; }
    size_t group_count() const { return groups_.size(); }
    const Group& group(size_t n) const { return groups_.at(n); }

    // Group n cut out of `text`, which must be the text that was searched.
    // Empty when there was no match, the group did not take part or lies
    // outside the given text.
    Text submatch_text(std::string_view text, size_t n) const;

    std::vector<Group>& groups() { return groups_; }

  private:
    std::vector<Group> groups_;
    bool gave_up_ = false;
};

// Every match of a search, or that the search gave up (and then no match).
struct Matches {
    std::vector<SearchResult> results;
    bool gave_up = false;
};

// The number of capture groups in `pattern`; -1 when it does not compile.
int pattern_group_count(std::string_view pattern);
// Whether `pattern` has the shape matched in time linear in the text
// (literal text around lazy groups), with no budget needed.
bool pattern_is_linear(std::string_view pattern);

class regex {
  public:
    regex();
    ~regex();
    regex(const regex&) = delete;
    regex& operator=(const regex&) = delete;

    // Compiles `pattern` (case-sensitive). When it does not compile, returns
    // false and the object keeps its previous expression.
    bool create(std::string_view pattern);
    const Text& pattern() const { return pattern_; }

    // Whether the pattern matches the empty text, as "", "x*" and "(.*?)" do:
    // such a pattern matches once at every byte of a page.
    bool matches_empty_text() const;

    // The first match at or after the 1-based position `start`.
    SearchResult search(std::string_view text, int start = 1) const;
    // Every match in text order; each search starts where the previous match
    // ended, so matches never overlap and an empty match never repeats in place.
    Matches find_all(std::string_view text) const;
    // The matches of find_all; none when the search gave up.
    std::vector<SearchResult> search_all(std::string_view text) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Text pattern_;
};

}  // namespace tumbrix
