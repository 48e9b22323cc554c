#include "sources/source_page.h"

#include "platform/codepage.h"

namespace tumbrix {

Text http_page_text(const SourceDefinition& source, std::string_view body) {
    Text page =
        source.encoding == PageEncoding::utf8 ? utf8_to_local_text(body) : bytes_to_text(body);
    return apply_removals(std::move(page), source.page_removals);
}

std::string_view segment_2(const TextList& segments) {
    return segments.size() >= 2 ? std::string_view(segments[1]) : std::string_view();
}

bool says_nothing_found(regex& compiler, const SourceDefinition& source, std::string_view page) {
    if (source.nothing_found_pattern.empty()) return false;
    compiler.create(source.nothing_found_pattern);
    return compiler.search(page, 1).submatch_text(page, 1) == source.nothing_found_group;
}

int32_t read_page_hits(regex& compiler, const SourceDefinition& source, std::string_view page) {
    if (source.hits_pattern.empty()) return 0;
    compiler.create(source.hits_pattern);
    const Text hits = compiler.search(page, 1).submatch_text(page, 1);
    return text_to_int(apply_removals(hits, source.hits_removals));
}

}  // namespace tumbrix
