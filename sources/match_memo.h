#pragma once
// The matches of a pattern over a text, remembered. The row steps of a pass
// search one unchanged page with the same few patterns once per row; the memo
// answers every search after the first from the list it already holds. A text
// is known by its identity: a page given a new value is searched afresh, and
// the page itself is neither compared nor copied.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sources/identified.h"
#include "text/pattern.h"

namespace tumbrix {

// The memo of one reader of pages: a pass, the check, a worker. It holds no
// pattern object; whoever searches on a miss hands the list over.
class MatchMemo {
  public:
    // The matches remembered for `pattern` over the text of `identity` (or
    // that its search gave up); nullptr when there are none. A text without an
    // identity (0) is never remembered.
    const Matches* find(std::string_view pattern, uint64_t identity) const;
    // Remembers `matches` in place of the oldest entry; they stay valid until
    // the memo is next changed.
    const Matches& keep(std::string_view pattern, uint64_t identity, Matches matches);
    // Remembers every entry of `other`: what a reader with a memo of its own
    // found over the same texts.
    void keep_all(const MatchMemo& other);
    void clear();

  private:
    struct Entry {
        bool used = false;
        Text pattern;
        uint64_t text_identity = 0;
        Matches matches;
    };
    // A pass uses at most three patterns over at most two texts.
    std::array<Entry, 6> entries_;
    size_t next_ = 0;
};

// search_all of `pattern` over `text` through the memo of the pages the
// passes keep (pass_match_memo, GUI thread). When the pair
// is not remembered, `compiler` is given the pattern and runs the search. A
// pattern that does not compile matches nothing (it never falls back on what
// `compiler` held before).
const std::vector<SearchResult>& remembered_search_all(regex& compiler, std::string_view pattern,
                                                       IdentifiedText text);

void clear_match_memo();

}  // namespace tumbrix
