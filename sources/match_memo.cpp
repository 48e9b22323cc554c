#include "sources/match_memo.h"

#include <utility>

#include "sources/search_state.h"

namespace tumbrix {

// Every writer of a page (the BT pass shares the page segments) gives it a
// new value, and with it a new identity, so the key needs no copy of the page.
const Matches* MatchMemo::find(std::string_view pattern, uint64_t identity) const {
    if (identity == 0) return nullptr;
    for (const Entry& e : entries_)
        if (e.used && e.text_identity == identity && e.pattern == pattern) return &e.matches;
    return nullptr;
}

const Matches& MatchMemo::keep(std::string_view pattern, uint64_t identity, Matches matches) {
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.used = true;
    e.pattern.assign(pattern);
    e.text_identity = identity;
    e.matches = std::move(matches);
    return e.matches;
}

void MatchMemo::keep_all(const MatchMemo& other) {
    for (const Entry& e : other.entries_)
        if (e.used && e.text_identity != 0 && !find(e.pattern, e.text_identity))
            keep(e.pattern, e.text_identity, e.matches);
}

void MatchMemo::clear() {
    entries_ = {};
    next_ = 0;
}

const std::vector<SearchResult>& remembered_search_all(regex& compiler, std::string_view pattern,
                                                       IdentifiedText text) {
    MatchMemo& memo = pass_match_memo();
    if (const Matches* known = memo.find(pattern, text.identity)) return known->results;
    return memo
        .keep(pattern, text.identity,
              compiler.create(pattern) ? compiler.find_all(text.text) : Matches{})
        .results;
}

void clear_match_memo() {
    pass_match_memo().clear();
}

}  // namespace tumbrix
