#pragma once
// The one reading of a result page. Given a source's definition, the texts of
// its page as the pass keeps them and the script of its kind, it says what a
// search of that kind makes of the page: whether it is the nothing-found page,
// the hit count, how many rows it gives, what each step finds and each row's
// cells, and a verdict. The passes and `tumbrix-sources check` both read pages
// here, so they cannot disagree.
//
// A reading is a plain function of its arguments: it reads no process-wide
// value and writes nothing but the memo it is given, so any thread may read a
// page with a memo of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/identified.h"
#include "sources/match_memo.h"
#include "sources/pass_script.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

// The texts of a kept page that a step may search, each with the identity of
// the value it was read from (0: searched afresh every time).
struct PageTexts {
    IdentifiedText page;
    IdentifiedText segment_2;  // empty when the page has no segment 2
    IdentifiedText cleaned;    // the page with the source's cleaning removals cut
};

// The text the step searches.
IdentifiedText searched_text(const StepDefinition& step, const PageTexts& texts);

// Whether `count` matches meet the count rule against the `expected` number of
// rows: exactly that many, or at least that many.
bool meets_count_rule(MatchCount rule, int64_t count, int32_t expected);

// The number of matches of the step's pattern in its text; 0 for a pattern
// that does not compile.
int64_t count_step_matches(const StepDefinition& step, const PageTexts& texts, MatchMemo& memo);

// Row n (1-based) of the step: the step's prefix followed by group 1 of match
// n, with the step's removals cut from the group. Nothing when the number of
// matches does not meet the step's count rule against `expected`, or when
// there is no match n.
std::optional<Text> read_cell(const StepDefinition& step, const PageTexts& texts, MatchMemo& memo,
                              int32_t expected, int32_t n);

// True for the source's nothing-found page: group 1 of its nothing-found
// pattern is exactly its group text. A source without the test never says so.
bool says_nothing_found(const SourceDefinition& source, std::string_view page);

// Group 1 of the source's hit pattern with its removals cut: the text the hit
// count is read from; empty when the page reports none.
Text hit_count_text(const SourceDefinition& source, std::string_view page);

// What a search does with the page, seen from the page alone.
enum class PageVerdict {
    works,           // the search lists the page's rows
    nothing_found,   // the page says the search found nothing
    markup_changed,  // a step (or the hit count) falls short: the rows are not listed whole
};

// What one step finds, against the rows the page gives.
struct StepReading {
    const ScriptStep* step = nullptr;
    int64_t matches = 0;
    MatchCount rule = MatchCount::exactly;
    bool enough = false;   // the matches meet the count rule against the page's rows
    bool gave_up = false;  // its search spent its budget: it found nothing
};

struct PageReading {
    bool nothing_found = false;
    Text hits_text;     // the hit-count capture with its removals cut
    int32_t hits = -1;  // -1 for a kind that reads no hit count
    // The rows a page of this kind expects: min(hits, 10), or ten.
    int32_t rows_expected = 0;
    // The last page: as many titles as links, at least one but fewer than
    // expected. It gives the rows it holds.
    bool last_page = false;
    // The rows the pass reads from the page: the iterations it runs, and the
    // number of matches each step expects.
    int32_t rows = 0;
    std::vector<StepReading> steps;  // in the script's order
    // cells[r][s]: row r + 1 of step s; nothing when the step does not give it.
    std::vector<std::vector<std::optional<Text>>> cells;
    PageVerdict verdict = PageVerdict::markup_changed;
    // The patterns whose search gave up, in the order they ran:
    // "nothing_found", "hits" or a step's name.
    std::vector<std::string> gave_up;
};

// Reads the page. The nothing-found page is read no further.
//
// The verdict tells a page without results from one whose markup changed for
// every kind. A kind whose search does not end on the nothing-found test (the
// portal ends when its steps fall short, BT when the hit count is missing)
// still has the source's test say "nothing found" for the verdict; a source
// without that test says so when nothing on the page matched at all: no hit
// count and no match of any step.
PageReading read_page(const SourceDefinition& source, const PassScript& script,
                      const PageTexts& texts, MatchMemo& memo);

// Whether the page is one with drifted markup in a search that has listed
// rows before it (`rows_listed`): a markup-changed page, except where rows
// were listed already and none of its steps matched anything while it still
// reports hits (or reads none). There the results ran out, as on the empty
// page a portal gives after a full last page.
bool markup_drifted(const PageReading& reading, bool rows_listed);

}  // namespace tumbrix
