// Tumbrix's real patterns, those of the built-in source definitions, over any
// page: every match lies inside the page, and the results are Boost.Regex's.
#include <string>
#include <vector>

#include "boost_reference.h"
#include "fuzz_input.h"
#include "sources/source_definitions.h"
#include "text/literal_pattern.h"

using namespace tumbrix;

namespace {

// Gathers the five patterns of each built-in definition, leaving out empty ones, since an empty
// pattern is a switched-off step with nothing to compile.
std::vector<Text> real_patterns() {
    std::vector<Text> out;
    for (const SourceDefinition& d : builtin_source_definitions()) {
        for (const Text* p : {&d.nothing_found_pattern, &d.hits_pattern, &d.title.pattern,
                              &d.link.pattern, &d.size.pattern}) {
            if (!p->empty()) out.push_back(*p);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and shared by every input; the first input byte, taken modulo the list's size,
    // picks the pattern.
    static const std::vector<Text> patterns = real_patterns();
    fuzz::Input in(data, size);
    const Text& pattern = patterns[in.byte() % patterns.size()];
    // A signed byte, so search is also tried from negative starts and from starts past the end of
    // short pages.
    const int start = in.small_int();
    const std::string_view page = in.rest();

    regex re;
    // Each built-in pattern must compile.
    fuzz::require(re.create(pattern));
    const auto all = re.search_all(page);
    for (const SearchResult& r : all) {
        for (size_t g = 0; g < r.group_count(); ++g) {
            fuzz::require(r.group(g).offset + r.group(g).length <= page.size());
        }
    }
    // The single search from `start` must also end inside the page.
    const SearchResult first = re.search(page, start);
    fuzz::require(!first.matched() || first.group(0).offset + first.group(0).length <= page.size());

    // Boost gets the pattern as protect_two_byte_chars rewrites it, in perl syntax; when Boost
    // gives up on the page, nothing is compared.
    const boost::regex reference(protect_two_byte_chars(pattern), boost::regex::perl);
    if (const auto expected = fuzz::boost_search_all(reference, page)) {
        fuzz::require(fuzz::all_groups(all) == *expected);
    }
    return 0;
}
