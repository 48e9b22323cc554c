#pragma once
// tumbrix-sources: shows the source definitions in effect and checks which
// sources still work. Writes nothing but its output.
//
//   tumbrix-sources show [SOURCE...]
//   tumbrix-sources check [--keyword K] [SOURCE...]
//   tumbrix-sources search KEYWORD [SOURCE...]
//   tumbrix-sources schema        the JSON Schema of sources.toml
//   tumbrix-sources [COMMAND] --help, tumbrix-sources --version
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "sources/source_definitions.h"

namespace tumbrix::source_check {

// A command line read: the command with its own options and words, or the
// exit status of one answered already (help, version: 0; a command line the
// tool cannot follow: 2).
struct ToolCall {
    std::optional<int> ended;
    std::string command;
    command_line::Reading reading;
};

// Reads `args` (without the program's name); help, version and what cannot be
// followed are written here, in UTF-8.
ToolCall read_tool_command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

// Whether the call's command needs the application object (a check reads
// pages in a browser box); the caller creates it before running the call.
bool needs_application(const ToolCall& call);

// Runs the call over `definitions`; output and messages in UTF-8. Returns the
// exit status: 0 when done (check: only when every checked source works), 1
// when a checked source does not work (search: a source that did not end
// normally), 2 for a command line the tool cannot follow. A browser source is
// read through a reader box of its own.
int run_tool_call(const ToolCall& call, const SourceDefinitions& definitions, std::ostream& out,
                  std::ostream& err, std::chrono::milliseconds limit = std::chrono::seconds(90));

// Both of the above.
int run_sources_tool(const std::vector<std::string>& args, const SourceDefinitions& definitions,
                     std::ostream& out, std::ostream& err,
                     std::chrono::milliseconds limit = std::chrono::seconds(90));

}  // namespace tumbrix::source_check
