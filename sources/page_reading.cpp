/*
 * Reads one result page against a source definition and its kind's pass script. read_page runs the
 * nothing-found test and the hit count, checks for a last page by the title and link steps, then
 * reads each step's match count and every row's cells, and finally gives a verdict. Step searches
 * go through the caller's MatchMemo, so counting, step readings and cells share one search per
 * pattern and text. The nothing-found and hit patterns are compiled and run afresh each time.
 */
#include "sources/page_reading.h"

#include <algorithm>

#include "text/pattern.h"

namespace tumbrix {
namespace {

// Every pattern a reading runs goes through here: the pattern service bounds
// the work of each search, and a search that spends its budget gives up. Each
// match, or only the first; a pattern that does not compile matches nothing.
Matches run_pattern(std::string_view pattern, std::string_view text, bool every_match) {
    // No pattern: the step is switched off, and finds nothing.
    if (pattern.empty()) return {};
    // Compiled anew on every call; only matches_of keeps results in the memo.
    regex compiled;
    if (!compiled.create(pattern)) return {};
    if (every_match) return compiled.find_all(text);
    Matches first;
    // Only the first match is needed. When the search gave up, results stay empty, so first_group
    // reads an empty group.
    const SearchResult found = compiled.search(text, 1);
    first.gave_up = found.gave_up();
    if (!first.gave_up) first.results.push_back(found);
    return first;
}

const Matches& matches_of(const StepDefinition& step, IdentifiedText text, MatchMemo& memo) {
    // A text of identity 0 never hits the memo and is searched again at each call, yet its result
    // still takes a memo slot.
    if (const Matches* known = memo.find(step.pattern, text.identity)) return *known;
    return memo.keep(step.pattern, text.identity, run_pattern(step.pattern, text.text, true));
}

// Group 1 of the first match of `pattern`; empty when it does not match or
// its search gave up (which `gave_up` then says).
Text first_group(std::string_view pattern, std::string_view page, bool& gave_up) {
    const Matches found = run_pattern(pattern, page, false);
    gave_up = found.gave_up;
    return found.results.empty() ? Text() : found.results.front().submatch_text(page, 1);
}

bool nothing_found_page(const SourceDefinition& source, std::string_view page, bool& gave_up) {
    gave_up = false;
    if (source.nothing_found_pattern.empty()) return false;
    return first_group(source.nothing_found_pattern, page, gave_up) == source.nothing_found_group;
}

Text hits_text_of(const SourceDefinition& source, std::string_view page, bool& gave_up) {
    gave_up = false;
    if (source.hits_pattern.empty()) return {};
    return apply_removals(first_group(source.hits_pattern, page, gave_up), source.hits_removals);
}

int32_t rows_expected(const PassScript& script, int32_t hits) {
    // With RowsRule::ten a page is assumed full whatever its count; otherwise the smaller of hits
    // and kRowsPerPage, so 3 hits give 3 rows.
    if (script.rows == RowsRule::ten) return kRowsPerPage;
    return hits < kRowsPerPage ? hits : kRowsPerPage;
}

const ScriptStep* step_named(const PassScript& script, std::string_view name) {
    for (const ScriptStep& s : script.steps)
        if (name == s.name) return &s;
    return nullptr;
}

bool no_step_matched(const PageReading& reading) {
    return std::all_of(reading.steps.begin(), reading.steps.end(),
                       [](const StepReading& s) { return s.matches == 0 && !s.gave_up; });
}

// A page that would read as changed markup, yet says (or, for a source
// without the test, shows) that the search found nothing.
bool page_without_results(const SourceDefinition& source, const PassScript& script,
                          std::string_view page, PageReading& reading) {
    // Without a nothing-found pattern, the page counts as empty only when it gave no hit count
    // above 0 (the -1 of a kind that reads none included) and no step matched.
    if (source.nothing_found_pattern.empty()) return reading.hits < 1 && no_step_matched(reading);
    // The engine's search has asked already.
    if (script.tests_nothing_found) return false;
    // Written into `reading` so a gave-up test is reported beside the others.
    bool gave_up = false;
    const bool says_so = nothing_found_page(source, page, gave_up);
    if (gave_up) reading.gave_up.push_back("nothing_found");
    return says_so;
}

PageVerdict verdict_of(const PageReading& reading, const PassScript& script) {
    if (reading.nothing_found) return PageVerdict::nothing_found;
    // Such a page may still be turned into nothing_found by page_without_results afterwards.
    if (script.reads_hits && reading.hits < 1) return PageVerdict::markup_changed;
    if (reading.rows < 1) return PageVerdict::markup_changed;
    // A step whose miss only writes "不详" leaves the rows listed.
    const bool listed = std::all_of(
        reading.steps.begin(), reading.steps.end(),
        [](const StepReading& s) { return s.enough || s.step->on_miss == OnMiss::unknown; });
    // A short step whose miss writes "不详" still counts as listed, so only the other steps can make
    // the verdict markup_changed.
    return listed ? PageVerdict::works : PageVerdict::markup_changed;
}

}  // namespace

bool meets_count_rule(MatchCount rule, int64_t count, int32_t expected) {
    // With exactly, 9 matches against 10 rows fail; with at-least, 12 matches against 10 rows
    // pass.
    return rule == MatchCount::exactly ? count == expected : count >= expected;
}

IdentifiedText searched_text(const StepDefinition& step, const PageTexts& texts) {
    switch (step.text) {
        case SearchedText::segment_2:
            return texts.segment_2;
        case SearchedText::cleaned_page:
            return texts.cleaned;
        case SearchedText::page:
            break;
    }
    // Also the fallback for any value outside the listed cases.
    return texts.page;
}

int64_t count_step_matches(const StepDefinition& step, const PageTexts& texts, MatchMemo& memo) {
    return static_cast<int64_t>(matches_of(step, searched_text(step, texts), memo).results.size());
}

std::optional<Text> read_cell(const StepDefinition& step, const PageTexts& texts, MatchMemo& memo,
                              int32_t expected, int32_t n) {
    const IdentifiedText text = searched_text(step, texts);
    const std::vector<SearchResult>& matches = matches_of(step, text, memo).results;
    const auto count = static_cast<int64_t>(matches.size());
    // A step whose count misses the rule gives no cell for any row, even where match n exists.
    if (!meets_count_rule(step.count, count, expected) || n < 1 || n > count) return std::nullopt;
    // n is 1-based; the bounds check above keeps the index inside the list.
    const Text group = matches[static_cast<size_t>(n) - 1].submatch_text(text.text, 1);
    return step.prefix + apply_removals(group, step.removals);
}

bool says_nothing_found(const SourceDefinition& source, std::string_view page) {
    bool gave_up = false;
    // The gave-up flag is dropped; callers see only the yes or no.
    return nothing_found_page(source, page, gave_up);
}

Text hit_count_text(const SourceDefinition& source, std::string_view page) {
    bool gave_up = false;
    return hits_text_of(source, page, gave_up);
}

PageReading read_page(const SourceDefinition& source, const PassScript& script,
                      const PageTexts& texts, MatchMemo& memo) {
    PageReading reading;
    bool gave_up = false;
    // A nothing-found page returns here, with no steps, cells or hit count read (hits stays -1).
    if (script.tests_nothing_found) {
        reading.nothing_found = nothing_found_page(source, texts.page.text, gave_up);
        if (gave_up) reading.gave_up.push_back("nothing_found");
        if (reading.nothing_found) {
            reading.verdict = PageVerdict::nothing_found;
            return reading;
        }
    }
    if (script.reads_hits) {
        reading.hits_text = hits_text_of(source, texts.page.text, gave_up);
        reading.hits = text_to_int(reading.hits_text);
        if (gave_up) reading.gave_up.push_back("hits");
    }
    // Rows start as expected and are lowered only by a last page below.
    reading.rows_expected = rows_expected(script, reading.hits);
    reading.rows = reading.rows_expected;

    // The last page: its titles and links agree in number, at least one but
    // fewer than a page of this kind expects.
    const ScriptStep* title = step_named(script, "title");
    const ScriptStep* link = step_named(script, "link");
    if (title && link) {
        const int64_t titles = count_step_matches(source.*(title->field), texts, memo);
        const int64_t links = count_step_matches(source.*(link->field), texts, memo);
        // With 10 rows expected, 4 titles and 4 links make a last page of 4 rows; 4 titles and 3
        // links do not, and rows stay 10.
        reading.last_page = titles == links && titles >= 1 && titles < reading.rows_expected;
        if (reading.last_page) reading.rows = static_cast<int32_t>(titles);
    }

    for (const ScriptStep& s : script.steps) {
        const StepDefinition& step = source.*(s.field);
        // These memo entries serve read_cell below, so each step pattern is searched once per
        // text.
        const Matches& found = matches_of(step, searched_text(step, texts), memo);
        const auto matches = static_cast<int64_t>(found.results.size());
        reading.steps.push_back(
            {&s, matches, step.count,
             reading.rows > 0 && meets_count_rule(step.count, matches, reading.rows),
             found.gave_up});
        if (found.gave_up) reading.gave_up.push_back(s.name);
    }
    // One row per n, one optional per step in script order; a step that falls short leaves
    // nullopt.
    for (int32_t n = 1; n <= reading.rows; ++n) {
        std::vector<std::optional<Text>>& row = reading.cells.emplace_back();
        for (const ScriptStep& s : script.steps)
            row.push_back(read_cell(source.*(s.field), texts, memo, reading.rows, n));
    }
    reading.verdict = verdict_of(reading, script);
    // Only a markup_changed verdict can be turned into nothing_found, never a working one.
    if (reading.verdict == PageVerdict::markup_changed &&
        page_without_results(source, script, texts.page.text, reading))
        reading.verdict = PageVerdict::nothing_found;
    return reading;
}

bool markup_drifted(const PageReading& reading, bool rows_listed) {
    if (reading.verdict != PageVerdict::markup_changed) return false;
    // With rows listed and no step matching, any hit value but 0 means the results ran out: 5
    // hits, or -1 for a kind reading none, is not drift; 0 hits still is.
    return !(rows_listed && reading.hits != 0 && no_step_matched(reading));
}

}  // namespace tumbrix
