#pragma once
// The HTTP layer's process-wide start. What the HTTP sources of platform/
// share behind it is in http_process_detail.h.

namespace tumbrix::http {

// Prepares the HTTP layer for the process; safe to call from any thread, any
// number of times. Every other function calls it as needed.
void initialize();

}  // namespace tumbrix::http
