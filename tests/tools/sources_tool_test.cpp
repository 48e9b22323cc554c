// tumbrix-sources against the simulated web: every source works; a page whose
// markup has changed names the pattern that fell short; the exit status says
// whether every checked source works.
#include <gtest/gtest.h>

#include <tumbrix/endpoints.h>

#include <sstream>

#include "platform/http_process_testing.h"
#include "sources/definition_fields.h"
#include "sources/definitions_file.h"
#include "sources/source_definitions.h"
#include "support/engine_fixtures.h"
#include "support/loopback_server.h"
#include "tests/e2e/simulated_web.h"
#include "tools/sources/sources_tool.h"

namespace tumbrix::source_check {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun run(const std::vector<std::string>& args,
            const SourceDefinitions& definitions = builtin_source_definitions()) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_sources_tool(args, definitions, out, err, std::chrono::seconds(20));
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string host_of(const std::string& base) {
    std::string host = base.substr(base.find("://") + 3);
    return host.substr(0, host.find_first_of(":/"));
}

TEST(SourcesCheck, EverySourceWorksOnTheSimulatedWeb) {
    const ToolRun r = run({"check"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    const char* const names[] = {"qiannao", "115",  "namipan", "xun6",
                                 "rayfile", "sina", "hotfile", "bt"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(lines[i].starts_with(std::string(names[i]) + ": works | http"));
        EXPECT_NE(lines[i].find("| title 10 of "), std::string::npos);
        EXPECT_NE(lines[i].find("| link 10 of exactly 10"), std::string::npos);
    }
    EXPECT_NE(lines[0].find("| HTTP 200, "), std::string::npos);
    EXPECT_NE(lines[0].find("| title 10 of at least 10 | size 10 of at least 10 |"),
              std::string::npos);
    EXPECT_NE(lines[3].find("| browser, "), std::string::npos);
    EXPECT_NE(lines[3].find("| size 10 of exactly 10"), std::string::npos);
    EXPECT_EQ(lines[7].find("size"), std::string::npos);
}

TEST(SourcesCheck, NamedSourcesOnlyAndTheKeywordAsked) {
    const ToolRun r = run({"check", "--keyword", "nothing", "sina", "115", "qiannao", "bt"});
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // In the order asked for. The portal and BT searches have no nothing-found
    // ending of their own, yet their pages say so and are not taken for
    // changed markup.
    const char* const names[] = {"sina", "115", "qiannao", "bt"};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with(std::string(names[i]) + ": nothing found | ")) << lines[i];

    // Arguments come in UTF-8; plain literals here are GBK.
    const std::u8string keyword = u8"网盘 hits7";
    const ToolRun hits =
        run({"check", "--keyword", std::string(keyword.begin(), keyword.end()), "namipan"});
    EXPECT_EQ(hits.status, 0) << hits.out;
    EXPECT_NE(hits.out.find("| hits 7 | title 7 of exactly 7"), std::string::npos) << hits.out;
}

TEST(SourcesCheck, ChangedMarkupNamesThePatternThatFellShort) {
    std::string page = testing::engine_fixture("source2_full.html");
    ASSERT_NE(page.find("</a></h3>"), std::string::npos);
    for (size_t at; (at = page.find("</a></h3>")) != std::string::npos;)
        page.replace(at, 9, "</a></h2>");  // the engine's new markup for a title
    testing::LoopbackServer engine;
    engine.routes().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(page, "text/html; charset=GBK");
    });
    http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase), engine.port());
    const ToolRun r = run({"check", "115"});
    http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase),
                                        testing::simulated_web().port());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.starts_with("115: markup changed (title fell short) | ")) << r.out;
    EXPECT_NE(r.out.find("| title 0 of exactly 10 | link 10 of exactly 10"), std::string::npos)
        << r.out;

    // Pointing the title pattern at the new markup mends it.
    const DefinitionsRead mended =
        read_definitions("[115.title]\npattern = 'target=\"_blank\">(.*?)</a></h2>'\n",
                         "sources.toml", builtin_source_definitions());
    ASSERT_TRUE(mended.problems.empty());
    http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase), engine.port());
    const ToolRun again = run({"check", "115"}, mended.definitions);
    http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase),
                                        testing::simulated_web().port());
    EXPECT_EQ(again.status, 0) << again.out;
}

// The check says what the search does with the page: a partly filled last
// page is listed, and a page without sizes is listed with "不详" as its
// sizes, so both work; the sizes are said to be unknown.
TEST(SourcesCheck, AgreesWithTheSearchOnPagesItLists) {
    struct Case {
        const char* what;
        const char* keyword;
        const char* source;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"portal page of three results",
         "demo hits3",
         "qiannao",
         {"qiannao: works | ",
          "| title 3 of at least 3 | size 3 of at least 3 | "
          "link 3 of exactly 3"}},
        {"engine page holding fewer results than it reports",
         "demo hits18 held3",
         "115",
         {"115: works | ",
          "| hits 18 | title 3 of exactly 3 | link 3 of exactly 3 | "
          "size 3 of exactly 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun r = run({"check", "--keyword", c.keyword, c.source});
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(r.out.starts_with(c.parts[0])) << r.out;
        EXPECT_NE(r.out.find(c.parts[1]), std::string::npos) << r.out;
    }

    // Today's engine pages no longer say a file's size.
    std::string page = testing::engine_fixture("source2_full.html");
    for (size_t at; (at = page.find("文件大小：")) != std::string::npos;)
        page.replace(at, std::string("文件大小：").size(), "<br>");
    testing::LoopbackServer engine;
    engine.routes().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(page, "text/html; charset=GBK");
    });
    http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase), engine.port());
    const ToolRun r = run({"check", "115"});
    http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase),
                                        testing::simulated_web().port());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.out.starts_with("115: works | ")) << r.out;
    EXPECT_NE(r.out.find("| title 10 of exactly 10 | link 10 of exactly 10 | "
                         "size 0 of 10: sizes unknown"),
              std::string::npos)
        << r.out;
}

// The README's worked example, on the simulated web: a keyword holding
// "newmarkup" gets Baidu pages whose titles stand in <h2>; a sources.toml that
// lets 115's title pattern take either heading mends 115 and only 115.
TEST(SourcesCheck, TheWorkedExampleMendsOneSource) {
    const ToolRun changed = run({"check", "--keyword", "demo newmarkup", "115", "namipan"});
    EXPECT_EQ(changed.status, 1);
    const std::vector<std::string> before = lines_of(changed.out);
    ASSERT_EQ(before.size(), 2u) << changed.out;
    EXPECT_TRUE(before[0].starts_with("115: markup changed (title fell short) | ")) << before[0];
    EXPECT_TRUE(before[1].starts_with("namipan: markup changed (title fell short) | "))
        << before[1];

    const DefinitionsRead mended =
        read_definitions("[115.title]\npattern = 'target=\"_blank\">(.*?)</a></h[23]>'\n",
                         "sources.toml", builtin_source_definitions());
    ASSERT_TRUE(mended.problems.empty());
    const ToolRun after =
        run({"check", "--keyword", "demo newmarkup", "115", "namipan"}, mended.definitions);
    const std::vector<std::string> lines = lines_of(after.out);
    ASSERT_EQ(lines.size(), 2u) << after.out;
    EXPECT_TRUE(lines[0].starts_with("115: works | ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("namipan: markup changed (title fell short) | ")) << lines[1];
    EXPECT_EQ(run({"check", "115"}, mended.definitions).status, 0);
}

// The check reads a page as the pass of its source's kind keeps it: a browser
// page has the source's page removals cut and is never split, the portal's
// page is never split, and only the portal cleans its page. The definitions
// file refuses a step searching a text the kind never makes; a definition that
// leans on one anyway gets the verdict the pass would give it.
TEST(SourcesCheck, ReadsEachPageAsItsPassKeepsIt) {
    struct Case {
        const char* what;
        int source;  // index in the definitions
        void (*change)(SourceDefinition&);
        std::string line_start;
        const char* count;
    };
    const Case cases[] = {
        {"browser page removals", 3,
         [](SourceDefinition& d) {
             d.page_removals = {{"&amp", false}};
         },
         "xun6: markup changed (link fell short) | ", "| link 0 of exactly 10"},
        {"browser page not split", 3,
         [](SourceDefinition& d) {
             d.separator = "<body";
             d.title.text = SearchedText::segment_2;
         },
         "xun6: markup changed (title fell short) | ", "| title 0 of exactly 10"},
        {"portal page not split", 0,
         [](SourceDefinition& d) {
             d.separator = "<body";
             d.size.text = SearchedText::segment_2;
         },
         "qiannao: markup changed (size fell short) | ", "| size 0 of at least 10"},
        {"engine page not cleaned", 1,
         [](SourceDefinition& d) {
             d.cleaning = {{"</a></h3>", false}};
             d.title.text = SearchedText::cleaned_page;
         },
         "115: works | ", "| title 10 of exactly 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SourceDefinitions definitions = builtin_source_definitions();
        c.change(definitions[static_cast<size_t>(c.source)]);
        const std::string source = c.line_start.substr(0, c.line_start.find(':'));
        const ToolRun r = run({"check", source}, definitions);
        EXPECT_TRUE(r.out.starts_with(c.line_start)) << r.out;
        EXPECT_NE(r.out.find(c.count), std::string::npos) << r.out;
    }
}

// The README's example over a page made to stall it: its search gives up
// within its budget, and the check says so and names it.
TEST(SourcesCheck, APatternThatGivesUpIsNamed) {
    Text hostile = "百度为您找到相关结果约100个";
    while (hostile.size() < (4u << 20)) hostile += "target=\"_blank\">";
    testing::LoopbackServer server;
    server.routes().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(hostile, "text/html");
    });
    SourceDefinitions definitions = builtin_source_definitions();
    definitions[1].route = "http://127.0.0.1:" + std::to_string(server.port()) + "/s?wd={keyword}";
    definitions[1].title.pattern = "target=\"_blank\">(.*?)</a></h[23]>";
    const ToolRun r = run({"check", "115"}, definitions);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.starts_with("115: markup changed (title")) << r.out;
    EXPECT_NE(r.out.find(" fell short) | pattern gave up: title | http://127.0.0.1:"),
              std::string::npos)
        << r.out;
}

// A source that fails fails the whole check, also when a source checked after
// it works.
TEST(SourcesCheck, AFetchThatFailsIsSaid) {
    SourceDefinitions definitions = builtin_source_definitions();
    testing::LoopbackServer gone;
    gone.routes().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("gone", "text/plain");
    });
    definitions[5].route = "http://127.0.0.1:" + std::to_string(gone.port()) + "/s?q={keyword}";
    const ToolRun r = run({"check", "sina", "115"}, definitions);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("sina: fetch failed | http://127.0.0.1:")) << r.out;
    EXPECT_NE(lines[0].find("| HTTP 404, 4 bytes, "), std::string::npos) << r.out;
    EXPECT_TRUE(lines[1].starts_with("115: works | ")) << r.out;
}

TEST(SourcesShow, PrintsAFileThatReadsBackAsTheDefinitions) {
    const ToolRun all = run({"show"});
    EXPECT_EQ(all.status, 0);
    const DefinitionsRead read = read_definitions(all.out, "shown", skeleton_definitions());
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.definitions, builtin_source_definitions());

    const ToolRun one = run({"show", "xun6"});
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find("\n[xun6]\n"), std::string::npos);
    EXPECT_EQ(one.out.find("[115]"), std::string::npos);
}

// For editors that validate TOML against a schema.
TEST(SourcesSchema, PrintsTheSchemaOfTheTable) {
    const ToolRun r = run({"schema"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, definitions_schema());
    EXPECT_EQ(run({"schema", "115"}).status, 2);
}

TEST(SourcesTool, ACommandLineItCannotFollowExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"list"},
                                                         {"--fast"},
                                                         {"show", "google"},
                                                         {"show", "--keyword", "x"},
                                                         {"check", "--keyword"},
                                                         {"check", "--keyword", ""},
                                                         {"check", "--fast"},
                                                         {"check", "--version"},
                                                         {"check", "google"}};
    for (const auto& args : cases) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
}

// Help and version end the tool with 0 before anything is read or fetched;
// each command's help names its own options.
TEST(SourcesTool, HelpAndVersionAreAnsweredOnStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> holds;
    };
    const std::vector<Case> cases = {
        {{"--help"}, {"Usage: tumbrix-sources [options] command\n", "  show  ", "  check  "}},
        {{"-h"}, {"-v, --version"}},
        {{"--version"}, {"tumbrix-sources " TUMBRIX_VERSION "\n"}},
        {{"show", "--help"}, {"Usage: tumbrix-sources show [options] [SOURCE...]\n"}},
        {{"check", "-h"},
         {"Usage: tumbrix-sources check [options] [SOURCE...]\n", "--keyword <keyword>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // No source could be checked: the definitions are empty.
        const ToolRun r = run(c.args, {});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const std::string& text : c.holds)
            EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace tumbrix::source_check
