// What a hostile page costs the pattern service: a 64 MiB page made of one
// pattern's opening literal repeated, with no closing literal anywhere. A
// backtracking search tries every start and every group length there, which
// costs minutes on such a page; the goal is a pass under 1 s.
//
//   BM_HostileSearch/i   search_all and search of real pattern i over its page
//   BM_HostileEnginePass one whole engine pass (page preparation, nothing-found
//                        test, hit count, thirty row steps) over a page made of
//                        every row pattern's opening literal
//   BM_GivingUp/i      a user's pattern outside the linear shape over a page
//                        made to stall it: it gives up within its budget
//   BM_BoostOwnLimit     the first of those under Boost's own limit, side by side
//   BM_Backtracking16K / BM_Linear16K   Boost.Regex itself and the pattern
//                        service over the same 64 KiB hostile page, side by side
//
// Prints the slowest 64 MiB figure against the goal, and the 64 KiB ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/regex.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "sources/engine_page.h"
#include "sources/engine_rows.h"
#include "sources/match_memo.h"
#include "sources/search_state.h"
#include "sources/source_definitions.h"
#include "support/fake_controls.h"
#include "text/pattern.h"

namespace tumbrix {
namespace {

constexpr size_t kHostileBytes = 64u << 20;

// Every distinct pattern of the engine sources, and the nothing-found test.
std::vector<Text> real_patterns() {
    std::vector<Text> patterns = {"找不到(.*?)查询"};
    for (int source = 2; source <= 7; ++source) {
        const SourceDefinition& s = *source_definition(source);
        for (const Text& p : {s.hits_pattern, s.title.pattern, s.link.pattern, s.size.pattern}) {
            if (!p.empty() && std::find(patterns.begin(), patterns.end(), p) == patterns.end())
                patterns.push_back(p);
        }
    }
    return patterns;
}

Text opening_literal(const Text& pattern) {
    return pattern.substr(0, pattern.find("(.*?)"));
}

Text repeated(const Text& piece, size_t bytes) {
    Text page;
    page.reserve(bytes + piece.size());
    while (page.size() < bytes) page += piece;
    return page;
}

void BM_HostileSearch(benchmark::State& state) {
    const Text pattern = real_patterns().at(static_cast<size_t>(state.range(0)));
    const Text page = repeated(opening_literal(pattern), kHostileBytes);
    state.SetLabel(pattern);
    for (auto _ : state) {
        regex re;
        re.create(pattern);
        benchmark::DoNotOptimize(re.search_all(page));
        benchmark::DoNotOptimize(re.search(page, 1));
    }
}

void BM_HostileEnginePass(benchmark::State& state) {
    const int source = static_cast<int>(state.range(0));
    const SourceDefinition& s = *source_definition(source);
    // A hit count that lets the row steps run, then their opening literals.
    const Text page = "找到相关结果约100个" +
                      repeated(opening_literal(s.title.pattern) + opening_literal(s.link.pattern) +
                                   opening_literal(s.size.pattern),
                               kHostileBytes);
    testing::FakeControls controls;
    for (auto _ : state) {
        reset_search_state();
        search_state().current_source = source;
        search_state().engine_running = true;
        clear_match_memo();
        controls.list_clear();
        store_http_page(page);
        read_engine_page();
    }
}

// Boost gives up on longer pages with a complexity error, which the pattern
// service used to turn into "no match".
constexpr size_t kSmallBytes = 16u << 10;
constexpr const char* kSmallPattern = "href=\"http://u.115(.*?)\" target=\"_blank\">";

void BM_Backtracking16K(benchmark::State& state) {
    const Text page = repeated(opening_literal(kSmallPattern), kSmallBytes);
    const boost::regex re(kSmallPattern, boost::regex::perl);
    for (auto _ : state) {
        try {
            boost::cregex_iterator it(page.data(), page.data() + page.size(), re);
            size_t n = 0;
            for (; it != boost::cregex_iterator(); ++it) ++n;
            benchmark::DoNotOptimize(n);
        } catch (const std::exception&) {
            state.SkipWithError("Boost gave up");
            break;
        }
    }
}

void BM_Linear16K(benchmark::State& state) {
    const Text page = repeated(opening_literal(kSmallPattern), kSmallBytes);
    regex re;
    re.create(kSmallPattern);
    for (auto _ : state) benchmark::DoNotOptimize(re.search_all(page));
}

// A user's pattern outside the linear shape over pages made to stall it: the
// search gives up once it has spent its fixed budget, whatever the page's
// size. Boost's own limit grows with the page: the same search there runs
// for seconds (side by side at 1 MiB, where it still ends).
struct Stall {
    const char* name;
    Text pattern;
    Text piece;
    size_t bytes;
};

std::vector<Stall> stalls() {
    const Text example = "target=\"_blank\">(.*?)</a></h[23]>";
    Text words;
    for (int i = 0; i < 600; ++i) words += (i ? "|word" : "word") + std::to_string(i);
    return {
        {"README example, 1 MiB", example, "target=\"_blank\">", 1u << 20},
        {"README example, 64 MiB", example, "target=\"_blank\">", 64u << 20},
        {"600 words, 4 MiB", example + "(?:" + words + ")", "target=\"_blank\">", 4u << 20},
        {"nested repeats, 1 MiB", "(x+x+)+y(.*?)", "x", 1u << 20},
    };
}

void BM_GivingUp(benchmark::State& state) {
    const Stall stall = stalls().at(static_cast<size_t>(state.range(0)));
    const Text page = repeated(stall.piece, stall.bytes);
    regex re;
    re.create(stall.pattern);
    state.SetLabel(stall.name);
    for (auto _ : state) {
        const Matches all = re.find_all(page);
        if (!all.gave_up) state.SkipWithError("did not give up");
        benchmark::DoNotOptimize(all);
    }
}

void BM_BoostOwnLimit(benchmark::State& state) {
    const Stall stall = stalls().at(0);
    const Text page = repeated(stall.piece, stall.bytes);
    const boost::regex re(stall.pattern, boost::regex::perl);
    for (auto _ : state) {
        try {
            boost::cregex_iterator it(page.data(), page.data() + page.size(), re);
            for (; it != boost::cregex_iterator(); ++it) benchmark::DoNotOptimize(*it);
        } catch (const std::exception&) {
        }
    }
}

void register_benchmarks() {
    for (size_t i = 0; i < stalls().size(); ++i) {
        benchmark::RegisterBenchmark("BM_GivingUp", BM_GivingUp)
            ->Arg(static_cast<int64_t>(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("BM_BoostOwnLimit", BM_BoostOwnLimit)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    const auto patterns = real_patterns();
    for (size_t i = 0; i < patterns.size(); ++i) {
        benchmark::RegisterBenchmark("BM_HostileSearch", BM_HostileSearch)
            ->Arg(static_cast<int64_t>(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    for (int source : {2, 3, 5, 6, 7}) {
        benchmark::RegisterBenchmark("BM_HostileEnginePass", BM_HostileEnginePass)
            ->Arg(source)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("BM_Backtracking16K", BM_Backtracking16K)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Linear16K", BM_Linear16K)->Unit(benchmark::kMillisecond);
}

class GoalReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double seconds = run.GetAdjustedCPUTime() / 1e3;  // reported in ms
            const std::string name = run.benchmark_name();
            if (name.starts_with("BM_Hostile")) slowest_ = std::max(slowest_, seconds);
            if (name.starts_with("BM_GivingUp"))
                slowest_give_up_ = std::max(slowest_give_up_, seconds);
            times_[name.substr(0, name.find('/'))] = seconds;
            if (name.starts_with("BM_GivingUp/0/")) first_give_up_ = seconds;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("slowest pass over a 64 MiB hostile page: %.3f s of CPU (goal < 1 s)\n",
                    slowest_);
        std::printf("slowest search that gave up: %.3f s of CPU (goal < 1 s)\n", slowest_give_up_);
        if (first_give_up_ > 0) {
            std::printf(
                "README example over 1 MiB of its opening: Boost's own limit = %.0f x the "
                "budget\n",
                times_["BM_BoostOwnLimit"] / first_give_up_);
        }
        const double linear = times_["BM_Linear16K"];
        if (linear > 0) {
            std::printf("16 KiB hostile page: backtracking search = %.0f x the pattern service\n",
                        times_["BM_Backtracking16K"] / linear);
        }
    }

  private:
    double slowest_ = 0;
    double slowest_give_up_ = 0;
    double first_give_up_ = 0;
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace tumbrix

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tumbrix::register_benchmarks();
    tumbrix::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
