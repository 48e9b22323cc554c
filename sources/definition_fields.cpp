/*
 * Holds the one table of definition fields and derives from it the lookups the definitions reader
 * uses, the Markdown field reference and the JSON Schema text. kSourceFields lists a source's own
 * fields and its non-step parts. all_fields appends the step fields by crossing each step table
 * with every step field, once, on its first call. find_field, table_kinds and is_field_table scan
 * that combined list from the start. json_source walks it in order and opens a nested object each
 * time the table name changes, so the fields of one part must stay next to each other in the list.
 */
#include "sources/definition_fields.h"

#include <iterator>
#include <vector>

#include "sources/definitions_file.h"
#include "sources/pass_script.h"

namespace tumbrix {
namespace {

using D = SourceDefinition;
using S = StepDefinition;

// Each row is {table, name, kinds, value kind, step (nullptr: not a step field), member, about};
// there are 13 rows, and the two nothing_found and the two hits rows sit together so each part is
// written as one table.
const DefinitionField kSourceFields[] = {
    {"", "kind", kPortalKind | kEngineKind, FieldValue::kind, nullptr, &D::kind,
     "what kind of search reads an added source's pages (a source Tumbrix does not build in; "
     "required there, refused for a built-in one)"},
    {"", "name", kPortalKind | kEngineKind, FieldValue::text, nullptr, &D::caption,
     "the caption of an added source's button (required there, refused for a built-in one)"},
    {"", "enabled", kPortalKind | kEngineKind, FieldValue::boolean, nullptr, &D::enabled,
     "false hides the source's button and leaves the source out of the search of every source"},
    {"", "route", kEveryKind, FieldValue::route, nullptr, &D::route,
     "the address of a result page, with places for {keyword} (encoded as encodeURIComponent "
     "does), {raw_keyword} (GBK as typed), {offset} (0, 10, 20, ...) and {page} (0, 1, 2, ...)"},
    {"", "fetch", kEngineKind, FieldValue::fetch, nullptr, &D::fetch,
     "how the page arrives: over HTTP, or read through the browser box"},
    {"", "encoding", kEveryKind, FieldValue::encoding, nullptr, &D::encoding,
     "what an HTTP page arrives in"},
    {"", "page_removals", kEveryKind, FieldValue::removals, nullptr, &D::page_removals,
     "cut from the page as soon as it arrives"},
    {"", "separator", kEngineKind | kBtKind, FieldValue::text, nullptr, &D::separator,
     "a page over HTTP splits here; segment 2 is the text between the first and the second "
     "separator"},
    {"", "cleaning", kPortalKind, FieldValue::removals, nullptr, &D::cleaning,
     "cut from the page to make the cleaned page"},
    {"nothing_found", "pattern", kEveryKind, FieldValue::pattern, nullptr,
     &D::nothing_found_pattern,
     "the page says the search found nothing when group 1 of this pattern is exactly "
     "nothing_found.group: the engine search ends there; the portal and BT searches end when "
     "their steps fall short, and the test tells such a page from one whose markup changed"},
    {"nothing_found", "group", kEveryKind, FieldValue::text, nullptr, &D::nothing_found_group,
     "the text group 1 of nothing_found.pattern holds on the nothing-found page"},
    {"hits", "pattern", kEngineKind | kBtKind, FieldValue::pattern, nullptr, &D::hits_pattern,
     "group 1 of its first match is the hit count the page reports"},
    {"hits", "removals", kEngineKind | kBtKind, FieldValue::removals, nullptr, &D::hits_removals,
     "cut from the hit count before it is read as a number"},
};

// The steps of a row, each a table of the fields below.
struct StepTable {
    // The part's table name in the file; every generated step field takes it as its table.
    const char* name;
    // The step inside SourceDefinition that the step fields' members are applied to.
    StepDefinition SourceDefinition::*step;
    // The kinds that read this step; each of its generated fields takes this set, so a part's
    // fields all agree on their kinds.
    KindSet kinds;
};
// size is read only by portal and engine sources, so a BT source never gets a size table and the
// reader refuses one as unknown.
constexpr StepTable kStepTables[] = {
    {"title", &D::title, kEveryKind},
    {"link", &D::link, kEveryKind},
    {"size", &D::size, kPortalKind | kEngineKind},
};

// One field that every step has; joined with each StepTable to make a DefinitionField.
struct StepField {
    const char* name;
    FieldValue value;
    FieldMember member;
    const char* about;
};
// Each row appears once per step table, so 3 steps × 5 fields give 15 step fields after the 13
// source fields, 28 in all.
const StepField kStepFields[] = {
    {"pattern", FieldValue::pattern, &S::pattern,
     "searched in the step's text; group 1 of the row's match is what the step takes"},
    {"text", FieldValue::searched_text, &S::text,
     "the text searched: the page, its segment 2 (pages split at the separator only), or the "
     "cleaned page"},
    {"count", FieldValue::count, &S::count,
     "the step takes the page when its matches number exactly, or at least, the rows the page "
     "gives"},
    {"removals", FieldValue::removals, &S::removals, "cut from what the step takes, in order"},
    {"prefix", FieldValue::text, &S::prefix, "written in front of what the step takes"},
};

// The source's own fields and parts, then each step's fields.
const std::vector<DefinitionField>& all_fields() {
    // Built once on the first call, as a function-local static; the span handed out by
    // definition_fields points into this vector for the rest of the run.
    static const std::vector<DefinitionField> fields = [] {
        std::vector<DefinitionField> all(std::begin(kSourceFields), std::end(kSourceFields));
        // Steps form the outer loop, so the order is title.pattern … title.prefix, then link.*,
        // then size.*; each step's fields stay together for json_source and the writer.
        for (const StepTable& t : kStepTables)
            for (const StepField& f : kStepFields)
                all.push_back({t.name, f.name, t.kinds, f.value, t.step, f.member, f.about});
        return all;
    }();
    return fields;
}

// The reader stores the index of the matched word as the enum value (read_choice), and word_of
// reads it back by index, so each array must list its words in the order of its enum.
constexpr const char* kFetchWords[] = {"http", "browser"};
constexpr const char* kEncodingWords[] = {"gbk", "utf-8"};
constexpr const char* kTextWords[] = {"page", "segment 2", "cleaned page"};
constexpr const char* kCountWords[] = {"exactly", "at least"};
// In the order of SearchKind; BT is a mode of its own, never an added source.
constexpr const char* kKindWords[] = {"portal", "engine"};

// A value outside the switch also reaches the final return and reads as "engine".
const char* kind_word(SearchKind kind) {
    switch (kind) {
        case SearchKind::portal:
            return "portal";
        case SearchKind::bt:
            return "bt";
        case SearchKind::engine:
            break;
    }
    return "engine";
}

// The full set reads as "all"; any other set is joined in portal, engine, bt order, e.g.
// kPortalKind | kEngineKind gives "portal, engine", and the empty set gives the empty text.
std::string kinds_text(KindSet kinds) {
    if (kinds == kEveryKind) return "all";
    std::string out;
    for (SearchKind kind : {SearchKind::portal, SearchKind::engine, SearchKind::bt}) {
        if (!(kinds & kind_bit(kind))) continue;
        out += (out.empty() ? "" : ", ") + std::string(kind_word(kind));
    }
    return out;
}

// Fixed value kinds have a fixed label; choice kinds fall through and list their words, e.g. fetch
// gives `"http"` or `"browser"`.
std::string value_text(FieldValue value) {
    switch (value) {
        case FieldValue::text:
            return "text";
        case FieldValue::pattern:
            return "pattern, one group";
        case FieldValue::route:
            return "address";
        case FieldValue::removals:
            return "removals";
        case FieldValue::boolean:
            return "`true` or `false`";
        default:
            break;
    }
    std::string words;
    for (const char* w : choice_words(value))
        words += (words.empty() ? "" : " or ") + std::string("`\"") + w + "\"`";
    return words;
}

// A JSON string (the texts here are ASCII).
std::string json(std::string_view text) {
    // Each quote or backslash gets a backslash in front: `a "b"` becomes `"a \"b\""`.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string json_value(FieldValue value, const std::string& about, SearchKind kind) {
    const std::string description = "\"description\": " + json(about);
    switch (value) {
        case FieldValue::text:
        case FieldValue::pattern:
            return "{ \"type\": \"string\", " + description + " }";
        case FieldValue::route:
            return "{ \"type\": \"string\", \"pattern\": \"^https?://\", " + description + " }";
        case FieldValue::removals:
            return "{ \"type\": \"array\", \"items\": { \"$ref\": \"#/$defs/removal\" }, " +
                   description + " }";
        case FieldValue::boolean:
            return "{ \"type\": \"boolean\", " + description + " }";
        default:
            break;
    }
    // A kind whose pages are never split has no segment 2 to search.
    const bool split = pass_script(kind).splits_page;
    // For a kind whose script does not split pages, the searched_text enum leaves out "segment 2",
    // giving ["page", "cleaned page"].
    std::string words;
    for (const char* w : choice_words(value))
        if (split || value != FieldValue::searched_text || std::string_view(w) != "segment 2")
            words += (words.empty() ? "" : ", ") + json(w);
    return "{ \"enum\": [" + words + "], " + description + " }";
}

// The properties of a source of `kind`: its own fields and its parts.
std::string json_source(SearchKind kind, const std::string& indent) {
    // open_table names the part whose object is open; close_table writes the closing braces of its
    // properties and of the part itself.
    std::string out;
    std::string open_table;
    auto close_table = [&] {
        if (open_table.empty()) return;
        out += "\n" + indent + "  }\n" + indent + "}";
        open_table.clear();
    };
    // Fields come in table order. A field the kind does not read is skipped, so a part none of
    // whose fields the kind reads never appears.
    for (const DefinitionField& f : definition_fields()) {
        if (!(f.kinds & kind_bit(kind))) continue;
        const std::string table = f.table;
        // On a change of table the previous part is closed. When a part opens, its header and its
        // first property are written together with no leading comma, and the loop moves on.
        if (table != open_table) {
            close_table();
            if (!table.empty()) {
                out += std::string(out.empty() ? "" : ",\n") + indent + json(table) + ": {\n" +
                       indent + "  \"type\": \"object\",\n" + indent +
                       "  \"additionalProperties\": false,\n" + indent + "  \"properties\": {\n";
                open_table = table;
                out += indent + "    " + json(f.name) + ": " + json_value(f.value, f.about, kind);
                continue;
            }
        }
        // A source-level field takes a comma unless it is the very first property. A later field
        // of the open part always takes one, since the part's first field was written when it
        // opened.
        if (table.empty())
            out += std::string(out.empty() ? "" : ",\n") + indent + json(f.name) + ": " +
                   json_value(f.value, f.about, kind);
        else
            out +=
                ",\n" + indent + "    " + json(f.name) + ": " + json_value(f.value, f.about, kind);
    }
    // Closes the part still open after the last field, e.g. link for a BT source.
    close_table();
    return out;
}

}  // namespace

// Valid for the rest of the run, as it views the static vector of all_fields.
std::span<const DefinitionField> definition_fields() {
    return all_fields();
}

// Source-level fields have table ""; the first exact match of both table and name is returned.
const DefinitionField* find_field(std::string_view table, std::string_view name) {
    for (const DefinitionField& f : all_fields())
        if (table == f.table && name == f.name) return &f;
    return nullptr;
}

// The empty name is refused because the source's own fields have table "", which would otherwise
// count as a part.
bool is_field_table(std::string_view name) {
    return !name.empty() && table_kinds(name) != 0;
}

// The union of its fields' kinds, e.g. "size" gives kPortalKind | kEngineKind; an unknown name
// gives 0.
KindSet table_kinds(std::string_view table) {
    KindSet kinds = 0;
    for (const DefinitionField& f : all_fields())
        if (table == f.table) kinds |= f.kinds;
    return kinds;
}

// Any value kind without words (text, pattern, route, removals, boolean) gets an empty span.
std::span<const char* const> choice_words(FieldValue value) {
    switch (value) {
        case FieldValue::fetch:
            return kFetchWords;
        case FieldValue::encoding:
            return kEncodingWords;
        case FieldValue::searched_text:
            return kTextWords;
        case FieldValue::count:
            return kCountWords;
        case FieldValue::kind:
            return kKindWords;
        default:
            break;
    }
    return {};
}

// The kind field, and the field whose member is &SourceDefinition::caption (the "name" row); the
// variant compare needs both the same alternative and the same pointer.
bool added_sources_only(const DefinitionField& field) {
    return field.value == FieldValue::kind || field.member == FieldMember(&D::caption);
}

// A non-empty table is joined with a dot: {"title", "pattern"} gives "title.pattern", {"",
// "route"} gives "route".
std::string field_path(const DefinitionField& field) {
    return *field.table ? std::string(field.table) + "." + field.name : std::string(field.name);
}

// One Markdown row per field, in the table's order.
std::string fields_reference() {
    std::string out = "| field | kinds | value | what it is |\n| --- | --- | --- | --- |\n";
    for (const DefinitionField& f : all_fields())
        out += "| `" + field_path(f) + "` | " + kinds_text(f.kinds) + " | " + value_text(f.value) +
               " | " + f.about + " |\n";
    return out;
}

// The top-level properties list each built-in source by name with a $ref to its kind's definition.
// additionalProperties covers a source of the user's own, which must give kind, name, route, title
// and link and match the portal or the engine definition.
std::string definitions_schema() {
    std::string out =
        "{\n"
        "  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n"
        "  \"title\": \"Tumbrix source definitions (sources.toml)\",\n"
        "  \"description\": \"Each table names a source and overrides the fields it gives; "
        "generated from Tumbrix's table of definition fields.\",\n"
        "  \"type\": \"object\",\n"
        "  \"additionalProperties\": {\n"
        "    \"description\": \"A source of the user's own: a kind, a name and every field of "
        "its kind.\",\n"
        "    \"required\": [\"kind\", \"name\", \"route\", \"title\", \"link\"],\n"
        "    \"anyOf\": [{ \"$ref\": \"#/$defs/portal\" }, { \"$ref\": \"#/$defs/engine\" }]\n"
        "  },\n"
        "  \"properties\": {\n";
    bool first = true;
    // skeleton_definitions gives the built-in names in the order of kSources.
    for (const SourceDefinition& d : skeleton_definitions()) {
        out += std::string(first ? "" : ",\n") + "    " + json(d.name) +
               ": { \"$ref\": \"#/$defs/" + kind_word(d.kind) + "\" }";
        first = false;
    }
    out +=
        "\n  },\n"
        "  \"$defs\": {\n"
        "    \"removal\": {\n"
        "      \"oneOf\": [\n"
        "        { \"type\": \"string\" },\n"
        "        {\n"
        "          \"type\": \"object\",\n"
        "          \"additionalProperties\": false,\n"
        "          \"required\": [\"text\"],\n"
        "          \"properties\": {\n"
        "            \"text\": { \"type\": \"string\" },\n"
        "            \"case\": { \"enum\": [\"exact\", \"ignore\"] }\n"
        "          }\n"
        "        }\n"
        "      ]\n"
        "    }";
    // One $defs object per kind, each holding only the fields that kind reads; the bt entry is
    // referred to only by the built-in BT source.
    for (SearchKind kind : {SearchKind::portal, SearchKind::engine, SearchKind::bt}) {
        out += ",\n    " + json(kind_word(kind)) +
               ": {\n      \"type\": \"object\",\n      \"additionalProperties\": false,\n"
               "      \"properties\": {\n" +
               json_source(kind, "        ") + "\n      }\n    }";
    }
    return out + "\n  }\n}\n";
}

}  // namespace tumbrix
