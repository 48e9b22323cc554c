#pragma once
// A fetched result page read the way its source's definition says: the page
// text, split at its separator, and segment 2. Shared by the passes and by
// the check of tumbrix-sources.
#include <cstdint>
#include <string_view>

#include "sources/identified.h"
#include "sources/page_reading.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

// An HTTP body as the page text: GBK up to the first zero byte, or converted
// from UTF-8; then the source's page removals.
Text http_page_text(const SourceDefinition& source, std::string_view body);

// A page read through the browser box as the engine pass keeps it: the
// markup with the source's page removals cut. It is never split: the pieces
// of the last page fetched over HTTP stay as they are.
Text browser_page_text(const SourceDefinition& source, std::string_view markup);

// Stores an HTTP page as the passes keep it: its text (http_page_text), and
// that text split at every separator of the source. Both take new identities;
// the storage of the page before is used again.
void store_prepared_page(const SourceDefinition& source, std::string_view body,
                         Identified<Text>& text, Identified<TextList>& segments);

// The text between the first and the second separator; the empty text when
// the page has no such stretch (nothing beyond the pieces is ever read).
std::string_view segment_2(const TextList& segments);
IdentifiedText segment_2(const Identified<TextList>& segments);

// A fetched page as the pass of its source's kind keeps it, with the texts
// its steps search.
struct PageAsKept {
    Identified<Text> text;
    Identified<TextList> segments;  // empty unless the kind splits its pages
    Identified<Text> cleaned;       // the text itself unless the kind cleans its pages

    PageTexts texts() const { return {text.view(), segment_2(segments), cleaned.view()}; }
};

// An HTTP body, or the markup a browser box read for a browser source.
PageAsKept keep_page(const SourceDefinition& source, const PassScript& script,
                     std::string_view arrived);

}  // namespace tumbrix
