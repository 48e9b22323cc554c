/*
 * Turns a fetched page into the texts that a source's pass searches. A UTF-8 HTTP body is
 * converted to local text; any other body is taken as GBK and cut at its first zero byte. Either
 * way the page removals are then cut out. Markup read through the browser only has the removals
 * cut. keep_page picks between these by the source's kind and fetch, splits the text at the
 * separator when the pass script splits pages, and applies the cleaning removals when the script
 * cleans.
 */
#include "sources/source_page.h"

#include "platform/codepage.h"
#include "text/char_search.h"

namespace tumbrix {

namespace {

// http_page_text written over `out`.
void write_http_page_text(const SourceDefinition& source, std::string_view body, Text& out) {
    const Removals& removals = source.page_removals;
    if (source.encoding == PageEncoding::utf8) {
        out = apply_removals(utf8_to_local_text(body), removals);
        return;
    }
    // GBK up to the first zero byte. A removal ends the text there too, so the
    // first one reads the body itself and the page is copied only once.
    if (removals.empty()) {
        // With no zero byte, find returns npos and substr keeps the whole body.
        out.assign(body.substr(0, body.find('\0')));
        return;
    }
    text_cut_all_into(out, body, removals.front().text, !removals.front().exact);
    for (size_t i = 1; i < removals.size(); ++i)
        out = text_cut_all(out, removals[i].text, !removals[i].exact);
}

}  // namespace

Text http_page_text(const SourceDefinition& source, std::string_view body) {
    Text text;
    write_http_page_text(source, body, text);
    return text;
}

Text browser_page_text(const SourceDefinition& source, std::string_view markup) {
    return apply_removals(markup, source.page_removals);
}

void store_prepared_page(const SourceDefinition& source, std::string_view body,
                         Identified<Text>& text, Identified<TextList>& segments) {
    text.change([&](Text& t) { write_http_page_text(source, body, t); });
    // The split reads the text that was just rewritten above, so these two changes must stay in
    // this order.
    segments.change([&](TextList& s) { text_split_at_into(s, text.get(), source.separator); });
}

std::string_view segment_2(const TextList& segments) {
    // A page with no separator splits into a single piece, so it has no segment 2.
    return segments.size() >= 2 ? std::string_view(segments[1]) : std::string_view();
}

IdentifiedText segment_2(const Identified<TextList>& segments) {
    return {segment_2(segments.get()), segments.identity()};
}

PageAsKept keep_page(const SourceDefinition& source, const PassScript& script,
                     std::string_view arrived) {
    PageAsKept kept;
    if (source.kind == SearchKind::engine && source.fetch == PageFetch::browser)
        kept.text = browser_page_text(source, arrived);
    else if (script.splits_page)
        store_prepared_page(source, arrived, kept.text, kept.segments);
    else
        kept.text = http_page_text(source, arrived);
    kept.cleaned = script.cleans_page
                       ? Identified<Text>(apply_removals(kept.text.get(), source.cleaning))
                       : kept.text;
    return kept;
}

}  // namespace tumbrix
