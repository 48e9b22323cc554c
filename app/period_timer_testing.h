#pragma once
// What tests read of a period timer that the program never needs.
#include "app/period_timer.h"

namespace tumbrix {

bool is_running(const PeriodTimer& timer);
// Time left until the next tick; -1 when stopped.
int remaining_ms(const PeriodTimer& timer);

}  // namespace tumbrix
