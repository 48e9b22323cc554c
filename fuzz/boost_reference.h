#pragma once
// Boost.Regex's own results, the reference the pattern service must give for
// patterns of literal text around lazy groups.
#include <boost/regex.hpp>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "text/pattern.h"

namespace tumbrix::fuzz {

// Each group as (took part, offset, length).
using Groups = std::vector<std::tuple<bool, size_t, size_t>>;

inline Groups groups_of(const SearchResult& r) {
    Groups out;
    if (!r.matched()) return out;
    for (size_t g = 0; g < r.group_count(); ++g) {
        out.emplace_back(r.group(g).matched, r.group(g).offset, r.group(g).length);
    }
    return out;
}

// Every match of search_all; nothing when Boost gives up on the text.
inline std::optional<std::vector<Groups>> boost_search_all(const boost::regex& re,
                                                           std::string_view text) {
    std::vector<Groups> out;
    try {
        boost::cregex_iterator it(text.data(), text.data() + text.size(), re);
        for (; it != boost::cregex_iterator(); ++it) {
            Groups groups;
            for (size_t g = 0; g < it->size(); ++g) {
                const auto& m = (*it)[static_cast<int>(g)];
                groups.emplace_back(m.matched, static_cast<size_t>(m.first - text.data()),
                                    static_cast<size_t>(m.second - m.first));
            }
            out.push_back(std::move(groups));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return out;
}

inline std::vector<Groups> all_groups(const std::vector<SearchResult>& results) {
    std::vector<Groups> out;
    for (const SearchResult& r : results) out.push_back(groups_of(r));
    return out;
}

}  // namespace tumbrix::fuzz
