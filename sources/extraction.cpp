/*
 * Binds the page-reading count and cell to pass_match_memo(), so callers give only the step, the
 * texts and, for a cell, the expected count and row n.
 */
#include "sources/extraction.h"

namespace tumbrix {

int64_t count_step_matches(const StepDefinition& step, const PageTexts& texts) {
    return count_step_matches(step, texts, pass_match_memo());
}

std::optional<Text> extract_step(const StepDefinition& step, const PageTexts& texts,
                                 int32_t expected, int32_t n) {
    return read_cell(step, texts, pass_match_memo(), expected, n);
}

}  // namespace tumbrix
