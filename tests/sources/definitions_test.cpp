/*
 * Tests reading, checking and writing source definitions. read_definitions parses a TOML text over
 * a base set (the skeleton or the built-in definitions) and returns the resulting definitions with
 * a list of problems, each naming the file, line, source and a GBK reason. A file that does not
 * parse, nests keys too deep or is too large leaves the whole base in place; a wrong table leaves
 * only its own source on the base, and the other sources are still taken. write_definitions must
 * read back unchanged, route_url fills a route's places, and read_user_definitions reads the
 * user's file from disk. Reasons are compared after gbk_to_utf8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/codepage.h"
#include "sources/definition_fields.h"
#include "sources/definitions_file.h"
#include "sources/engine_page.h"
#include "sources/search_state.h"
#include "sources/source_definitions.h"
#include "sources/source_definitions_testing.h"

namespace tumbrix {
namespace {

// A UTF-8 text written in the test as it stands: plain literals here are GBK.
std::string utf8(std::u8string_view text) {
    // The bytes of the u8 literal are copied as they are, with no conversion.
    return std::string(text.begin(), text.end());
}

// Looks up a built-in definition by name. The throw makes a mistyped name fail the test instead of
// returning nothing.
const SourceDefinition& builtin(std::string_view name) {
    for (const SourceDefinition& d : builtin_source_definitions())
        if (d.name == name) return d;
    throw std::runtime_error("no such source");
}

// Reading the built-in text over the skeleton must give exactly the built-in table: eight sources,
// each with a route and with title and link patterns, and with no @TUMBRIX_ placeholder the build
// left unfilled.
TEST(BuiltinDefinitions, ReadWithoutAProblemForEverySource) {
    const DefinitionsRead read =
        read_definitions(builtin_definitions_text(), "definitions.toml", skeleton_definitions());
    // Each problem is reported on its own, with its line and source, so one failure shows every
    // fault at once.
    for (const DefinitionProblem& p : read.problems)
        ADD_FAILURE() << p.line << " " << p.source << ": " << codepage::gbk_to_utf8(p.reason);
    ASSERT_EQ(read.definitions.size(), 8u);
    for (const SourceDefinition& d : read.definitions) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(d.route.empty());
        EXPECT_FALSE(d.title.pattern.empty());
        EXPECT_FALSE(d.link.pattern.empty());
        for (const Text& filled : {d.route, d.link.pattern, d.link.prefix})
            EXPECT_EQ(filled.find("@TUMBRIX_"), Text::npos) << "an address the build did not fill";
    }
    EXPECT_EQ(read.definitions, builtin_source_definitions());
}

// The catalogue's URLs come from the routes; catalogue_test holds them to
// today's addresses page by page.
TEST(RouteUrl, FillsEveryPlaceAndLeavesOtherBracesAlone) {
    // {keyword} is percent-encoded, {raw_keyword} goes in as it stands, and {offset} is the
    // number. {page} is the offset divided by ten, so offset 20 gives page 2.
    EXPECT_EQ(route_url("http://h/{keyword}/{raw_keyword}/{offset}/{page}", "a b", 20),
              "http://h/a%20b/a b/20/2");
    // A keyword that itself reads "{offset}" is not filled a second time: places are filled from
    // the route only, never from the text already put in.
    EXPECT_EQ(route_url("http://h/?q={raw_keyword}&p={offset}", "{offset}", 10),
              "http://h/?q={offset}&p=10");
    // A non-ASCII keyword comes out as percent escapes.
    EXPECT_EQ(route_url("http://h/?q={keyword}", "网盘", 0), "http://h/?q=%E7%BD%91%E7%9B%98");
    // An unknown name such as {y} and a lone brace stay in the URL unchanged.
    EXPECT_EQ(route_url("http://h/?q={keyword}&x={y}&{", "k", 0), "http://h/?q=k&x={y}&{");
}

// The written built-in table must read back over the skeleton without a problem and equal to the
// table.
TEST(DefinitionsFile, WrittenDefinitionsReadBackTheSame) {
    const std::string file = write_definitions(builtin_source_definitions());
    const DefinitionsRead read = read_definitions(file, "shown.toml", skeleton_definitions());
    for (const DefinitionProblem& p : read.problems)
        ADD_FAILURE() << p.line << " " << p.source << ": " << codepage::gbk_to_utf8(p.reason);
    EXPECT_EQ(read.definitions, builtin_source_definitions());
}

// Only the two fields the file gives change: xun6's title pattern (index 3) and bt's encoding
// (index 7). The trailing TOML comment is not part of the pattern, and the pattern is stored in
// GBK.
TEST(DefinitionsFile, OverridesOnlyTheFieldsItGives) {
    const std::string file = utf8(
        u8R"(
[xun6.title]
pattern = '訊6 — (.*?)文件'   # a dash the site now writes

[bt]
encoding = "utf-8"
)");
    const DefinitionsRead read =
        read_definitions(file, "sources.toml", builtin_source_definitions());
    EXPECT_TRUE(read.problems.empty());
    SourceDefinitions expected = builtin_source_definitions();
    expected[3].title.pattern = codepage::utf8_to_gbk(utf8(u8"訊6 — (.*?)文件"));
    expected[7].encoding = PageEncoding::utf8;
    EXPECT_EQ(read.definitions, expected);
}

// Each refusal leaves its source on the definition it had, and the other
// sources of the same file are still taken.
TEST(DefinitionsFile, RefusesASourceWithAnythingWrongAndKeepsTheOthers) {
    // line counts the four lines of the sina head written above each case.
    struct Case {
        const char* what;
        std::u8string_view lines;  // the part of [xun6]; line 5 onwards of the file
        int line;
        std::u8string_view reason;
    };
    const Case cases[] = {
        {"bad pattern", u8"[xun6.title]\npattern = 'a(b'", 6, u8"title.pattern 的模式无法编译"},
        {"no keyword place", u8"[xun6]\nroute = 'http://h/s?page={page}'", 6,
         u8"route 中没有关键词的位置 {keyword} 或 {raw_keyword}"},
        {"unknown place", u8"[xun6]\nroute = 'http://h/s?q={keyword}&p={pages}'", 6,
         u8"route 中有未知的位置 {pages}"},
        {"not a web address", u8"[xun6]\nroute = 'file:///s?q={keyword}'", 6,
         u8"route 须以 http:// 或 https:// 开头"},
        {"control character", u8"[xun6]\nroute = \"http://h/?q={keyword}\\r\\nX: 1\"", 6,
         u8"route 含有控制字符"},
        {"unknown field", u8"[xun6]\nroute = 'http://h/?q={keyword}'\nrows = 5", 7,
         u8"未知的字段 rows"},
        {"unknown step field", u8"[xun6.link]\nprefix = 'x'\ngroup = 2", 7,
         u8"未知的字段 link.group"},
        {"bad choice",
         u8"[xun6]\npage_removals = []\n[xun6.hits]\npattern = '获得(.*?)条'\n"
         u8"[xun6.title]\ncount = \"all\"",
         10, u8"title.count 只能是 \"exactly\"、\"at least\""},
        {"GBK cannot hold it", u8"[xun6.title]\nremovals = ['<em>', '😀']", 6,
         u8"title.removals 含有 GBK 无法表示的字符"},
        {"NUL", u8"[xun6]\nseparator = \"a\\u0000b\"", 6, u8"separator 含有 NUL 字符"},
        // Such a pattern would match once at every byte of a page.
        {"lazy group alone", u8"[xun6.title]\npattern = '(.*?)'", 6,
         u8"title.pattern 的模式能匹配空文本"},
        {"optional text", u8"[xun6.hits]\npattern = 'x*'", 6, u8"hits.pattern 的模式能匹配空文本"},
        {"wrong type", u8"[xun6]\nfetch = 1", 6, u8"fetch 应为文本"},
        {"removal without text", u8"[xun6.size]\nremovals = [{ case = \"exact\" }]", 6,
         u8"size.removals 的一项缺少 text"},
    };
    const std::string head = utf8(u8"[sina.title]\npattern = 'f16\">(.*?)</a>'\n\n\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = head + utf8(c.lines) + "\n";
        const DefinitionsRead read =
            read_definitions(file, "sources.toml", builtin_source_definitions());
        // Exactly one problem for each case: the xun6 part. The sina part raises none.
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].file, "sources.toml");
        EXPECT_EQ(read.problems[0].source, "xun6");
        EXPECT_EQ(read.problems[0].line, c.line);
        EXPECT_EQ(codepage::gbk_to_utf8(read.problems[0].reason), utf8(c.reason));
        // xun6 stays exactly as built in. In the "bad choice" case, the page_removals and hits
        // given before the bad title.count are dropped as well.
        EXPECT_EQ(read.definitions[3], builtin("xun6"));
        // Index 5 is sina, whose override is still taken.
        EXPECT_EQ(read.definitions[5].title.pattern, "f16\">(.*?)</a>");
    }
}

// The BT kind has no size step and no fetch field, and the portal kind has no hits step; each is
// refused as an unknown field.
TEST(DefinitionsFile, KindsTakeOnlyTheFieldsTheirPassReads) {
    const std::string file =
        "[bt.size]\npattern = '(.*?)'\n[qiannao.hits]\npattern = '(.*?)'\n"
        "[bt]\nfetch = \"browser\"\n";
    const DefinitionsRead read = read_definitions(file, "f", builtin_source_definitions());
    // In the order of their lines.
    ASSERT_EQ(read.problems.size(), 3u);
    EXPECT_EQ(read.problems[0].source, "bt");
    EXPECT_EQ(codepage::gbk_to_utf8(read.problems[0].reason), utf8(u8"未知的字段 size"));
    EXPECT_EQ(read.problems[1].source, "qiannao");
    EXPECT_EQ(codepage::gbk_to_utf8(read.problems[1].reason), utf8(u8"未知的字段 hits"));
    EXPECT_EQ(read.problems[2].line, 6);
    EXPECT_EQ(codepage::gbk_to_utf8(read.problems[2].reason), utf8(u8"未知的字段 fetch"));
    // All three tables are refused, so every source stays built in.
    EXPECT_EQ(read.definitions, builtin_source_definitions());
}

// What the search of a kind would ignore, or read wrongly, is refused with
// the usual message: a field the kind does not read, a step searching segment
// 2 of a page that is never split, a pattern without exactly one group.
TEST(DefinitionsFile, RefusesWhatTheSearchWouldIgnoreOrMisread) {
    struct Case {
        const char* what;
        std::u8string_view lines;
        const char* source;
        int line;
        std::u8string_view reason;  // of the first problem
        // Most cases raise a single problem; the case that says otherwise gives its count.
        size_t problems = 1;
    };
    const Case cases[] = {
        {"cleaning for an engine source", u8"[115]\ncleaning = ['<b>']", "115", 2,
         u8"未知的字段 cleaning"},
        {"cleaning for BT", u8"[bt]\ncleaning = ['<b>']", "bt", 2, u8"未知的字段 cleaning"},
        {"separator for the portal", u8"[qiannao]\nseparator = '<body'", "qiannao", 2,
         u8"未知的字段 separator"},
        {"a browser source searching segment 2", u8"[xun6.title]\ntext = \"segment 2\"", "xun6", 2,
         u8"title.text 不能是 \"segment 2\"：经浏览器读取的页面不分段"},
        {"a segment-2 source read through the browser", u8"[namipan]\n\nfetch = \"browser\"",
         "namipan", 3, u8"title.text 不能是 \"segment 2\"：经浏览器读取的页面不分段", 2},
        {"the portal searching segment 2", u8"[qiannao.size]\ntext = \"segment 2\"", "qiannao", 2,
         u8"size.text 不能是 \"segment 2\"：这类来源的页面不分段"},
        {"a title pattern without a group", u8"[115.title]\npattern = 'target=\"_blank\">'", "115",
         2, u8"title.pattern 的模式须恰有一个捕获组 (...)"},
        {"a hit pattern with two groups", u8"[bt.hits]\npattern = '(找到)相关结果(.*?)个'", "bt", 2,
         u8"hits.pattern 的模式须恰有一个捕获组 (...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DefinitionsRead read =
            read_definitions(utf8(c.lines), "sources.toml", builtin_source_definitions());
        ASSERT_EQ(read.problems.size(), c.problems);
        EXPECT_EQ(read.problems[0].source, c.source);
        EXPECT_EQ(read.problems[0].line, c.line);
        EXPECT_EQ(codepage::gbk_to_utf8(read.problems[0].reason), utf8(c.reason));
        // Each case refuses its only source, so every definition stays built in.
        EXPECT_EQ(read.definitions, builtin_source_definitions());
    }
    // A non-capturing group is no capture group.
    const DefinitionsRead fine =
        read_definitions("[115.title]\npattern = '(?:target|rel)=\"_blank\">(.*?)</a>'\n",
                         "sources.toml", builtin_source_definitions());
    EXPECT_TRUE(fine.problems.empty());
}

// A value for `field` of source `name` that no other field holds and no
// definition starts with.
template <typename T>
T distinct_value(const DefinitionField& field, const Text& name) {
    // Each value carries the field's path so that no two fields share a value. The route keeps
    // {keyword} so it is still a valid route. The pattern holds quotes of both kinds, a tab and
    // one capture group, and the other texts hold quotes, Chinese text and CR LF, so the round
    // trip tests the writer's quoting.
    const std::string path = field_path(field);
    if constexpr (std::is_same_v<T, Text>) {
        if (field.value == FieldValue::route) return "https://h/" + path + "?q={keyword}";
        if (field.value == FieldValue::pattern) return "<" + path + "'\">(.*?)\t</" + name + ">";
        return path + " \"中文\"\r\n";
    } else if constexpr (std::is_same_v<T, Removals>) {
        // Two removals, one with its flag false and one with it true, so both settings of the flag
        // are written and read back.
        return {{path, false}, {"</" + name + ">", true}};
    } else if constexpr (std::is_same_v<T, bool>) {
        return false;
    } else {
        // The last of its choices: never the value a definition starts with.
        return static_cast<T>(choice_words(field.value).size() - 1);
    }
}

template <typename T, typename Owner>
void set_distinct(T Owner::*member, SourceDefinition& d, const DefinitionField& field) {
    // A step field lives in a StepDefinition, reached through field.step, a pointer to the step
    // member of the source definition; any other field is set on the definition itself.
    if constexpr (std::is_same_v<Owner, StepDefinition>)
        (d.*(field.step)).*member = distinct_value<T>(field, d.name);
    else
        d.*member = distinct_value<T>(field, d.name);
}

// Every field of the table, set to a value of its own for each kind that reads
// it, is written and read back as it was (a built-in source's kind and caption
// are not the file's to give).
TEST(DefinitionsFile, EveryFieldOfTheTableReadsBackAsWritten) {
    // Starts from the skeleton and sets every field that the definition's kind reads, leaving out
    // the fields that only added sources may give. std::visit picks T and Owner from the member
    // pointer the field holds.
    SourceDefinitions written = skeleton_definitions();
    for (SourceDefinition& d : written)
        for (const DefinitionField& f : definition_fields())
            if ((f.kinds & kind_bit(d.kind)) && !added_sources_only(f))
                std::visit([&](auto member) { set_distinct(member, d, f); }, f.member);
    const DefinitionsRead read =
        read_definitions(write_definitions(written), "shown.toml", skeleton_definitions());
    for (const DefinitionProblem& p : read.problems)
        ADD_FAILURE() << p.line << " " << p.source << ": " << codepage::gbk_to_utf8(p.reason);
    EXPECT_EQ(read.definitions, written);
}

std::string file_text(const std::filesystem::path& path) {
    // Opened in binary mode, so line endings come back unchanged for the byte-for-byte comparison.
    // A file that cannot be opened reads as empty, and the comparison then fails.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The README's field reference and the JSON Schema of sources.toml are made
// from the table; the committed copies must say what the table says.
TEST(DefinitionsFile, CommittedReferenceAndSchemaMatchTheTable) {
    // TUMBRIX_SOURCE_DIR is a macro that gives the root of the source tree.
    const std::filesystem::path root = TUMBRIX_SOURCE_DIR;
    EXPECT_EQ(file_text(root / "sources" / "sources.schema.json"), definitions_schema())
        << "write the output of `tumbrix-sources schema` to sources/sources.schema.json";
    const std::string readme = file_text(root / "README.md");
    const std::string begin = "<!-- definition fields -->\n";
    const std::string end = "<!-- end of definition fields -->";
    // The reference is the text between the end of the begin marker's line and the start of the
    // end marker.
    const size_t from = readme.find(begin);
    const size_t to = readme.find(end);
    // Asserted before the substr below uses the two positions.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), fields_reference())
        << "the README's field reference should read:\n"
        << fields_reference();
}

// The problem names the line that does not parse and the source whose table
// holds it, also when that line is the table's own header.
TEST(DefinitionsFile, AFileThatDoesNotParseIsRefusedWhole) {
    struct Case {
        const char* what;
        std::string file;
        int line;
    };
    const Case cases[] = {
        {"a value", "[sina]\nencoding = \"utf-8\"\n[xun6.title]\npattern = 'a\n", 4},
        {"a table header", "[sina]\nencoding = \"utf-8\"\n[xun6.title\npattern = 'a'\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DefinitionsRead read =
            read_definitions(c.file, "sources.toml", builtin_source_definitions());
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].line, c.line);
        EXPECT_EQ(read.problems[0].source, "xun6");
        EXPECT_TRUE(codepage::gbk_to_utf8(read.problems[0].reason)
                        .starts_with(utf8(u8"文件无法解析，整个文件未被采用：")));
        EXPECT_EQ(read.definitions, builtin_source_definitions());
    }
}

// dotted("k", 3) gives "k.k.k"; with " . " as the dot, the parts are joined with blanks around
// each dot.
std::string dotted(const std::string& part, int parts, const char* dot = ".") {
    std::string key = part;
    for (int i = 1; i < parts; ++i) key += dot + part;
    return key;
}

// The TOML reader recurses once per part of a dotted key: a file of such keys
// is refused before it is read, with the line of the key.
TEST(DefinitionsFile, KeysNestedTooDeepAreRefusedBeforeTheFileIsRead) {
    struct Case {
        const char* what;
        std::string file;
        int line;  // of the refusal; 0: no refusal for depth
    };
    const std::string pattern_head = "[sina]\nencoding = \"gbk\"\n";
    // 33 parts are refused and 32 are taken, so 32 is the limit. The limit also holds inside an
    // inline table. Dots inside a pattern, a comment or a multi-line string are not parts of a
    // key.
    const Case cases[] = {
        {"header of 200,000 parts", pattern_head + "[" + dotted("k", 200000) + "]\n", 3},
        {"key of 200,000 parts", pattern_head + dotted("k", 200000) + " = 1\n", 3},
        {"33 quoted parts with blanks", pattern_head + "[" + dotted("'k'", 33, " . ") + "]\n", 3},
        {"inside an inline table",
         pattern_head + "[xun6]\nx = { y = 1, " + dotted("k", 33) + " = 2 }\n", 4},
        {"32 parts", "[" + dotted("k", 32) + "]\n", 0},
        {"dots in a pattern, a comment and a multi-line string",
         "[xun6.title]\npattern = '" + dotted("a", 100) + "(.*?)' # " + dotted("b", 40) +
             "\nprefix = \"\"\"\n" + dotted("c", 40) + "\"\"\"\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DefinitionsRead read =
            read_definitions(c.file, "sources.toml", builtin_source_definitions());
        const std::string refusal = utf8(u8"文件无法解析，整个文件未被采用：键的层次超过 32 层");
        if (c.line == 0) {
            for (const DefinitionProblem& p : read.problems)
                EXPECT_NE(codepage::gbk_to_utf8(p.reason), refusal);
            continue;
        }
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].line, c.line);
        EXPECT_EQ(codepage::gbk_to_utf8(read.problems[0].reason), refusal);
        EXPECT_EQ(read.definitions, builtin_source_definitions()) << "the whole file refused";
    }
}

// A table of a name that is not built in, with no kind, is refused at its header line and the
// problem names it.
TEST(DefinitionsFile, AnUnknownSourceIsNamed) {
    const DefinitionsRead read =
        read_definitions("[google]\nencoding = \"gbk\"\n", "f", builtin_source_definitions());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].source, "google");
    EXPECT_EQ(read.problems[0].line, 1);
    EXPECT_EQ(read.definitions, builtin_source_definitions());
}

// A table of a name Tumbrix does not build in adds a source of its kind,
// numbered after the built-in ones; `show` writes it and it reads back.
TEST(DefinitionsFile, ATableOfANewNameAddsASource) {
    // The table today gives a kind and a name, so it adds a source. The same file also disables
    // the built-in xun6.
    const std::string file = utf8(
        u8"[today]\nkind = \"engine\"\nname = \"今日搜索\"\n"
        u8"route = 'https://search.example/?q={keyword}&first={offset}'\n"
        u8"encoding = \"utf-8\"\n"
        u8"[today.hits]\npattern = '约(.*?)条'\n"
        u8"[today.title]\npattern = '<h2>(.*?)</h2>'\n"
        u8"[today.link]\npattern = '<a href=\"(.*?)\"'\n"
        u8"[xun6]\nenabled = false\n");
    const DefinitionsRead read =
        read_definitions(file, "sources.toml", builtin_source_definitions());
    for (const DefinitionProblem& p : read.problems)
        ADD_FAILURE() << p.line << " " << p.source << ": " << codepage::gbk_to_utf8(p.reason);
    ASSERT_EQ(read.definitions.size(), builtin_source_definitions().size() + 1);
    // The added source comes after the built-in ones and takes kFirstAddedSourceId. Its caption is
    // stored in GBK, and enabled is true because the file did not set it.
    const SourceDefinition& added = read.definitions.back();
    EXPECT_EQ(added.id, kFirstAddedSourceId);
    EXPECT_EQ(added.name, "today");
    EXPECT_EQ(codepage::gbk_to_utf8(added.caption), utf8(u8"今日搜索"));
    EXPECT_EQ(added.kind, SearchKind::engine);
    EXPECT_EQ(added.encoding, PageEncoding::utf8);
    EXPECT_TRUE(added.enabled);
    EXPECT_FALSE(read.definitions[3].enabled);  // xun6
    // Disabling xun6 changes nothing else of its definition.
    EXPECT_EQ(read.definitions[3].route, builtin_source_definitions()[3].route);

    // Read back over the built-in table, so the added source is recognised as new a second time.
    const DefinitionsRead again = read_definitions(write_definitions(read.definitions),
                                                   "shown.toml", builtin_source_definitions());
    for (const DefinitionProblem& p : again.problems)
        ADD_FAILURE() << p.line << " " << p.source << ": " << codepage::gbk_to_utf8(p.reason);
    ASSERT_EQ(again.definitions.size(), read.definitions.size());
    for (size_t i = 0; i < read.definitions.size(); ++i)
        EXPECT_EQ(again.definitions[i], read.definitions[i]) << read.definitions[i].name;
}

TEST(DefinitionsFile, AnAddedSourceIsCheckedLikeAnOverride) {
    // The body of a valid portal source, without its header; each case puts a header in front.
    const std::string whole =
        "kind = \"portal\"\nname = \"mine\"\nroute = 'http://h/?q={keyword}'\n"
        "[new.title]\npattern = 't(.*?)t'\n[new.size]\npattern = 's(.*?)s'\n"
        "[new.link]\npattern = 'l(.*?)l'\n";
    struct Case {
        const char* what;
        std::string file;
        const char* source;
        int line;
        std::u8string_view reason;
    };
    const Case cases[] = {
        {"no kind", "[new]\nname = \"mine\"\n", "new", 1,
         u8"没有这个来源（来源有：qiannao 115 namipan xun6 rayfile sina hotfile bt）；"
         u8"新增的来源须给出 kind 和 name"},
        {"BT is a mode, not a source", "[new]\nkind = \"bt\"\nname = \"x\"\n", "new", 2,
         u8"kind 只能是 \"portal\"、\"engine\""},
        {"fields missing", "[new]\nkind = \"engine\"\nname = \"x\"\n", "new", 1,
         u8"新增的来源缺少 route、hits.pattern、title.pattern、link.pattern"},
        {"a field its kind does not read", "[new]\n" + whole + "[new.hits]\npattern = 'h(.*)'\n",
         "new", 11, u8"未知的字段 hits"},
        {"a built-in source's caption", "[115]\nname = \"x\"\n", "115", 2,
         u8"name 只能用于新增的来源"},
        {"a built-in source's kind", "[qiannao]\nkind = \"engine\"\n", "qiannao", 2,
         u8"kind 只能用于新增的来源"},
        {"enabled not a truth value", "[115]\nenabled = \"no\"\n", "115", 2,
         u8"enabled 应为 true 或 false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DefinitionsRead read =
            read_definitions(c.file, "sources.toml", builtin_source_definitions());
        ASSERT_FALSE(read.problems.empty());
        EXPECT_EQ(read.problems[0].file, "sources.toml");
        EXPECT_EQ(read.problems[0].source, c.source);
        EXPECT_EQ(read.problems[0].line, c.line);
        EXPECT_EQ(codepage::gbk_to_utf8(read.problems[0].reason), utf8(c.reason));
        EXPECT_EQ(read.definitions, builtin_source_definitions());
    }
    // With its header, the body alone is taken as an added portal source.
    const DefinitionsRead fine =
        read_definitions("[new]\n" + whole, "sources.toml", builtin_source_definitions());
    EXPECT_TRUE(fine.problems.empty());
    EXPECT_EQ(fine.definitions.back().kind, SearchKind::portal);
}

TEST(DefinitionsFile, MessageNamesFileLineSourceAndReason) {
    // No problems give an empty message.
    EXPECT_EQ(definitions_message({}), "");
    const Text message = definitions_message(
        {{"/home/u/.config/tumbrix/sources.toml", 6, "xun6", "title.pattern 的模式无法编译"},
         {"/home/u/.config/tumbrix/sources.toml", 0, "", "文件过大"}});
    EXPECT_EQ(codepage::gbk_to_utf8(message),
              utf8(u8"来源定义文件中有未被采用的内容，涉及的来源仍用内置定义："
                   u8"\n/home/u/.config/tumbrix/sources.toml 第 6 行，来源 xun6：title.pattern "
                   u8"的模式无法编译"
                   u8"\n/home/u/.config/tumbrix/sources.toml（整个文件）：文件过大"));
}

// A source whose site now answers in UTF-8 is read once its definition says so.
TEST(DefinitionsFile, AnEngineSourceCanBeReadFromUtf8) {
    // The page is in UTF-8. Source 2's built-in definition reads it as GBK and finds no hit count.
    const std::string page = utf8(u8"<div>百度为您找到相关结果约1,230个</div>");
    reset_search_state();
    search_state().current_source = 2;
    store_http_page(page);
    EXPECT_EQ(read_hit_count(), 0) << "UTF-8 bytes taken as GBK";

    const DefinitionsRead read = read_definitions("[115]\nencoding = \"utf-8\"\n", "sources.toml",
                                                  builtin_source_definitions());
    ASSERT_TRUE(read.problems.empty());
    set_source_definitions(read.definitions);
    store_http_page(page);
    // After the override the count is read, with its comma: "1,230" gives 1230.
    EXPECT_EQ(read_hit_count(), 1230);
    search_state().current_source = 3;  // another source stays on GBK
    store_http_page(page);
    EXPECT_EQ(read_hit_count(), 0);
    reset_source_definitions();
}

class UserDefinitions : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is named after the random seed and the test, so no two tests share files.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("tumbrix-defs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path write(const std::string& text) {
        const auto file = folder_ / "sources.toml";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path folder_;
};

// A missing file is no problem: the built-in definitions are returned.
TEST_F(UserDefinitions, AMissingFileSaysNothing) {
    const DefinitionsRead read = read_user_definitions(folder_ / "sources.toml");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.definitions, builtin_source_definitions());
}

TEST_F(UserDefinitions, AFileIsTakenOverTheBuiltInDefinitions) {
    // Index 1 is the 115 source.
    const auto file = write("[115.link]\nprefix = 'https://u.115'\n");
    const DefinitionsRead read = read_user_definitions(file);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.definitions[1].link.prefix, "https://u.115");
}

// What the program does at start: the file is refused and the window says so.
TEST_F(UserDefinitions, AFileOfDeepKeysIsRefusedAndSaidAtStart) {
    const auto file = write("# deep keys\n[" + dotted("k", 200000) + "]\n");
    const DefinitionsRead read = read_user_definitions(file);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 2);
    EXPECT_EQ(read.definitions, builtin_source_definitions());
    EXPECT_NE(codepage::gbk_to_utf8(definitions_message(read.problems))
                  .find(utf8(u8"第 2 行（整个文件）：文件无法解析")),
              std::string::npos);
}

TEST_F(UserDefinitions, AFolderOrAHugeFileIsRefusedWhole) {
    // A folder under a .toml name is refused as a whole file, with no source named.
    std::filesystem::create_directory(folder_ / "dir.toml");
    const DefinitionsRead folder = read_user_definitions(folder_ / "dir.toml");
    ASSERT_EQ(folder.problems.size(), 1u);
    EXPECT_EQ(folder.problems[0].source, "");

    // A comment of 2 << 20, that is 2,097,152, characters makes the file too large; it is refused
    // whole and the built-in definitions stay.
    const auto file = write("# " + std::string(2 << 20, 'x') + "\n");
    const DefinitionsRead huge = read_user_definitions(file);
    ASSERT_EQ(huge.problems.size(), 1u);
    EXPECT_EQ(codepage::gbk_to_utf8(huge.problems[0].reason), utf8(u8"文件过大"));
    EXPECT_EQ(huge.definitions, builtin_source_definitions());
}

}  // namespace
}  // namespace tumbrix
