#pragma once
// The fields of a source definition, as one table: where each stands in the
// definitions file, which kinds of search read it and what kind of value it
// holds. The file's reader and writer (definitions_file.h), the README's field
// reference and the JSON Schema for sources.toml all come from this table.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "sources/search_kind.h"
#include "sources/source_definitions.h"

namespace tumbrix {

enum class FieldValue {
    text,           // a text
    pattern,        // a pattern with exactly one capture group, the part taken
    route,          // an http:// or https:// address with a keyword place
    removals,       // a list of texts to cut
    fetch,          // "http" or "browser"
    encoding,       // "gbk" or "utf-8"
    searched_text,  // "page", "segment 2" or "cleaned page"
    count,          // "exactly" or "at least"
    kind,           // "portal" or "engine"
    boolean,        // true or false
};

// Kinds of search as a set.
using KindSet = unsigned;
constexpr KindSet kind_bit(SearchKind kind) {
    return 1u << static_cast<unsigned>(kind);
}
inline constexpr KindSet kPortalKind = kind_bit(SearchKind::portal);
inline constexpr KindSet kEngineKind = kind_bit(SearchKind::engine);
inline constexpr KindSet kBtKind = kind_bit(SearchKind::bt);
inline constexpr KindSet kEveryKind = kPortalKind | kEngineKind | kBtKind;

// Where a field's value lives: in the definition, or in one of its steps.
using FieldMember = std::variant<Text SourceDefinition::*, Removals SourceDefinition::*,
                                 PageFetch SourceDefinition::*, PageEncoding SourceDefinition::*,
                                 SearchKind SourceDefinition::*, bool SourceDefinition::*,
                                 Text StepDefinition::*, Removals StepDefinition::*,
                                 SearchedText StepDefinition::*, MatchCount StepDefinition::*>;

struct DefinitionField {
    // The table the field stands in: "" for the source's own, else the name
    // of its part ("nothing_found", "hits", "title", "link", "size").
    const char* table;
    const char* name;
    KindSet kinds;  // the kinds whose search reads it; any other kind refuses it
    FieldValue value;
    // The step a step field belongs to; nullptr for the others.
    StepDefinition SourceDefinition::*step;
    FieldMember member;
    const char* about;  // what it is, one sentence
};

// Every field, in the order the writer writes them (steps in the order of
// their pass: see step_tables_in_pass_order).
std::span<const DefinitionField> definition_fields();

// The field "table.name" ("route", "title.pattern"); nullptr when none is.
const DefinitionField* find_field(std::string_view table, std::string_view name);
// Whether `name` is one of the parts a source's table holds ("hits", "title").
bool is_field_table(std::string_view name);
// The kinds that read a part: those of its fields.
KindSet table_kinds(std::string_view table);

// The words a choice field takes, in the order of its values.
std::span<const char* const> choice_words(FieldValue value);

// Whether only a source the user adds may give the field: a built-in
// source's kind and caption are Tumbrix's.
bool added_sources_only(const DefinitionField& field);

// The full name of a field: "route", "title.pattern".
std::string field_path(const DefinitionField& field);

// The field reference of the README (Markdown) and the JSON Schema of
// sources.toml, both made from the table.
std::string fields_reference();
std::string definitions_schema();

}  // namespace tumbrix
