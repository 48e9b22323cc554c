#include "sources/source_page.h"

#include "platform/codepage.h"
#include "text/char_search.h"

namespace tumbrix {

Text http_page_text(const SourceDefinition& source, std::string_view body) {
    if (source.encoding == PageEncoding::utf8)
        return apply_removals(utf8_to_local_text(body), source.page_removals);
    // GBK up to the first zero byte. A removal ends the text there too, so the
    // first one reads the body itself and the page is copied only once.
    if (source.page_removals.empty()) return bytes_to_text(body);
    return apply_removals(body, source.page_removals);
}

PreparedPage prepare_http_page(const SourceDefinition& source, std::string_view body) {
    PreparedPage page{http_page_text(source, body), {}};
    page.segments = text_split_at(page.text, source.separator);
    return page;
}

std::string_view segment_2(const TextList& segments) {
    return segments.size() >= 2 ? std::string_view(segments[1]) : std::string_view();
}

IdentifiedText segment_2(const Identified<TextList>& segments) {
    return {segment_2(segments.get()), segments.identity()};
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
