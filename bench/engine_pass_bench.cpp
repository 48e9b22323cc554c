// One engine pass over a realistic result page, with the page's preparation,
// against the least any pass must do: one search of the page with each
// distinct pattern, compiled anew. The row steps search the page thirty times
// per pass; remembering the match lists by the page's identity and preparing
// the page by a byte search keep the pass close to that. Prints the ratio per
// source.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sources/engine_page.h"
#include "sources/engine_rows.h"
#include "sources/match_memo.h"
#include "sources/search_state.h"
#include "sources/source_definitions.h"
#include "support/engine_fixtures.h"
#include "support/fake_controls.h"

namespace tumbrix {
namespace {

constexpr size_t kPageBytes = 150 * 1024;

// Inline scripts, styles and a long "related searches" block around the ten
// results, as the engines' pages carried them, until the page is 150 KB.
Bytes realistic_page(int source) {
    const Bytes fixture = testing::engine_fixture("source" + std::to_string(source) + "_full.html");
    std::string head = "<style>";
    std::string tail = "<div id=\"rs\"><table><tr>";
    for (int i = 0; head.size() + tail.size() + fixture.size() < kPageBytes; ++i) {
        const std::string n = std::to_string(i);
        head += ".c" + n + "{margin:" + n + "px 0;color:#" + std::to_string(100000 + i) +
                "}\nfunction f" + n + "(a,b){var e=document.getElementById(\"e" + n +
                "\");if(e){e.style.display=a?\"block\":\"none\";}return b+" + n + ";}\n";
        tail += "<th><a href=\"/s?wd=%B9%D8%BC%FC%D7%D6" + n + "\">关键字资料下载" + n +
                "</a></th>\n<td>网盘 免费 高速下载 共享资料 " + n + "</td>\n";
    }
    head += "</style>\n";
    tail += "</tr></table></div>\n";
    Bytes page = fixture;
    page.insert(page.find("</head>"), head);
    page.insert(page.rfind("<div id=\"ec_im_container\">") != Bytes::npos
                    ? page.rfind("<div id=\"ec_im_container\">")
                    : page.rfind("</body>"),
                tail);
    return page;
}

// The extraction work of a pass: the nothing-found test, the hit count and
// the thirty row steps that turn the stored page into ten rows. Every
// iteration forgets the match lists, as a new page would.
void BM_EnginePass(benchmark::State& state) {
    const int source = static_cast<int>(state.range(0));
    testing::FakeControls controls;
    reset_search_state();
    search_state().current_source = source;
    search_state().engine_running = true;
    store_http_page(realistic_page(source));
    for (auto _ : state) {
        clear_match_memo();
        controls.list_clear();
        read_engine_page();
        if (controls.rows.size() != 10) state.SkipWithError("the page did not give ten rows");
    }
}

// The same pass with the page's preparation after the fetch (cached-copy
// links removed, split at "咨询热线："), for comparison.
void BM_EnginePassWithStore(benchmark::State& state) {
    const int source = static_cast<int>(state.range(0));
    const Bytes page = realistic_page(source);
    testing::FakeControls controls;
    reset_search_state();
    search_state().current_source = source;
    search_state().engine_running = true;
    for (auto _ : state) {
        clear_match_memo();
        controls.list_clear();
        store_http_page(page);
        read_engine_page();
        if (controls.rows.size() != 10) state.SkipWithError("the page did not give ten rows");
    }
}

// The page's preparation alone.
void BM_PagePreparation(benchmark::State& state) {
    const int source = static_cast<int>(state.range(0));
    const Bytes page = realistic_page(source);
    reset_search_state();
    search_state().current_source = source;
    for (auto _ : state) store_http_page(page);
}

// The least a pass can do: one search with each distinct pattern the pass
// uses over the prepared page, each compiled anew as the pass compiles it. The
// nothing-found test and the hit count look for their first match; the title,
// link and size patterns find every match in the text their step searches.
void BM_OneScanPerPattern(benchmark::State& state) {
    const int source = static_cast<int>(state.range(0));
    const SourceDefinition& s = *source_definition(source);
    reset_search_state();
    search_state().current_source = source;
    store_http_page(realistic_page(source));
    const Text page = engine_page_state().page_text.get();
    const TextList& segments = shared_page_state().page_segments.get();
    const Text segment = segments.size() >= 2 ? segments[1] : Text();
    auto text_of = [&](const StepDefinition& step) -> const Text* {
        return step.text == SearchedText::segment_2 ? &segment : &page;
    };
    std::set<std::pair<Text, const Text*>> first_match;
    if (!s.nothing_found_pattern.empty()) first_match.insert({s.nothing_found_pattern, &page});
    if (!s.hits_pattern.empty()) first_match.insert({s.hits_pattern, &page});
    const std::set<std::pair<Text, const Text*>> every_match = {{s.title.pattern, text_of(s.title)},
                                                                {s.link.pattern, text_of(s.link)},
                                                                {s.size.pattern, text_of(s.size)}};
    for (auto _ : state) {
        regex compiler;
        for (const auto& [pattern, text] : first_match) {
            compiler.create(pattern);
            benchmark::DoNotOptimize(compiler.search(*text, 1));
        }
        for (const auto& [pattern, text] : every_match) {
            compiler.create(pattern);
            benchmark::DoNotOptimize(compiler.search_all(*text));
        }
    }
}

BENCHMARK(BM_EnginePass)->Arg(2)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePassWithStore)->Arg(2)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagePreparation)->Arg(2)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneScanPerPattern)->Arg(2)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

// The console report, followed by the ratios per source. CPU time is the
// measure: on a shared machine the wall time also counts the waits for a core.
// Each time is the median of the repetitions, which run interleaved at random
// so that a load that comes and goes falls on every benchmark alike.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median_[run.run_name.str()] = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration)
                single_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* source : {"2", "5", "7"}) {
            const double once = time_of("BM_OneScanPerPattern/", source);
            if (once <= 0) continue;
            std::printf(
                "source %s: pass including preparation / one scan per distinct pattern = %.2f x"
                " (goal <= 1.5); the pass alone %.2f x\n",
                source, time_of("BM_EnginePassWithStore/", source) / once,
                time_of("BM_EnginePass/", source) / once);
        }
    }

  private:
    double time_of(const char* benchmark, const char* source) const {
        const std::string name = std::string(benchmark) + source;
        for (const auto* times : {&median_, &single_}) {
            const auto it = times->find(name);
            if (it != times->end()) return it->second;
        }
        return 0;
    }
    std::map<std::string, double> median_;
    std::map<std::string, double> single_;  // when the benchmarks run once each
};

}  // namespace
}  // namespace tumbrix

// Repetitions interleaved at random unless the command line says otherwise
// (a flag given later wins).
int main(int argc, char** argv) {
    std::vector<char*> args = {argv[0]};
    std::string defaults[] = {
        "--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true", "--benchmark_min_time=0.2"};
    for (std::string& flag : defaults) args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    tumbrix::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
