#include "tools/sources/sources_tool.h"

#include <QWebEngineView>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/browser_box.h"
#include "platform/codepage.h"
#include "sources/definition_fields.h"
#include "sources/definitions_file.h"
#include "tools/sources/source_check.h"

namespace tumbrix::source_check {
namespace {

// Found on nearly every page of a search engine or a file-share site.
const char* const kDefaultKeyword = "电影";

const char* const kUsage =
    "usage: tumbrix-sources show [SOURCE...]\n"
    "       tumbrix-sources check [--keyword K] [SOURCE...]\n"
    "       tumbrix-sources schema\n";

// The sources named, in the order of the definitions; all when none is named.
std::optional<SourceDefinitions> chosen(const std::vector<std::string>& names,
                                        const SourceDefinitions& definitions, std::ostream& err) {
    if (names.empty()) return definitions;
    SourceDefinitions chosen;
    for (const std::string& name : names) {
        auto found = std::find_if(definitions.begin(), definitions.end(),
                                  [&](const SourceDefinition& d) { return d.name == name; });
        if (found == definitions.end()) {
            err << "tumbrix-sources: no source named '" << name << "'; the sources are:";
            for (const SourceDefinition& d : definitions) err << " " << d.name;
            err << "\n";
            return std::nullopt;
        }
        chosen.push_back(*found);
    }
    return chosen;
}

int check(std::vector<std::string> args, const SourceDefinitions& definitions, std::ostream& out,
          std::ostream& err, std::chrono::milliseconds limit) {
    Text keyword = kDefaultKeyword;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--keyword") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                err << "tumbrix-sources: --keyword wants a keyword\n" << kUsage;
                return 2;
            }
            const std::string& given = args[++i];
            keyword = codepage::utf8_to_gbk(given);
            if (keyword.empty() || codepage::gbk_to_utf8(keyword) != given) {
                err << "tumbrix-sources: the keyword must be a text GBK can hold\n";
                return 2;
            }
        } else if (args[i].starts_with("-")) {
            err << "tumbrix-sources: unknown option '" << args[i] << "'\n" << kUsage;
            return 2;
        } else {
            names.push_back(args[i]);
        }
    }
    const std::optional<SourceDefinitions> sources = chosen(names, definitions, err);
    if (!sources) return 2;

    // A reader box for the browser sources, made when the first one needs it.
    std::unique_ptr<QWebEngineView> box;
    bool all_work = true;
    for (const SourceDefinition& source : *sources) {
        if (source.kind == SearchKind::engine && source.fetch == PageFetch::browser && !box)
            box.reset(create_browser_box(nullptr));
        const SourceCheck result = check_source(source, keyword, limit, box.get());
        out << check_line(result) << "\n" << std::flush;
        all_work = all_work && result.verdict == Verdict::works;
    }
    return all_work ? 0 : 1;
}

}  // namespace

bool wants_check(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "check";
}

int run_sources_tool(const std::vector<std::string>& args, const SourceDefinitions& definitions,
                     std::ostream& out, std::ostream& err, std::chrono::milliseconds limit) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "show") {
        for (const std::string& name : rest) {
            if (name.starts_with("-")) {
                err << "tumbrix-sources: unknown option '" << name << "'\n" << kUsage;
                return 2;
            }
        }
        const std::optional<SourceDefinitions> sources = chosen(rest, definitions, err);
        if (!sources) return 2;
        out << write_definitions(*sources);
        return 0;
    }
    if (args[0] == "check") return check(rest, definitions, out, err, limit);
    if (args[0] == "schema") {
        if (!rest.empty()) {
            err << "tumbrix-sources: schema takes no arguments\n" << kUsage;
            return 2;
        }
        out << definitions_schema();
        return 0;
    }
    err << "tumbrix-sources: unknown command '" << args[0] << "'\n" << kUsage;
    return 2;
}

}  // namespace tumbrix::source_check
