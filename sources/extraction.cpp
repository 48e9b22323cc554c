#include "sources/extraction.h"

#include <vector>

#include "sources/match_memo.h"

namespace tumbrix {
namespace {

const std::vector<SearchResult>& matches_of(const StepDefinition& step, IdentifiedText text) {
    // The memo compiles the pattern itself; it never falls back on an
    // expression compiled before.
    static regex compiler;
    return remembered_search_all(compiler, step.pattern, text);
}

}  // namespace

bool meets_count_rule(MatchCount rule, int64_t count, int32_t expected) {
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
    return texts.page;
}

int64_t count_step_matches(const StepDefinition& step, const PageTexts& texts) {
    return static_cast<int64_t>(matches_of(step, searched_text(step, texts)).size());
}

std::optional<Text> extract_step(const StepDefinition& step, const PageTexts& texts,
                                 int32_t expected, int32_t n) {
    const IdentifiedText text = searched_text(step, texts);
    const std::vector<SearchResult>& matches = matches_of(step, text);
    const auto count = static_cast<int64_t>(matches.size());
    if (!meets_count_rule(step.count, count, expected) || n < 1 || n > count) return std::nullopt;
    const Text group = matches[static_cast<size_t>(n) - 1].submatch_text(text.text, 1);
    return step.prefix + apply_removals(group, step.removals);
}

}  // namespace tumbrix
