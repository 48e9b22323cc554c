// The definitions reader over any file: it never fails, whatever it takes
// from the file is something a pass can use, and the definitions it ends with
// are written as a file that reads back the same, with no problem.
#include <string_view>

#include "fuzz_input.h"
#include "sources/definitions_file.h"
#include "sources/source_definitions.h"
#include "text/pattern.h"

using namespace tumbrix;

namespace {

bool web_route(const Text& route) {
    for (unsigned char c : route)
        if (c < 0x20 || c == 0x7F) return false;
    return (route.starts_with("http://") || route.starts_with("https://")) &&
           (route.find(kKeywordPlace) != Text::npos || route.find(kRawKeywordPlace) != Text::npos);
}

// A pattern the file changed compiles, and does not match at every byte; or
// it is empty, the step switched off.
bool usable(const Text& pattern, const Text& before) {
    if (pattern == before || pattern.empty()) return true;
    regex re;
    return re.create(pattern) && !re.matches_empty_text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const SourceDefinitions& base = builtin_source_definitions();
    const DefinitionsRead read = read_definitions(file, "sources.toml", base);
    fuzz::require(read.definitions.size() == base.size());
    for (size_t i = 0; i < base.size(); ++i) {
        const SourceDefinition& d = read.definitions[i];
        const SourceDefinition& b = base[i];
        fuzz::require(d.id == b.id && d.name == b.name && d.kind == b.kind);
        fuzz::require(d.route == b.route || web_route(d.route));
        fuzz::require(
            usable(d.nothing_found_pattern, b.nothing_found_pattern) &&
            usable(d.hits_pattern, b.hits_pattern) && usable(d.title.pattern, b.title.pattern) &&
            usable(d.link.pattern, b.link.pattern) && usable(d.size.pattern, b.size.pattern));
    }
    for (const DefinitionProblem& p : read.problems) fuzz::require(!p.reason.empty());

    const DefinitionsRead again =
        read_definitions(write_definitions(read.definitions), "shown.toml", skeleton_definitions());
    fuzz::require(again.problems.empty());
    fuzz::require(again.definitions == read.definitions);
    return 0;
}
