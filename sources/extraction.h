#pragma once
// The extraction step of the passes over the pages they keep: the page
// reading's cell (page_reading.h) through the passes' match memo.
#include <cstdint>
#include <optional>

#include "sources/page_reading.h"

namespace tumbrix {

int64_t count_step_matches(const StepDefinition& step, const PageTexts& texts);

std::optional<Text> extract_step(const StepDefinition& step, const PageTexts& texts,
                                 int32_t expected, int32_t n);

}  // namespace tumbrix
