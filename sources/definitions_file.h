#pragma once
// Source definitions files: the built-in one compiled in and the user's own
// sources.toml, both TOML in UTF-8, their texts turned into GBK once as they
// are read. A file overrides, field by field, the definition of each source it
// names; a source whose part of the file has anything wrong with it is taken
// from the file not at all, and keeps the definition it had.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

// Something in a definitions file that was not taken.
struct DefinitionProblem {
    std::string file;    // the file as named to the reader (UTF-8)
    int line = 0;        // 1-based; 0 when the problem has no line
    std::string source;  // the source concerned; empty when the whole file is
    Text reason;         // GBK

    bool operator==(const DefinitionProblem&) const = default;
};

struct DefinitionsRead {
    SourceDefinitions definitions;
    std::vector<DefinitionProblem> problems;
};

// One definition per source, with its id, name and kind and nothing else:
// the ground the built-in file is read over.
SourceDefinitions skeleton_definitions();

// Reads the definitions file `utf8` over `base`. A file that does not parse
// is refused whole; otherwise each source it names is replaced by its base
// definition with the fields the file gives, unless anything about that
// source is wrong: an unknown field or source, a value of the wrong type or
// outside its choices, a pattern that does not compile, a route without a
// keyword place, a character GBK cannot hold.
DefinitionsRead read_definitions(std::string_view utf8, const std::string& file_name,
                                 const SourceDefinitions& base);

// The definitions as a file a user can copy into sources.toml (UTF-8).
std::string write_definitions(const SourceDefinitions& definitions);

// The user's definitions file: sources.toml in Tumbrix's configuration folder.
std::filesystem::path user_definitions_file();

// The user's file read over the built-in definitions. A missing file is no
// problem; one that cannot be read, or is larger than a definitions file can
// sensibly be, is refused whole.
DefinitionsRead read_user_definitions(const std::filesystem::path& file);

// The problems as the window says them, GBK; empty when there are none.
Text definitions_message(const std::vector<DefinitionProblem>& problems);

// Program start: puts the user's definitions in effect over the built-in ones
// and returns what the window should say about them (empty: nothing).
Text load_user_source_definitions();

}  // namespace tumbrix
