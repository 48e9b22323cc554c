/*
 * Reads a user's TOML definitions file over the built-in source definitions, and writes
 * definitions back out as TOML. read_user_definitions checks the file's type and size.
 * read_definitions then refuses over-deep keys, parses with toml++, and for each top-level table
 * either overrides a known source or, when the table gives kind, adds a new one. Each table is
 * read by its own SourceReader into a copy, which replaces or joins the list only when that reader
 * noted no problem, so one bad field leaves the whole source as it was. Problems carry file, line
 * and source, and definitions_message gathers them into one GBK message.
 */
#include "sources/definitions_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/codepage.h"
#include "platform/folders.h"
#include "sources/definition_fields.h"
#include "sources/key_depth.h"
#include "sources/pass_script.h"
#include "text/pattern.h"

namespace tumbrix {
namespace {

// Far more than any definitions file needs; a larger file is not read.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// A built-in source: its id, the name of its table in the file, and the kind of search it belongs
// to.
struct SourceName {
    int32_t id;
    const char* name;
    SearchKind kind;
};

// These names are the only tables a file can override without giving a kind. They are also the
// only headers source_at_line recognizes.
constexpr std::array<SourceName, 8> kSources{{
    {1, "qiannao", SearchKind::portal},
    {2, "115", SearchKind::engine},
    {3, "namipan", SearchKind::engine},
    {4, "xun6", SearchKind::engine},
    {5, "rayfile", SearchKind::engine},
    {6, "sina", SearchKind::engine},
    {7, "hotfile", SearchKind::engine},
    {kBtSourceId, "bt", SearchKind::bt},
}};

// Where the field's value lives in `d`, as a T; nullptr when it is not a T.
bool is_builtin(const SourceDefinition& d) {
    // Decided by id, so an added source, whose id is computed when it is added, never counts as
    // built in.
    return std::any_of(kSources.begin(), kSources.end(),
                       [&](const SourceName& s) { return s.id == d.id; });
}

// The fields an added source must give, by the table of its kind's script:
// where its pages are, and the steps that append a row and end its search.
std::vector<std::string> missing_fields(const SourceDefinition& d) {
    // Notes name and route when empty, hits.pattern when the kind's script reads hits, and each
    // script step whose pattern is empty unless that step's on_miss is unknown; e.g. an engine
    // source without a title pattern yields "title.pattern".
    std::vector<std::string> missing;
    if (d.caption.empty()) missing.push_back("name");
    if (d.route.empty()) missing.push_back("route");
    if (pass_script(d.kind).reads_hits && d.hits_pattern.empty()) missing.push_back("hits.pattern");
    for (const ScriptStep& step : pass_script(d.kind).steps)
        if ((d.*(step.field)).pattern.empty() && step.on_miss != OnMiss::unknown)
            missing.push_back(std::string(step.name) + ".pattern");
    return missing;
}

// Visits the field's member. It returns the member's address only when the member has type T, in
// SourceDefinition directly or in the step field.step selects, and keeps d's constness. The
// callers dereference the result unchecked, so T must match field.value, as the switches in
// read_field and value_text keep it.
template <typename T, typename Definition>
auto* place_of(Definition& d, const DefinitionField& field) {
    using Value = std::conditional_t<std::is_const_v<Definition>, const T, T>;
    return std::visit(
        [&](auto member) -> Value* {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, T SourceDefinition::*>)
                return &(d.*member);
            else if constexpr (std::is_same_v<Member, T StepDefinition::*>)
                return &((d.*(field.step)).*member);
            else
                return nullptr;
        },
        field.member);
}

// The 1-based line where a toml++ node or key begins.
int line_of(const toml::source_region& where) {
    return static_cast<int>(where.begin.line);
}

// A UTF-8 text as GBK, or nothing when a character has no GBK form.
std::optional<Text> strict_gbk(std::string_view utf8) {
    // Converts to GBK and back: when the round trip differs from the original UTF-16, some
    // character had no GBK form and the text is refused.
    const std::u16string wide = codepage::utf8_to_utf16(utf8);
    Text gbk = codepage::utf16_to_gbk(wide);
    if (codepage::gbk_to_utf16(gbk) != wide) return std::nullopt;
    return gbk;
}

// Plain conversion, for field names and reasons in messages.
Text gbk_of(std::string_view utf8) {
    return codepage::utf8_to_gbk(utf8);
}

// Reads one source's part of a file into a copy of its definition, noting
// every problem; the caller keeps the copy only when there was none.
class SourceReader {
  public:
    // Remembers how many problems were already noted, so failed() sees only this source's own.
    SourceReader(const std::string& file, const std::string& source,
                 std::vector<DefinitionProblem>& problems)
        : file_(file), source_(source), problems_(problems), first_problem_(problems.size()) {}

    bool failed() const { return problems_.size() > first_problem_; }

    // Each field and part the file gives for the source, as the table of
    // definition fields says; a field the source's kind does not read is
    // refused as unknown.
    void read(const toml::table& table, SourceDefinition& d) {
        // An added source's kind first: it says which fields it may give.
        const DefinitionField* kind_field = find_field("", "kind");
        // An added source's kind is read before anything else because the kind bits below decide
        // which fields it may give. A built-in source keeps the kind it already has.
        const toml::node* kind_node = table.get("kind");
        if (kind_node && !is_builtin(d)) read_field(*kind_node, *kind_field, d);
        const KindSet kind = kind_bit(d.kind);
        for (auto&& [key, node] : table) {
            const std::string name(key.str());
            const DefinitionField* field = find_field("", name);
            // The kind field was already read for an added source. For a built-in one it falls
            // through to the added_sources_only refusal.
            if (field == kind_field && !is_builtin(d)) continue;
            // A part name goes to read_part only when the kind reads that part. Otherwise
            // find_field("", name) finds nothing and the name is refused as unknown, e.g.
            // [bt.size].
            if (is_field_table(name) && (table_kinds(name) & kind))
                read_part(node, name, d);
            else if (field && added_sources_only(*field) && is_builtin(d))
                fail(line_of(key.source()), gbk_of(name) + " 只能用于新增的来源");
            else if (field && (field->kinds & kind))
                read_field(node, *field, d);
            else
                fail(line_of(key.source()), Text("未知的字段 ") + gbk_of(name));
        }
        // Runs after every field, so it sees the final fetch and step texts together.
        refuse_segments_not_kept(d);
    }

  private:
    void fail(int line, Text reason) {
        problems_.push_back({file_, line, source_, std::move(reason)});
    }

    // Notes a problem when the node is not a table; the caller stops on nullptr.
    const toml::table* table_of(const toml::node& node, const std::string& field) {
        const toml::table* table = node.as_table();
        if (!table) fail(line_of(node.source()), gbk_of(field) + " 应为表");
        return table;
    }

    // Refuses a non-string, a text holding NUL and a text with a character GBK cannot hold; `out`
    // is left as it was on any failure.
    bool read_text(const toml::node& node, const std::string& field, Text& out) {
        const int line = line_of(node.source());
        const auto* value = node.as_string();
        if (!value) {
            fail(line, gbk_of(field) + " 应为文本");
            return false;
        }
        const std::string& utf8 = value->get();
        if (utf8.find('\0') != std::string::npos) {
            fail(line, gbk_of(field) + " 含有 NUL 字符");
            return false;
        }
        std::optional<Text> gbk = strict_gbk(utf8);
        if (!gbk) {
            fail(line, gbk_of(field) + " 含有 GBK 无法表示的字符");
            return false;
        }
        out = std::move(*gbk);
        return true;
    }

    // An empty pattern clears the field. Otherwise the pattern must compile, must not match the
    // empty text, and must have exactly one group: "(\d+)" is taken, "\d+" and "(a)(b)" are
    // refused.
    void read_pattern(const toml::node& node, const std::string& field, Text& out) {
        Text pattern;
        if (!read_text(node, field, pattern)) return;
        // No pattern: the test or step finds nothing (an added source
        // without a nothing-found page, or without sizes).
        if (pattern.empty()) {
            out.clear();
            return;
        }
        regex compiled;
        if (!compiled.create(pattern)) {
            fail(line_of(node.source()), gbk_of(field) + " 的模式无法编译");
            return;
        }
        if (compiled.matches_empty_text()) {
            fail(line_of(node.source()), gbk_of(field) + " 的模式能匹配空文本");
            return;
        }
        // Every pattern is read by its group 1: a pattern without a group
        // would take nothing, one with more would take only the first.
        if (pattern_group_count(pattern) != 1) {
            fail(line_of(node.source()), gbk_of(field) + " 的模式须恰有一个捕获组 (...)");
            return;
        }
        out = std::move(pattern);
    }

    // The position of the matched word becomes the enum value, e.g. fetch = "browser" stores index
    // 1. A word not in the list notes a problem naming every allowed word and leaves `out`
    // unchanged.
    template <typename T>
    void read_choice(const toml::node& node, const std::string& field,
                     std::span<const char* const> words, T& out) {
        Text word;
        if (!read_text(node, field, word)) return;
        Text allowed;
        for (size_t i = 0; i < words.size(); ++i) {
            if (word == words[i]) {
                out = static_cast<T>(i);
                return;
            }
            allowed += Text(allowed.empty() ? "" : "、") + "\"" + words[i] + "\"";
        }
        fail(line_of(node.source()), gbk_of(field) + " 只能是 " + allowed);
    }

    // Refuses control characters, a scheme other than http or https, an unknown place and a route
    // without either keyword place.
    void read_route(const toml::node& node, Text& out) {
        Text route;
        if (!read_text(node, "route", route)) return;
        const int line = line_of(node.source());
        for (unsigned char c : route) {
            if (c < 0x20 || c == 0x7F) {
                fail(line, "route 含有控制字符");
                return;
            }
        }
        if (!route.starts_with("http://") && !route.starts_with("https://")) {
            fail(line, "route 须以 http:// 或 https:// 开头");
            return;
        }
        // Each '{' is paired with the next '}'. Only a pair holding one or more lowercase letters
        // or underscores counts as a place, so "{pages}" is refused while "{}" or "{A1}" stays
        // literal text.
        for (size_t open = route.find('{'); open != Text::npos; open = route.find('{', open + 1)) {
            const size_t close = route.find('}', open);
            // With no closing brace left, no further place can follow.
            if (close == Text::npos) break;
            const std::string_view place = std::string_view(route).substr(open, close + 1 - open);
            const bool word =
                place.size() > 2 &&
                place.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", 1) == place.size() - 1;
            if (word && place != kKeywordPlace && place != kRawKeywordPlace &&
                place != kOffsetPlace && place != kPageNumberPlace) {
                fail(line, Text("route 中有未知的位置 ") + Text(place));
                return;
            }
        }
        if (route.find(kKeywordPlace) == Text::npos && route.find(kRawKeywordPlace) == Text::npos) {
            fail(line, "route 中没有关键词的位置 {keyword} 或 {raw_keyword}");
            return;
        }
        out = std::move(route);
    }

    // Every item is read and each bad one noted, but the list replaces `out` only when all items
    // were good, so a bad item keeps the previous list whole.
    void read_removals(const toml::node& node, const std::string& field, Removals& out) {
        const toml::array* items = node.as_array();
        if (!items) {
            fail(line_of(node.source()), gbk_of(field) + " 应为列表");
            return;
        }
        Removals removals;
        bool ok = true;
        for (const toml::node& item : *items) {
            TextRemoval removal;
            if (item.is_string()) {
                // read_text runs before `&& ok`, so later items are still checked after an earlier
                // one failed.
                ok = read_text(item, field, removal.text) && ok;
            } else if (const toml::table* table = item.as_table()) {
                ok = read_removal_table(*table, field, removal) && ok;
            } else {
                fail(line_of(item.source()),
                     gbk_of(field) + " 的每一项应为文本或 { text = '...', case = \"exact\" }");
                ok = false;
            }
            removals.push_back(std::move(removal));
        }
        if (ok) out = std::move(removals);
    }

    // An item table may give only text and case; text is required, and case "exact" sets exact
    // while "ignore" clears it.
    bool read_removal_table(const toml::table& table, const std::string& field,
                            TextRemoval& removal) {
        bool ok = true;
        bool has_text = false;
        for (auto&& [key, value] : table) {
            const std::string name(key.str());
            if (name == "text") {
                has_text = true;
                ok = read_text(value, field + ".text", removal.text) && ok;
            } else if (name == "case") {
                Text word;
                if (!read_text(value, field + ".case", word)) {
                    ok = false;
                } else if (word == "exact" || word == "ignore") {
                    removal.exact = word == "exact";
                } else {
                    fail(line_of(value.source()),
                         gbk_of(field) + ".case 只能是 \"exact\"、\"ignore\"");
                    ok = false;
                }
            } else {
                fail(line_of(key.source()), Text("未知的字段 ") + gbk_of(field + "." + name));
                ok = false;
            }
        }
        if (!has_text) {
            fail(line_of(table.source()), gbk_of(field) + " 的一项缺少 text");
            ok = false;
        }
        return ok;
    }

    // A part of the source ("hits", "title"): each of its fields.
    void read_part(const toml::node& node, const std::string& name, SourceDefinition& d) {
        const toml::table* table = table_of(node, name);
        if (!table) return;
        for (auto&& [key, value] : *table) {
            const std::string field(key.str());
            if (const DefinitionField* known = find_field(name, field))
                read_field(value, *known, d);
            else
                fail(line_of(key.source()), Text("未知的字段 ") + gbk_of(name + "." + field));
        }
    }

    // Dispatches on the field's value kind to the reader of that kind, with place_of's T matching
    // it. The fetch line and each step's text line are recorded for refuse_segments_not_kept.
    void read_field(const toml::node& node, const DefinitionField& field, SourceDefinition& d) {
        const std::string path = field_path(field);
        switch (field.value) {
            case FieldValue::text:
                read_text(node, path, *place_of<Text>(d, field));
                break;
            case FieldValue::pattern:
                read_pattern(node, path, *place_of<Text>(d, field));
                break;
            case FieldValue::route:
                read_route(node, *place_of<Text>(d, field));
                break;
            case FieldValue::removals:
                read_removals(node, path, *place_of<Removals>(d, field));
                break;
            case FieldValue::fetch:
                fetch_line_ = line_of(node.source());
                read_choice(node, path, choice_words(field.value), *place_of<PageFetch>(d, field));
                break;
            case FieldValue::encoding:
                read_choice(node, path, choice_words(field.value),
                            *place_of<PageEncoding>(d, field));
                break;
            case FieldValue::searched_text:
                text_lines_.push_back({field.table, line_of(node.source())});
                read_choice(node, path, choice_words(field.value),
                            *place_of<SearchedText>(d, field));
                break;
            case FieldValue::count:
                read_choice(node, path, choice_words(field.value), *place_of<MatchCount>(d, field));
                break;
            case FieldValue::kind:
                read_choice(node, path, choice_words(field.value), *place_of<SearchKind>(d, field));
                break;
            case FieldValue::boolean:
                // A boolean is taken as given; any other TOML type is refused.
                if (const auto* value = node.as_boolean())
                    *place_of<bool>(d, field) = value->get();
                else
                    fail(line_of(node.source()), gbk_of(path) + " 应为 true 或 false");
                break;
        }
    }

    // A step cannot search segment 2 of a page that is never split: the
    // portal's, or one read through the browser (it would read the pieces of
    // another source's earlier page). Refused where this file gave the step's
    // text or the fetch.
    void refuse_segments_not_kept(const SourceDefinition& d) {
        const bool browser = d.kind == SearchKind::engine && d.fetch == PageFetch::browser;
        if (pass_script(d.kind).splits_page && !browser) return;
        for (const ScriptStep& step : pass_script(d.kind).steps) {
            if ((d.*(step.field)).text != SearchedText::segment_2) continue;
            // A browser source is blamed at the fetch line, unless this file also gave the step's
            // text, which then gives the line.
            int line = browser ? fetch_line_ : 0;
            for (const auto& [table, at] : text_lines_)
                if (table == step.name) line = at;
            if (line == 0) continue;
            fail(line, Text(step.name) + ".text 不能是 \"segment 2\"：" +
                           (browser ? "经浏览器读取的页面不分段" : "这类来源的页面不分段"));
        }
    }

    // The reader holds references, so it must not outlive the file name, the source name and the
    // problem list it was given.
    const std::string& file_;
    const std::string& source_;
    std::vector<DefinitionProblem>& problems_;
    size_t first_problem_;
    // Where this file gave the fetch, and each step's text.
    int fetch_line_ = 0;
    // The string_views point at the static table names of the field table.
    std::vector<std::pair<std::string_view, int>> text_lines_;
};

// The source whose table holds `line`: the last table header above it.
std::string source_at_line(std::string_view text, int line) {
    std::string source;
    int n = 1;
    for (size_t at = 0; at < text.size() && n <= line; ++n) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(at, end - at);
        // min keeps a blank row, where find_first_not_of gives npos, from over-running.
        row.remove_prefix(std::min(row.find_first_not_of(" \t"), row.size()));
        if (row.starts_with('[') && !row.starts_with("[[")) {
            row.remove_prefix(1);
            row.remove_prefix(std::min(row.find_first_not_of(" \t"), row.size()));
            const std::string name(row.substr(0, row.find_first_of(".] \t")));
            for (const SourceName& s : kSources)
                if (name == s.name) source = name;
        }
        // Steps past the newline; at the last row this passes the end and ends the loop.
        at = end + 1;
    }
    return source;
}

// The built-in file and `tumbrix-sources show` write texts as literal strings
// where they can: a pattern then reads as it is matched.
std::string quoted(const Text& gbk) {
    const std::string utf8 = codepage::gbk_to_utf8(gbk);
    bool literal = utf8.find('\'') == std::string::npos;
    for (unsigned char c : utf8)
        if ((c < 0x20 && c != '\t') || c == 0x7F) literal = false;
    if (literal) return "'" + utf8 + "'";
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    static const char hex[] = "0123456789ABCDEF";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Exact removals become inline tables and the others plain strings, e.g. ['a', { text = 'B', case
// = "exact" }].
std::string removals_text(const Removals& removals) {
    std::string out = "[";
    for (const TextRemoval& r : removals) {
        if (out.size() > 1) out += ", ";
        out += r.exact ? "{ text = " + quoted(r.text) + ", case = \"exact\" }" : quoted(r.text);
    }
    return out + "]";
}

// The enum value is an index into the field's words; a value past the end writes "".
template <typename T>
std::string word_of(FieldValue value, T chosen) {
    const std::span<const char* const> words = choice_words(value);
    const auto i = static_cast<size_t>(chosen);
    return std::string("\"") + (i < words.size() ? words[i] : "") + "\"";
}

// Mirrors read_field: each value kind is written in the form its reader takes back.
std::string value_text(const SourceDefinition& d, const DefinitionField& field) {
    switch (field.value) {
        case FieldValue::text:
        case FieldValue::pattern:
        case FieldValue::route:
            return quoted(*place_of<Text>(d, field));
        case FieldValue::removals:
            return removals_text(*place_of<Removals>(d, field));
        case FieldValue::fetch:
            return word_of(field.value, *place_of<PageFetch>(d, field));
        case FieldValue::encoding:
            return word_of(field.value, *place_of<PageEncoding>(d, field));
        case FieldValue::searched_text:
            return word_of(field.value, *place_of<SearchedText>(d, field));
        case FieldValue::kind:
            return word_of(field.value, *place_of<SearchKind>(d, field));
        case FieldValue::boolean:
            return *place_of<bool>(d, field) ? "true" : "false";
        case FieldValue::count:
            break;
    }
    return word_of(field.value, *place_of<MatchCount>(d, field));
}

// The fields of `table` that the source's kind reads, one a line.
std::string table_text(const SourceDefinition& d, std::string_view table) {
    std::string out;
    for (const DefinitionField& f : definition_fields())
        if (table == f.table && (f.kinds & kind_bit(d.kind)) &&
            !(added_sources_only(f) && is_builtin(d)))
            out += std::string(f.name) + " = " + value_text(d, f) + "\n";
    return out;
}

// The label written in each source's heading comment.
const char* pass_of(SearchKind kind) {
    switch (kind) {
        case SearchKind::portal:
            return "portal pass";
        case SearchKind::bt:
            return "BT pass";
        default:
            return "engine pass";
    }
}

}  // namespace

// Only id, table name and kind are set; every other field keeps its default.
SourceDefinitions skeleton_definitions() {
    SourceDefinitions skeleton;
    for (const SourceName& s : kSources) {
        SourceDefinition d;
        d.id = s.id;
        d.name = s.name;
        d.kind = s.kind;
        skeleton.push_back(std::move(d));
    }
    return skeleton;
}

// Starts from a copy of `base`. An over-deep key or a parse error refuses the whole file and
// returns `base` unchanged, with the problem's line and the source whose table holds it.
DefinitionsRead read_definitions(std::string_view utf8, const std::string& file_name,
                                 const SourceDefinitions& base) {
    DefinitionsRead read{base, {}};
    if (const std::optional<int> line = line_of_too_deep_key(utf8)) {
        read.problems.push_back({file_name, *line, source_at_line(utf8, *line),
                                 "文件无法解析，整个文件未被采用：键的层次超过 " +
                                     number_to_text(kMaxKeyParts) + " 层"});
        return read;
    }
    toml::table file;
    try {
        file = toml::parse(utf8, file_name);
    } catch (const toml::parse_error& error) {
        const int line = line_of(error.source());
        read.problems.push_back({file_name, line, source_at_line(utf8, line),
                                 "文件无法解析，整个文件未被采用：" + gbk_of(error.description())});
        return read;
    }
    // toml++ gives the top-level keys in name order; each table is handled on its own.
    for (auto&& [key, node] : file) {
        const std::string name(key.str());
        // The lookup also finds a source added earlier in this same file.
        auto found = std::find_if(read.definitions.begin(), read.definitions.end(),
                                  [&](const SourceDefinition& d) { return d.name == name; });
        const toml::table* table = node.as_table();
        if (!table) {
            read.problems.push_back({file_name, line_of(key.source()), name, "来源应为表"});
            continue;
        }
        // One reader per table, so failed() reflects only this table's problems.
        SourceReader reader(file_name, name, read.problems);
        if (found != read.definitions.end()) {
            // The copy replaces the definition only when every field of the table was read without
            // a problem.
            SourceDefinition changed = *found;
            reader.read(*table, changed);
            if (!reader.failed()) *found = std::move(changed);
            continue;
        }
        // A table of a name Tumbrix does not know adds a source: its kind
        // says which fields it may give; it is checked like an override.
        if (!table->contains("kind")) {
            Text known;
            for (const SourceName& s : kSources) known += Text(known.empty() ? "" : " ") + s.name;
            read.problems.push_back(
                {file_name, line_of(key.source()), name,
                 "没有这个来源（来源有：" + known + "）；新增的来源须给出 kind 和 name"});
            continue;
        }
        SourceDefinition added;
        // One past the highest id so far, and no lower than kFirstAddedSourceId, so each added
        // source gets a new id larger than any before it.
        added.id = kFirstAddedSourceId;
        for (const SourceDefinition& d : read.definitions) added.id = std::max(added.id, d.id + 1);
        added.name = name;
        // Set before reading, so an encoding given in the file replaces it.
        added.encoding = PageEncoding::gbk;
        reader.read(*table, added);
        const std::vector<std::string> missing = missing_fields(added);
        // Missing fields are reported only when the table had no other problem. A table that
        // failed is already reported and is dropped either way.
        if (!missing.empty() && !reader.failed()) {
            Text list;
            for (const std::string& m : missing) list += Text(list.empty() ? "" : "、") + m;
            read.problems.push_back(
                {file_name, line_of(key.source()), name, "新增的来源缺少 " + list});
            continue;
        }
        if (!reader.failed()) read.definitions.push_back(std::move(added));
    }
    // Tables come in the order of their names; the problems in the file's.
    std::stable_sort(
        read.problems.begin(), read.problems.end(),
        [](const DefinitionProblem& a, const DefinitionProblem& b) { return a.line < b.line; });
    // After the sort, problems on the same line keep the order they were noted in.
    return read;
}

// Writes a short header, then for each source a comment naming it and its pass, its own table, and
// a table for each part its kind reads.
std::string write_definitions(const SourceDefinitions& definitions) {
    std::string out =
        "# Tumbrix source definitions. Copy the sources and fields you want to change\n"
        "# into ~/.config/tumbrix/sources.toml: each field given there replaces the\n"
        "# built-in one, and every field left out stays built in.\n";
    for (const SourceDefinition& d : definitions) {
        const std::string what = d.kind == SearchKind::bt ? std::string("BT mode")
                                 : is_builtin(d)          ? "Source " + std::to_string(d.id)
                                                          : std::string("Added source");
        out += "\n# " + what + " (" + pass_of(d.kind) + ")\n[" + d.name + "]\n" + table_text(d, "");
        // The parts read before the rows, then the steps in the order the
        // pass runs them.
        std::vector<std::string_view> parts;
        // The non-step parts (nothing_found, hits) are collected in field-table order. Comparing
        // with back() skips repeats because each part's fields sit together.
        for (const DefinitionField& f : definition_fields())
            if (*f.table && !f.step && (f.kinds & kind_bit(d.kind)) &&
                (parts.empty() || parts.back() != f.table))
                parts.push_back(f.table);
        // Steps follow in the order of the kind's script, so only steps the script runs are
        // written.
        for (const ScriptStep& step : pass_script(d.kind).steps) parts.push_back(step.name);
        for (std::string_view part : parts)
            out += "\n[" + d.name + "." + std::string(part) + "]\n" + table_text(d, part);
    }
    return out;
}

// The empty path when there is no configuration folder; read_user_definitions then takes the
// built-ins.
std::filesystem::path user_definitions_file() {
    const std::filesystem::path folder = folders::config_folder();
    return folder.empty() ? std::filesystem::path() : folder / "sources.toml";
}

DefinitionsRead read_user_definitions(const std::filesystem::path& file) {
    const SourceDefinitions& builtin = builtin_source_definitions();
    std::error_code error;
    // A missing file, or no path at all, is not a problem: the built-ins are used as they are.
    if (file.empty() || !std::filesystem::exists(file, error)) return {builtin, {}};
    const std::string name = file.string();
    auto refuse = [&](Text reason) {
        return DefinitionsRead{builtin, {{name, 0, {}, std::move(reason)}}};
    };
    if (!std::filesystem::is_regular_file(file, error)) return refuse("不是普通文件");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A size that cannot be read is refused with the same reason as a large one.
    if (error || size > kMaxFileBytes) return refuse("文件过大");
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // A failed stream that did not reach the end of the file means the read broke off.
    if (!in && !in.eof()) return refuse("无法读取文件");
    // Checked again on the bytes read, since the file can grow after file_size.
    if (text.size() > kMaxFileBytes) return refuse("文件过大");
    return read_definitions(text, name, builtin);
}

// Empty when nothing was refused. Otherwise one line per problem, with the file, the line when
// above 0, the source or a whole-file note, and the reason.
Text definitions_message(const std::vector<DefinitionProblem>& problems) {
    if (problems.empty()) return {};
    Text message = "来源定义文件中有未被采用的内容，涉及的来源仍用内置定义：";
    for (const DefinitionProblem& p : problems) {
        message += "\n" + gbk_of(p.file);
        if (p.line > 0) message += " 第 " + number_to_text(p.line) + " 行";
        message += p.source.empty() ? Text("（整个文件）") : "，来源 " + gbk_of(p.source);
        message += "：" + p.reason;
    }
    return message;
}

// Installs the built-ins with every accepted override and added source, and returns the message
// for what was refused, empty when nothing was.
Text load_user_source_definitions() {
    DefinitionsRead read = read_user_definitions(user_definitions_file());
    set_source_definitions(std::move(read.definitions));
    return definitions_message(read.problems);
}

}  // namespace tumbrix
