#pragma once
// tumbrix-sources: shows the source definitions in effect and checks which
// sources still work. Writes nothing but its output.
//
//   tumbrix-sources show [SOURCE...]
//   tumbrix-sources check [--keyword K] [SOURCE...]
//   tumbrix-sources schema        the JSON Schema of sources.toml
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "sources/source_definitions.h"

namespace tumbrix::source_check {

// Runs the command in `args` (without the program name) over `definitions`;
// output and messages in UTF-8. Returns the exit status: 0 when done (check:
// only when every checked source works), 1 when a checked source does not
// work, 2 for a command line it cannot follow. A browser source is checked
// through a reader box of its own when none is set; the caller provides the
// application object.
int run_sources_tool(const std::vector<std::string>& args, const SourceDefinitions& definitions,
                     std::ostream& out, std::ostream& err,
                     std::chrono::milliseconds limit = std::chrono::seconds(90));

// Whether `args` ask for a check, which needs the application object.
bool wants_check(const std::vector<std::string>& args);

}  // namespace tumbrix::source_check
