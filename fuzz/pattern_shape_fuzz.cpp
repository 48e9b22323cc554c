// Patterns of any shape the linear-time matcher takes, over any text, against
// Boost.Regex: its search_all and search must give exactly Boost's results.
#include <string>

#include "boost_reference.h"
#include "fuzz_input.h"
#include "text/literal_pattern.h"

using namespace tumbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes the engine reads as literals (an escaped "[" stands for the
    // protected trail byte of a two-byte character), "." and lazy groups.
    static const char* const kTokens[] = {"a", "b", "ab", "\n", "\xC7", "\\[", ".", "(.*?)"};
    fuzz::Input in(data, size);
    std::string pattern;
    for (const char token : in.piece()) pattern += kTokens[static_cast<unsigned char>(token) % 8];
    const size_t from = in.byte();
    const std::string_view text = in.rest();

    const auto literal = LiteralPattern::parse(pattern);
    if (!literal) return 0;
    const boost::regex reference(pattern, boost::regex::perl);
    if (const auto expected = fuzz::boost_search_all(reference, text)) {
        fuzz::require(fuzz::all_groups(literal->search_all(text)) == *expected);
    }
    if (from <= text.size()) {
        boost::match_results<const char*> m;
        auto flags = boost::match_default;
        if (from > 0) flags |= boost::match_prev_avail;
        try {
            fuzz::Groups expected;
            if (boost::regex_search(text.data() + from, text.data() + text.size(), m, reference,
                                    flags)) {
                for (size_t g = 0; g < m.size(); ++g) {
                    const auto& s = m[static_cast<int>(g)];
                    expected.emplace_back(s.matched, static_cast<size_t>(s.first - text.data()),
                                          static_cast<size_t>(s.second - s.first));
                }
            }
            fuzz::require(fuzz::groups_of(literal->search(text, from)) == expected);
        } catch (const std::exception&) {
            // Boost gave up: nothing to compare with.
        }
    }
    return 0;
}
