#include "sources/match_memo.h"

#include <array>
#include <cstdint>

namespace tumbrix {
namespace {

// Every writer of a page (the BT pass shares the page segments) gives it a
// new value, and with it a new identity, so the key needs no copy of the page.
struct Entry {
    bool used = false;
    Text pattern;
    uint64_t text_identity = 0;
    std::vector<SearchResult> matches;
};

// A pass uses at most three patterns over at most two texts.
std::array<Entry, 6> g_entries;
size_t g_next = 0;

}  // namespace

const std::vector<SearchResult>& remembered_search_all(regex& compiler, std::string_view pattern,
                                                       IdentifiedText text) {
    for (const Entry& e : g_entries)
        if (e.used && text.identity != 0 && e.text_identity == text.identity &&
            e.pattern == pattern)
            return e.matches;

    Entry& e = g_entries[g_next];
    g_next = (g_next + 1) % g_entries.size();
    e.used = true;
    e.pattern.assign(pattern);
    e.text_identity = text.identity;
    e.matches =
        compiler.create(pattern) ? compiler.search_all(text.text) : std::vector<SearchResult>{};
    return e.matches;
}

void clear_match_memo() {
    g_entries = {};
    g_next = 0;
}

}  // namespace tumbrix
