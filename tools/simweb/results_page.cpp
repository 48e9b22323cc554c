/*
 * Sends each search query to the writer of its engine's page and works out which results a page
 * may show. portal, Google-style and Sina-style routes have their own writers. The four other
 * routes fall through to the Baidu-style page.
 */
#include "tools/simweb/results_page.h"

#include <algorithm>

namespace tumbrix::simweb {

ServedPage results_page(const SearchQuery& query, const Sites& sites) {
    switch (query.source) {
        case Source::portal:
            return portal_page(query, sites);
        case Source::xun6:
        case Source::hotfile:
            return google_page(query, sites);
        case Source::sina:
            return sina_page(query, sites);
        case Source::s115:
        case Source::namipan:
        case Source::rayfile:
        case Source::bt:
            break;
    }
    return baidu_page(query, sites);
}

std::vector<Item> page_items(const SearchQuery& query, int32_t hits) {
    std::vector<Item> items;
    const int32_t held = std::min(hits, results_held(query.keyword, query.source));
    // Computed in 64 bits so that a query.first near the int32 limit plus 10 cannot overflow. For
    // example, with "hits18 held13" and first 10, the end is min(13, 20) = 13, so only results 10
    // to 12 are listed. A negative first starts at 0. A first past the held results gives no
    // items.
    const int64_t end = std::min<int64_t>(held, int64_t{query.first} + kRowsPerPage);
    for (int64_t i = std::max(query.first, 0); i < end; ++i)
        items.push_back(item(query.keyword, query.source, static_cast<int32_t>(i)));
    return items;
}

}  // namespace tumbrix::simweb
