/*
 * Fills a source's route with the keyword and page offset, cuts removal strings out of text, and
 * holds the definitions in effect. The built-in set is read once, on first use; the effective set
 * stays empty until the first read copies the built-ins into it, set_source_definitions replaces
 * it whole, and reset empties it so the next read copies the built-ins again. Lookups by id scan
 * the effective list in order, so the first matching id wins, and a pointer they return lasts only
 * until the next set or reset.
 */
#include "sources/source_definitions.h"

#include <optional>
#include <utility>

#include "sources/definitions_file.h"
#include "sources/source_definitions_testing.h"
#include "text/char_search.h"
#include "web/keyword_encoding.h"

namespace tumbrix {
namespace {

std::optional<SourceDefinitions> g_effective;

}  // namespace

Text route_url(const Text& route, const Text& keyword, int32_t offset) {
    // Each place is filled once, left to right, so a keyword that itself
    // reads "{offset}" stays as typed.
    Text url;
    // from is the first byte of the route not yet copied into url; text before a brace is copied
    // only once that brace has been handled.
    size_t from = 0;
    while (from < route.size()) {
        const size_t open = route.find('{', from);
        if (open == Text::npos) break;
        const std::string_view rest = std::string_view(route).substr(open);
        Text value;
        std::string_view place;
        if (rest.starts_with(kKeywordPlace)) {
            place = kKeywordPlace;
            value = encode_keyword(keyword);
        } else if (rest.starts_with(kRawKeywordPlace)) {
            place = kRawKeywordPlace;
            value = keyword;
        } else if (rest.starts_with(kOffsetPlace)) {
            place = kOffsetPlace;
            value = number_to_text(offset);
        } else if (rest.starts_with(kPageNumberPlace)) {
            place = kPageNumberPlace;
            // Offset 0 gives page number 0, and offset 20 gives 2.
            value = number_to_text(static_cast<double>(offset) / 10.0);
        }
        // A brace that starts no known place is copied as a plain character and the scan resumes
        // just after it, so the route's other braces stay as they are.
        if (place.empty()) {
            url.append(route, from, open + 1 - from);
            from = open + 1;
            continue;
        }
        url.append(route, from, open - from);
        url += value;
        from = open + place.size();
    }
    if (from < route.size()) url.append(route, from);
    return url;
}

Text apply_removals(std::string_view text, const Removals& removals) {
    if (removals.empty()) return Text(text);
    Text cut = text_cut_all(text, removals.front().text, !removals.front().exact);
    for (size_t i = 1; i < removals.size(); ++i)
        cut = text_cut_all(cut, removals[i].text, !removals[i].exact);
    return cut;
}

const SourceDefinitions& builtin_source_definitions() {
    static const SourceDefinitions builtin =
        read_definitions(builtin_definitions_text(), "definitions.toml", skeleton_definitions())
            .definitions;
    return builtin;
}

const SourceDefinitions& source_definitions() {
    if (!g_effective) g_effective = builtin_source_definitions();
    return *g_effective;
}

void set_source_definitions(SourceDefinitions definitions) {
    g_effective = std::move(definitions);
}

void reset_source_definitions() {
    g_effective.reset();
}

const SourceDefinition* source_definition(int32_t id) {
    for (const SourceDefinition& d : source_definitions())
        if (d.id == id) return &d;
    return nullptr;
}

const SourceDefinition& route_definition(int32_t id) {
    // An unknown id gets this empty definition, whose empty route makes route_url return an empty
    // URL.
    static const SourceDefinition none;
    const SourceDefinition* d = source_definition(id);
    return d ? *d : none;
}

}  // namespace tumbrix
