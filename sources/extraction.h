#pragma once
// The one extraction step of every kind of search. A step is a row of data
// (StepDefinition): its pattern, the text of the page it searches, its count
// rule, its removals and its prefix. It accepts the page only when its pattern
// matches there exactly, or at least, as many times as the pass expects rows;
// it then takes group 1 of the row's match. The matches of a pattern over a
// text are remembered, so the steps of a pass search each text once.
#include <cstdint>
#include <optional>
#include <string_view>

#include "sources/identified.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

// The texts of a stored page that a step may search.
struct PageTexts {
    IdentifiedText page;
    IdentifiedText segment_2;  // empty when the page has no segment 2
    IdentifiedText cleaned;    // the page with the source's cleaning removals cut
};

IdentifiedText searched_text(const StepDefinition& step, const PageTexts& texts);

// Whether `count` matches meet the count rule against the `expected` number of
// rows: exactly that many, or at least that many.
bool meets_count_rule(MatchCount rule, int64_t count, int32_t expected);

// The number of matches of the step's pattern in its text; 0 for a pattern
// that does not compile.
int64_t count_step_matches(const StepDefinition& step, const PageTexts& texts);

// Row n (1-based) of the step: the step's prefix followed by group 1 of match
// n, with the step's removals cut from the group. Nothing when the number of
// matches does not meet the step's count rule against `expected`, or when
// there is no match n.
std::optional<Text> extract_step(const StepDefinition& step, const PageTexts& texts,
                                 int32_t expected, int32_t n);

}  // namespace tumbrix
